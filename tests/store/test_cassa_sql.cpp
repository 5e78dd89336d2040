/*
 * Tests cash periods on both engines. Covered: opening, closing and reopening a period; at most
 * one open period, even across two connections; totals for the closing and for the movements
 * review; the period lists. The apri helper returns 0 when an opening is refused and can pass back
 * the period already open. Stays and subscription payments come from the movimenti_di_prova
 * helpers.
 */
#include "cash/cassa_scritture.h"
#include "cash/cassa_sql.h"
#include "parking/parcheggio_scritture.h"
#include "parking/parcheggio_sql.h"
#include "parking/soggiorni_sql.h"
#include "parking/uscite_scritture.h"
#include "parking/uscite_sql.h"
#include "support/archivio_di_prova.h"
#include "support/movimenti_di_prova.h"

#include <gtest/gtest.h>

namespace {

const QDate kOggi(2026, 12, 13);
const QDateTime kMattina(kOggi, QTime(8, 0));

class CassaSql : public SuEntrambiIMotori {
  protected:
    // Opens a period with the second argument fixed at 1 and no note. Returns the new id, or 0
    // when refused; giaAperto, if given, then receives the period that is already open.
    qint64 apri(Database& archivio, const QString& operatore, const QDateTime& quando, int euro,
                std::optional<cassa_sql::Periodo>* giaAperto = nullptr) {
        return cassa_sql::apri(archivio, 1, operatore, quando, Importo::daEuro(euro), QString(), giaAperto)
            .value_or(0);
    }
};

// One period at a time, also between two desks; reopening keeps the closing values.
TEST_P(CassaSql, UnSoloPeriodoApertoAncheDaUnAltraPostazione) {
    const qint64 primo = apri(db(), QStringLiteral("MARIO"), kMattina, 150);
    ASSERT_GT(primo, 0);

    // A second connection to the same archive plays another workstation.
    auto altraPostazione = Database::apri(prova().parametri());
    std::optional<cassa_sql::Periodo> giaAperto;
    // Refused with 0 even from the other connection; giaAperto names MARIO's period.
    EXPECT_EQ(apri(*altraPostazione, QStringLiteral("LUCIA"), kMattina.addSecs(60), 100, &giaAperto), 0);
    ASSERT_TRUE(giaAperto.has_value());
    EXPECT_EQ(giaAperto->id, primo);
    EXPECT_EQ(giaAperto->operatore, QStringLiteral("MARIO"));
    EXPECT_EQ(cassa_sql::tutti(db()).size(), 1u);

    const QDateTime sera(kOggi, QTime(20, 15, 30));
    EXPECT_TRUE(cassa_sql::chiudi(db(), primo, sera, Importo::daEuro(180)));
    EXPECT_FALSE(cassa_sql::chiudi(*altraPostazione, primo, sera, Importo::daEuro(1)));  // already closed

    const qint64 secondo = apri(*altraPostazione, QStringLiteral("LUCIA"), sera.addSecs(60), 100);
    ASSERT_GT(secondo, 0);
    // Reopening is refused while another period is open, and giaAperto now names that one.
    EXPECT_FALSE(cassa_sql::riapri(db(), primo, &giaAperto));  // LUCIA's period is open
    EXPECT_EQ(giaAperto->id, secondo);
    EXPECT_TRUE(cassa_sql::chiudi(db(), secondo, sera.addSecs(120), Importo::daEuro(100)));

    EXPECT_TRUE(cassa_sql::riapri(db(), primo, nullptr));
    const auto riaperto = *cassa_sql::periodo(db(), primo);
    EXPECT_FALSE(riaperto.chiusa);
    // Reopening keeps the closing time and amount, so incasso is still 180 − 150 = 30.
    EXPECT_EQ(riaperto.chiusura, sera);
    EXPECT_EQ(riaperto.cifraChiusura, Importo::daEuro(180));
    EXPECT_EQ(riaperto.incasso(), Importo::daEuro(30));
    EXPECT_EQ(cassa_sql::aperto(db())->id, primo);
}

// Paid stays and paid subscription payments booked to the period, plus the float; a cancelled
// exit leaves the totals.
TEST_P(CassaSql, TotaliDelPeriodo) {
    const qint64 cassa = apri(db(), QStringLiteral("MARIO"), kMattina, 150);
    sostaUscitaPagata(db(), QStringLiteral("AA111AA"), "3,50", kOggi);
    sostaUscitaPagata(db(), QStringLiteral("BB222BB"), "12,00", kOggi);
    const qint64 annullata = sostaUscitaPagata(db(), QStringLiteral("CC333CC"), "4,50", kOggi);
    pagamentoAbbonamento(db(), cassa, 60, true, kOggi);
    pagamentoAbbonamento(db(), cassa, 45, false, kOggi);     // not paid: not in the drawer
    pagamentoAbbonamento(db(), cassa + 1, 80, true, kOggi);  // another period's

    // Parking 3,50 + 12,00 + 4,50 = 20,00 (2000 cents). Subscriptions count only this period's
    // paid 60. Expected cash is 150 + 20 + 60 = 230.
    auto t = cassa_sql::totali(db(), cassa);
    EXPECT_EQ(t.parcheggi(), Importo::daCentesimi(2000));
    EXPECT_EQ(t.abbonamenti(), Importo::daEuro(60));
    EXPECT_EQ(t.iniziale, Importo::daEuro(150));
    EXPECT_EQ(t.contantiAttesi(), Importo::daEuro(230));

    // Cancelling the 4,50 exit takes parking down to 15,50.
    uscite_sql::annullaUscita(db(), annullata, kOggi);
    t = cassa_sql::totali(db(), cassa);
    EXPECT_EQ(t.parcheggi(), Importo::daCentesimi(1550));
    EXPECT_EQ(soggiorni_sql::dellaCassaPerPagamento(db(), cassa).size(), 2u);
    // This period's paid and unpaid payments are listed; the one booked to cassa + 1 is not.
    const auto pagamenti = cassa_sql::pagamentiDelPeriodo(db(), cassa);
    ASSERT_EQ(pagamenti.size(), 2u);
    EXPECT_EQ(pagamenti[0].cliente, QStringLiteral("BIANCHI ANNA"));
    EXPECT_EQ(pagamenti[0].targa, QStringLiteral("EF456GH"));
}

// The review totals the rows it lists: the paid ones as the closing counts them, the unpaid apart.
TEST_P(CassaSql, TotaliDeiMovimentiComeLeRigheElencate) {
    const qint64 cassa = apri(db(), QStringLiteral("MARIO"), kMattina, 150);
    sostaUscitaPagata(db(), QStringLiteral("AA111AA"), "3,50", kOggi);
    Soggiorno nonPagata;
    nonPagata.data = kOggi;
    nonPagata.targa = QStringLiteral("DD444DD");
    nonPagata.tipoSosta = {GenereSosta::Orario};
    uscita::Risultato r;
    r.oraUscita = QStringLiteral("11:00");
    r.tempo = QStringLiteral("2:00");
    r.costo = Importo::daEuro(7);
    r.pagato = false;
    // conta is set on the stay so scriviUscita writes to the row just registered.
    nonPagata.conta = parcheggio_sql::registraIngresso(db(), nonPagata);
    uscite_sql::scriviUscita(db(), nonPagata, r, QStringLiteral("C"), kOggi);
    pagamentoAbbonamento(db(), cassa, 60, true, kOggi);
    pagamentoAbbonamento(db(), cassa, 45, false, kOggi);
    pagamentoAbbonamento(db(), cassa + 1, 80, true, kOggi);  // another period's

    Importo soste;
    // Totals of the rows the two lists return.
    for (const Soggiorno& s : soggiorni_sql::dellaCassaPerPagamento(db(), cassa)) soste += s.costo;
    Importo pagamenti;
    for (const auto& p : cassa_sql::pagamentiDelPeriodo(db(), cassa)) pagamenti += p.importo;
    const auto movimenti = cassa_sql::totaliDeiMovimenti(db(), cassa);
    // Both sides come to 3,50 + 60 + 7 + 45 = 115,50: paid parking, paid subscriptions, and both
    // unpaid amounts.
    EXPECT_EQ(movimenti.parcheggi() + movimenti.abbonamenti() + movimenti.nonPagati(), soste + pagamenti);
    EXPECT_EQ(movimenti.parcheggi(), Importo::daCentesimi(350));
    EXPECT_EQ(movimenti.abbonamenti(), Importo::daEuro(60));
    EXPECT_EQ(movimenti.nonPagatiSoste, Importo::daEuro(7));
    EXPECT_EQ(movimenti.nonPagatiPagamenti,
              Importo::daEuro(45));  // the stay of 7,00 and the payment of 45,00
    EXPECT_EQ(movimenti.iniziale, Importo::daEuro(150));

    // The closing counts the same paid amounts as the review.
    const auto chiusura = cassa_sql::totali(db(), cassa);
    EXPECT_EQ(chiusura.parcheggi(), movimenti.parcheggi());
    EXPECT_EQ(chiusura.abbonamenti(), movimenti.abbonamenti());
}

TEST_P(CassaSql, ElenchiDeiPeriodi) {
    const QDateTime ieri(kOggi.addDays(-1), QTime(8, 0));
    // a opened two days ago and b yesterday, both closed; c opened today at 23:59:59 and left
    // open.
    const qint64 a = apri(db(), QStringLiteral("MARIO"), ieri.addDays(-1), 100);
    cassa_sql::chiudi(db(), a, ieri.addDays(-1).addSecs(3600), Importo::daEuro(90));
    const qint64 b = apri(db(), QStringLiteral("LUCIA"), ieri, 100);
    cassa_sql::chiudi(db(), b, ieri.addSecs(3600), Importo::daEuro(130));
    const qint64 c = apri(db(), QStringLiteral("MARIO"), QDateTime(kOggi, QTime(23, 59, 59)), 50);

    const auto ids = [](const std::vector<cassa_sql::Periodo>& periodi) {
        std::vector<qint64> risultato;
        for (const auto& p : periodi) risultato.push_back(p.id);
        return risultato;
    };
    EXPECT_EQ(ids(cassa_sql::aperti(db())), (std::vector<qint64>{c}));
    // Newest first.
    EXPECT_EQ(ids(cassa_sql::tutti(db())), (std::vector<qint64>{c, b, a}));
    // The operator name is matched without regard to case.
    EXPECT_EQ(ids(cassa_sql::diOperatore(db(), QStringLiteral("mario"))), (std::vector<qint64>{c, a}));
    // Both boundary days are included, down to c's last second of today.
    EXPECT_EQ(ids(cassa_sql::apertiTra(db(), kOggi.addDays(-1), kOggi)),
              (std::vector<qint64>{c, b}));  // both days
    // Only closed periods: the open c is left out, and b belongs to LUCIA.
    EXPECT_EQ(ids(cassa_sql::chiusiDiOperatoreTra(db(), QStringLiteral("MARIO"), kOggi.addDays(-5), kOggi)),
              (std::vector<qint64>{a}));
    // Each operator once, in alphabetical order.
    EXPECT_EQ(cassa_sql::operatori(db()), (QStringList{QStringLiteral("LUCIA"), QStringLiteral("MARIO")}));
}

SU_ENTRAMBI_I_MOTORI(CassaSql);

}  // namespace
