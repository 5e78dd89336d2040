/*
 * Checks that date_iso::giorno reads the archive's yyyy-MM-dd text, ignoring a time part after a
 * space or a T. It gives an invalid QDate, never a nearby day, for an impossible day, a one-digit
 * field, another separator, trailing or non-digit characters, day-first order or empty text.
 */
#include "common/date_iso.h"

#include <gtest/gtest.h>

TEST(DateIso, GiorniLettiDalTestoDellArchivio) {
    const struct {
        const char* testo;
        QDate atteso;
    } casi[] = {
        {"2026-12-13", QDate(2026, 12, 13)},
        {"2024-02-29", QDate(2024, 2, 29)},
        {"2026-01-05 00:00:00", QDate(2026, 1, 5)},
        {"2026-01-05T08:30:00", QDate(2026, 1, 5)},
        // not a day: invalid, never a neighbouring one
        {"2023-02-29", QDate()},
        {"2026-13-01", QDate()},
        {"2026-00-10", QDate()},
        {"2026-12-32", QDate()},
        {"2026-12-1", QDate()},
        {"2026/12/13", QDate()},
        {"2026-12-13x", QDate()},
        {"20a6-12-13", QDate()},
        {"13/12/2026", QDate()},
        {"", QDate()},
    };
    for (const auto& c : casi) EXPECT_EQ(date_iso::giorno(c.testo), c.atteso) << c.testo;
}
