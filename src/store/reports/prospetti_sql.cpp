#include "reports/prospetti_sql.h"

#include "archivio/sql.h"
#include "common/avanzamento.h"
#include "parking/soggiorni_sql.h"
#include "parking/tipo_sosta.h"

#include <algorithm>
#include <map>

namespace prospetti_sql {

namespace {

using prospetto::Riga;
using prospetto::Tipologia;

// The columns of a report row, in the order LettoreRighe reads them; the amount and the
// payment day are the stay's own, or those of a further payment.
QString colonneRiga(const QString& importo, const QString& pagamento) {
    return QStringLiteral(
               "Auto.conta, Auto.Data, Auto.Tipo_Assistenza, Auto.Marca, Auto.Modello, Auto.Targa, "
               "Auto.Data_Entrata, Auto.Data_Uscita, Auto.Tempo, %1, %2")
        .arg(importo, pagamento);
}
const QString kColonne = colonneRiga(QStringLiteral("Auto.Costo"), QStringLiteral("Auto.Data_Pagamento"));
// the payment day's place in the select, for ORDER BY
constexpr int kColonnaPagamento = 11;

const QString kPrimiPagamenti =
    QStringLiteral("SELECT %1 FROM Auto WHERE Auto.Data_Pagamento BETWEEN ? AND ?").arg(kColonne);

// Payments taken at a later exit: the stay with the payment's amount and day.
const QString kPagamentiUlteriori =
    QStringLiteral(
        "SELECT %1 FROM Pagamenti_Sosta JOIN Auto ON Auto.conta = Pagamenti_Sosta.conta "
        "WHERE Pagamenti_Sosta.Data_Pagamento BETWEEN ? AND ?")
        .arg(colonneRiga(QStringLiteral("Pagamenti_Sosta.Importo"),
                         QStringLiteral("Pagamenti_Sosta.Data_Pagamento")));

const QString kLettura = QStringLiteral("Lettura dei parcheggi");

// How many rows `testo` gives, when someone watches the read (its bar counts rows
// read); -1 when nobody does.
qint64 contaRighe(Database& archivio, const QString& testo, const QVariantList& valori,
                  const Progresso& progresso, const QString& fase = kLettura) {
    if (!progresso.avanzamento()) return -1;
    progresso.fase(fase);
    const qint64 totale =
        sql::valoreSingolo(archivio, QStringLiteral("SELECT count(*) FROM (%1) conteggio").arg(testo), valori)
            .toLongLong();
    progresso.fase(fase, totale, true);
    return totale;
}

// Reads the rows of a report's statement: a small table for each column whose texts
// repeat (a few kinds and makes, the minutes of a day) keeps it in the processor's
// cache; plates hardly repeat and are read as they are.
class LettoreRighe {
  public:
    void leggi(const sql::Righe& r, Riga& riga) {
        riga.conta = r.intero(0);
        riga.data = r.data(1);
        riga.tipoAssistenza = r.testo(2, m_tipi);
        riga.marca = r.testo(3, m_marche);
        riga.modello = r.testo(4, m_modelli);
        riga.targa = r.testo(5);
        riga.oraEntrata = r.testo(6, m_ore);
        riga.oraUscita = r.testo(7, m_ore);
        riga.tempo = r.testo(8, m_tempi);
        riga.costo = Importo::daDecimi(r.intero(9));
        riga.dataPagamento = r.data(10);
    }

