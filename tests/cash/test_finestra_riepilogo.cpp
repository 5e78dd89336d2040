// "Riepilogo giornaliero" from the administrator's cash review, at the keyboard:
// the day chosen, printed on the roll and on A4 under the garage's name, written
// as a workbook that is read back.
#include "cash/Movimenti_cassa.h"
#include "cash/Riepilogo_Giornaliero.h"
#include "cash/periodi_cassa.h"
#include "config/impostazioni.h"
#include "parking/uscite_scritture.h"
#include "printing/disegno_stampa.h"
#include "settings/impostazioni_archivio.h"
#include "support/dialoghi_di_prova.h"
#include "support/file_protetto.h"
#include "support/libro_di_prova.h"
#include "support/movimenti_di_prova.h"
#include "support/programma_di_prova.h"
#include "support/ricevute_di_prova.h"
#include "support/schermata.h"
#include "support/tastiera_di_prova.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDateEdit>
#include <QFontMetricsF>
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QDate kOggi(2026, 12, 13);

// The morning's period: 3,50 in cash, 20,00 by card, 98,50 counted against 103,50.
void mattinaCorta(ProgrammaDiProva& prova) {
    Database& db = prova.db();
    // The clock is set to 8:00 before the period opens; at the end it moves to 18:05:30, which
    // later appears as the print time and in the workbook's file name.
    prova.orologio().imposta(QDateTime(kOggi, QTime(8, 0)));
    const qint64 cassa = periodi_cassa::apri(db, prova.programma().sessione, QDateTime(kOggi, QTime(8, 0)),
                                             Importo::daEuro(100), QString())
                             .periodo->id;
    sostaUscitaPagata(db, QStringLiteral("AA111AA"), "3,50", kOggi);
    uscite_sql::cambiaTipoPagamento(db, sostaUscitaPagata(db, QStringLiteral("CC333CC"), "20,00", kOggi),
                                    QStringLiteral("B"));
    // 98,50 counted against 103,50 expected (100 + 3,50, with the card payment not in the drawer):
    // 5,00 short.
    conteggio_cassa::Conteggio contati;  // 50, 2 x 20, 5, 2, 1, 0,50
    for (const auto& [taglio, pezzi] : {std::pair{3, 1}, {4, 2}, {6, 1}, {7, 1}, {8, 1}, {9, 1}})
        contati.imposta(taglio, pezzi);
    // The last argument is a zero threshold, so any difference needs a note, which is why one is
    // given.
    ASSERT_TRUE(periodi_cassa::chiudiContando(db, cassa, QDateTime(kOggi, QTime(14, 0)), contati,
                                              Importo::daCentesimi(10350), QStringLiteral("resto sbagliato"),
                                              Importo())
                    .periodo);
    prova.orologio().imposta(QDateTime(kOggi, QTime(18, 5, 30)));
}

