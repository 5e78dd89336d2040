// A card's codes when disabled and enabled, and its statement as printed text.
#include "cards/prospetto_tessera.h"

#include <gtest/gtest.h>

namespace {

// codiceDisattivato appends one "~". codiceRiattivato removes one trailing "~", so a "~" inside
// the code and an earlier trailing "~" both stay.
TEST(CodiceTessera, SoloLaTildeFinaleSiToglie) {
    struct Caso {
        const char* codice;
        const char* disattivato;
        const char* riattivato;  // from the disabled code
    };
    const Caso casi[] = {
        {"CARD0001", "CARD0001~", "CARD0001"},
        {"A~B", "A~B~", "A~B"},
        {"CARD~", "CARD~~", "CARD~"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.codice);
        const QString spento = tessere::codiceDisattivato(QString::fromLatin1(c.codice));
        EXPECT_EQ(spento, QString::fromLatin1(c.disattivato));
        EXPECT_EQ(tessere::codiceRiattivato(spento), QString::fromLatin1(c.riattivato));
    }
    // a code that never had the mark keeps its last character
    EXPECT_EQ(tessere::codiceRiattivato(QStringLiteral("CARD0001")), QStringLiteral("CARD0001"));
}

// Each block's amounts end under the end of its "Importo" heading, whatever their length.
TEST(ProspettoTessera, ImportiIncolonnatiETotali) {
    // prospetto prints the totals and the balance as they are set here. They match the rows:
    // 1.505,00 minus 3,50 leaves 1.501,50, which is 150150 cents.
    tessere::Prospetto p;
    p.oggi = QDate(2026, 12, 10);
    p.ricariche = {{1, 1, QStringLiteral("CARD0001"), QStringLiteral("Mario Rossi"), QDate(2026, 12, 10),
                    QStringLiteral("10:20"), Importo::daEuro(1500)},
                   {2, 1, QStringLiteral("CARD0001"), QStringLiteral("Mario Rossi"), QDate(2026, 12, 1),
                    QStringLiteral("09:00"), Importo::daEuro(5)}};
    p.spese = {{7, 1, QStringLiteral("CARD0001"), QStringLiteral("Mario Rossi"), QDate(2026, 12, 10),
                QStringLiteral("11:30:00"), Importo::daCentesimi(350)}};
    p.totaleRicariche = Importo::daEuro(1505);
    p.totaleSpeso = Importo::daCentesimi(350);
    p.saldo = Importo::daCentesimi(150150);
    // testoDelDocumento gives the text lines of each page; .at(0) takes the first page.
    const QStringList righe = testoDelDocumento(tessere::prospetto(p)).at(0);
    // Returns the first line containing the text; when none does, it records a failure listing
    // every line and returns an empty string.
    const auto riga = [&](const QString& inizio) {
        for (const QString& r : righe)
            if (r.contains(inizio)) return r;
        ADD_FAILURE() << "manca: " << inizio.toStdString() << "\n" << righe.join(u'\n').toStdString();
        return QString();
    };
    const QString intestazioneRicariche = riga(QStringLiteral("Data e Ora Ricarica"));
    // Where "Importo" ends: its index plus its 7 letters. Every amount line must have exactly that
    // length, so "1.500,00" and "5,00" both end under the heading.
    const int fineRicariche = int(intestazioneRicariche.indexOf(QStringLiteral("Importo"))) + 7;
    EXPECT_EQ(riga(QStringLiteral("10/12/2026 10:20")).trimmed().section(u' ', -1),
              QStringLiteral("1.500,00"));
    EXPECT_EQ(riga(QStringLiteral("10/12/2026 10:20")).size(), fineRicariche);
    EXPECT_EQ(riga(QStringLiteral("01/12/2026 09:00")).size(), fineRicariche);
    // The spend heading is matched exactly as printed, with two spaces after "Data".
    const QString intestazioneSpese = riga(QStringLiteral("Data  e Ora Spes"));
    const int fineSpese = int(intestazioneSpese.indexOf(QStringLiteral("Importo"))) + 7;
    EXPECT_EQ(riga(QStringLiteral("10/12/2026 11:30:00")).size(), fineSpese);
    EXPECT_TRUE(riga(QStringLiteral("Data Stampa")).endsWith(QStringLiteral("10/12/2026")));
    // Amounts use a dot for thousands and a comma for decimals, after "€ ".
    EXPECT_TRUE(riga(QStringLiteral("Totale Ricariche: ")).endsWith(QStringLiteral("€ 1.505,00")));
    EXPECT_TRUE(riga(QStringLiteral("Tot. Speso: ")).endsWith(QStringLiteral("€ 3,50")));
    EXPECT_TRUE(riga(QStringLiteral("Resto: ")).endsWith(QStringLiteral("€ 1.501,50")));
    EXPECT_TRUE(riga(QStringLiteral("Timbro")).trimmed().endsWith(QStringLiteral("Firma")));
}

}  // namespace
