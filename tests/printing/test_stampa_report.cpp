// A4 reports from their work database: the preview window, the printer, a real
// print through CUPS, and what the operator is told when something is missing.
#include "archivio/archivi_lavoro.h"
#include "printing/StampaReport.h"
#include "printing/StampanteQt.h"
#include "printing/destinazione_stampa.h"
#include "printing/disegno_stampa.h"
#include "support/programma_di_prova.h"
#include "support/stampante_di_prova.h"
#include "support/righe_di_testo.h"
#include "support/schermata.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {

// The paid-fees list the subscriber window writes: enough subscriptions for two pages.
void riempiRette(const QString& cartella, int quante) {
    // The fixed fields give the report its title and period. Each row is a map from field name to
    // text.
    DatiReport dati;
    dati.fisso = {{QStringLiteral("Titolo"), QStringLiteral("RETTE PAGATE")},
                  {QStringLiteral("Genere"), QStringLiteral("01/03/2024 - 31/03/2024")}};
    const QStringList cognomi = {"ROSSI", "BIANCHI", "VERDI", "ESPOSITO", "ROMANO", "COLOMBO", "RICCI"};
    // Values vary with i modulo small numbers, so rows differ. 100 rows fill two pages in the
    // tests below, and 3 rows fill one.
    for (int i = 1; i <= quante; ++i)
        dati.righe.push_back(
            {{"Cliente", QStringLiteral("%1 %2").arg(cognomi[i % cognomi.size()]).arg(i)},
             {"Tel", QStringLiteral("333 12%1").arg(i, 4, 10, QLatin1Char('0'))},
             {"Veicolo", i % 5 ? QStringLiteral("Auto") : QStringLiteral("Moto")},
             {"Marca", i % 3 ? QStringLiteral("FIAT") : QStringLiteral("RENAULT")},
             {"Modello", i % 3 ? QStringLiteral("PANDA") : QStringLiteral("CLIO")},
             {"Tipo", QStringLiteral("F%1XY").arg(i * 37 % 1000, 3, 10, QLatin1Char('0'))},
             {"Targa", i % 4 ? QStringLiteral("80,00") : QStringLiteral("1250,50")},
             {"Tada_Arrivo", QStringLiteral("%1/03/2024").arg(i % 28 + 1, 2, 10, QLatin1Char('0'))},
             {"Altro", QStringLiteral("Box %1").arg(i)}});
    // The rows are written into the Rette work database in the program's data folder, where the
    // report reads them.
    auto lavoro = apriArchivioLavoro(cartella, ArchivioLavoro::Rette);
    riempiArchivioLavoro(*lavoro, ArchivioLavoro::Rette, dati);
}

