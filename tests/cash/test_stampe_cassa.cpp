// The cash register's printouts compared as text.
#include "cash/stampe_cassa.h"

#include "support/righe_di_testo.h"

#include <gtest/gtest.h>

namespace {

// Cash apart from the other kinds: a prepaid card's debit and a bank card are listed, not counted.
TEST(StampeCassa, StampaChiusura) {
    using incassi::Fonte;
    using incassi::Tipo;
    // The closing is filled in by hand and the whole receipt is compared with the expected lines.
    // The cash total 188,50 is 3,50 + 60 + 5 + 20 from the cash entries plus the opening 100. The
    // card (4) and the prepaid card (7) are only listed under "Non in contanti:".
    stampe_cassa::Chiusura c;
    c.intestazione = QStringLiteral("AUTORIMESSA CENTRALE");
    c.operatore = QStringLiteral("MARIO");
    c.data = QDate(2026, 12, 13);
    // The seconds never reach the receipt ("Ore: 20:15"), and the date prints with a two-digit
    // year ("13/12/26").
    c.ora = QTime(20, 15, 42);
    // 350 cents prints as "€ 3,50"; only Tipo::Contanti entries feed the per-source lines.
    c.incassi.aggiungi(Fonte::Parcheggi, Tipo::Contanti, Importo::daCentesimi(350));
    // This Tessera entry reappears as "Tessera prepagata: € 7,00", not in the Parcheggi line.
    c.incassi.aggiungi(Fonte::Parcheggi, Tipo::Tessera, Importo::daEuro(7));
    c.incassi.aggiungi(Fonte::Parcheggi, Tipo::Carta, Importo::daEuro(4));
    c.incassi.aggiungi(Fonte::Abbonamenti, Tipo::Contanti, Importo::daEuro(60));
    c.incassi.aggiungi(Fonte::Extra, Tipo::Contanti, Importo::daEuro(5));
    c.incassi.aggiungi(Fonte::Tessere, Tipo::Contanti, Importo::daEuro(20));
    c.iniziale = Importo::daEuro(100);
    c.storni = 2;
    // Printed together as "Storni: 2 per € 15,50"; in the expected text this amount does not lower
    // the cash total.
    c.importoStorni = Importo::daCentesimi(1550);
    // One closing gives exactly one print job, so each job's text is checked at index 0.
    auto lavori = testoDelDocumento(stampe_cassa::chiusura(c));
    ASSERT_EQ(lavori.size(), 1u);
    // Both sides go through righeComeTesto, so the expected list is put in the same form as the
    // printed lines before comparing.
    EXPECT_EQ(righeComeTesto(lavori[0]),
              righeComeTesto({"AUTORIMESSA CENTRALE", "Stampa Chiusura ", "", "Oper. MARIO",
                              "Data: 13/12/26 - Ore: 20:15", "---------------------", "Parcheggi: € 3,50",
                              "Abbonamenti: € 60,00", "Extra: € 5,00", "Tessere: € 20,00",
                              "Cifra Iniziale: € 100,00", "---------------------",
                              "Totale Contanti: € 188,50", "Non in contanti:", "Carta: € 4,00",
                              "Tessera prepagata: € 7,00", "Storni: 2 per € 15,50", ""}));

    // reprinted from the review: the amount counted beside the one expected
    c.rilevato = Importo::daEuro(188);
    // Setting rilevato adds a "Rilevato" line straight after the cash total. The search joins the
    // two lines with "|\n", the line ending righeComeTesto produces, so the match also proves they
    // are adjacent.
    lavori = testoDelDocumento(stampe_cassa::chiusura(c));
    ASSERT_EQ(lavori.size(), 1u);
    EXPECT_NE(righeComeTesto(lavori[0]).find("Totale Contanti: € 188,50|\nRilevato: € 188,00|"),
              std::string::npos)
        << righeComeTesto(lavori[0]);
}

// Counted blind: the cash expected (with the cash moved), the count and its
// difference with the note, the card apart, the journal's place; the A4 report
// lists the notes and coins as well.
TEST(StampeCassa, StampaChiusuraContataAllaCieca) {
    using incassi::Fonte;
    using incassi::Tipo;
    stampe_cassa::Chiusura c;
    c.intestazione = QStringLiteral("AUTORIMESSA CENTRALE");
    c.operatore = QStringLiteral("MARIO");
    c.data = QDate(2026, 12, 13);
    c.ora = QTime(20, 15);
    c.incassi.aggiungi(Fonte::Parcheggi, Tipo::Contanti, Importo::daEuro(80));
    c.incassi.aggiungi(Fonte::Parcheggi, Tipo::Carta, Importo::daEuro(12));
    c.iniziale = Importo::daEuro(100);
    // A negative movement prints as "Versamenti/Prelievi: -€ 50,00", and the expected cash becomes
    // 80 + 100 − 50 = 130.
    c.movimenti = -Importo::daEuro(50);
    conteggio_cassa::Conteggio tagli;
    // The notes and coins counted add up to 2×50 + 1×20 + 2×2 + 1×1 = 125, the "Contati: € 125,00"
    // line.
    tagli.imposta(3, 2);  // 2 x 50,00
    tagli.imposta(4, 1);  // 1 x 20,00
    tagli.imposta(7, 2);  // 2 x 2,00 coins
    tagli.imposta(8, 1);  // 1 x 1,00
    // The first field equals the expected cash total of 130. The printed shortfall "Ammanco 5,00"
    // is 130 − 125, followed by the note given here.
    c.conteggio =
        stampe_cassa::Chiusura::Conta{Importo::daEuro(130), tagli, QStringLiteral("resto sbagliato")};
    // Printed with a thousands dot, as "1.234 voci".
    c.vociRegistro = 1234;
    // A 64-character imprint (8 + 48 + 8). The receipt shows it uppercased, as its first and last
    // eight characters joined by an ellipsis.
    c.improntaRegistro = QStringLiteral("3f9a12b4") + QString(48, u'0') + QStringLiteral("0c2d11c2");

    // Sources with no entries still print € 0,00 and "Storni: 0 per € 0,00" is always there. There
    // is no prepaid line, because no Tessera entry was added.
    const auto scontrino = testoDelDocumento(stampe_cassa::chiusura(c));
    ASSERT_EQ(scontrino.size(), 1u);
    EXPECT_EQ(righeComeTesto(scontrino[0]),
              righeComeTesto({"AUTORIMESSA CENTRALE",
                              "Stampa Chiusura ",
                              "",
                              "Oper. MARIO",
                              "Data: 13/12/26 - Ore: 20:15",
                              "---------------------",
                              "Parcheggi: € 80,00",
                              "Abbonamenti: € 0,00",
                              "Extra: € 0,00",
                              "Tessere: € 0,00",
                              "Cifra Iniziale: € 100,00",
                              "Versamenti/Prelievi: -€ 50,00",
                              "---------------------",
                              "Totale Contanti: € 130,00",
                              "Contati: € 125,00",
                              "Ammanco 5,00",
                              "Nota: resto sbagliato",
                              "Non in contanti:",
                              "Carta: € 12,00",
                              "Storni: 0 per € 0,00",
                              "Registro: 1.234 voci, impronta 3F9A12B4…0C2D11C2",
                              ""}));

    // The A4 report is checked only for substrings: the count, the shortfall, two denomination
    // rows and the start of the journal line.
    const auto a4 = testoDelDocumento(stampe_cassa::chiusuraA4(c));
    ASSERT_EQ(a4.size(), 1u);
    const std::string pagina = righeComeTesto(a4[0]);
    // Each denomination row right-aligns the value, the number of pieces and their product in
    // fixed-width fields.
    for (const char* riga : {"Contati: € 125,00|", "Ammanco 5,00|", "     50,00 x     2 =     100,00|",
                             "      1,00 x     1 =       1,00|", "Registro: 1.234 voci, impronta 3F9A12B4"})
        EXPECT_NE(pagina.find(riga), std::string::npos) << riga << "\n" << pagina;
}

// The parking listing is laid out in fixed columns. It has a header with the operator and the
// opening and closing moments and amounts, then each row between rules of 136 dashes, the total,
// the unpaid line, and the stamp and signature area.
TEST(StampeCassa, ListaDeiParcheggiAColonne) {
    stampe_cassa::Movimenti m;
    m.operatore = QStringLiteral("MARIO");
    m.apertura = QDateTime(QDate(2026, 12, 13), QTime(8, 0));
    // Header amounts print without the euro sign ("Cifra: 150,00"); only "Incasso Netto" and the
    // column total carry it.
    m.cifraApertura = Importo::daEuro(150);
    m.chiusura = QDateTime(QDate(2026, 12, 13), QTime(20, 15, 42));
    m.cifraChiusura = Importo::daEuro(230);
    // Times given as "9:00" print as "09.00" (padded, with a dot), durations keep their colon, and
    // "In Convenzione 12" appears only as "In Convenzione".
    m.soste = {
        {QDate(2026, 12, 13), "In Convenzione 12", "AB123CD", "9:00", "10:30", "1:30",
         Importo::daCentesimi(350)},
        {QDate(2026, 12, 13), "Giornaliero", "CD456EF", "08:10", "18:00", "9:50", Importo::daEuro(1012)}};
    // Given by hand as 3,50 + 1012,00. It prints twice: as "Incasso Netto" in the header and
    // right-aligned under the cost column.
    m.totaleSoste = Importo::daCentesimi(101550);
    // Gets its own line after the total, marked as left out of the income.
    m.nonPagatiSoste = Importo::daEuro(5);
    m.nonPagatiPagamenti = Importo::daEuro(60);  // not in this listing
    const auto lavori = testoDelDocumento(stampe_cassa::listaMovimenti(m, stampe_cassa::Lista::Parcheggi));
    ASSERT_EQ(lavori.size(), 1u);
    const QString regola = QStringLiteral("  ") + QString(136, u'-');
    QStringList attesa{
        "",
        " Utente: MARIO",
        " Data Apert.: 13/12/2026 - 08:00:00 Cifra: 150,00",
        " Data Chius.: 13/12/2026 - 20:15:42 Cifra: 230,00" + QString(15, u' ') +
            " Incasso Netto: € 1.015,50",  // col 65
        regola,
        "  data                Parcheggio      Targa         Entrata       Uscita         Tempo          "
        "Costo   ",
        regola,
        // at columns 3, 23 and 39; then ending at columns 57, 71, 86 and 101
        "  13/12/2026          In Convenzione  AB123CD       09.00         10.30           1:30           "
        "3,50",
        regola,
        "  13/12/2026          Giornaliero     CD456EF       08.10         18.00           9:50       "
        "1.012,00",
        regola,
        QString(91, u' ') + "€ 1.015,50",  // column 100 - 8
        "  Non Pagati (esclusi dall'incasso): € 5,00",
    };
    // Seven blank lines, then "Timbro" at column 3 and "Firma " after 122 spaces, then 15 closing
    // blank lines.
    for (int i = 0; i < 7; ++i) attesa << "";
    attesa << QStringLiteral("  Timbro") + QString(122, u' ') + QStringLiteral("Firma ");
    for (int i = 0; i < 15; ++i) attesa << "";
    EXPECT_EQ(righeComeTesto(lavori[0]), righeComeTesto(attesa));
}

// The amounts and moments of the payments formatted by the listing; a period
// never closed shows zeros.
TEST(StampeCassa, ListaDegliAbbonamentiAColonne) {
    stampe_cassa::Movimenti m;
    m.operatore = QStringLiteral("LUCIA");
    m.apertura = QDateTime(QDate(2026, 12, 13), QTime(8, 0));
    // 123450 cents shows with a thousands dot, as "1.234,50".
    m.cifraApertura = Importo::daCentesimi(123450);
    // Amounts are right-aligned to end at column 70. The longer "€ 1.050,50" therefore starts
    // three columns earlier than "€ 60,00", which leaves fewer spaces after its plate.
    m.pagamenti = {{"BIANCHI ANNA", "FIAT 500", "EF456GH", Importo::daEuro(60),
                    QDateTime(QDate(2026, 12, 13), QTime(11, 0, 7))},
                   {"ROSSI MARIO", "VOLKSWAGEN GOLF", "GH789IL", Importo::daCentesimi(105050),
                    QDateTime(QDate(2026, 12, 13), QTime(9, 30))}};
    // 60 + 1050,50, printed as "Incasso Netto" and as the column total starting at column 61.
    m.totalePagamenti = Importo::daCentesimi(111050);
    // With no closing set, the default moment prints as 00/00/0000 - 00:00:00 and the amount as
    // 0,00. "Cifra: 0,00" is two characters shorter than "Cifra: 230,00", so 17 spaces instead of
    // 15 bring "Incasso Netto" to the same column.
    const auto lavori = testoDelDocumento(stampe_cassa::listaMovimenti(m, stampe_cassa::Lista::Abbonamenti));
    ASSERT_EQ(lavori.size(), 1u);
    const QString regola = QStringLiteral("  ") + QString(136, u'-');
    QStringList attesa{
        "", " Utente: LUCIA", " Data Apert.: 13/12/2026 - 08:00:00 Cifra: 1.234,50",
        " Data Chius.: 00/00/0000 - 00:00:00 Cifra: 0,00" + QString(17, u' ') + " Incasso Netto: € 1.110,50",
        regola,
        "  Cliente                 Marca                Targa           Importo        Data Pagamento    ",
        regola,
        // at columns 3, 27 and 48; then ending at columns 70 and 97
        "  BIANCHI ANNA            FIAT 500             EF456GH         € 60,00        "
        "13/12/2026 11:00:07",
        regola,
        "  ROSSI MARIO             VOLKSWAGEN GOLF      GH789IL      € 1.050,50        "
        "13/12/2026 09:30:00",
        regola, QString(60, u' ') + "€ 1.110,50",  // column 69 - 8
    };
    // This listing ends with seven blank lines and has no stamp or signature line.
    for (int i = 0; i < 7; ++i) attesa << "";
    EXPECT_EQ(righeComeTesto(lavori[0]), righeComeTesto(attesa));
}

}  // namespace