TEST(FinestraRiepilogo, DallaRevisioneDiCassaStampaEdEsportaDaTastiera) {
    ProgrammaDiProva prova;
    RicevuteDiProva stampe;
    QTemporaryDir excel;
    ASSERT_TRUE(excel.isValid());
    // The export folder comes from this setting; the workbook is looked for there further down.
    prova.impostazioni().scrivi(chiavi::ZTL_Path, excel.path());
    // The garage's name, expected as the first line of the roll.
    impostazioni_archivio::salvaRigheDitta(prova.db(), {QStringLiteral("GARAGE ROSSI SRL")});
    mattinaCorta(prova);
    // A failed assertion inside the helper only returns from the helper, so the test has to stop
    // here on its own.
    if (HasFatalFailure()) return;

    Movimenti_cassa resoconto(prova.programma(), stampe);
    resoconto.show();
    resoconto.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&resoconto));
    bool fatto = false;
    // This runs when the dialog opens, which the Alt+R press below causes; the outer code waits
    // for its flag.
    alProssimoDialogo([&](QWidget* dialogo) {
        auto* giorno = dialogo->findChild<QDateEdit*>(QStringLiteral("giorno"));
        auto* anteprima = dialogo->findChild<QPlainTextEdit*>(QStringLiteral("anteprima"));
        // The dialog opens with focus on the day, set to today, and its preview already shows the
        // morning's period.
        ASSERT_EQ(conIlFocus(), giorno);
        EXPECT_EQ(giorno->date(), kOggi);
        EXPECT_TRUE(anteprima->toPlainText().contains(QStringLiteral("Cassa n. 1 - ADMINISTRATOR")));
        salvaSchermata(dialogo, QStringLiteral("riepilogo_giornaliero"));
        premi(Qt::Key_Down);  // the day before: no period
        EXPECT_EQ(giorno->date(), kOggi.addDays(-1));
        EXPECT_TRUE(
            anteprima->toPlainText().contains(QStringLiteral("Nessuna cassa aperta in questo giorno.")));
        // Back to today, whose preview shows the 5,00 shortage.
        premi(Qt::Key_Up);
        EXPECT_TRUE(anteprima->toPlainText().contains(QStringLiteral("Ammanco 5,00")));

        premi(Qt::Key_Return);  // Enter in the day goes on to "Stampa"
        EXPECT_EQ(QApplication::focusWidget(),
                  dialogo->findChild<QPushButton*>(QStringLiteral("stampaRotolo")));
        // The second Return presses the focused button and prints on the roll; the A4 print then
        // brings the count to two documents.
        premi(Qt::Key_Return);
        premi(Qt::Key_A, Qt::AltModifier);  // "Stampa A4"
        EXPECT_TRUE(QTest::qWaitFor([&] { return stampe.documenti.size() == 2; }));
        premi(Qt::Key_E, Qt::AltModifier);  // "Esporta in Excel"
        // The export reports its file through a notification, so the test waits for one to arrive.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !prova.messaggi().notifiche().isEmpty(); }));
        // Escape closes the dialog, and the flag lets the outer wait finish.
        premi(Qt::Key_Escape);
        fatto = true;
    });
    premi(Qt::Key_R, Qt::AltModifier);  // "Riepilogo giornaliero"
    ASSERT_TRUE(QTest::qWaitFor([&] { return fatto; }));
    // Nothing may have reached a shown message; on failure all message texts are printed.
    EXPECT_TRUE(prova.messaggi().mostrati().empty()) << prova.messaggi().testi().join(u'\n').toStdString();

    ASSERT_EQ(stampe.documenti.size(), 2u);
    const DocumentoStampa& rotolo = stampe.documenti[0];
    // The documents come in the order pressed: the roll first, then the A4.
    EXPECT_EQ(rotolo.formato(), DocumentoStampa::Formato::Termico80);
    EXPECT_EQ(stampe.documenti[1].formato(), DocumentoStampa::Formato::A4);
    const QString testo = testoDelDocumento(rotolo).at(0).join(u'\n');
    // Each expected line is searched for anywhere in the roll's first page, with its column
    // spacing exactly as printed.
    EXPECT_EQ(testo.section(u'\n', 0, 0).trimmed(), QStringLiteral("GARAGE ROSSI SRL"));
    for (const char* riga :
         {"Stampato il 13/12/2026 18:05", "Contanti                  1         3,50",
          "Carta                     1        20,00", "Contanti attesi                   103,50",
          "Contati                            98,50", "Ammanco 5,00", "  Nota: resto sbagliato"})
        EXPECT_TRUE(testo.contains(QString::fromUtf8(riga))) << riga << "\n" << testo.toStdString();
    EXPECT_TRUE(
        testoDelDocumento(stampe.documenti[1]).at(0).join(u'\n').contains(QStringLiteral("Ammanco 5,00")));
    salvaImmagine(immagineDelLavoro(rotolo.lavori().at(0), 203), QStringLiteral("riepilogo_rotolo"));
    salvaImmagine(immagineDelLavoro(stampe.documenti[1].lavori().at(0), 100), QStringLiteral("riepilogo_a4"));

    // the roll's columns in its font fit the 72 mm the roll prints on
    QImage carta(10, 10, QImage::Format_RGB32);
    carta.setDotsPerMeterX(8000);  // 203 dpi
    carta.setDotsPerMeterY(8000);
    QFont carattere(riepilogo_giornaliero::kCarattere);
    carattere.setPointSize(riepilogo_giornaliero::kPuntiRotolo);
    carattere.setBold(true);
    // 8000 dots per metre is 8 dots per millimetre, so the width in dots of a full row of zeros,
    // divided by 8, is its length in millimetres.
    const double mm = QFontMetricsF(carattere, &carta)
                          .horizontalAdvance(QString(riepilogo_giornaliero::kColonneRotolo, u'0')) /
                      8.0;
    const auto margini = DocumentoStampa::margini(DocumentoStampa::Formato::Termico80);
    // That length must fit the roll's paper width less its left and right margins.
    EXPECT_LE(mm, DocumentoStampa::cartaMm(DocumentoStampa::Formato::Termico80).width() - margini.sinistra -
                      margini.destra);

    // the workbook: one row per figure, amounts as numbers, the operator's file alone
    ASSERT_EQ(prova.messaggi().notifiche().size(), 1);
    const QString file =
        QDir(excel.path()).filePath(QStringLiteral("Riepilogo giornaliero 13_12_2026 (18.05.30).xlsx"));
    EXPECT_EQ(prova.messaggi().notifiche()[0], QStringLiteral("Riepilogo esportato in %1").arg(file));
    // The workbook may be read and written by its owner only.
    EXPECT_EQ(modoFile(file), 0600u);
    const auto righe = righeDelLibro(file);
    ASSERT_FALSE(righe.empty()) << "unzip could not read the workbook";
    EXPECT_EQ(righe[0],
              QStringList({"Giorno", "Cassa", "Operatore", "Voce", "Dettaglio", "N.", "Importo", "Motivo"}));
    // The day is stored as a spreadsheet serial number, counted in days from 30/12/1899.
    const QString giornoExcel = QString::number(QDate(1899, 12, 30).daysTo(kOggi));
    // Finds the first row whose Voce and Dettaglio columns match, or returns an empty list.
    const auto cerca = [&](const QString& voce, const QString& dettaglio) {
        for (const QStringList& r : righe)
            if (r.value(3) == voce && r.value(4) == dettaglio) return r;
        return QStringList();
    };
    // Amounts are plain numbers with a decimal point, not formatted text; the day's totals show 0
    // cheques and one difference of -5.
    const std::vector<QStringList> attese = {
        {giornoExcel, "1", "ADMINISTRATOR", "Fondo iniziale", "aperta alle 08:00", "", "100"},
        {giornoExcel, "1", "ADMINISTRATOR", "Incasso", "Contanti", "1", "3.5"},
        {giornoExcel, "1", "ADMINISTRATOR", "Incasso", "Carta", "1", "20"},
        {giornoExcel, "1", "ADMINISTRATOR", "Differenza", "Ammanco", "", "-5", "resto sbagliato"},
        {giornoExcel, "", "Tutti", "Totale giornata", "Assegno", "0", "0"},
        {giornoExcel, "", "Tutti", "Totale giornata", "Differenze di cassa", "1", "-5"},
    };
    for (const QStringList& attesa : attese) {
        // Empty cells at the end, beyond the expected length, are dropped, so rows with no Motivo
        // still compare equal.
        QStringList trovata = cerca(attesa[3], attesa[4]);
        while (trovata.size() > attesa.size() && trovata.back().isEmpty()) trovata.removeLast();
        EXPECT_EQ(trovata, attesa);
    }
}

}  // namespace
