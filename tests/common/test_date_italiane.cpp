/*
 * Checks the day-first Italian formats. Dates are read as dd/MM/yyyy with one-digit day and month
 * accepted, and impossible days, ISO order, two-digit years and empty text are refused. Times and
 * durations accept a colon or a dot. A duration may pass 24 hours (26:05 is 1565 minutes), while
 * an hour of 24:00 and minutes above 59 are refused.
 */
#include "common/date_italiane.h"

#include <gtest/gtest.h>

using namespace date_italiane;

TEST(DateItaliane, IlGiornoVienePrima) {
    const auto data = leggiData(QStringLiteral("03/04/2024"));
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(*data, QDate(2024, 4, 3));
    EXPECT_EQ(formatoData(QDate(2024, 4, 3)), QStringLiteral("03/04/2024"));
    EXPECT_EQ(leggiData(QStringLiteral("3/4/2024")), QDate(2024, 4, 3));
    for (const char* sbagliata : {"31/04/2024", "29/02/2023", "2024-04-03", "", "03/04/24"})
        EXPECT_FALSE(leggiData(QString::fromUtf8(sbagliata)).has_value()) << sbagliata;
}

TEST(DateItaliane, OreEDurate) {
    EXPECT_EQ(formatoOra(QTime(9, 5)), QStringLiteral("09:05"));
    EXPECT_EQ(leggiOra(QStringLiteral("22.30")), QTime(22, 30));
    // The clock hour stops at 23:59, unlike the duration read a few lines below, where 26 hours is
    // allowed.
    EXPECT_FALSE(leggiOra(QStringLiteral("24:00")).has_value());
    EXPECT_EQ(formatoDurata(26 * 60 + 5), QStringLiteral("26:05"));
    EXPECT_EQ(leggiDurata(QStringLiteral("26:05")), 26 * 60 + 5);
    EXPECT_EQ(leggiDurata(QStringLiteral("2.00")), 120);
    EXPECT_FALSE(leggiDurata(QStringLiteral("1:75")).has_value());
    EXPECT_EQ(formatoDataOra(QDateTime(QDate(2024, 4, 3), QTime(8, 0, 7))),
              QStringLiteral("03/04/2024 08:00:07"));
}
