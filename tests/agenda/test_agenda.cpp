/*
 * Tests the agenda functions that need no database: the fixed list of time slots, the list of
 * weeks and the headings, the week grid built from bookings, and the choice of bookings to delete.
 * Every case works on Appuntamento vectors built in memory.
 */
#include "agenda/agenda.h"

#include <gtest/gtest.h>

using namespace agenda;

namespace {

// The fields are given in the order id, day, time, name, notes; notes default to empty.
Appuntamento app(qint64 id, const QDate& giorno, const QString& ora, const QString& nome,
                 const QString& note = QString()) {
    return {id, giorno, ora, nome, note};
}

// The slots run every quarter hour from 08.00 to 20.30, which is 50 steps and so 51 entries. The
// 15.30 slot is replaced by 15.20, so the count stays at 51.
TEST(Agenda, FasceDaOttoAVentiEMezzaConLaQuindiciEVenti) {
    const QStringList& f = fasce();
    ASSERT_EQ(f.size(), 51);
    EXPECT_EQ(f.first(), QStringLiteral("08.00"));
    EXPECT_EQ(f.last(), QStringLiteral("20.30"));
    const qsizetype i = f.indexOf(QStringLiteral("15.15"));
    EXPECT_EQ(f.at(i + 1), QStringLiteral("15.20"));
    EXPECT_EQ(f.at(i + 2), QStringLiteral("15.45"));
    EXPECT_FALSE(f.contains(QStringLiteral("15.30")));
    // fasceTra returns the slots in order whichever bound comes first, and returns nothing when a
    // bound such as 07.45 is not a slot.
    EXPECT_EQ(fasceTra(QStringLiteral("09.45"), QStringLiteral("09.00")),
              QStringList({"09.00", "09.15", "09.30", "09.45"}));
    EXPECT_TRUE(fasceTra(QStringLiteral("09.00"), QStringLiteral("07.45")).isEmpty());
}

TEST(Agenda, ElencoDelleSettimaneEIntestazioni) {
    const QDate giovedi(2026, 1, 1);
    // There are 37 Mondays: seven weeks before the current one, the current one at index 7, and 29
    // after. From 29/12/2025, 29 weeks later is 20/07/2026.
    const auto lunedi = settimane(giovedi);
    ASSERT_EQ(lunedi.size(), 37u);
    EXPECT_EQ(lunedi[7], QDate(2025, 12, 29));  // the eighth is the current week
    EXPECT_EQ(lunedi[0], QDate(2025, 11, 10));
    EXPECT_EQ(lunedi[36], QDate(2026, 7, 20));
    for (const QDate& d : lunedi) EXPECT_EQ(d.dayOfWeek(), 1) << d.toString().toStdString();
    // The entry reads dd/MM/yy, then three spaces, then the weekday name.
    EXPECT_EQ(voceSettimana(lunedi[7]), QStringLiteral("29/12/25   Lunedì"));
    EXPECT_EQ(intestazioneGiorno(QDate(2026, 1, 4)), QStringLiteral("Domenica (04/01/2026)"));
}

TEST(Agenda, CelleEColoriDellaSettimana) {
    const QDate lunedi(2025, 12, 29);
    const QDate giovedi(2026, 1, 1);
    // The booking for the following week and the one at 07.00, which is not a slot, must both be
    // left out of the grid.
    const std::vector<Appuntamento> righe = {
        app(1, lunedi, "09.00", "Rossi"),
        app(2, lunedi, "09.15", "Rossi"),
        app(3, lunedi, "09.30", "Rossi"),
        app(4, lunedi, "09.45", "Bianchi"),
        app(5, giovedi, "15.20", "Verdi"),
        app(6, lunedi.addDays(7), "09.00", "Lunedi dopo"),  // next week: not shown
        app(7, lunedi, "07.00", "Fuori orario"),
    };
    // The grid is indexed [slot row][day], with day 0 being Monday. false turns the details off,
    // so a cell shows only the name and a newline.
    const auto celle = settimana(lunedi, righe, false);
    ASSERT_EQ(celle.size(), 51u);
    const auto riga = [](const char* ora) {
        return static_cast<size_t>(fasce().indexOf(QString::fromLatin1(ora)));
    };

    struct Caso {
        const char* ora;
        size_t giorno;
        const char* testo;
        Colore colore;
    };
    // Semplice marks the first slot of a booking and Continuazione the same name in the slot just
    // below. Diversa marks a different name right under a booked slot; Verdi at 15.20 is Semplice
    // because 15.15 is free.
    const Caso casi[] = {
        {"08.45", 0, "", Colore::Libera},
        {"09.00", 0, "Rossi\n", Colore::Semplice},
        {"09.15", 0, "Rossi\n", Colore::Continuazione},
        {"09.30", 0, "Rossi\n", Colore::Continuazione},
        {"09.45", 0, "Bianchi\n", Colore::Diversa},
        {"15.20", 3, "Verdi\n", Colore::Semplice},
        {"09.00", 6, "", Colore::Libera},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.ora) + " giorno " + std::to_string(c.giorno));
        const Cella& cella = celle[riga(c.ora)][c.giorno];
        EXPECT_EQ(cella.testo, QString::fromUtf8(c.testo));
        EXPECT_EQ(cella.colore, c.colore);
    }
    // Only the five bookings of this week that fall on real slots land in cells; ids 6 and 7 are
    // dropped.
    size_t piene = 0;
    for (const auto& r : celle)
        for (const Cella& c : r) piene += c.id.size();
    EXPECT_EQ(piene, 5u);
}

// Two bookings in one slot share a cell: their texts are joined in input order and both ids are
// kept. With details on, each entry reads "HH.MM)name", a newline, ten spaces, then "(note)".
TEST(Agenda, DueAppuntamentiNellaStessaFasciaEDettagli) {
    const QDate lunedi(2026, 3, 2);
    const std::vector<Appuntamento> righe = {
        app(1, lunedi, "10.00", "Rossi", "lavaggio"), app(2, lunedi, "10.00", "Neri", "tagliando"),
        app(3, lunedi, "10.15", "Rossi", "lavaggio"), app(4, lunedi, "10.30", "Rossi", "lavaggio")};
    const auto celle = settimana(lunedi, righe, true);
    const size_t r = static_cast<size_t>(fasce().indexOf(QStringLiteral("10.00")));
    EXPECT_EQ(celle[r][0].testo,
              QStringLiteral("10.00)Rossi\n          (lavaggio)10.00)Neri\n          (tagliando)"));
    EXPECT_EQ(celle[r][0].id, (std::vector<qint64>{1, 2}));
    // At 10.15, Rossi sits under a cell that holds Rossi and Neri, so the text differs and the
    // colour is Diversa.
    EXPECT_EQ(celle[r + 1][0].colore, Colore::Diversa);
    // with details each slot carries its own time, yet a longer booking still reads as one
    EXPECT_EQ(celle[r + 2][0].colore, Colore::Continuazione);
}

TEST(Agenda, CancellaSoloLeFasceScelteDiQuelGiorno) {
    const QDate lunedi(2026, 3, 2);
    const std::vector<Appuntamento> righe = {app(1, lunedi, "09.00", "A"), app(2, lunedi, "09.15", "A"),
                                             app(3, lunedi, "09.30", "A"),
                                             app(4, lunedi.addDays(1), "09.00", "B")};
    EXPECT_EQ(daCancellare(righe, lunedi, fasceTra("09.00", "09.15")), (std::vector<qint64>{1, 2}));
    EXPECT_TRUE(daCancellare(righe, lunedi, {"10.00"}).empty());
}

}  // namespace