// Runs an external tool and returns its standard output. If the tool is missing or passes the
// 60-second wait, whatever output was read is returned, possibly none.
QString esegui(const QString& programma, const QStringList& argomenti) {
    QProcess p;
    p.start(programma, argomenti);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

int pagineDelPdf(const QString& pdf) {
    // pdfinfo prints a "Pages:" line. Its number is captured.
    const auto trovato = QRegularExpression(QStringLiteral("Pages: +([0-9]+)"))
                             .match(esegui(QStringLiteral("pdfinfo"), {pdf}));
    // -1 when the line is absent, so a page-count check fails visibly instead of passing on 0.
    return trovato.hasMatch() ? trovato.captured(1).toInt() : -1;
}

class StampaDiReport : public testing::Test {
  protected:
    // A fixed clock keeps any dated output identical between runs.
    void SetUp() override { m_prova.orologio().imposta(QDateTime(QDate(2024, 4, 2), QTime(9, 30))); }

    ProgrammaDiProva m_prova;
    StampanteDiProva m_stampante;
    QString m_corrente = QStringLiteral("BANCO");
    // Members are built in declaration order, so m_report must stay after m_prova and m_stampante,
    // which it uses. The lambda reads m_corrente at each call, so tests change the current printer
    // by assigning it.
    StampaReport m_report{m_prova.programma(), m_stampante, [this] { return m_corrente; }};
};

// Destination 0: a maximised preview window with the caller's title, which does not hold the
// caller up, shows both pages and prints where the program prints.
TEST_F(StampaDiReport, AnteprimaMassimizzataConLeDuePagine) {
    riempiRette(m_prova.programma().cartellaDati, 100);
    QTemporaryDir cartella;
    // Pointing the current printer at a file path makes the preview's printer write PDF. Its file
    // name gains a "stampe-" prefix plus a suffix.
    m_corrente = cartella.filePath(QStringLiteral("stampe.pdf"));  // the desk prints to files
    ASSERT_TRUE(m_report.stampa({QStringLiteral("report_rette"), StampaReport::Destinazione::Anteprima,
                                 QStringLiteral("PAGATO"), 1}));
    QPrintPreviewDialog* anteprima = nullptr;
    // stampa has already returned while the dialog is open, so the dialog is found among the
    // visible top-level windows.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* a = qobject_cast<QPrintPreviewDialog*>(w); a && a->isVisible()) anteprima = a;
    ASSERT_NE(anteprima, nullptr);
    EXPECT_EQ(anteprima->windowTitle(), QStringLiteral("PAGATO"));
    EXPECT_TRUE(anteprima->windowState() & Qt::WindowMaximized);
    EXPECT_FALSE(anteprima->isModal());
    EXPECT_EQ(anteprima->printer()->outputFormat(), QPrinter::PdfFormat);
    EXPECT_TRUE(
        anteprima->printer()->outputFileName().startsWith(cartella.filePath(QStringLiteral("stampe-"))));
    // The pause lets the preview paint its pages before the screenshot.
    QTest::qWait(200);
    salvaSchermata(anteprima, QStringLiteral("report_rette_anteprima"));

    // the preview's pages are the report's pages, as the printer lays them out
    auto* pagineAnteprima = anteprima->findChild<QPrintPreviewWidget*>();
    ASSERT_NE(pagineAnteprima, nullptr);
    EXPECT_EQ(pagineAnteprima->pageCount(), 2);
    // This high-resolution printer is used only to lay out the document, so its page count can be
    // compared with the preview's.
    QPrinter misura(QPrinter::HighResolution);
    const auto documento = m_report.componi(QStringLiteral("report_rette"));
    ASSERT_TRUE(documento.has_value());
    const DisegnoLavoro disegno(documento->lavori().at(0), &misura);
    EXPECT_EQ(disegno.pagine(), 2);
    EXPECT_EQ(testoDellePagine(*documento).size(), 2u);
    salvaImmagine(immagineDelLavoro(documento->lavori().at(0), 100, 0),
                  QStringLiteral("report_rette_pagina1"));
    salvaImmagine(immagineDelLavoro(documento->lavori().at(0), 100, 1),
                  QStringLiteral("report_rette_pagina2"));
    anteprima->close();
    // A successful preview shows the operator no message.
    EXPECT_TRUE(m_prova.messaggi().mostrati().empty());
}

// Destination 1: the current printer gets the document, a copy per job; a refusal is said.
TEST_F(StampaDiReport, StampanteCorrenteCopieERifiuto) {
    riempiRette(m_prova.programma().cartellaDati, 3);
    // Two copies reach the printer as two jobs, each addressed to the current printer.
    ASSERT_TRUE(m_report.stampa(
        {QStringLiteral("report_rette"), StampaReport::Destinazione::Stampante, QString(), 2}));
    ASSERT_EQ(m_stampante.stampati.size(), 2u);
    EXPECT_EQ(m_stampante.stampati[0].first, QStringLiteral("BANCO"));
    const QStringList pagina = testoDellePagine(m_stampante.stampati[0].second).at(0);
    EXPECT_TRUE(pagina[0].startsWith(QStringLiteral("RETTE PAGATE"))) << righeComeTesto(pagina);
    // The second-last line of the page holds the row count.
    EXPECT_EQ(pagina.mid(pagina.size() - 2, 1), QStringList{QStringLiteral("N. Rette: 3")})
        << righeComeTesto(pagina);

    // A refusing printer makes stampa return false and show exactly one message, which names the
    // printer.
    m_stampante.rifiuta = true;
    EXPECT_FALSE(m_report.stampa(
        {QStringLiteral("report_rette"), StampaReport::Destinazione::Stampante, QString(), 1}));
    ASSERT_EQ(m_prova.messaggi().mostrati().size(), 1u);
    EXPECT_EQ(m_prova.messaggi().mostrati()[0].testo,
              QStringLiteral(
                  "ATTENZIONE!! LA STAMPA NON E' RIUSCITA.\nLa stampante \"BANCO\" ha rifiutato il lavoro."));
}

// A template or a work database that is not there: the operator is told, nothing opens.
TEST_F(StampaDiReport, ModelloOArchivioMancante) {
    // No database was filled, so the first call reports the missing archive. The second call names
    // a template that does not exist.
    EXPECT_FALSE(m_report.stampa(
        {QStringLiteral("report_rette"), StampaReport::Destinazione::Anteprima, QString(), 1}));
    EXPECT_FALSE(
        m_report.stampa({QStringLiteral("report9"), StampaReport::Destinazione::Anteprima, QString(), 1}));
    // The messages appear in call order, one per failed print.
    EXPECT_EQ(
        m_prova.messaggi().testi(),
        (QStringList{QStringLiteral("MANCA L'ARCHIVIO DI STAMPA report_rette.mdb NELLA CARTELLA DEI DATI %1: "
                                    "NESSUNA STAMPA.")
                         .arg(m_prova.programma().cartellaDati),
                     QStringLiteral("IL MODELLO DI STAMPA \"report9\" NON ESISTE: NESSUNA STAMPA.")}));
    // Neither failure may leave a preview window open.
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<QPrintPreviewDialog*>(w) && w->isVisible());
    EXPECT_TRUE(m_stampante.stampati.empty());
}

