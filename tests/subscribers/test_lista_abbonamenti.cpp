// The subscription list's reads and writes on both engines: what a row owes,
// which rows are overdue, the searches by a chosen column with the typed text
// bound, the all-contracts view, in-place edits that keep the extras apart, and
// a fee taken from the list booked to the period open at that moment.
#include "archivio/sql.h"
#include "cash/cassa_scritture.h"
#include "cash/cassa_sql.h"
#include "registro/registro_sql.h"
#include "subscribers/abbonamenti_scritture.h"
#include "subscribers/abbonamenti_sql.h"
#include "subscribers/clienti_sql.h"
#include "subscribers/lista_abbonamenti_sql.h"
#include "subscribers/pagamenti_rette.h"
#include "subscribers/pagamenti_rette_scritture.h"
#include "subscribers/pagamenti_rette_sql.h"
#include "subscribers/scadenze_scritture.h"
#include "subscribers/scadenze_sql.h"
#include "support/abbonati_di_prova.h"
#include "support/archivio_di_prova.h"

#include <gtest/gtest.h>

namespace {

using lista_abbonamenti_sql::Campo;
using lista_abbonamenti_sql::Riga;
const QDate kOggi(2024, 3, 20);

class ListaAbbonamenti : public SuEntrambiIMotori {
  protected:
    void SetUp() override {
        SuEntrambiIMotori::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        db().impostaAutore(QStringLiteral("CASSA-1"), QStringLiteral("MARIO"));
    }
    qint64 veicolo(const QString& cliente, const QString& targa, const QDate& scadenza,
                   Importo prezzo = Importo::daEuro(60), const QString& marca = QStringLiteral("FIAT")) {
        const qint64 idCliente =
            abbonati_di_prova::cliente(db(), cliente, QStringLiteral("Via Roma 1"), QStringLiteral("333"));
        abbonati::Mezzo m = abbonati_di_prova::mezzo(idCliente, targa, scadenza);
        m.marca = marca;
        m.prezzo = prezzo;
        return pagamenti_rette::inserisciVeicolo(db(), m, false, QDateTime(kOggi, QTime(9, 0))).mezzo.id;
    }
    void extra(qint64 idMezzo, Importo importo, bool pagato = false, int tipo = 1) {
        abbonati::Extra e;
        e.idMezzo = idMezzo;
        e.descrizione = QStringLiteral("Lavaggio");
        e.data = kOggi;
        e.importo = importo;
        e.tipo = tipo;
        const qint64 id = pagamenti_rette_sql::inserisciExtra(db(), e, QStringLiteral("MARIO"));
        if (pagato) pagamenti_rette_sql::impostaExtraPagato(db(), id, true, QStringLiteral("MARIO"));
    }
    void memo(qint64 idMezzo, const QDate& giorno, bool attivo = true) {
        sql::esegui(
            db(),
            QStringLiteral("INSERT INTO Memo (Campo_Razione, Data_Memo, Ora_Memo, Nota, Avvisami, "
                           "Avvisa_il_giorno, Avvisa_ora, Attivo) VALUES (?, ?, '10:00', 'chiamare', ?, ?, "
                           "'10:00', ?)"),
            {idMezzo, sql::data(db(), giorno), false, sql::data(db(), giorno), attivo});
    }
    static const Riga* di(const std::vector<Riga>& righe, qint64 id) {
        for (const Riga& r : righe)
            if (r.mezzo.id == id) return &r;
        return nullptr;
    }
    static QStringList targhe(const std::vector<Riga>& righe) {
        QStringList t;
        for (const Riga& r : righe) t << r.mezzo.targa;
        return t;
    }
};

// Fee 60,00 and an unpaid subscriber extra of 15,00: 75,00 due, 15,00 of extras. A paid
// extra, a free-standing one and another vehicle's are not counted.
TEST_P(ListaAbbonamenti, DovutoRettaPiuExtraNonPagati) {
    const qint64 id = veicolo(QStringLiteral("Rossi Mario"), QStringLiteral("AB123CD"), QDate(2024, 3, 9));
    const qint64 altro =
        veicolo(QStringLiteral("Bianchi Anna"), QStringLiteral("ZZ999ZZ"), QDate(2024, 3, 9));
    extra(id, Importo::daEuro(15));
    extra(id, Importo::daEuro(7), true);
    extra(altro, Importo::daEuro(4));
    extra(0, Importo::daEuro(9), false, 0);

    const auto righe = lista_abbonamenti_sql::perCampo(db(), Campo::Cliente, {});
    const Riga* r = di(righe, id);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->extra, Importo::daEuro(15));
    EXPECT_EQ(r->dovuto(), Importo::daEuro(75));
    EXPECT_EQ(r->mezzo.prezzo, Importo::daEuro(60));
    EXPECT_EQ(di(righe, altro)->dovuto(), Importo::daEuro(64));
    // the period search counts them the same; the all-contracts view shows the plain fee
    EXPECT_EQ(
        di(lista_abbonamenti_sql::perScadenza(db(), QDate(2024, 3, 1), QDate(2024, 3, 31)), id)->dovuto(),
        Importo::daEuro(75));
    EXPECT_EQ(di(lista_abbonamenti_sql::tuttiIContratti(db()), id)->dovuto(), Importo::daEuro(60));
}

