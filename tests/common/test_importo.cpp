/*
 * Checks Importo, whose amounts are held in ten-thousandths of a euro, as decimillesimi() shows
 * (1.234,50 is 12345000). It covers reading Italian text with strict rules for dots and at most
 * four decimals, the program's three text formats, and rounding to the cent away from zero. It
 * also covers exact repeated sums, and divisions, percentages and VAT removal that round away from
 * zero at the fourth decimal, even for very large amounts.
 */
#include "common/importo.h"

#include <gtest/gtest.h>

namespace {

// An empty decimillesimi marks text that must be refused.
struct CasoLettura {
    const char* testo;
    std::optional<qint64> decimillesimi;
};

TEST(Importo, LeggeITestiItaliani) {
    // A dot followed by one or two digits is decimal ("2.5" is 25000), followed by three it groups
    // thousands ("1.234" is 12340000). Five decimals ("0,12345") go below the fourth place and are
    // refused.
    const CasoLettura casi[] = {
        {"1.234,50", 12345000},
        {"12,5", 125000},
        {"€ 0,00", 0},
        {"€ 1.234,56", 12345600},
        {"-3,20", -32000},
        {"2.5", 25000},
        {"2.50", 25000},
        {"1.234", 12340000},
        {"7", 70000},
        {",5", 5000},
        {"0,1234", 1234},
        {"  15,00 ", 150000},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"1,2,3", std::nullopt},
        {"12a", std::nullopt},
        {"0,12345", std::nullopt},
        {"€", std::nullopt},
        // dots: thousands only in groups of three, a decimal point before one or two digits
        {"1.234.567,50", 12345675000},
        {"-1.234", -12340000},
        {"12.345", 123450000},
        {".5", 5000},
        {"0.505", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1.2345", std::nullopt},
        {"1234.567", std::nullopt},
        {"1.23.456", std::nullopt},
        {"1.234.5", std::nullopt},
        {"1.2,50", std::nullopt},
        {"12.34,50", std::nullopt},
        {"0.505,00", std::nullopt},
        {"2.", std::nullopt},
        {".", std::nullopt},
        {"1,5.0", std::nullopt},
    };
    for (const auto& c : casi) {
        const auto letto = Importo::daTesto(QString::fromUtf8(c.testo));
        if (!c.decimillesimi) {
            EXPECT_FALSE(letto.has_value()) << c.testo;
        } else {
            ASSERT_TRUE(letto.has_value()) << c.testo;
            EXPECT_EQ(letto->decimillesimi(), *c.decimillesimi) << c.testo;
        }
    }
    // daTestoOZero turns unreadable text into a zero amount instead of an empty result.
    EXPECT_TRUE(Importo::daTestoOZero(QStringLiteral("xyz")).zero());
}

TEST(Importo, FormatiDelProgramma) {
    const Importo mille = Importo::daCentesimi(123450);
    // formatoMigliaia groups thousands with dots, formatoSemplice does not, and formatoValuta adds
    // "€ " with any minus sign placed before it.
    EXPECT_EQ(mille.formatoMigliaia(), QStringLiteral("1.234,50"));
    EXPECT_EQ(mille.formatoSemplice(), QStringLiteral("1234,50"));
    EXPECT_EQ(mille.formatoValuta(), QStringLiteral("€ 1.234,50"));
    EXPECT_EQ(Importo().formatoValuta(), QStringLiteral("€ 0,00"));
    EXPECT_EQ(Importo::daCentesimi(-5).formatoMigliaia(), QStringLiteral("-0,05"));
    EXPECT_EQ(Importo::daEuro(1234567).formatoMigliaia(), QStringLiteral("1.234.567,00"));
    EXPECT_EQ(Importo::daCentesimi(-250).formatoValuta(), QStringLiteral("-€ 2,50"));
}

TEST(Importo, ArrotondaAlCentesimoLontanoDaZero) {
    // daDecimi(12350) is 1,2350, which rounds to 1,24; 1,2349 rounds to 1,23; negative amounts
    // mirror this.
    EXPECT_EQ(Importo::daDecimi(12350).arrotondatoAlCentesimo(), Importo::daCentesimi(124));
    EXPECT_EQ(Importo::daDecimi(12349).arrotondatoAlCentesimo(), Importo::daCentesimi(123));
    EXPECT_EQ(Importo::daDecimi(-12350).arrotondatoAlCentesimo(), Importo::daCentesimi(-124));
    EXPECT_EQ(Importo::daDecimi(-12349).arrotondatoAlCentesimo(), Importo::daCentesimi(-123));
    // The formats round as well: 0,0005 shows as 0,00, while 0,0050 reaches 0,01.
    EXPECT_EQ(Importo::daDecimi(5).formatoMigliaia(), QStringLiteral("0,00"));
    EXPECT_EQ(Importo::daDecimi(50).formatoMigliaia(), QStringLiteral("0,01"));
}

TEST(Importo, SommeEsatte) {
    Importo totale;
    const Importo dieciCentesimi = *Importo::daTesto(QStringLiteral("0,10"));
    // A thousand additions of 0,10 land on exactly 100,00, with no drift.
    for (int i = 0; i < 1000; ++i) totale += dieciCentesimi;
    EXPECT_EQ(totale, Importo::daEuro(100));
    EXPECT_EQ(totale.formatoMigliaia(), QStringLiteral("100,00"));
    EXPECT_EQ(Importo::daCentesimi(150) * 3 - Importo::daCentesimi(50), Importo::daEuro(4));
}

TEST(Importo, DivisioniEPercentualiLontanoDaZero) {
    const auto euro = [](const char* testo) { return *Importo::daTesto(QString::fromLatin1(testo)); };
    struct Caso {
        Importo ottenuto;
        Importo atteso;
    };
    const Caso casi[] = {
        {euro("10,00").divisoPer(3), Importo::daDecimi(33333)},     // 3,3333
        {euro("20,00").divisoPer(3), Importo::daDecimi(66667)},     // 6,66666.. up
        {Importo::daDecimi(5).divisoPer(2), Importo::daDecimi(3)},  // a half goes away from zero
        {Importo::daDecimi(-5).divisoPer(2), Importo::daDecimi(-3)},
        {euro("7,00").divisoPer(0), euro("7,00")},  // no days: the whole amount
        {euro("100,00").percentuale(22), euro("22,00")},
        {euro("0,05").percentuale(22), Importo::daDecimi(110)},
        {euro("122,00").scorporoIva(22), euro("100,00")},
        {euro("10,00").scorporoIva(22), Importo::daDecimi(81967)},                             // 8,19672..
        {Importo::daEuro(900'000'000'000).percentuale(50), Importo::daEuro(450'000'000'000)},  // no overflow
    };
    for (const Caso& c : casi) EXPECT_EQ(c.ottenuto, c.atteso);
    // A zero denominator gives no result.
    EXPECT_FALSE(euro("1,00").proporzione(1, 0));
}

}  // namespace
