// The drawer counted at closing and the journal's place on paper.
#include "cash/conteggio_cassa.h"
#include "cash/firma_registro.h"

#include <gtest/gtest.h>

namespace {

using conteggio_cassa::Conteggio;

// Pieces by value, the total they make, and the text kept with the period read back.
TEST(ConteggioCassa, TotaleETestoConservato) {
    // The numbers pick each piece as the trailing comments name it, and totale sums value times
    // count: 50000 + 3 x 1000 + 2 x 200 + 7 x 1 = 53407 cents.
    Conteggio c;
    c.imposta(0, 1);   // 500,00
    c.imposta(5, 3);   // 10,00
    c.imposta(7, 2);   // 2,00 coin
    c.imposta(14, 7);  // 0,01
    EXPECT_EQ(c.totale(), Importo::daCentesimi(50000 + 3000 + 400 + 7));
    // The text gives each set piece as cents x count in the order of the pieces, so it can be kept
    // with the period and parsed back to an equal count.
    EXPECT_EQ(c.testo(), QStringLiteral("50000x1 1000x3 200x2 1x7"));
    EXPECT_EQ(Conteggio::daTesto(c.testo()), c);
    // A null text reads back as an empty count, not as a refusal.
    EXPECT_EQ(Conteggio::daTesto(QString()), Conteggio());
    // Each of these malformed forms must give no value at all, never a partial count.
    for (const char* guasto : {"300x1", "500x-2", "500", "ax1", "500x1x2"}) {
        SCOPED_TRACE(guasto);
        EXPECT_FALSE(Conteggio::daTesto(QString::fromLatin1(guasto)).has_value());
    }
}

TEST(ConteggioCassa, DifferenzaENotaRichiesta) {
    struct Caso {
        qint64 differenzaCentesimi;
        qint64 sogliaCentesimi;
        const char* testo;
        bool nota;
    };
    // A note is needed only when the size of the difference is above the threshold: -500 against
    // 500 stays within it, 501 and -501 go beyond it, and with a threshold of 0 any non-zero
    // difference needs one.
    const Caso casi[] = {
        {0, 0, "Nessuna differenza", false},
        {-500, 0, "Ammanco 5,00", true},  // threshold 0,00: any difference
        {1, 0, "Eccedenza 0,01", true},
        {-500, 500, "Ammanco 5,00", false},  // within the threshold
        {501, 500, "Eccedenza 5,01", true},
        {-501, 500, "Ammanco 5,01", true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.testo);
        const Importo d = Importo::daCentesimi(c.differenzaCentesimi);
        EXPECT_EQ(conteggio_cassa::testoDifferenza(d), QString::fromLatin1(c.testo));
        EXPECT_EQ(conteggio_cassa::richiedeNota(d, Importo::daCentesimi(c.sogliaCentesimi)), c.nota);
    }
}

TEST(FirmaRegistro, AncoraSullaCartaEFirmaLegataAlSegretoEAllaVocePrecedente) {
    // A 64-character print (8 + 48 + 8); the anchor line writes 1234 as 1.234 and keeps only the
    // first and last eight characters, in upper case, joined by an ellipsis.
    const QString impronta = QStringLiteral("3f9a12b4") + QString(48, u'0') + QStringLiteral("0c2d11c2");
    EXPECT_EQ(firma_registro::rigaAncora(1234, impronta),
              QStringLiteral("Registro: 1.234 voci, impronta 3F9A12B4\u20260C2D11C2"));

    const QByteArray segreto = firma_registro::nuovoSegreto();
    ASSERT_EQ(segreto.size(), 32);
    EXPECT_NE(segreto, firma_registro::nuovoSegreto());
    // The same inputs must give the same signature, while another previous text ("ac") or another
    // secret must not; sigillo changes with either of its two numbers.
    const QString f = firma_registro::firma(segreto, impronta, QStringLiteral("ab"));
    EXPECT_EQ(f.size(), 64);
    EXPECT_EQ(f, firma_registro::firma(segreto, impronta, QStringLiteral("ab")));
    EXPECT_NE(f, firma_registro::firma(segreto, impronta, QStringLiteral("ac")));
    EXPECT_NE(f, firma_registro::firma(firma_registro::nuovoSegreto(), impronta, QStringLiteral("ab")));
    EXPECT_NE(firma_registro::sigillo(segreto, 10, 9, impronta),
              firma_registro::sigillo(segreto, 11, 9, impronta));
    EXPECT_NE(firma_registro::sigillo(segreto, 10, 9, impronta),
              firma_registro::sigillo(segreto, 10, 8, impronta));
}

}  // namespace