// Today 20/03: an expiry on 09/03 is 11 days past and overdue; 10/03 is only due.
TEST_P(ListaAbbonamenti, InRitardoDopoUndiciGiorni) {
    const qint64 undici = veicolo(QStringLiteral("Rossi"), QStringLiteral("AA111AA"), QDate(2024, 3, 9));
    const qint64 dieci = veicolo(QStringLiteral("Verdi"), QStringLiteral("BB222BB"), QDate(2024, 3, 10));
    const qint64 oggi = veicolo(QStringLiteral("Neri"), QStringLiteral("CC333CC"), kOggi);
    const auto righe = lista_abbonamenti_sql::perCampo(db(), Campo::Cliente, {});
    EXPECT_TRUE(abbonati::inRitardo(di(righe, undici)->mezzo.scadenza, kOggi));
    EXPECT_EQ(abbonati::giorniDallaScadenza(di(righe, undici)->mezzo.scadenza, kOggi), 11);
    EXPECT_FALSE(abbonati::inRitardo(di(righe, dieci)->mezzo.scadenza, kOggi));
    EXPECT_FALSE(abbonati::inRitardo(di(righe, oggi)->mezzo.scadenza, kOggi));
    EXPECT_FALSE(abbonati::inRitardo(QDate(), kOggi));
    // by expiry, oldest first
    EXPECT_EQ(targhe(righe), (QStringList{"AA111AA", "BB222BB", "CC333CC"}));
}

