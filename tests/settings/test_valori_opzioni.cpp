/*
 * Tests two groups of settings helpers. The first turns typed rate text into a stored value and
 * formats it back for display. The second covers the rules for the Excel export folder name and
 * the mailto link built to send an exported file.
 */
#include "settings/aliquota.h"
#include "settings/cartella_excel.h"

#include <gtest/gtest.h>
#include <QUrlQuery>

namespace {

// The table shows the accepted form: blanks are trimmed, a comma or a dot is allowed with at most
// two decimals, and the value must lie between 0 and 100. The result always comes back with a dot
// and two decimals. "1.234" is refused, so a dot is never read as a thousands separator.
TEST(Aliquota, DaTesto) {
    const struct {
        const char* testo;
        const char* atteso;  // nullptr: refused
    } casi[] = {
        {"22", "22.00"},     {"4,5", "4.50"},    {"10.00", "10.00"},  {" 0 ", "0.00"}, {"100", "100.00"},
        {"100,01", nullptr}, {"101", nullptr},   {"22,125", nullptr}, {"-4", nullptr}, {"", nullptr},
        {"22%", nullptr},    {"1.234", nullptr}, {"4,", nullptr},
    };
    for (const auto& c : casi) {
        // Each failure is labelled with the input that caused it, since all cases share one loop.
        SCOPED_TRACE(c.testo);
        const auto a = aliquotaDaTesto(QString::fromUtf8(c.testo));
        // A null expectation means the text must be refused, so the result is compared with an
        // empty optional rather than a string.
        if (c.atteso)
            EXPECT_EQ(a, QString::fromLatin1(c.atteso));
        else
            EXPECT_EQ(a, std::nullopt);
    }
    // Display goes the other way, turning the stored dot form back into a comma.
    EXPECT_EQ(formatoAliquota(QStringLiteral("4.50")), QStringLiteral("4,50"));
}

TEST(CartellaExcel, NomeDiUnaSolaCartella) {
    // A dot inside a name is fine. Empty or blank names, the names "." and "..", and any name with
    // a forward or back slash are refused.
    for (const char* buono : {"ZTL", "Export 2026", "file.ztl"})
        EXPECT_TRUE(cartella_excel::erroreNomeCartella(QString::fromUtf8(buono)).isEmpty()) << buono;
    for (const char* cattivo : {"", "  ", "a/b", "..", ".", "a\\b", "../fuori", "/tmp"})
        EXPECT_FALSE(cartella_excel::erroreNomeCartella(QString::fromUtf8(cattivo)).isEmpty()) << cattivo;
}

// A "&" or a blank in the file name stays inside its own parameter.
TEST(CartellaExcel, CollegamentoPostaCodificato) {
    const QUrl u = cartella_excel::collegamentoPosta(
        QStringLiteral("ufficio@comune.it"), QStringLiteral("copia@garage.it"),
        QStringLiteral("Invio File ZTL del 13/12/2026"), QStringLiteral("Salve invio file\r\n"),
        QStringLiteral("/dati/ZTL/Rossi & Figli dicembre.xlsx"));
    EXPECT_EQ(u.scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(u.path(), QStringLiteral("ufficio@comune.it"));
    // The fully encoded form must show the body's blanks and CR LF as percent escapes, not raw
    // characters.
    const QString testo = u.toString(QUrl::FullyEncoded);
    EXPECT_TRUE(testo.contains(QStringLiteral("Salve%20invio%20file%0D%0A"))) << testo.toStdString();
    const QUrlQuery q(u);
    // Exactly four items means the "&" in the file name did not split the attach value into an
    // extra parameter.
    EXPECT_EQ(q.queryItems().size(), 4);
    EXPECT_EQ(q.queryItemValue(QStringLiteral("attach"), QUrl::FullyDecoded),
              QStringLiteral("/dati/ZTL/Rossi & Figli dicembre.xlsx"));
    EXPECT_EQ(q.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
              QStringLiteral("Invio File ZTL del 13/12/2026"));
}

}  // namespace
