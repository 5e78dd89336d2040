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

// Stays read as the parking board reads them (soggiorni_sql::colonne()).
const QString kPrimiPagamenti =
    QStringLiteral("SELECT %1 FROM Auto WHERE Auto.Data_Pagamento BETWEEN ? AND ?")
        .arg(soggiorni_sql::colonne());

// Payments taken at a later exit: the stay with the payment's amount and day.
const QString kPagamentiUlteriori = soggiorni_sql::selectPagamentiUlteriori() +
                                    QStringLiteral("Pagamenti_Sosta.Data_Pagamento BETWEEN ? AND ?");

const QString kLettura = QStringLiteral("Lettura dei parcheggi");

// How many rows `testo` gives, when someone watches the read: its bar counts rows read.
void contaRighe(Database& archivio, const QString& testo, const QVariantList& valori,
                const Progresso& progresso) {
    if (!progresso.avanzamento()) return;
    progresso.fase(kLettura);
    const qint64 totale =
        sql::valoreSingolo(archivio, QStringLiteral("SELECT count(*) FROM (%1) conteggio").arg(testo), valori)
            .toLongLong();
    progresso.fase(kLettura, totale, true);
}

std::vector<Riga> leggi(Database& archivio, const QString& testo, const QVariantList& valori,
                        const Progresso& progresso = {}) {
    contaRighe(archivio, testo, valori, progresso);
    sql::Righe r(archivio, testo, valori);
    std::vector<Riga> righe;
    while (r.prossima()) {
        const Soggiorno s = soggiorni_sql::leggi(r);
        // the kind as stored (column 2): the reports count the text, not the kind read from it
        righe.push_back({s.conta, r.testo(2), s.marca, s.modello, s.targa, s.data, s.oraEntrata,
                         s.dataPagamento, s.oraUscita, s.tempo, s.costo});
        progresso.avanza(qint64(righe.size()));
    }
    return righe;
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
    QString testo = QStringLiteral("SELECT %1 FROM Auto WHERE Auto.Utente = ?").arg(soggiorni_sql::colonne());
    QVariantList valori{operatore};
    if (giorno) {
        testo += QStringLiteral(" AND Auto.Data = ?");
        valori << sql::data(archivio, *giorno);
    }
    return leggi(archivio, testo + QStringLiteral(" ORDER BY Auto.Data DESC, Auto.conta DESC"), valori,
                 avanzamento);
}

std::vector<Riga> delPeriodo(Database& archivio, const Periodo& p, Avanzamento* avanzamento) {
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

    // one statement, sorted by the engine: columns 1, 2 and 16 are the stay, the entry day and the payment
    // day
    const QString ordine =
        p.dal == p.al ? QStringLiteral(" ORDER BY 2, 1") : QStringLiteral(" ORDER BY 16 DESC, 1 DESC");
    auto righe =
        leggi(archivio,
              kPrimiPagamenti + QString(filtri).replace(QStringLiteral("%1"), QStringLiteral("Auto")) +
                  QStringLiteral(" UNION ALL ") + kPagamentiUlteriori +
                  QString(filtri).replace(QStringLiteral("%1"), QStringLiteral("Pagamenti_Sosta")) + ordine,
              valori + valori, avanzamento);
    return righe;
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
    // a year holds hundreds of thousands of stays but a dozen kinds: each kind found by a
    // seek on ix_auto_tipo_pagamento and counted on its range of that index, nothing
    // read from the stays themselves
    std::array<int, prospetto::kTipologieContate> conteggi{};
    sql::Righe r(
        archivio,
        QStringLiteral(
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