// The column is one of three; the text is a bound value matched anywhere, without regard to
// case, its apostrophes and wildcards taken as they are.
TEST_P(ListaAbbonamenti, RicercaPerCampoConTestoLegato) {
    veicolo(QStringLiteral("D'Amico Luca"), QStringLiteral("AB123CD"), QDate(2024, 3, 1), Importo::daEuro(60),
            QStringLiteral("FIAT"));
    veicolo(QStringLiteral("Rossi Mario"), QStringLiteral("XY_00ZZ"), QDate(2024, 3, 2), Importo::daEuro(60),
            QStringLiteral("LANCIA"));
    const qint64 fermo = veicolo(QStringLiteral("Amici Srl"), QStringLiteral("QQ777QQ"), QDate(2024, 3, 3));
    abbonamenti_sql::impostaInEssere(db(), fermo, false);

    struct Caso {
        Campo campo;
        QString testo;
        QStringList attese;
    };
    const Caso casi[] = {
        {Campo::Cliente, QStringLiteral("d'am"), {"AB123CD"}},
        {Campo::Cliente, QStringLiteral("'; DROP TABLE Mezzo; --"), {}},
        {Campo::Targa, QStringLiteral("_00"), {"XY_00ZZ"}},
        {Campo::Targa, QStringLiteral("%"), {}},
        {Campo::Marca, QStringLiteral("lan"), {"XY_00ZZ"}},
        {Campo::Cliente, QStringLiteral("ami"), {"AB123CD"}},  // the stopped "Amici Srl" is left out
        {Campo::Cliente, QString(), {"AB123CD", "XY_00ZZ"}},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(targhe(lista_abbonamenti_sql::perCampo(db(), c.campo, c.testo)), c.attese)
            << c.testo.toStdString();

    // all contracts: the stopped one too, by subscriber
    const auto tutti = lista_abbonamenti_sql::tuttiIContratti(db());
    EXPECT_EQ(targhe(tutti), (QStringList{"QQ777QQ", "AB123CD", "XY_00ZZ"}));
    EXPECT_FALSE(tutti[0].mezzo.inEssere);
    EXPECT_TRUE(abbonamenti_sql::impostaInEssere(db(), fermo, true));
    EXPECT_FALSE(abbonamenti_sql::impostaInEssere(db(), fermo, true));  // already running
}

// Expiries between two days, both included, running only, by subscriber.
TEST_P(ListaAbbonamenti, RicercaPerScadenza) {
    veicolo(QStringLiteral("Zeta"), QStringLiteral("AA000AA"), QDate(2024, 3, 1));
    veicolo(QStringLiteral("Alfa"), QStringLiteral("BB000BB"), QDate(2024, 3, 31));
    veicolo(QStringLiteral("Beta"), QStringLiteral("CC000CC"), QDate(2024, 4, 1));
    veicolo(QStringLiteral("Gamma"), QStringLiteral("DD000DD"), QDate(2024, 2, 29));
    EXPECT_EQ(targhe(lista_abbonamenti_sql::perScadenza(db(), QDate(2024, 3, 1), QDate(2024, 3, 31))),
              (QStringList{"BB000BB", "AA000AA"}));
}

// The memo marks: the number of active memos and the earliest day, gone with the memos.
TEST_P(ListaAbbonamenti, NoteAttiveEloroCancellazione) {
    const qint64 id = veicolo(QStringLiteral("Rossi"), QStringLiteral("AA111AA"), QDate(2024, 3, 9));
    const qint64 altro = veicolo(QStringLiteral("Verdi"), QStringLiteral("BB222BB"), QDate(2024, 3, 9));
    memo(id, QDate(2024, 3, 25));
    memo(id, QDate(2024, 3, 18));
    memo(id, QDate(2024, 3, 1), false);
    memo(altro, QDate(2024, 3, 21));
    auto righe = lista_abbonamenti_sql::perCampo(db(), Campo::Cliente, {});
    EXPECT_EQ(di(righe, id)->memoAttivi, 2);
    EXPECT_EQ(di(righe, id)->primoMemo, QDate(2024, 3, 18));

    EXPECT_EQ(scadenze_sql::eliminaMemo(db(), id), 3);
    righe = lista_abbonamenti_sql::perCampo(db(), Campo::Cliente, {});
    EXPECT_EQ(di(righe, id)->memoAttivi, 0);
    EXPECT_FALSE(di(righe, id)->primoMemo.isValid());
    EXPECT_EQ(di(righe, altro)->memoAttivi, 1);
}

// An in-place edit of the amount due writes the fee only, so the extra stays an extra; an edit
// decided on a fee or expiry another desk has changed since writes nothing.
TEST_P(ListaAbbonamenti, CorrezioneScriveSoloLaRetta) {
    const qint64 id = veicolo(QStringLiteral("Rossi"), QStringLiteral("AA111AA"), QDate(2024, 3, 9));
    extra(id, Importo::daEuro(15));
    const Riga vista = *di(lista_abbonamenti_sql::perCampo(db(), Campo::Cliente, {}), id);
    abbonati::Mezzo nuovo = vista.mezzo;
    nuovo.prezzo = Importo::daEuro(70);
    ASSERT_TRUE(abbonamenti_sql::correggi(db(), vista.mezzo, nuovo));
    const Riga dopo = *di(lista_abbonamenti_sql::perCampo(db(), Campo::Cliente, {}), id);
    EXPECT_EQ(dopo.mezzo.prezzo, Importo::daEuro(70));
    EXPECT_EQ(dopo.extra, Importo::daEuro(15));
    EXPECT_EQ(dopo.dovuto(), Importo::daEuro(85));
    const auto voci = registro_sql::voci(db(), {{}, {}, {}, registro_sql::Azione::AbbonamentoModificato});
    ASSERT_EQ(voci.size(), 1u);
    EXPECT_EQ(voci[0].importo, Importo::daEuro(10));

    // stale: decided on 60,00, now 70,00
    abbonati::Mezzo tardi = vista.mezzo;
    tardi.targa = QStringLiteral("ZZ000ZZ");
    EXPECT_FALSE(abbonamenti_sql::correggi(db(), vista.mezzo, tardi));
    EXPECT_EQ(abbonamenti_sql::mezzo(db(), id)->targa, QStringLiteral("AA111AA"));

    // a new period kind with its expiry: both or neither
    abbonati::Mezzo periodo = dopo.mezzo;
    periodo.codicePeriodo = QStringLiteral("3");
    periodo.scadenza = QDate(2024, 6, 9);
    ASSERT_TRUE(abbonamenti_sql::correggi(db(), dopo.mezzo, periodo));
    const auto letto = abbonamenti_sql::mezzo(db(), id);
    EXPECT_EQ(letto->codicePeriodo, QStringLiteral("3"));
    EXPECT_EQ(letto->scadenza, QDate(2024, 6, 9));
}

// The list keeps no cash period: a fee taken after the period it opened with was closed and
// another opened is booked to the new one.
TEST_P(ListaAbbonamenti, PagamentoNelPeriodoApertoAlMomento) {
    const qint64 id = veicolo(QStringLiteral("Rossi"), QStringLiteral("AA111AA"), QDate(2024, 3, 9));
    const qint64 primo = *cassa_sql::apri(db(), 1, QStringLiteral("MARIO"), QDateTime(kOggi, QTime(8, 0)),
                                          Importo::daEuro(50), {}, nullptr);
    const Riga vista = *di(lista_abbonamenti_sql::perCampo(db(), Campo::Cliente, {}), id);
    ASSERT_TRUE(cassa_sql::chiudi(db(), primo, QDateTime(kOggi, QTime(12, 0)), Importo::daEuro(50)));
    const qint64 secondo = *cassa_sql::apri(db(), 1, QStringLiteral("MARIO"), QDateTime(kOggi, QTime(12, 5)),
                                            Importo::daEuro(50), {}, nullptr);
    const auto esito =
        pagamenti_rette::registra(db(), id, vista.mezzo.scadenza, QDateTime(kOggi, QTime(15, 0)));
    ASSERT_TRUE(esito.registrato.has_value()) << esito.rifiuto.toStdString();
    EXPECT_EQ(esito.registrato->pagamento.idCassa, secondo);
    EXPECT_EQ(pagamenti_rette_sql::diMezzo(db(), id).at(0).idCassa, secondo);
}

}  // namespace

SU_ENTRAMBI_I_MOTORI(ListaAbbonamenti);
