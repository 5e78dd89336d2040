// What a failing comparison shows of Qt values and sums (support/valori_leggibili.h,
// included in every test).
#include "common/importo.h"

#include <gtest/gtest.h>
#include <QStringList>
#include <optional>

namespace {

using testing::PrintToString;

// Strings print quoted with escapes, optionals in parentheses, and dates and times in ISO order
// with a zone suffix only when one is set. Invalid dates print Italian words, and milliseconds
// appear only when present.
TEST(ValoriLeggibili, ComeLiLeggeUnaPersona) {
    const QDate giorno(2026, 12, 10);
    const struct {
        std::string stampato;
        std::string atteso;
    } casi[] = {
        {PrintToString(QStringLiteral("Totale € 3,50")), "\"Totale € 3,50\""},
        {PrintToString(QStringLiteral("Convenzione con\n\"CLINICA\"\t\\")),
         R"("Convenzione con\n\"CLINICA\"\t\\")"},
        {PrintToString(QString()), "\"\""},
        {PrintToString(QStringList{"AB123CD", "è"}), R"({ "AB123CD", "è" })"},
        {PrintToString(std::optional<QString>(QStringLiteral("12,00"))), R"(("12,00"))"},
        {PrintToString(std::optional<QString>()), "(nullopt)"},

        {PrintToString(giorno), "2026-12-10"},
        {PrintToString(QDate()), "(data non valida)"},
        {PrintToString(QTime(9, 5)), "09:05:00"},
        {PrintToString(QTime(9, 5, 0, 250)), "09:05:00.250"},
        {PrintToString(QDateTime(giorno, QTime(20, 15, 42))), "2026-12-10 20:15:42"},
        {PrintToString(QDateTime(giorno, QTime(19, 15), Qt::UTC)), "2026-12-10 19:15:00 UTC"},
        {PrintToString(QDateTime(giorno, QTime(20, 15), Qt::OffsetFromUTC, 3600)),
         "2026-12-10 20:15:00 UTC+01:00"},
        {PrintToString(QDateTime()), "(data e ora non valide)"},

        {PrintToString(Importo::daCentesimi(123450)), "€ 1.234,50"},
        {PrintToString(Importo()), "€ 0,00"},
        {PrintToString(Importo::daCentesimi(-320)), "-€ 3,20"},
        // below the cent, where the program's own format would round
        {PrintToString(Importo::daDecimi(12345049)), "€ 1.234,5049"},
        {PrintToString(Importo::daDecimi(-49)), "-€ 0,0049"},
        {PrintToString(std::optional<Importo>(Importo::daEuro(60))), "(€ 60,00)"},
    };
    // Importo prints as the currency format, but below the cent all four decimals are shown, as
    // 1.234,5049 and -0,0049, instead of the rounded cent.
    for (const auto& c : casi) EXPECT_EQ(c.stampato, c.atteso);
}

}  // namespace