  private:
    sql::TestiRipetuti m_tipi, m_marche, m_modelli, m_ore, m_tempi;
};

// Each row of `testo` in turn, into one Riga the visit sees until it answers false: nothing is kept.
void scorriContando(Database& archivio, const QString& testo, const QVariantList& valori,
                    const Visita& visita, const Progresso& progresso, const QString& fase) {
    contaRighe(archivio, testo, valori, progresso, fase);
    sql::Righe r(archivio, testo, valori);
    LettoreRighe lettore;
    Riga riga;
    qint64 lette = 0;
    while (r.prossima()) {
        lettore.leggi(r, riga);
        progresso.avanza(++lette);
        if (!visita(riga)) return;
    }
}

// All the rows, each read in its place; room made at once when their number is known
// (counted for the bar, or sent whole by the server).
std::vector<Riga> leggi(Database& archivio, const QString& testo, const QVariantList& valori,
                        const Progresso& progresso) {
    std::vector<Riga> righe;
    const qint64 contate = contaRighe(archivio, testo, valori, progresso);
    sql::Righe r(archivio, testo, valori);
    if (const qint64 totale = std::max(contate, r.quante()); totale > 0) righe.reserve(size_t(totale));
    LettoreRighe lettore;
    while (r.prossima()) {
        lettore.leggi(r, righe.emplace_back());
        progresso.avanza(qint64(righe.size()));
    }
    return righe;
}

// The statement of a day's (or an operator's) stays and its values.
std::pair<QString, QVariantList> istruzioneDelGiorno(Database& archivio, const std::optional<QDate>& giorno,
                                                     const QString& operatore) {
    QString testo = QStringLiteral("SELECT %1 FROM Auto WHERE Auto.Utente = ?").arg(kColonne);
    QVariantList valori{operatore};
    if (giorno) {
        testo += QStringLiteral(" AND Auto.Data = ?");
        valori << sql::data(archivio, *giorno);
    }
    return {testo + QStringLiteral(" ORDER BY Auto.Data DESC, Auto.conta DESC"), valori};
}

// The statement of a period's payments and its values: one statement, sorted by the engine.
std::pair<QString, QVariantList> istruzioneDelPeriodo(Database& archivio, const Periodo& p) {
    // the same filters over the first payments and over the further ones
    QString filtri;
    QVariantList valori{sql::data(archivio, p.dal), sql::data(archivio, p.al)};
    if (p.tipologia) {
        if (*p.tipologia == Tipologia::InConvenzione) {
            filtri +=
                QStringLiteral(" AND ") + sql::comeInizio(archivio, QStringLiteral("Auto.Tipo_Assistenza"));
            valori << sql::iniziaCon(prospetto::nome(Tipologia::InConvenzione));
        } else {
            filtri += QStringLiteral(" AND Auto.Tipo_Assistenza = ?");
            valori << prospetto::nome(*p.tipologia);
        }
    } else if (!p.tipoPagamento.isEmpty()) {
        filtri += QStringLiteral(" AND %1.Tipo_Pagamento = ?");
        valori << p.tipoPagamento;
    }
    // a stay with no vehicle type is no motorcycle
    if (!p.motocicli) filtri += QStringLiteral(" AND coalesce(Auto.Tipo, '') NOT IN ('S', 'C')");

    // columns 1 and 2 are the stay and its entry day
    const QString ordine = p.dal == p.al ? QStringLiteral(" ORDER BY 2, 1")
                                         : QStringLiteral(" ORDER BY %1 DESC, 1 DESC").arg(kColonnaPagamento);
    return {kPrimiPagamenti + QString(filtri).replace(QStringLiteral("%1"), QStringLiteral("Auto")) +
                QStringLiteral(" UNION ALL ") + kPagamentiUlteriori +
                QString(filtri).replace(QStringLiteral("%1"), QStringLiteral("Pagamenti_Sosta")) + ordine,
            valori + valori};
}

// The kind of a stored text, as counted.
int indice(const QString& tipoAssistenza) {
    return int(prospetto::tipologia(tipoAssistenza));
}

}  // namespace

std::vector<QDate> giorni(Database& archivio) {
    return soggiorni_sql::giorniConSoste(archivio);
}

QStringList operatori(Database& archivio) {
    sql::Righe r(archivio, QStringLiteral("SELECT DISTINCT nome_utente FROM Password ORDER BY nome_utente"));
    QStringList nomi;
    while (r.prossima()) nomi << r.testo(0);
    return nomi;
}

std::vector<Riga> delGiorno(Database& archivio, const std::optional<QDate>& giorno, const QString& operatore,
                            Avanzamento* avanzamento) {
    const auto [testo, valori] = istruzioneDelGiorno(archivio, giorno, operatore);
    return leggi(archivio, testo, valori, avanzamento);
}

void delGiorno(Database& archivio, const std::optional<QDate>& giorno, const QString& operatore,
               const Visita& visita, Avanzamento* avanzamento, const QString& fase) {
    const auto [testo, valori] = istruzioneDelGiorno(archivio, giorno, operatore);
    scorriContando(archivio, testo, valori, visita, avanzamento, fase);
}

std::vector<Riga> delPeriodo(Database& archivio, const Periodo& p, Avanzamento* avanzamento) {
    const auto [testo, valori] = istruzioneDelPeriodo(archivio, p);
    return leggi(archivio, testo, valori, avanzamento);
}

void delPeriodo(Database& archivio, const Periodo& p, const Visita& visita, Avanzamento* avanzamento,
                const QString& fase) {
    const auto [testo, valori] = istruzioneDelPeriodo(archivio, p);
    scorriContando(archivio, testo, valori, visita, avanzamento, fase);
}

std::vector<prospetto::RigaConvenzione> dellaConvenzione(Database& archivio, qint64 idConvenzione,
                                                         const QDate& dal, const QDate& al,
                                                         Avanzamento* avanzamento) {
    const Progresso progresso(avanzamento);
    const QString testo =
        QStringLiteral(
            "SELECT Auto.Tipo_Assistenza, Le_Convenzioni.Nome_Convenzione, "
            "Le_Convenzioni.Mio_importo, Auto.Data_Pagamento, Auto.Data_Entrata, "
            "Auto.Data_Uscita, Auto.Tempo, Auto.Targa FROM Auto, Le_Convenzioni "
            "WHERE Auto.Data_Pagamento BETWEEN ? AND ? AND Le_Convenzioni.Id_convenzione = ? "
            "AND ") +
        sql::comeInizio(archivio, QStringLiteral("Auto.Tipo_Assistenza")) +
        QStringLiteral(" ORDER BY Auto.Data_Pagamento, Auto.Data_Entrata DESC, Auto.conta");
    const QVariantList valori{sql::data(archivio, dal), sql::data(archivio, al), idConvenzione,
                              sql::iniziaCon(prospetto::nome(Tipologia::InConvenzione))};
    contaRighe(archivio, testo, valori, progresso);
    sql::Righe r(archivio, testo, valori);
    std::vector<prospetto::RigaConvenzione> righe;
    qint64 lette = 0;
    while (r.prossima()) {
        progresso.avanza(++lette);
        // the number after the kind, read whole: the text has no fixed width for it
        if (TipoSosta::daTesto(r.testo(0)).idConvenzione != idConvenzione) continue;
        righe.push_back({r.testo(0), r.testo(1), Importo::daDecimi(r.intero(2)), r.data(3), r.testo(4),
                         r.testo(5), r.testo(6), r.testo(7)});
    }
    return righe;
}

prospetto::Settimana settimana(Database& archivio, const QDate& lunedi) {
    prospetto::Settimana s;
    s.lunedi = lunedi;
    sql::Righe r(
        archivio,
        QStringLiteral("SELECT Data_Pagamento, Tipo_Assistenza, count(*) FROM Auto "
                       "WHERE Data_Pagamento BETWEEN ? AND ? GROUP BY Data_Pagamento, Tipo_Assistenza"),
        {sql::data(archivio, lunedi), sql::data(archivio, lunedi.addDays(6))});
    while (r.prossima()) {
        const qint64 giorno = lunedi.daysTo(r.data(0));
        const int tipo = indice(r.testo(1));
        if (giorno < 0 || giorno > 6 || tipo >= prospetto::kTipologieContate) continue;
        s.conteggi[size_t(giorno)][size_t(tipo)] += int(r.intero(2));
    }
    return s;
}

std::array<int, prospetto::kTipologieContate> perTipologia(Database& archivio, const QDate& dal,
                                                           const QDate& al) {
    // SQLite: a year holds hundreds of thousands of stays but a dozen kinds: each kind found
    // by a seek on ix_auto_tipo_pagamento and counted on its range of that index, nothing
    // read from the stays themselves. PostgreSQL: one pass over the year's days (0.2 s for
    // 311,000 stays); given the seeks, its planner may walk the days' index once per kind
    // when part of the table awaits vacuum (1.3 s).
    std::array<int, prospetto::kTipologieContate> conteggi{};
    sql::Righe r(
        archivio,
        archivio.motore() == Motore::PostgreSQL
            ? QStringLiteral("SELECT Tipo_Assistenza, count(*) FROM Auto WHERE Data_Pagamento BETWEEN ? AND ? "
                             "GROUP BY Tipo_Assistenza")
            : QStringLiteral(
                  "WITH RECURSIVE tipi(tipo) AS ("
                  "SELECT min(Tipo_Assistenza) FROM Auto "
                  "UNION ALL SELECT (SELECT min(Tipo_Assistenza) FROM Auto WHERE Tipo_Assistenza > tipi.tipo) "
                  "FROM tipi WHERE tipi.tipo IS NOT NULL) "
                  "SELECT tipo, (SELECT count(*) FROM Auto WHERE Tipo_Assistenza = tipi.tipo "
                  "AND Data_Pagamento BETWEEN ? AND ?) FROM tipi WHERE tipo IS NOT NULL"),
        {sql::data(archivio, dal), sql::data(archivio, al)});
    while (r.prossima()) {
        const int tipo = indice(r.testo(0));
        if (tipo < prospetto::kTipologieContate) conteggi[size_t(tipo)] += int(r.intero(1));
    }
    return conteggi;
}

std::vector<prospetto::FasciaOraria> fasceOrarie(Database& archivio, const std::optional<QDate>& dal,
                                                 const std::optional<QDate>& al, Avanzamento* avanzamento) {
    const QString ora = QStringLiteral("substr(CAST(Data_Entrata AS TEXT), 1, 2)");
    const QString testo = QStringLiteral("SELECT %1, count(*) FROM Auto").arg(ora);
    // the pieces counted: the period asked, or, watched over the whole archive, its years
    // and then the stays without a day
    std::vector<std::pair<QString, QVariantList>> pezzi;
    const QString nelPeriodo = QStringLiteral(" WHERE Data BETWEEN ? AND ?");
    if (dal && al) {
        pezzi.push_back({nelPeriodo, {sql::data(archivio, *dal), sql::data(archivio, *al)}});
    } else if (avanzamento) {
        Avanzamento& a = *avanzamento;
        a.fase(QStringLiteral("Conteggio per fascia oraria"));
        sql::Righe estremi(archivio, QStringLiteral("SELECT min(Data), max(Data) FROM Auto"));
        if (estremi.prossima() && estremi.data(0).isValid())
            for (int anno = estremi.data(0).year(); anno <= estremi.data(1).year(); ++anno)
                pezzi.push_back(
                    {nelPeriodo,
                     {sql::data(archivio, QDate(anno, 1, 1)), sql::data(archivio, QDate(anno, 12, 31))}});
        pezzi.push_back({QStringLiteral(" WHERE Data IS NULL"), {}});
    } else {
        pezzi.push_back({QString(), {}});
    }
    const Progresso progresso(pezzi.size() > 1 ? avanzamento : nullptr);
    progresso.fase(QStringLiteral("Conteggio per fascia oraria (anni)"), qint64(pezzi.size()), true);
    std::map<int, int> perOra;
    qint64 contati = 0;
    for (const auto& [condizione, valori] : pezzi) {
        sql::Righe r(archivio, testo + condizione + QStringLiteral(" GROUP BY ") + ora, valori);
        while (r.prossima()) {
            bool numero = false;
            // "8.30" of older rows gives "8."
            const int h = r.testo(0).remove(QLatin1Char('.')).remove(QLatin1Char(':')).toInt(&numero);
            if (numero && h >= 0 && h < 24) perOra[h] += int(r.intero(1));
        }
        progresso.avanza(++contati);
    }
    std::vector<prospetto::FasciaOraria> fasce;
    for (const auto& [h, n] : perOra) fasce.push_back({h, n});
    return fasce;
}

}  // namespace prospetti_sql
