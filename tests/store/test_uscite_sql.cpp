/*
 * Tests how uscite_sql writes, finds and cancels the exit of a stay, on both engines. Stays are
 * created through parcheggio_sql and closed through scriviUscita with a result from the fixture;
 * the tests then read the row back to check its cash period, payment date, type and amount.
 * Cancellation is tried against the payment day and against a period closed and reopened through
 * cassa_sql, and soggiorni_sql is checked for the board, the day's takings and the deletion of a
 * day.
 */
#include "archivio/sql.h"
#include "cash/cassa_scritture.h"
#include "cash/cassa_sql.h"
#include "parking/parcheggio_scritture.h"
#include "parking/parcheggio_sql.h"
#include "parking/soggiorni_scritture.h"
#include "parking/soggiorni_sql.h"
#include "parking/uscite_scritture.h"
#include "parking/uscite_sql.h"
#include "support/archivio_di_prova.h"

#include <gtest/gtest.h>

namespace {

// The day every stay and exit refers to, so the day-based rules compare against a fixed date.
const QDate kOggi(2026, 12, 10);

class UsciteSql : public SuEntrambiIMotori {
  protected:
    // pagato lets a stay start as already paid, as the yesterday-payment test needs.
    qint64 ingresso(const QString& targa, const QDate& data = kOggi, bool pagato = false) {
        Soggiorno s;
        s.data = data;
        s.targa = targa;
        s.tipoSosta = {GenereSosta::Orario};
        s.oraEntrata = QStringLiteral("09:00");
        s.pagato = pagato;
        return parcheggio_sql::registraIngresso(db(), s);
    }
    // Only the cost varies; it is given as text with a decimal comma, and daTesto must parse it
    // since its result is dereferenced.
    uscita::Risultato risultato(const char* costo) {
        uscita::Risultato r;
        r.oraUscita = QStringLiteral("10:30");
        r.tempo = QStringLiteral("1:30");
        r.costo = *Importo::daTesto(QString::fromLatin1(costo));
        return r;
    }
};

// With no cassa row the exit is written with period 0; once an open row exists, the next exit is
// tied to its id.
TEST_P(UsciteSql, UscitaScrittaSulPeriodoDiCassaAperto) {
    const qint64 conta = ingresso(QStringLiteral("AB123CD"));
    uscite_sql::scriviUscita(db(), *uscite_sql::soggiorno(db(), conta), risultato("3,50"),
                             QStringLiteral("C"), kOggi);
    auto s = *uscite_sql::soggiorno(db(), conta);
    EXPECT_EQ(s.idCassa, 0);
    // The text 3,50 is stored as 350 cents.
    EXPECT_EQ(s.costo, Importo::daCentesimi(350));
    EXPECT_EQ(s.dataPagamento, kOggi);

    // An open period inserted directly; inserisci returns the new ID_Cassa used in the check
    // below.
    const qint64 cassa =
        sql::inserisci(db(), QStringLiteral("INSERT INTO cassa (Operatore, Chiusa) VALUES (?, ?)"),
                       {QStringLiteral("MARIO"), false}, QStringLiteral("ID_Cassa"));
    const qint64 altra = ingresso(QStringLiteral("EF456GH"));
    uscite_sql::scriviUscita(db(), *uscite_sql::soggiorno(db(), altra), risultato("2,00"),
                             QStringLiteral("B"), kOggi);
    s = *uscite_sql::soggiorno(db(), altra);
    EXPECT_EQ(s.idCassa, cassa);
    EXPECT_EQ(s.tipoPagamento, QStringLiteral("B"));
    // Changing the payment type afterwards touches only that column of the written stay.
    uscite_sql::cambiaTipoPagamento(db(), altra, QStringLiteral("C"));
    EXPECT_EQ(uscite_sql::soggiorno(db(), altra)->tipoPagamento, QStringLiteral("C"));
}

// A stay already paid the day before keeps that payment date when its exit is written today.
TEST_P(UsciteSql, PagatoIeriTieneLaDataDiPagamento) {
    const qint64 conta = ingresso(QStringLiteral("AB123CD"), kOggi.addDays(-1), true);
    sql::esegui(db(), QStringLiteral("UPDATE Auto SET Data_Pagamento = ? WHERE conta = ?"),
                {sql::data(db(), kOggi.addDays(-1)), conta});
    uscite_sql::scriviUscita(db(), *uscite_sql::soggiorno(db(), conta), risultato("12,00"),
                             QStringLiteral("C"), kOggi);
    EXPECT_EQ(uscite_sql::soggiorno(db(), conta)->dataPagamento, kOggi.addDays(-1));
}

TEST_P(UsciteSql, AnnullamentoSoloNelGiornoDiPagamento) {
    const qint64 conta = ingresso(QStringLiteral("AB123CD"));
    uscite_sql::scriviUscita(db(), *uscite_sql::soggiorno(db(), conta), risultato("3,50"),
                             QStringLiteral("C"), kOggi);
    QDate pagato;
    // A day after the payment the cancellation is refused, the payment date comes back through the
    // pointer, and the stay stays paid.
    EXPECT_EQ(uscite_sql::annullaUscita(db(), conta, kOggi.addDays(1), &pagato),
              uscite_sql::EsitoAnnullamento::GiornoPassato);
    EXPECT_EQ(pagato, kOggi);
    EXPECT_TRUE(uscite_sql::soggiorno(db(), conta)->pagato);
    // On the payment day it succeeds and clears the paid and exited flags, the cost and the
    // payment date.
    EXPECT_EQ(uscite_sql::annullaUscita(db(), conta, kOggi), uscite_sql::EsitoAnnullamento::Annullata);
    const auto s = *uscite_sql::soggiorno(db(), conta);
    EXPECT_FALSE(s.pagato);
    EXPECT_FALSE(s.uscito);
    EXPECT_TRUE(s.costo.zero());
    EXPECT_FALSE(s.dataPagamento.isValid());
}

// A closed period's takings are final: its exits are not cancelled until it is reopened.
TEST_P(UsciteSql, AnnullamentoRifiutatoACassaChiusa) {
    std::optional<cassa_sql::Periodo> giaAperto;
    // Opens a period with a 100 euro fund; the returned id is the one the exit must be tied to.
    const qint64 cassa = *cassa_sql::apri(db(), 1, QStringLiteral("MARIO"), QDateTime(kOggi, QTime(8, 0)),
                                          Importo::daEuro(100), QString(), &giaAperto);
    const qint64 conta = ingresso(QStringLiteral("AB123CD"));
    uscite_sql::scriviUscita(db(), *uscite_sql::soggiorno(db(), conta), risultato("3,50"),
                             QStringLiteral("C"), kOggi);
    ASSERT_EQ(uscite_sql::soggiorno(db(), conta)->idCassa, cassa);
    // The closing amount, 10350 cents, equals the 100 euro fund plus the 3,50 exit.
    ASSERT_TRUE(cassa_sql::chiudi(db(), cassa, QDateTime(kOggi, QTime(20, 0)), Importo::daCentesimi(10350)));

    QDate pagato;
    // impedimentoAnnullamento reports the same refusal as annullaUscita without writing anything.
    EXPECT_EQ(uscite_sql::impedimentoAnnullamento(db(), conta, kOggi, &pagato),
              uscite_sql::EsitoAnnullamento::CassaChiusa);
    EXPECT_EQ(uscite_sql::annullaUscita(db(), conta, kOggi, &pagato),
              uscite_sql::EsitoAnnullamento::CassaChiusa);
    auto s = *uscite_sql::soggiorno(db(), conta);
    EXPECT_TRUE(s.pagato);
    EXPECT_TRUE(s.uscito);
    EXPECT_EQ(s.costo, Importo::daCentesimi(350));
    EXPECT_EQ(s.idCassa, cassa);
    // The refused cancellation leaves the exit counted in the closed period's parking total.
    EXPECT_EQ(cassa_sql::totali(db(), cassa).parcheggi(), Importo::daCentesimi(350));

    // Once reopened nothing blocks the cancellation, and its 3,50 leaves the period's total.
    ASSERT_TRUE(cassa_sql::riapri(db(), cassa, &giaAperto));
    EXPECT_EQ(uscite_sql::impedimentoAnnullamento(db(), conta, kOggi, &pagato), std::nullopt);
    EXPECT_EQ(uscite_sql::annullaUscita(db(), conta, kOggi), uscite_sql::EsitoAnnullamento::Annullata);
    s = *uscite_sql::soggiorno(db(), conta);
    EXPECT_FALSE(s.pagato);
    EXPECT_EQ(cassa_sql::totali(db(), cassa).parcheggi(), Importo());
}

TEST_P(UsciteSql, RicercaPerUscitaEDuePostazioni) {
    const qint64 uscito = ingresso(QStringLiteral("AB123CD"));
    uscite_sql::scriviUscita(db(), *uscite_sql::soggiorno(db(), uscito), risultato("3,50"),
                             QStringLiteral("C"), kOggi);
    // A settled stay is no longer offered for exit.
    EXPECT_FALSE(uscite_sql::daFarUscire(db(), QStringLiteral("AB123CD")).has_value());  // settled: not found

    // an entry made at the other desk is on this desk's board after its reload
    auto altraPostazione = Database::apri(prova().parametri());
    Soggiorno s;
    s.data = kOggi;
    s.targa = QStringLiteral("XY987ZW");
    s.tipoSosta = {GenereSosta::Orario};
    // The entry comes through a second connection with the same parameters, as from another desk.
    const qint64 altrove = parcheggio_sql::registraIngresso(*altraPostazione, s);
    const auto tabellone = soggiorni_sql::perTabellone(db(), kOggi, true);
    ASSERT_FALSE(tabellone.empty());
    // The newest entry heads the board read on the first connection.
    EXPECT_EQ(tabellone.front().conta, altrove);
    EXPECT_EQ(uscite_sql::daFarUscire(db(), QStringLiteral("xy987zw"))->conta, altrove);
}

// The search lets out the vehicle whose plate was typed, never a newer one
// whose plate merely contains it.
TEST_P(UsciteSql, RicercaPerUscitaSullaTargaIntera) {
    // The plates nest: zab1234 contains AB1234 without case, and 0000001 is the start of both
    // numeric plates.
    const qint64 prima = ingresso(QStringLiteral("AB1234"));
    const qint64 dopo = ingresso(QStringLiteral("zab1234"));
    const qint64 numero = ingresso(QStringLiteral("00000012"));
    ingresso(QStringLiteral("00000123"));
    struct Caso {
        const char* cercato;
        std::optional<qint64> trovato;
    };
    // Spaces at the ends and case are ignored, but a fragment, a longer or shorter number, and the
    // LIKE wildcards % and _ match nothing.
    const Caso casi[] = {
        {"AB1234", prima},     {"ab1234", prima},        {" AB1234 ", prima},     {"ZAB1234", dopo},
        {"00000012", numero},  {"AB123", std::nullopt},  {"B1234", std::nullopt}, {"0000001", std::nullopt},
        {"AB%", std::nullopt}, {"AB_234", std::nullopt},
    };
    // ASSERT stops the case before the optional is read when the presence differs.
    for (const Caso& c : casi) {
        const auto s = uscite_sql::daFarUscire(db(), QString::fromLatin1(c.cercato));
        ASSERT_EQ(s.has_value(), c.trovato.has_value()) << c.cercato;
        if (s) {
            EXPECT_EQ(s->conta, *c.trovato) << c.cercato;
        }
    }

    // once settled it is no longer found, even with the other still inside
    uscite_sql::scriviUscita(db(), *uscite_sql::soggiorno(db(), prima), risultato("3,50"),
                             QStringLiteral("C"), kOggi);
    EXPECT_FALSE(uscite_sql::daFarUscire(db(), QStringLiteral("AB1234")).has_value());
    // Settling AB1234 does not hide zab1234, which is still inside.
    EXPECT_EQ(uscite_sql::daFarUscire(db(), QStringLiteral("ZAB1234"))->conta, dopo);
}

TEST_P(UsciteSql, IncassoECancellazioneDelGiorno) {
    const qint64 pagatoOggi = ingresso(QStringLiteral("AA111AA"));
    uscite_sql::scriviUscita(db(), *uscite_sql::soggiorno(db(), pagatoOggi), risultato("3,50"),
                             QStringLiteral("C"), kOggi);
    const qint64 dentro = ingresso(QStringLiteral("BB222BB"));
    const qint64 ieri = ingresso(QStringLiteral("CC333CC"), kOggi.addDays(-1));
    uscite_sql::scriviUscita(db(), *uscite_sql::soggiorno(db(), ieri), risultato("12,00"),
                             QStringLiteral("C"), kOggi);
    // Both paid today count by payment date, 3,50 plus 12,00 giving 1550 cents; by entry date only
    // the stay entered today counts, 350 cents.
    EXPECT_EQ(soggiorni_sql::incassoPerPagamento(db(), kOggi), Importo::daCentesimi(1550));
    EXPECT_EQ(soggiorni_sql::incassoPerEntrata(db(), kOggi), Importo::daCentesimi(350));
    EXPECT_EQ(soggiorni_sql::pagati(db(), kOggi, true).size(), 2u);
    // With true only the settled stay entered today goes; the one still inside stays.
    EXPECT_EQ(soggiorni_sql::cancellaGiorno(db(), kOggi, true), 1);  // only the settled one
    EXPECT_FALSE(uscite_sql::soggiorno(db(), pagatoOggi).has_value());
    EXPECT_TRUE(uscite_sql::soggiorno(db(), dentro).has_value());
    // With false one more row goes, and the stay entered the day before stays in every case.
    EXPECT_EQ(soggiorni_sql::cancellaGiorno(db(), kOggi, false), 1);
    EXPECT_TRUE(uscite_sql::soggiorno(db(), ieri).has_value());
}

SU_ENTRAMBI_I_MOTORI(UsciteSql);

}  // namespace
