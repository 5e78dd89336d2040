/*
 * Tests agenda_sql, which writes, reads and deletes bookings on a real database, together with the
 * grid built from what it reads. The fixture is parameterized through SuEntrambiIMotori and
 * instantiated with SU_ENTRAMBI_I_MOTORI.
 */
#include "agenda/agenda_scritture.h"
#include "agenda/agenda_sql.h"
#include "support/archivio_di_prova.h"

#include <gtest/gtest.h>

using namespace agenda;

namespace {

class AgendaSql : public SuEntrambiIMotori {
  protected:
    // Returns the times of one day's bookings from the week read, in the order settimana returns
    // them.
    QStringList oreDi(const QDate& lunedi, const QDate& giorno) {
        QStringList ore;
        for (const auto& a : agenda_sql::settimana(db(), lunedi))
            if (a.giorno == giorno) ore << a.ora;
        return ore;
    }
};

TEST_P(AgendaSql, PrenotazioneSuQuattroFasceECancellazioneEsatta) {
    const QDate lunedi(2026, 3, 2);
    // prenota writes one row for each slot and returns how many it wrote: here four.
    EXPECT_EQ(agenda_sql::prenota(db(), lunedi, fasceTra("09.00", "09.45"), "Rossi", "lavaggio"), 4);
    EXPECT_EQ(oreDi(lunedi, lunedi), QStringList({"09.00", "09.15", "09.30", "09.45"}));

    const auto righe = agenda_sql::settimana(db(), lunedi);
    // cancella returns the number of rows actually removed.
    EXPECT_EQ(agenda_sql::cancella(db(), daCancellare(righe, lunedi, fasceTra("09.00", "09.15"))), 2);
    EXPECT_EQ(oreDi(lunedi, lunedi), QStringList({"09.30", "09.45"}));
    // already gone (another desk): nothing counted
    EXPECT_EQ(agenda_sql::cancella(db(), {righe[0].id}), 0);
}

// A week runs from Monday to Sunday only: the Sunday before and the Monday after are excluded,
// even across the year boundary.
TEST_P(AgendaSql, SettimanaACavalloDellAnnoSenzaIlLunediDopo) {
    const QDate lunedi(2025, 12, 29);
    agenda_sql::prenota(db(), QDate(2025, 12, 28), {"10.00"}, "Domenica prima", "");
    agenda_sql::prenota(db(), lunedi, {"10.00"}, "Lunedi", "");
    agenda_sql::prenota(db(), QDate(2026, 1, 4), {"20.30"}, "Domenica", "");
    agenda_sql::prenota(db(), QDate(2026, 1, 5), {"08.00"}, "Lunedi dopo", "");
    QStringList nomi;
    for (const auto& a : agenda_sql::settimana(db(), lunedi)) nomi << a.descrizione;
    EXPECT_EQ(nomi, QStringList({"Lunedi", "Domenica"}));
}

// Two bookings in the 15.20 slot, with apostrophes in the name and the note, must come back
// unchanged and in the order they were written.
TEST_P(AgendaSql, FasciaQuindiciEVentiDuePrenotazioniEApostrofo) {
    const QDate giovedi(2026, 3, 5);
    agenda_sql::prenota(db(), giovedi, {"15.20"}, "D'Angelo", "cambio d'olio");
    agenda_sql::prenota(db(), giovedi, {"15.20"}, "Neri", "lavaggio");
    const auto righe = agenda_sql::settimana(db(), lunediDi(giovedi));
    ASSERT_EQ(righe.size(), 2u);
    EXPECT_EQ(righe[0].ora, QStringLiteral("15.20"));
    EXPECT_EQ(righe[0].descrizione, QStringLiteral("D'Angelo"));
    EXPECT_EQ(righe[0].note, QStringLiteral("cambio d'olio"));
    EXPECT_EQ(righe[1].descrizione, QStringLiteral("Neri"));
    const auto celle = settimana(lunediDi(giovedi), righe, false);
    // Column 3 is Thursday.
    const auto& cella = celle[static_cast<size_t>(fasce().indexOf("15.20"))][3];
    EXPECT_EQ(cella.testo, QStringLiteral("D'Angelo\nNeri\n"));
    // motivi lists each distinct note once.
    EXPECT_EQ(agenda_sql::motivi(db()), QStringList({"cambio d'olio", "lavaggio"}));
}

SU_ENTRAMBI_I_MOTORI(AgendaSql);

}  // namespace
