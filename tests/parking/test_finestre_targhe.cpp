/*
 * Drives the plate windows inside a test program that supplies a settable clock, the database and
 * a recorder of shown messages. The vehicle detail window is checked for its price preview, which
 * appears only for an unpaid hourly stay. The plate archive list is checked for refusing, while
 * editing, a plate already held by another vehicle, and for storing only the letter of a category.
 * The same list is checked for reading its rows a page at a time as the grid scrolls, counting the
 * whole search and narrowing it with a typed text. Screenshots of the windows are saved along the
 * way.
 */
#include "archivio/transazione.h"
#include "parking/Dettaglio_Veicolo.h"
#include "parking/Lista_targhe.h"
#include "parking/ModelloArchivioTarghe.h"
#include "parking/parcheggio_scritture.h"
#include "parking/parcheggio_sql.h"
#include "parking/targhe_scritture.h"
#include "parking/targhe_sql.h"
#include "support/programma_di_prova.h"
#include "support/schermata.h"
#include "support/tastiera_di_prova.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

namespace {

// Builds a stay on 13/12/2026 at 09:00, with its kind read from stored text.
Soggiorno soggiorno(const QString& targa, const QString& tipo, bool pagato) {
    Soggiorno s;
    s.data = QDate(2026, 12, 13);
    s.targa = targa;
    s.tipoSosta = TipoSosta::daTesto(tipo);
    s.oraEntrata = QStringLiteral("09:00");
    s.pagato = pagato;
    return s;
}

TEST(FinestreTarghe, DettaglioConAnteprimaSoloPerUnOrarioDaPagare) {
    ProgrammaDiProva prova;
    // The clock reads 10:30, so the 09:00 stay has run for 1:30.
    prova.orologio().imposta(QDateTime(QDate(2026, 12, 13), QTime(10, 30)));
    Soggiorno s = soggiorno(QStringLiteral("AB123CD"), QStringLiteral("Orario"), false);
    // The stay is written first so that it has its conta number.
    s.conta = parcheggio_sql::registraIngresso(prova.db(), s);
    tariffe::Pannello pannello;
    // With 2,00 for the first hour and 1,50 for the next, the preview for 1:30 is 2,00 + 1,50 =
    // 3,50.
    pannello.primaOra = Importo::daEuro(2);
    pannello.oreSuccessive = Importo::daCentesimi(150);
    Dettaglio_Veicolo dettaglio(prova.programma(), s, pannello);
    dettaglio.show();
    salvaSchermata(&dettaglio, QStringLiteral("dettaglio_veicolo"));
    EXPECT_EQ(dettaglio.righe(), 1);
    EXPECT_EQ(dettaglio.anteprima(), QStringLiteral("Tempo Trascorso 1:30    Costo 3,50"));
    EXPECT_TRUE(
        parcheggio_sql::soggiornoApertoConTarga(prova.db(), s.targa, s.data).has_value());  // nothing written

    // A paid stay that was never written gets no row and an empty preview.
    Dettaglio_Veicolo pagato(prova.programma(),
                             soggiorno(QStringLiteral("XX999XX"), QStringLiteral("Orario"), true), pannello);
    pagato.show();
    EXPECT_EQ(pagato.righe(), 0);
    EXPECT_TRUE(pagato.anteprima().isEmpty());
}

TEST(FinestreTarghe, ArchivioTargaDoppiaRifiutata) {
    ProgrammaDiProva prova;
    targhe_sql::aggiungi(prova.db(), {0,
                                      QStringLiteral("AB123CD"),
                                      QStringLiteral("FIAT"),
                                      QStringLiteral("500"),
                                      QStringLiteral("P"),
                                      {}});
    targhe_sql::aggiungi(prova.db(), {0,
                                      QStringLiteral("EF456GH"),
                                      QStringLiteral("FIAT"),
                                      QStringLiteral("PANDA"),
                                      QStringLiteral("P"),
                                      {}});
    Lista_targhe targhe(prova.programma());
    targhe.show();
    salvaSchermata(&targhe, QStringLiteral("gestione_targhe"));
    ModelloArchivioTarghe& m = targhe.archivio();
    ASSERT_EQ(m.rowCount(), 2);
    m.impostaModificabile(true);
    // The second row's plate is set to the first row's plate in lowercase. The edit is refused, so
    // plates are compared without regard to case.
    EXPECT_FALSE(
        m.setData(m.index(1, ModelloArchivioTarghe::Targa), QStringLiteral("ab123cd"), Qt::EditRole));
    ASSERT_EQ(prova.messaggi().mostrati().size(), 1u);
    EXPECT_EQ(prova.messaggi().mostrati()[0].testo,
              QStringLiteral("Attenzione targa già assegnata ad altro veicolo"));
    EXPECT_EQ(m.index(1, ModelloArchivioTarghe::Targa).data().toString(), QStringLiteral("EF456GH"));
    // The category cell accepts "G=Grande" but stores only "G", as the page query read back for
    // "EF" shows.
    EXPECT_TRUE(
        m.setData(m.index(1, ModelloArchivioTarghe::Altro), QStringLiteral("G=Grande"), Qt::EditRole));
    EXPECT_EQ(targhe_sql::pagina(prova.db(), QStringLiteral("EF"), {}, 1).front().altro, QStringLiteral("G"));
}

// The list reads a page on opening and the next as the operator goes down past the last
// row; "Qnty" counts the whole search; a text typed and confirmed narrows it.
TEST(FinestreTarghe, ArchivioLettoAPagine) {
    ProgrammaDiProva prova;
    // Two full pages plus 30 rows, so the last fetch brings a partial page.
    const int inArchivio = 2 * ModelloArchivioTarghe::kRighePerPagina + 30;
    {
        // The rows go in within one transaction and are committed by conferma.
        Transazione t(prova.db());
        // Plates are inserted in descending order, so the ascending check below shows the list
        // sorts by plate rather than by insertion order. arg pads each number to three digits, so
        // 5 becomes AA005BB.
        for (int i = inArchivio - 1; i >= 0; --i)
            targhe_sql::aggiungi(prova.db(), {0,
                                              QStringLiteral("AA%1BB").arg(i, 3, 10, QLatin1Char('0')),
                                              QStringLiteral("FIAT"),
                                              QStringLiteral("PANDA"),
                                              QStringLiteral("P"),
                                              {}});
        t.conferma();
    }
    Lista_targhe targhe(prova.programma());
    targhe.show();
    targhe.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&targhe));
    ModelloArchivioTarghe& m = targhe.archivio();
    auto* quantita = targhe.findChild<QLabel*>(QStringLiteral("quantita"));
    // Opening the window reads only the first page, while the count label already covers the whole
    // archive.
    EXPECT_EQ(m.rowCount(), ModelloArchivioTarghe::kRighePerPagina);
    EXPECT_EQ(quantita->text(), QStringLiteral("Qnty %1").arg(inArchivio));

    // down the grid to its end, page after page
    auto* griglia = targhe.findChild<QTableView*>(QStringLiteral("grigliaArchivio"));
    griglia->setFocus();
    // Each Ctrl+End reaches the last loaded row, and processEvents lets the view ask the model for
    // the next page. Ten presses are a cap against a model that stops growing.
    for (int giri = 0; giri < 10 && m.rowCount() < inArchivio; ++giri) {
        premi(Qt::Key_End, Qt::ControlModifier);
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(m.rowCount(), inArchivio);
    // With every row loaded, the model reports nothing more to fetch.
    EXPECT_FALSE(m.canFetchMore({}));
    for (int i = 0; i < inArchivio; ++i)
        ASSERT_EQ(m.voce(i)->targa, QStringLiteral("AA%1BB").arg(i, 3, 10, QLatin1Char('0')));

    // from the bottom of the grid to the search box by its label's key
    premi(Qt::Key_T, Qt::AltModifier);
    ASSERT_EQ(QApplication::focusWidget(), targhe.findChild<QLineEdit*>(QStringLiteral("cercaTarga")));
    // Typed in lowercase, "a1" still matches AA100BB and the other plates in that range.
    digita(QStringLiteral("a1"));
    premi(Qt::Key_Return);
    EXPECT_EQ(quantita->text(), QStringLiteral("Qnty 100"));  // AA100BB ... AA199BB
    griglia->setFocus();
    premi(Qt::Key_End, Qt::ControlModifier);
    QCoreApplication::processEvents();
    // Scrolling away from the top here sets up the later check that a new search starts again from
    // its first row.
    ASSERT_GT(griglia->verticalScrollBar()->value(), 0);

    premi(Qt::Key_T, Qt::AltModifier);  // selects what was typed: it is typed over
    digita(QStringLiteral("a12"));
    premi(Qt::Key_Return);
    EXPECT_EQ(quantita->text(), QStringLiteral("Qnty 10"));  // AA120BB ... AA129BB
    ASSERT_EQ(m.rowCount(), 10);
    EXPECT_EQ(m.voce(0)->targa, QStringLiteral("AA120BB"));
    // the new search is shown from its first plate
    EXPECT_EQ(griglia->rowAt(0), 0);
    // No message box appeared at any point in the paging and searching.
    EXPECT_TRUE(prova.messaggi().mostrati().empty());
}

}  // namespace
