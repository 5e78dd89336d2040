// The preview of a price change over the stays that left in the last 30 days, on both engines.
#include "archivio/sql.h"
#include "common/avanzamento.h"
#include "parking/anteprima_listino.h"
#include "parking/soggiorni_scritture.h"
#include "support/archivio_di_prova.h"

#include <gtest/gtest.h>

namespace {

// The fixed "today" that every stay date is counted back from: a stay 29 days back falls inside
// the window and one 30 days back does not.
const QDate kOggi(2026, 12, 13);

// SU_ENTRAMBI_I_MOTORI at the end runs each test of this fixture once per database engine.
class AnteprimaListino : public SuEntrambiIMotori {
  protected:
    // A stay of category P; `pagatoIl` invalid: left without paying.
    qint64 sosta(GenereSosta genere, int giorniFa, const char* entrata, const char* uscita, int centesimi,
                 std::optional<int> pagatoGiorniFa, bool uscito = true) {
        Soggiorno s;
        s.data = kOggi.addDays(-giorniFa);
        s.tipoSosta = {genere, 0};
        // The counter is bumped before use, so the plates run AB001CD, AB002CD, … and each stay
        // gets a different one.
        s.targa = QStringLiteral("AB%1CD").arg(++m_numero, 3, 10, QLatin1Char('0'));
        s.oraEntrata = QString::fromLatin1(entrata);
        s.oraUscita = QString::fromLatin1(uscita);
        s.costo = Importo::daCentesimi(centesimi);
        // Paid only when a payment day is given; otherwise dataPagamento stays unset.
        s.pagato = pagatoGiorniFa.has_value();
        if (pagatoGiorniFa) s.dataPagamento = kOggi.addDays(-*pagatoGiorniFa);
        s.tipo = QStringLiteral("P");
        const qint64 conta = soggiorni_sql::inserisci(db(), s);
        // The Uscita flag is written by a separate update on the row the insert returned; passing
        // false keeps the car inside, and such a stay is left out of the preview.
        sql::esegui(db(), QStringLiteral("UPDATE Auto SET Uscita = ? WHERE conta = ?"), {uscito, conta});
        return conta;
    }

    // The new prices: a dearer first hour and day.
    static ricalcolo::Tariffario nuoviPrezzi() {
        ricalcolo::Tariffario t;
        t.listino.categorie[QStringLiteral("P")] = {Importo::daEuro(3), Importo::daCentesimi(150),
                                                    Importo::daEuro(20), Importo::daEuro(12)};
        return t;
    }

    int m_numero = 0;
};

TEST_P(AnteprimaListino, SosteUsciteNegliUltimiTrentaGiorni) {
    const qint64 oraria = sosta(GenereSosta::Orario, 3, "09:00", "11:30", 500, 3);  // 5,00 -> 6,00
    const qint64 giornaliera =
        sosta(GenereSosta::Giornaliero, 10, "08:00", "09:00", 3600, 8);  // 2 days: -> 40,00
    const qint64 nonPagata = sosta(GenereSosta::Orario, 1, "10:00", "10:40", 200, std::nullopt);  // -> 3,00
    const qint64 alLimite = sosta(GenereSosta::Orario, 29, "10:00", "10:30", 200, 29);            // -> 3,00
    sosta(GenereSosta::Personalizzato, 2, "10:00", "12:00", 700, 2);  // the operator's amount: the same
    // The 30-day-old stay is outside the window, so it is left out of every expected total.
    sosta(GenereSosta::Orario, 30, "10:00", "10:30", 200, 30);        // a day too old
    sosta(GenereSosta::Orario, 0, "10:00", "00:00", 0, std::nullopt, false);  // still inside
    // entered before the days, paid within them: counted by its payment (48:30 at 1,50 an hour)
    const qint64 pagataDopo = sosta(GenereSosta::Orario, 31, "10:00", "10:30", 7400, 29);

    std::vector<std::pair<qint64, qint64>> avanzamenti;
    Avanzamento avanzamento;
    avanzamento.osserva([&](const Avanzamento::Stato& s) { avanzamenti.emplace_back(s.fatti, s.totale); });
    const auto e = anteprima_listino::calcola(db(), nuoviPrezzi(), kOggi, &avanzamento);
    // Six are counted: hourly, daily, unpaid, at the limit, custom and paid-later. The 30-day-old
    // stay and the one still inside are not.
    EXPECT_EQ(e.soste, 6);
    // Before: 12600 cents. After: 13400 cents. The 800-cent gap is the 8 euro checked below.
    EXPECT_EQ(e.totalePrima, Importo::daCentesimi(500 + 3600 + 200 + 200 + 700 + 7400));
    EXPECT_EQ(e.totaleDopo, Importo::daCentesimi(600 + 4000 + 300 + 300 + 700 + 7500));
    EXPECT_EQ(e.differenza(), Importo::daEuro(8));
    // The daily stay leads with 4 euro; the other four each differ by 1 euro.
    ASSERT_EQ(e.maggiori.size(), 5u);  // the unchanged custom stay is no difference
    EXPECT_EQ(e.maggiori[0].soggiorno.conta, giornaliera);
    EXPECT_EQ(e.maggiori[0].differenza(), Importo::daEuro(4));
    std::vector<qint64> diUnEuro;
    for (size_t i = 1; i < e.maggiori.size(); ++i) {
        EXPECT_EQ(e.maggiori[i].differenza(), Importo::daEuro(1));
        diUnEuro.push_back(e.maggiori[i].soggiorno.conta);
    }
    // The test does not fix the order among the equal 1-euro rows, so they are sorted by conta
    // before comparing.
    std::sort(diUnEuro.begin(), diUnEuro.end());
    EXPECT_EQ(diUnEuro, (std::vector<qint64>{oraria, nonPagata, alLimite, pagataDopo}));
    ASSERT_FALSE(avanzamenti.empty());
    // Progress runs from 0 of 6 to 6 of 6, one step per counted stay.
    EXPECT_EQ(avanzamenti.front(), std::make_pair(qint64(0), qint64(6)));
    EXPECT_EQ(avanzamenti.back(), std::make_pair(qint64(6), qint64(6)));
}

TEST_P(AnteprimaListino, AnnullataDallOperatore) {
    sosta(GenereSosta::Orario, 3, "09:00", "11:30", 500, 3);
    Avanzamento avanzamento;
    // Cancelled before the call, so calcola throws LavoroAnnullato instead of returning a result.
    avanzamento.annulla();
    EXPECT_THROW(anteprima_listino::calcola(db(), nuoviPrezzi(), kOggi, &avanzamento), LavoroAnnullato);
}

SU_ENTRAMBI_I_MOTORI(AnteprimaListino);

}  // namespace
