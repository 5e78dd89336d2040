// Subscribers' rules and receipts: the VAT share in exact money, typed fees,
// size classes, and the receipts compared as text.
#include "printing/ricevute_abbonati.h"
#include "subscribers/abbonati.h"
#include "subscribers/scadenze.h"

#include "support/righe_di_testo.h"

#include <gtest/gtest.h>

namespace {

using namespace abbonati;

// Net + VAT is the amount to the cent, whatever the rounding of the net.
TEST(Abbonati, ScorporoIvaInDenaroEsatto) {
    // Each case pairs a gross amount with the net and VAT the split must give, all written with a
    // decimal comma as the amounts are typed, so every value goes through the same parser.
    struct Caso {
        const char* importo;
        const char* imponibile;
        const char* iva;
    };
    // For example, 100,00 gross at 22% gives 100 / 1,22 = 81,967..., so the net is 81,97 and the
    // VAT is the 18,03 left over. The 0,01 case leaves no cent for the VAT, and 0,00 checks that
    // zero splits into zeros.
    const Caso casi[] = {{"122,00", "100,00", "22,00"}, {"100,00", "81,97", "18,03"},
                         {"0,01", "0,01", "0,00"},      {"80,00", "65,57", "14,43"},
                         {"90,50", "74,18", "16,32"},   {"0,00", "0,00", "0,00"}};
    for (const Caso& c : casi) {
        // There are six cases in one test, so the trace names the gross amount of the case that
        // failed.
        SCOPED_TRACE(c.importo);
        // daTesto yields an optional, and it is dereferenced directly because every literal in the
        // table is a well-formed amount.
        const Importo importo = *Importo::daTesto(QString::fromLatin1(c.importo));
        const Scorporo s = scorporo(importo);
        EXPECT_EQ(s.imponibile, *Importo::daTesto(QString::fromLatin1(c.imponibile)));
        EXPECT_EQ(s.iva, *Importo::daTesto(QString::fromLatin1(c.iva)));
        // This is the rule the test exists for: however the net is rounded, net plus VAT rebuilds
        // the gross to the cent, with no cent gained or lost.
        EXPECT_EQ(s.imponibile + s.iva, importo);
    }
    // A 122 € payment on a FIAT PANDA feeds the invoice line, which is built once with the split
    // and once without it.
    Pagamento p;
    p.id = 7;
    p.importo = Importo::daEuro(122);
    Mezzo m;
    m.marca = QStringLiteral("FIAT");
    m.modello = QStringLiteral("PANDA");
    // With the split, the unit price and the total are both the 100 € net of 122 € at 22%, the
    // quantity is 1 and the description is make and model joined by one space.
    const RigaFattura conScorporo = rigaFattura(p, m, true);
    EXPECT_EQ(conScorporo.descrizione, QStringLiteral("FIAT PANDA"));
    EXPECT_EQ(conScorporo.prezzoUnitario, Importo::daEuro(100));
    EXPECT_EQ(conScorporo.totale, Importo::daEuro(100));
    EXPECT_EQ(conScorporo.aliquota, 22);
    EXPECT_EQ(conScorporo.quantita, 1);
    // Without the split, the line keeps the gross 122 € as its total.
    EXPECT_EQ(rigaFattura(p, m, false).totale, Importo::daEuro(122));
}

TEST(Abbonati, PrezziTipologieEScadenzaIniziale) {
    // Whole euros are accepted, a thousands dot with a decimal comma too, and a lone dot as the
    // decimal point: "12.5" gives 1250 cents and " 1.234,50 " is trimmed to 123450 cents.
    EXPECT_EQ(leggiPrezzo(QStringLiteral("80")), Importo::daEuro(80));
    EXPECT_EQ(leggiPrezzo(QStringLiteral(" 1.234,50 ")), Importo::daCentesimi(123450));
    EXPECT_EQ(leggiPrezzo(QStringLiteral("12.5")), Importo::daCentesimi(1250));
    // Empty, non-numeric, two commas, negative and two-dot texts all give an empty optional; the
    // streamed text names the case that was not refused.
    for (const char* rifiutato : {"", "abc", "12,5,0", "-3,00", "1.23.4"})
        EXPECT_FALSE(leggiPrezzo(QString::fromLatin1(rifiutato)).has_value()) << rifiutato;

    // There are five size classes, and index 4 is the fifth. tipologiaDaTesto reads the leading
    // number, and both an empty text and an unknown "9" fall back to class 1.
    EXPECT_EQ(testiTipologia().size(), 5);
    EXPECT_EQ(testiTipologia().at(4), QStringLiteral("5 - Motociclo o Ciclomotore"));
    EXPECT_EQ(tipologiaDaTesto(QStringLiteral("4 - Molto Grande")), 4);
    EXPECT_EQ(tipologiaDaTesto(QString()), 1);
    EXPECT_EQ(tipologiaDaTesto(QStringLiteral("9")), 1);

    // Digits separated by spaces pass, while a hyphen makes the number refused.
    EXPECT_TRUE(telefonoAmmesso(QStringLiteral("011 555 12")));
    EXPECT_FALSE(telefonoAmmesso(QStringLiteral("011-555")));

    // Expiries stop at the end of a shorter month: 31/01/2024 monthly gives 29/02 (a leap year),
    // quarterly from 31/08 gives 30/11, half-yearly gives 28/02/2025. Fortnightly adds 15 days, so
    // 10/03 becomes 25/03.
    EXPECT_EQ(scadenzaIniziale(QDate(2024, 1, 31), periodi::Periodo::Mensile), QDate(2024, 2, 29));
    EXPECT_EQ(scadenzaIniziale(QDate(2024, 3, 10), periodi::Periodo::Quindicinale), QDate(2024, 3, 25));
    EXPECT_EQ(scadenzaIniziale(QDate(2024, 8, 31), periodi::Periodo::Trimestrale), QDate(2024, 11, 30));
    EXPECT_EQ(scadenzaIniziale(QDate(2024, 8, 31), periodi::Periodo::Semestrale), QDate(2025, 2, 28));
}

// The first cell's colour turns on the day of the vehicle's first memo: past, or today and later.
TEST(Abbonati, SegnoDelMemo) {
    // Today is fixed so the boundary is exact: a memo yesterday is past, today already counts as
    // coming, and no memo gives Nessuno.
    const QDate oggi(2024, 3, 20);
    EXPECT_EQ(scadenze::segnoMemo(std::nullopt, oggi), scadenze::SegnoMemo::Nessuno);
    EXPECT_EQ(scadenze::segnoMemo(QDate(2024, 3, 19), oggi), scadenze::SegnoMemo::Passato);
    EXPECT_EQ(scadenze::segnoMemo(oggi, oggi), scadenze::SegnoMemo::InArrivo);
    EXPECT_EQ(scadenze::segnoMemo(QDate(2024, 4, 1), oggi), scadenze::SegnoMemo::InArrivo);
}

// The fixture holds one fee of 97,50 € on a vehicle listed at 80 €, so the receipts must print the
// amount paid and not the list price. It also holds two extras given newest first.
class RicevuteAbbonati : public testing::Test {
  protected:
    void SetUp() override {
        stile.intestazione = {QStringLiteral("AUTORIMESSA CENTRALE"), QStringLiteral("Via Roma 1"),
                              QStringLiteral("Torino"), QStringLiteral("Tel. 011 555")};
        mezzo.marca = QStringLiteral("FIAT");
        mezzo.modello = QStringLiteral("PANDA");
        mezzo.targa = QStringLiteral("AB123CD");
        mezzo.prezzo = Importo::daEuro(80);
        mezzo.scadenza = QDate(2024, 3, 5);
        mezzo.ubicazione = QStringLiteral("BOX 4");
        retta.oggi = QDate(2024, 3, 12);
        retta.cliente = QStringLiteral("Rossi Mario");
        retta.mezzo = mezzo;
        // 97,50 € on purpose differs from the vehicle's 80 € price.
        retta.importo = Importo::daCentesimi(9750);
        retta.prossimaScadenza = QDate(2024, 4, 5);
        Extra nuovo;
        nuovo.data = QDate(2024, 3, 3);
        nuovo.importo = Importo::daCentesimi(1250);
        // The padded description comes out as "Lavaggio" with the same spacing as "Olio", so its
        // surrounding spaces are dropped.
        nuovo.descrizione = QStringLiteral(" Lavaggio ");
        Extra vecchio;
        vecchio.data = QDate(2024, 3, 1);
        vecchio.importo = Importo::daEuro(5);
        vecchio.descrizione = QStringLiteral("Olio");
        // The extras are given newest first, and the receipts keep that order.
        retta.extra = {nuovo, vecchio};
    }
    // These are the heading lines as the roll receipts print them: the first flush left, the
    // others after the leading spaces counted here.
    const QStringList intestazione{"AUTORIMESSA CENTRALE", QString(14, u' ') + "Via Roma 1",
                                   QString(16, u' ') + "Torino", QString(13, u' ') + "Tel. 011 555"};

