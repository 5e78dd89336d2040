// The day's summary of the cash as printed: the roll's text line by line, every
// line within the roll's columns and the A4 page's.
#include "cash/riepilogo_giornaliero.h"

#include "support/righe_di_testo.h"

#include <gtest/gtest.h>

namespace {

using incassi::Fonte;
using incassi::Tipo;
const QDate kOggi(2026, 12, 13);

// Builds a summary by hand, with no archive: a morning period closed with a count and an afternoon
// period still open. The printers show the figures as set here, so the expected totals must agree
// with them.
riepilogo_giornaliero::Riepilogo giornata() {
    riepilogo_giornaliero::Riepilogo r;
    r.giorno = kOggi;
    r.letto = QDateTime(kOggi, QTime(18, 5));
    // This name does not fit on one line of the roll. The expected roll wraps it at a word
    // boundary, after GARIBALDI, and puts "SRL" on a line of its own.
    r.intestazione = QStringLiteral("AUTORIMESSA CENTRALE DI PIAZZA GARIBALDI SRL");  // wider than the roll

    riepilogo_giornaliero::Periodo mattina;
    mattina.numero = 7;
    mattina.operatore = QStringLiteral("MARIO");
    mattina.apertura = QDateTime(kOggi, QTime(8, 0));
    mattina.chiusura = QDateTime(kOggi, QTime(14, 0));
    mattina.chiusa = true;
    mattina.iniziale = Importo::daEuro(100);
    // Amounts go into incassi and counts into numeri, always in pairs. The roll's "N." column
    // reads numeri and its "Importo" column reads incassi.
    mattina.incassi.aggiungi(Fonte::Parcheggi, Tipo::Contanti, Importo::daCentesimi(350));
    mattina.numeri.aggiungi(Fonte::Parcheggi, Tipo::Contanti, 1);
    mattina.incassi.aggiungi(Fonte::Parcheggi, Tipo::Carta, Importo::daEuro(20));
    mattina.numeri.aggiungi(Fonte::Parcheggi, Tipo::Carta, 1);
    // A payment to the bank carries a negative effect because the cash leaves the drawer. It
    // prints as -50,00 beside its time, with the reason on an indented line below.
    mattina.movimenti = {{QDateTime(kOggi, QTime(11, 0)), QStringLiteral("Versamento"), -Importo::daEuro(50),
                          QStringLiteral("in banca")}};
    // The fields are time, operator, action, object, amount and reason. The long action and reason
    // are word-wrapped in the expected roll, with deeper indents for the object and the reason.
    mattina.storni = {{QDateTime(kOggi, QTime(10, 30)), QStringLiteral("MARIO"),
                       QStringLiteral("Pagamento abbonamento annullato"),
                       QStringLiteral("Pagamento 12 EF456GH"), Importo::daEuro(60),
                       QStringLiteral("il cliente aveva già pagato con bonifico la settimana scorsa")}};
    // 53,50 is the 100,00 float plus 3,50 in cash less the 50,00 paid to the bank. Card takings do
    // not count towards it.
    mattina.contantiAttesi = Importo::daCentesimi(5350);
    mattina.rilevato = Importo::daCentesimi(4850);
    // Counting 48,50 against 53,50 leaves -5,00, which prints as "Ammanco 5,00" with the note
    // underneath.
    mattina.differenza = -Importo::daEuro(5);
    mattina.notaConteggio = QStringLiteral("resto sbagliato");

    // This period sets no closing time and does not set chiusa. The roll prints it as "ancora
    // aperta", with "Contanti attesi finora" and no counted or shortage lines.
    riepilogo_giornaliero::Periodo pomeriggio;
    pomeriggio.numero = 8;
    pomeriggio.operatore = QStringLiteral("LUCIA");
    pomeriggio.apertura = QDateTime(kOggi, QTime(14, 30));
    pomeriggio.iniziale = Importo::daEuro(50);
    pomeriggio.incassi.aggiungi(Fonte::Parcheggi, Tipo::Contanti, Importo::daCentesimi(350));
    // Cash from a stay and cash from a card top-up come from different sources but share the
    // Contanti row: 2 receipts, 3,50 + 20,00 = 23,50.
    pomeriggio.incassi.aggiungi(Fonte::Tessere, Tipo::Contanti, Importo::daEuro(20));
    pomeriggio.numeri.aggiungi(Fonte::Parcheggi, Tipo::Contanti, 1);
    pomeriggio.numeri.aggiungi(Fonte::Tessere, Tipo::Contanti, 1);
    // An amount above a thousand checks the "1.234,00" grouping and that the figure still fits the
    // amount column.
    pomeriggio.incassi.aggiungi(Fonte::Parcheggi, Tipo::Tessera, Importo::daEuro(1234));
    pomeriggio.numeri.aggiungi(Fonte::Parcheggi, Tipo::Tessera, 1);
    // 73,50 is the 50,00 float plus 23,50 in cash. The 1.234,00 paid by prepaid card is left out.
    pomeriggio.contantiAttesi = Importo::daCentesimi(7350);
    // The periods print in the order of this list.
    r.periodi = {mattina, pomeriggio};
    return r;
}

// Compares the whole roll, line by line. The day's table also lists Assegno and Altro at zero,
// rows the period tables leave out. Its figures are the two periods added together: 3 cash
// receipts for 27,00, and 5 receipts for 1.281,00. The list ends with an empty line.
TEST(StampaRiepilogo, RotoloRigaPerRiga) {
    const auto lavori = testoDelDocumento(riepilogo_giornaliero::rotolo(giornata()));
    ASSERT_EQ(lavori.size(), 1u);
    EXPECT_EQ(righeComeTesto(lavori[0]), righeComeTesto({
                                             "AUTORIMESSA CENTRALE DI PIAZZA GARIBALDI",
                                             "SRL",
                                             "RIEPILOGO GIORNALIERO",
                                             "Giorno: 13/12/2026",
                                             "Stampato il 13/12/2026 18:05",
                                             "========================================",
                                             "Cassa n. 7 - MARIO",
                                             "Aperta 08:00 - chiusa 14:00",
                                             "Tipo di pagamento        N.      Importo",
                                             "Contanti                  1         3,50",
                                             "Carta                     1        20,00",
                                             "Totale incassi            2        23,50",
                                             "Fondo iniziale                    100,00",
                                             "Versamento 11:00                  -50,00",
                                             "  Motivo: in banca",
                                             "Storni                    1        60,00",
                                             "  10:30 Pagamento",
                                             "  abbonamento annullato            60,00",
                                             "    Pagamento 12 EF456GH (MARIO)",
                                             "    Motivo: il cliente aveva già pagato",
                                             "    con bonifico la settimana scorsa",
                                             "Contanti attesi                    53,50",
                                             "Contati                            48,50",
                                             "Ammanco 5,00",
                                             "  Nota: resto sbagliato",
                                             "----------------------------------------",
                                             "Cassa n. 8 - LUCIA",
                                             "Aperta 14:30 - ancora aperta",
                                             "Tipo di pagamento        N.      Importo",
                                             "Contanti                  2        23,50",
                                             "Tessera prepagata         1     1.234,00",
                                             "Totale incassi            3     1.257,50",
                                             "Fondo iniziale                     50,00",
                                             "Storni                    0         0,00",
                                             "Contanti attesi finora             73,50",
                                             "----------------------------------------",
                                             "TOTALE GIORNATA",
                                             "Casse: 2, ancora aperte: 1",
                                             "Tipo di pagamento        N.      Importo",
                                             "Contanti                  3        27,00",
                                             "Carta                     1        20,00",
                                             "Tessera prepagata         1     1.234,00",
                                             "Assegno                   0         0,00",
                                             "Altro                     0         0,00",
                                             "Totale incassi            5     1.281,00",
                                             "Versamenti/Prelievi               -50,00",
                                             "Storni                    1        60,00",
                                             "Differenze di cassa: Ammanco 5,00",
                                             "========================================",
                                             "PER OPERATORE",
                                             "MARIO",
                                             "Tipo di pagamento        N.      Importo",
                                             "Contanti                  1         3,50",
                                             "Carta                     1        20,00",
                                             "Totale incassi            2        23,50",
                                             "Versamenti/Prelievi               -50,00",
                                             "Storni                    1        60,00",
                                             "Differenze di cassa: Ammanco 5,00",
                                             "LUCIA",
                                             "Tipo di pagamento        N.      Importo",
                                             "Contanti                  2        23,50",
                                             "Tessera prepagata         1     1.234,00",
                                             "Totale incassi            3     1.257,50",
                                             "Versamenti/Prelievi                 0,00",
                                             "Storni                    0         0,00",
                                             "",
                                         }));
}

// Whatever is written, no line runs past the paper: long names, reasons and
// amounts wrap or stay in their column, on the roll and on A4.
TEST(StampaRiepilogo, OgniRigaNelleColonneDellaCarta) {
    // Lengthens each kind of free text (operator, reason, object, note) well past any line, to
    // force wrapping on both papers.
    auto r = giornata();
    r.periodi[0].operatore = QStringLiteral("MARIA ANTONIETTA DEGLI ESPOSTI BONAVENTURA DA SAN GIOVANNI");
    // A word with no spaces cannot wrap at a blank, so the printer has to split it inside the
    // word.
    r.periodi[0].movimenti[0].motivo = QString(100, u'X');  // one word longer than any line
    // Fifty Ys in one word, followed by ordinary words, check that a long object wraps together
    // with its indent.
    r.periodi[0].storni[0].oggetto = QString(50, u'Y') + QStringLiteral(" del 13/12/2026");
    // The note is placed on the open afternoon period, which in giornata has no note at all.
    r.periodi[1].notaConteggio = QString(90, u'N');
    struct Caso {
        const char* carta;
        DocumentoStampa documento;
        int colonne;
    };
    // Each paper is measured against its own column count, and the roll and the A4 page are built
    // from the same summary.
    const Caso casi[] = {{"rotolo", riepilogo_giornaliero::rotolo(r), riepilogo_giornaliero::kColonneRotolo},
                         {"A4", riepilogo_giornaliero::a4(r), riepilogo_giornaliero::kColonneA4}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.carta);
        const auto lavori = testoDelDocumento(c.documento);
        ASSERT_EQ(lavori.size(), 1u);
        // EXPECT rather than ASSERT, so that every line that is too long is reported, each with
        // its own text.
        for (const QString& riga : lavori[0]) EXPECT_LE(riga.size(), c.colonne) << riga.toStdString();
        // The joined lines must still hold a run of X one tenth of the width short of a full line.
        // This shows the long word was broken into wide pieces rather than dropped or cut down to
        // a stub.
        EXPECT_TRUE(lavori[0].join(u'\n').contains(QString(c.colonne - 10, u'X')));
    }
}

}  // namespace