// Two pages as a PDF file: the "printer" of a desk without paper, and the text of each page.
TEST_F(StampaDiReport, DuePagineInUnPdf) {
    riempiRette(m_prova.programma().cartellaDati, 100);
    QTemporaryDir cartella;
    // The real Qt printer, given a .pdf path, writes a file whose name starts with "lista-".
    StampanteQt qt;
    StampaReport report(m_prova.programma(), qt,
                        [&cartella] { return cartella.filePath(QStringLiteral("lista.pdf")); });
    ASSERT_TRUE(
        report.stampa({QStringLiteral("report_rette"), StampaReport::Destinazione::Stampante, QString(), 1}));
    const QStringList file = QDir(cartella.path()).entryList({QStringLiteral("lista-*.pdf")});
    ASSERT_EQ(file.size(), 1);
    const QString pdf = cartella.filePath(file[0]);
    EXPECT_EQ(pagineDelPdf(pdf), 2);
    const QString testo =
        esegui(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // pdftotext separates pages with form feeds, so each piece holds one page's text.
    const QStringList pagine = testo.split(QChar(u'\f'));
    ASSERT_GE(pagine.size(), 2);
    for (int n = 1; n <= 2; ++n) {
        EXPECT_TRUE(pagine[n - 1].contains(QStringLiteral("RETTE PAGATE"))) << testo.toStdString();
        EXPECT_TRUE(pagine[n - 1].contains(QStringLiteral("Pag. %1/2").arg(n))) << testo.toStdString();
        // The column headings repeat on each page, with any spacing between them.
        EXPECT_TRUE(pagine[n - 1].contains(QRegularExpression(QStringLiteral("Cliente +Telefono"))));
    }
    // The row total is printed only on the last page.
    EXPECT_TRUE(pagine[1].contains(QStringLiteral("N. Rette: 100")));
}

// The same report printed for real through CUPS on the PDF printer the test setup installs.
TEST_F(StampaDiReport, SullaStampantePdfDiProva) {
    const QString stampante = qEnvironmentVariable("AUTORIMESSA_TEST_STAMPANTE");
    const QString cartella = qEnvironmentVariable("AUTORIMESSA_TEST_CARTELLA_PDF");
    if (stampante.isEmpty() || cartella.isEmpty()) {
        // In CI a missing test printer is a failure. Elsewhere the test is skipped.
        if (!qEnvironmentVariableIsEmpty("CI")) FAIL() << "In CI la stampante PDF di prova deve esserci";
        GTEST_SKIP() << "Nessuna stampante PDF di prova (AUTORIMESSA_TEST_STAMPANTE)";
    }
    riempiRette(m_prova.programma().cartellaDati, 100);
    StampanteQt qt;
    ASSERT_TRUE(qt.esiste(stampante)) << stampante.toStdString();
    StampaReport report(m_prova.programma(), qt, [&stampante] { return stampante; });
    // The files present before printing let the new PDF be told apart from older ones.
    const QStringList prima = QDir(cartella).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    ASSERT_TRUE(
        report.stampa({QStringLiteral("report_rette"), StampaReport::Destinazione::Stampante, QString(), 1}));
    EXPECT_TRUE(m_prova.messaggi().mostrati().empty());

    // CUPS hands the job to the PDF printer in the background
    const QString pdf = attendiPdfNuovo(cartella, prima, QStringLiteral("RETTE PAGATE"));
    // An empty path means no new PDF with the title appeared in the folder.
    ASSERT_FALSE(pdf.isEmpty()) << "nessun PDF in " << cartella.toStdString();
    EXPECT_EQ(pagineDelPdf(pdf), 2);
    const QString testo =
        esegui(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(testo.contains(QStringLiteral("Pag. 1/2"))) << testo.toStdString();
    EXPECT_TRUE(testo.contains(QStringLiteral("Pag. 2/2"))) << testo.toStdString();
    // The title appears once per page, so twice for the two pages.
    EXPECT_EQ(testo.count(QStringLiteral("RETTE PAGATE")), 2) << testo.toStdString();
}

}  // namespace