    ricevute_abbonati::Stile stile;
    Mezzo mezzo;
    ricevute_abbonati::Retta retta;
};

// Two copies, each its own job; the amount ends at column 22, the extras' amounts in one
// column with the rule below them, and their total as currency ending at column 18.
TEST_F(RicevuteAbbonati, RettaSulRotoloConDueExtra) {
    // rettaTermica yields one job per copy, so there are two.
    const auto lavori = testoDelDocumento(ricevute_abbonati::rettaTermica(stile, retta));
    ASSERT_EQ(lavori.size(), 2u);
    const QString cornice = QStringLiteral("+--------------------------------+");
    // "Costo   :" is 9 characters, plus 8 spaces and "97,50", so the amount ends at column 22. The
    // extras total 12,50 + 5,00 = 17,50, and 11 spaces plus "€ 17,50" end at column 18.
    const QStringList copia = QStringList{"", ""} + intestazione +
                              QStringList{"",
                                          "Ric. del:12/03/2024",
                                          "Propriet:Rossi Mario",
                                          "Targa   :AB123CD",
                                          "Veicolo :FIAT PANDA (AB123CD)",
                                          "Pros. S.:05/04/2024",
                                          "Costo   :        97,50",
                                          "Ubicaz. :BOX 4",
                                          cornice,
                                          "",
                                          "03/03/2024   12,50  Lavaggio",
                                          "01/03/2024    5,00  Olio",
                                          cornice,
                                          QString(11, u' ') + "€ 17,50",
                                          "",
                                          "",
                                          ""};
    // Only the first copy starts with one blank line more than the second.
    EXPECT_EQ(righeComeTesto(lavori[0]), righeComeTesto(QStringList{""} + copia));
    EXPECT_EQ(righeComeTesto(lavori[1]), righeComeTesto(copia));

    // no extras: no lines and no rule; greetings under the first rule
    retta.extra.clear();
    stile.auguri = true;
    const auto senza = testoDelDocumento(ricevute_abbonati::rettaTermica(stile, retta));
    const QStringList& l = senza.at(1);
    // indexOf gives -1 when the line is missing, so asserting above 0 also keeps the index minus
    // one below valid.
    const qsizetype auguri = l.indexOf(QStringLiteral("     Auguri di Buone Feste "));
    ASSERT_GT(auguri, 0) << righeComeTesto(l);
    EXPECT_EQ(l.at(auguri - 1), cornice);
    // With no extras the total is still printed: 12 spaces plus "€ 0,00" still ends at column 18.
    EXPECT_EQ(l.at(auguri + 1), QString(12, u' ') + "€ 0,00");
}

// The A6 sheet: both halves in one job, the cut line between them, no place and no extras.
TEST_F(RicevuteAbbonati, RettaSuA6) {
    // rettaA6 puts both halves in a single job.
    const auto lavori = testoDelDocumento(ricevute_abbonati::rettaA6(stile, retta));
    ASSERT_EQ(lavori.size(), 1u);
    const QStringList meta = intestazione + QStringList{"",
                                                        "Ric. del:12/03/2024",
                                                        "Propriet:Rossi Mario",
                                                        "Targa   :AB123CD",
                                                        "Veicolo :FIAT PANDA (AB123CD)",
                                                        "Pros. S.:05/04/2024",
                                                        "Costo   :        97,50",
                                                        " " + QString(42, u'-'),
                                                        ""};
    // The cut line separates two identical halves, and neither has the location or extras lines.
    EXPECT_EQ(righeComeTesto(lavori[0]),
              righeComeTesto(meta + QStringList{"+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+"} + meta));
}

// The expirations window's receipt: one column in, the extras always closed by
// a rule; each fee in two jobs with its own data, in the order given.
TEST_F(RicevuteAbbonati, RicevutaDelleScadenze) {
    // The second fee differs in customer, plate, amount and expiry, with an empty location and no
    // extras, so each job must carry its own data.
    ricevute_abbonati::Retta altra = retta;
    altra.cliente = QStringLiteral("Bianchi Luca");
    altra.mezzo.targa = QStringLiteral("ZZ999ZZ");
    altra.mezzo.ubicazione = QString();
    altra.importo = Importo::daEuro(60);
    altra.prossimaScadenza = QDate(2024, 6, 5);
    altra.extra.clear();
    stile.auguri = true;
    const auto lavori = testoDelDocumento(ricevute_abbonati::scadenzaTermica(stile, {retta, altra}));
    // Two fees at two jobs each make four, in the order given.
    ASSERT_EQ(lavori.size(), 4u);
    const QString regola = QStringLiteral(" ") + QString(42, u'-');
    // On this receipt the heading lines sit one column in, without the roll receipt's padding.
    const QStringList testa{" AUTORIMESSA CENTRALE", "    Via Roma 1", " Torino", " Tel. 011 555", ""};
    // Here " Costo   :" is 10 characters, plus 7 spaces and "97,50", which still ends at column
    // 22. The greetings come right after the first rule, before the extras.
    const QStringList prima = testa + QStringList{" Ric. del: 12/03/2024",
                                                  " Propriet: Rossi Mario",
                                                  " Targa   : AB123CD",
                                                  " Veicolo : FIAT PANDA (AB123CD)",
                                                  " Pros. S.: 05/04/2024",
                                                  " Costo   :       97,50",
                                                  " Ubicaz. :BOX 4",
                                                  " " + regola,
                                                  "     Auguri di Buone Feste ",
                                                  "03/03/2024   12,50  Lavaggio",
                                                  "01/03/2024    5,00  Olio",
                                                  regola,
                                                  QString(11, u' ') + "€ 17,50",
                                                  "",
                                                  "",
                                                  ""};
    EXPECT_EQ(righeComeTesto(lavori[0]), righeComeTesto(QStringList{""} + prima));
    EXPECT_EQ(righeComeTesto(lavori[1]), righeComeTesto(prima));
    const QStringList seconda = testa + QStringList{" Ric. del: 12/03/2024",
                                                    " Propriet: Bianchi Luca",
                                                    " Targa   : ZZ999ZZ",
                                                    " Veicolo : FIAT PANDA (ZZ999ZZ)",
                                                    " Pros. S.: 05/06/2024",
                                                    " Costo   :       60,00",
                                                    " Ubicaz. :",
                                                    " " + regola,
                                                    "     Auguri di Buone Feste ",
                                                    regola,
                                                    QString(12, u' ') + "€ 0,00",
                                                    "",
                                                    "",
                                                    ""};
    // The third and fourth jobs are equal and lack the extra blank line, so that line belongs only
    // to the document's first job.
    EXPECT_EQ(righeComeTesto(lavori[2]), righeComeTesto(seconda));
    EXPECT_EQ(righeComeTesto(lavori[3]), righeComeTesto(seconda));
}

// The advance receipt of a new vehicle and the payments window's receipt.
TEST_F(RicevuteAbbonati, AnticipoERicevutaDelPagamento) {
    // The vehicle's expiry 10/04 is what the advance receipt prints as the next expiry.
    mezzo.scadenza = QDate(2024, 4, 10);
    const auto anticipo =
        testoDelDocumento(ricevute_abbonati::anticipo(stile, QDate(2024, 3, 10), "Rossi Mario", mezzo));
    ASSERT_EQ(anticipo.size(), 2u);
    // The advance receipt prints the cost unpadded and its rule two columns in.
    EXPECT_EQ(righeComeTesto(anticipo[1]),
              righeComeTesto(intestazione + QStringList{"", "Ric. del:10/03/2024", "Propriet:Rossi Mario",
                                                        "Targa   :AB123CD", "Veicolo :FIAT PANDA (AB123CD)",
                                                        "Pros. S.:10/04/2024", "Costo   :80,00",
                                                        "  " + QString(42, u'-'), ""}));
    // The two copies are identical, with no extra blank line on the first.
    EXPECT_EQ(anticipo[0], anticipo[1]);

    Pagamento p;
    p.scadenza = QDate(2024, 3, 5);
    p.pagato = QDate(2024, 3, 12);
    p.importo = Importo::daCentesimi(9750);
    const auto ricevute = testoDelDocumento(
        ricevute_abbonati::pagamento(stile, {{"Rossi Mario", mezzo, p}, {"Bianchi", mezzo, p}}));
    ASSERT_EQ(ricevute.size(), 2u);
    EXPECT_EQ(righeComeTesto(ricevute[0]),
              righeComeTesto(intestazione + QStringList{"", "Cliente  :Rossi Mario", "Veicolo  :FIAT PANDA",
                                                        "Targa    :AB123CD", "Importo  :97,50",
                                                        "Data Scad:05/03/2024", "Data Pag.:12/03/2024",
                                                        QString(42, u'-'), "", ""}));
    // The second job names its own customer, not the first one's.
    EXPECT_TRUE(ricevute[1].contains(QStringLiteral("Cliente  :Bianchi")));
}

}  // namespace
