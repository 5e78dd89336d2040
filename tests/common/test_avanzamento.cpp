// The progress of a long job, between the job's thread and the window's.
#include "common/avanzamento.h"

#include <gtest/gtest.h>
#include <QString>

namespace {

// A cancel asked before the job writes is never lost; asked after, it is refused and the
// job goes on to the end (a deletion is never left half done).
TEST(Avanzamento, AnnullamentoSoloPrimaDellaScrittura) {
    Avanzamento prima;
    prima.fase(QStringLiteral("Copia dell'archivio…"), 10);
    prima.avanza(3);
    EXPECT_TRUE(prima.annulla());
    EXPECT_THROW(prima.avanza(4), LavoroAnnullato);
    // the job that reaches its writes after the cancel stops there, before writing
    EXPECT_THROW(prima.inizioScrittura(), LavoroAnnullato);

    Avanzamento dopo;
    dopo.fase(QStringLiteral("Cancellazione delle soste"), 10, true);
    dopo.inizioScrittura();
    EXPECT_FALSE(dopo.annulla());
    EXPECT_FALSE(dopo.annullato());
    EXPECT_NO_THROW(dopo.avanza(10));
    EXPECT_NO_THROW(dopo.fase(QStringLiteral("Compattazione dell'archivio…")));
    EXPECT_FALSE(dopo.stato().annullabile);
}

// A million rows do not send a million updates to the window: one per thousandth, and
// each new step and the end of cancellability always.
TEST(Avanzamento, LaFinestraSaDiOgniMillesimoNonDiOgniRiga) {
    Avanzamento a;
    std::vector<Avanzamento::Stato> visti;
    a.osserva([&](const Avanzamento::Stato& s) { visti.push_back(s); });
    a.fase(QStringLiteral("Lettura dei parcheggi"), 1'000'000, true);
    for (qint64 i = 1; i <= 1'000'000; ++i) a.avanza(i);
    EXPECT_EQ(visti.size(), 1001u);
    EXPECT_EQ(visti.back().fatti, 1'000'000);
    a.inizioScrittura();
    a.fase(QStringLiteral("Compattazione dell'archivio…"));
    ASSERT_EQ(visti.size(), 1003u);
    EXPECT_FALSE(visti[1001].annullabile);
    EXPECT_EQ(visti[1002].totale, 0);
}

}  // namespace
