// The subscriber windows driven as an operator would: a new subscriber with
// a vehicle paid in advance typed in, a fee taken in the payments window with
// its receipt, the paid list printed on A4, edits and deletions in the registry.
#include "archivio/sql.h"
#include "cash/cassa_scritture.h"
#include "cash/cassa_sql.h"
#include "printing/StampaReport.h"
#include "printing/StampanteQt.h"
#include "printing/disegno_stampa.h"
#include "registro/registro_sql.h"
#include "subscribers/Nuovo_cliente_ana.h"
#include "subscribers/Pagamenti_rette.h"
#include "subscribers/SchedaRette.h"
#include "subscribers/Tree_view.h"
#include "subscribers/abbonamenti_sql.h"
#include "subscribers/clienti_sql.h"
#include "subscribers/pagamenti_rette.h"
#include "subscribers/pagamenti_rette_scritture.h"
#include "subscribers/pagamenti_rette_sql.h"
#include "support/abbonati_di_prova.h"
#include "support/archivio_di_prova.h"
#include "support/dialoghi_di_prova.h"
#include "support/programma_di_prova.h"
#include "support/ricevute_di_prova.h"
#include "support/righe_di_testo.h"
#include "support/schermata.h"
#include "support/stampante_di_prova.h"
#include "support/tastiera_di_prova.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

namespace {

using Risposta = ServizioMessaggi::Risposta;
// The clock is fixed at 12/03/2024 10:15, so the receipts are dated 12/03 and a fee due on 05/03
// is 7 days late.
const QDateTime kAdesso(QDate(2024, 3, 12), QTime(10, 15, 30));

// Runs an external program, waits up to a minute and returns whatever it wrote to standard output,
// decoded as UTF-8. It is used to read the printed PDF.
QString esegui(const QString& programma, const QStringList& argomenti) {
    QProcess p;
    p.start(programma, argomenti);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The lines of a receipt after its four heading lines.
QStringList corpo(const QStringList& lavoro, int inizio) {
    // mid returns the lines from index inizio on, or none if the job is shorter. Callers pass 4
    // for a job that starts with the heading, and 6 when two blank lines come before it.
    return lavoro.mid(inizio);
}

// Each test gets a fresh program with its own database, clock and recorded messages. The receipts
// are collected in m_stampe instead of printed, and reports go to the test printer.
class FinestreAbbonati : public testing::Test {
  protected:
    // The clock is set before anything reads it, so saved dates and receipts follow kAdesso.
    void SetUp() override { m_prova.orologio().imposta(kAdesso); }

    // The cash period opens an hour before kAdesso with a 50 € float, and payments taken
    // afterwards carry its id.
    qint64 apriCassa() {
        return *cassa_sql::apri(m_prova.db(), 1, QStringLiteral("ADMINISTRATOR"), kAdesso.addSecs(-3600),
                                Importo::daEuro(50), {}, nullptr);
    }
    qint64 cliente(const QString& nome) { return abbonati_di_prova::cliente(m_prova.db(), nome); }
    // The start is two months before the expiry and the location is "BOX 4", the one the payment
    // receipt prints later.
    qint64 veicolo(qint64 idCliente, const QString& targa, const QDate& scadenza) {
        abbonati::Mezzo m = abbonati_di_prova::mezzo(idCliente, targa, scadenza);
        m.inizio = scadenza.addMonths(-2);
        m.ubicazione = QStringLiteral("BOX 4");
        return pagamenti_rette::inserisciVeicolo(m_prova.db(), m, false, kAdesso).mezzo.id;
    }

    ProgrammaDiProva m_prova;
    RicevuteDiProva m_stampe;
    StampanteDiProva m_stampante;
    // m_report is built from m_prova and m_stampante. Members are initialized in declaration
    // order, so it must stay declared after both.
    StampaReport m_report{m_prova.programma(), m_stampante, [] { return QStringLiteral("BANCO"); }};
};

// Typed from the keyboard: the subscriber saved in proper case, the vehicle window opening
// for exactly that subscriber, the vehicle saved with its first period paid on the open
// cash period, and the advance receipt printed twice.
TEST_F(FinestreAbbonati, NuovoClienteConVeicoloPagatoInAnticipo) {
    // An open cash period is needed so the advance payment saved with the vehicle is attributed to
    // it.
    const qint64 cassa = apriCassa();
    // With another subscriber already there, the list count becomes 2 and the new one has to be
    // found by its own id.
    cliente(QStringLiteral("Zeta Altro"));  // another subscriber, saved before
    Nuovo_cliente_ana finestra(m_prova.programma(), m_stampe, &m_report);
    finestra.show();
    finestra.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&finestra));
    // Focus must start in the name field, or the typed keys would land elsewhere.
    ASSERT_EQ(QApplication::focusWidget(), finestra.findChild<QLineEdit*>(QStringLiteral("nomeCliente")));
    // Typed in lower case, it is saved as "Mario D'Angelo", with a capital after the apostrophe
    // too.
    digita(QStringLiteral("mario d'angelo"));  // QTest types ASCII only: accents are the core test's
    premi(Qt::Key_Return);
    compila({QStringLiteral("via dell'orto 3"), QStringLiteral("sant'ambrogio")});
    // The letter is dropped and the following digit is kept, so "011 555" is saved.
    digita(QStringLiteral("011 55x5"));  // the letter is not taken
    salvaSchermata(&finestra, QStringLiteral("abbonati_anagrafica_nuovo"));

    QString titolo;
    // The handler is registered before the save key below, which opens the vehicle window, and it
    // runs when that dialog appears.
    alProssimoDialogo([&](QWidget* dialogo) {
        titolo = dialogo->findChild<QLabel*>(QStringLiteral("titoloVeicolo"))->text();
        compila({QStringLiteral("auto"), QStringLiteral("fiat"), QStringLiteral("panda")});
        // One step down selects the second class, saved as tipologia 2.
        premi(Qt::Key_Down);  // "2 - Media"
        premi(Qt::Key_Return);
        // The plate is saved in upper case, and "75.5" with a dot is read as 7550 cents.
        compila({QStringLiteral("ab123cd"), QStringLiteral("75.5")});
        premi(Qt::Key_Return);  // "Mensile"
        // Ctrl+A selects the start date's text, so the typed date replaces it instead of being
        // appended.
        premi(Qt::Key_A, Qt::ControlModifier);
        digita(QStringLiteral("31/01/2024"));
        premi(Qt::Key_Return);
        // Starting on 31/01/2024 with a monthly period, the expiry shown is 29/02/2024, the end of
        // the shorter month.
        EXPECT_EQ(dialogo->findChild<QLineEdit*>(QStringLiteral("scadenza"))->text(),
                  QStringLiteral("29/02/2024"));
        premi(Qt::Key_Return);
        digita(QStringLiteral("box 7"));
        premi(Qt::Key_A, Qt::AltModifier);  // "Pagamento anticipato", ticked a moment later as on screen
        auto* anticipato = dialogo->findChild<QCheckBox*>(QStringLiteral("pagamentoAnticipato"));
        // The box is ticked a moment after the key, so the test waits for it instead of checking
        // at once.
        EXPECT_TRUE(QTest::qWaitFor([anticipato] { return anticipato->isChecked(); }));
        salvaSchermata(dialogo, QStringLiteral("abbonati_veicolo"));
        premi(Qt::Key_S, Qt::AltModifier);
        // The handler returns only after the dialog has closed, so the saving it triggered is
        // done.
        EXPECT_TRUE(QTest::qWaitFor([dialogo] { return !dialogo->isVisible(); }));
    });
    premi(Qt::Key_S, Qt::AltModifier);
    // The receipt is printed last, so waiting for it waits for the whole save. No message may have
    // appeared.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !m_stampe.documenti.empty(); }));
    EXPECT_TRUE(m_prova.messaggi().mostrati().empty()) << m_prova.messaggi().testi().join(u'|').toStdString();

    const auto clienti = clienti_sql::elenco(m_prova.db());
    ASSERT_EQ(clienti.size(), 2u);
    // The test expects the new subscriber at index 0 of the list, ahead of "Zeta Altro".
    const abbonati::Cliente& nuovo = clienti[0];
    EXPECT_EQ(nuovo.nome, QStringLiteral("Mario D'Angelo"));
    EXPECT_EQ(nuovo.via, QStringLiteral("Via Dell'Orto 3"));
    EXPECT_EQ(nuovo.citta, QStringLiteral("Sant'Ambrogio"));
    // The dropped letter leaves "011 555" as the saved phone number.
    EXPECT_EQ(nuovo.telefono, QStringLiteral("011 555"));
    EXPECT_EQ(titolo, QStringLiteral("[Veicolo di Mario D'Angelo]"));
    const auto veicoli = abbonamenti_sql::diCliente(m_prova.db(), nuovo.id);
    ASSERT_EQ(veicoli.size(), 1u);
    const abbonati::Mezzo& m = veicoli[0];
    EXPECT_EQ(m.tipoMezzo, QStringLiteral("Auto"));
    EXPECT_EQ(m.descrizione(), QStringLiteral("FIAT PANDA (AB123CD)"));
    EXPECT_EQ(m.tipologia, 2);
    EXPECT_EQ(m.prezzo, Importo::daCentesimi(7550));
    EXPECT_EQ(m.inizio, QDate(2024, 1, 31));
    EXPECT_EQ(m.scadenza, QDate(2024, 2, 29));
    // A monthly period is stored with code "0"; the quarterly one in the last test gives "3".
    EXPECT_EQ(m.codicePeriodo, QStringLiteral("0"));
    EXPECT_EQ(m.ubicazione, QStringLiteral("BOX 7"));
    EXPECT_TRUE(m.inEssere);
    const auto pagamenti = pagamenti_rette_sql::diMezzo(m_prova.db(), m.id);
    ASSERT_EQ(pagamenti.size(), 1u);
    EXPECT_EQ(pagamenti[0].scadenza, QDate(2024, 2, 29));
    // The advance payment covers the expiry 29/02 and is dated on the start day 31/01, not on the
    // clock's day. The receipt itself is still dated 12/03.
    EXPECT_EQ(pagamenti[0].pagato, QDate(2024, 1, 31));
    EXPECT_EQ(pagamenti[0].importo, Importo::daCentesimi(7550));
    EXPECT_EQ(pagamenti[0].idCassa, cassa);

    ASSERT_EQ(m_stampe.documenti.size(), 1u);
    const auto lavori = testoDelDocumento(m_stampe.documenti[0]);
    ASSERT_EQ(lavori.size(), 2u);
    EXPECT_EQ(righeComeTesto(corpo(lavori[0], 4)),
              righeComeTesto({"", "Ric. del:12/03/2024", "Propriet:Mario D'Angelo", "Targa   :AB123CD",
                              "Veicolo :FIAT PANDA (AB123CD)", "Pros. S.:29/02/2024", "Costo   :75,50",
                              "  " + QString(42, u'-'), ""}));
    // Both copies are identical.
    EXPECT_EQ(lavori[0], lavori[1]);

    // the list shows the new subscriber with its vehicle; the captions count them
    EXPECT_EQ(finestra.schede()->tabText(0), QStringLiteral("Lista Clienti: (2)"));
    EXPECT_EQ(finestra.schede()->tabText(1), QStringLiteral("Parco Veicoli: (1)"));
    // After saving, the window keeps the new subscriber selected.
    EXPECT_EQ(finestra.selezionato(), nuovo.id);
    finestra.schede()->setCurrentIndex(1);
    ASSERT_EQ(finestra.veicoli().size(), 1u);
    salvaSchermata(&finestra, QStringLiteral("abbonati_anagrafica_veicoli"));
    finestra.schede()->setCurrentIndex(0);
    salvaSchermata(&finestra, QStringLiteral("abbonati_anagrafica"));
}

// The worked example at the window: confirmed, the fee and the extra recorded, the expiry
// moved, the receipt printed as recorded; then cancelled, asking first.
TEST_F(FinestreAbbonati, PagamentoDellaRettaConRicevuta) {
    // The vehicle costs 80 € and has a 10 € extra due, so the fee taken below is 90 €.
    const qint64 cassa = apriCassa();
    const qint64 id =
        veicolo(cliente(QStringLiteral("Rossi Mario")), QStringLiteral("AB123CD"), QDate(2024, 3, 5));
    abbonati_di_prova::extra(m_prova.db(), id, {QDate(2024, 3, 1), Importo::daEuro(10)});
    Pagamenti_rette finestra(m_prova.programma(), m_stampe, id);
    finestra.show();
    finestra.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&finestra));
    EXPECT_EQ(finestra.findChild<QLabel*>(QStringLiteral("ritardo"))->text(),
              QStringLiteral("Ritardo Pagamento gg: 7"));

    // The Yes answer is queued before the key, because the confirmation is asked during the
    // payment.
    m_prova.messaggi().rispondi(Risposta::Si);
    premi(Qt::Key_P, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&finestra] { return !finestra.righe().empty(); }));
    // Exactly one question was asked, the payment confirmation.
    ASSERT_EQ(m_prova.messaggi().testi(), QStringList{QStringLiteral("CONFERMI IL PAGAMENTO? \n")});
    ASSERT_EQ(finestra.righe().size(), 1u);
    const abbonati::Pagamento& p = finestra.righe()[0].pagamento;
    EXPECT_EQ(p.importo, Importo::daEuro(90));
    EXPECT_EQ(p.scadenza, QDate(2024, 3, 5));
    EXPECT_EQ(p.idCassa, cassa);
    // The expiry moves one month, from 05/03 to 05/04, and the delay label empties.
    EXPECT_EQ(abbonamenti_sql::mezzo(m_prova.db(), id)->scadenza, QDate(2024, 4, 5));
    EXPECT_TRUE(finestra.findChild<QLabel*>(QStringLiteral("ritardo"))->text().isEmpty());
    salvaSchermata(&finestra, QStringLiteral("abbonati_pagamento_quote"));

    ASSERT_EQ(m_stampe.documenti.size(), 1u);
    const auto lavori = testoDelDocumento(m_stampe.documenti[0]);
    ASSERT_EQ(lavori.size(), 2u);
    const QString cornice = QStringLiteral("+--------------------------------+");
    // The second copy starts with two blank lines, so six lines are skipped to reach the body.
    EXPECT_EQ(
        righeComeTesto(corpo(lavori[1], 6)),
        righeComeTesto({"", "Ric. del:12/03/2024", "Propriet:Rossi Mario", "Targa   :AB123CD",
                        "Veicolo :FIAT PANDA (AB123CD)", "Pros. S.:05/04/2024", "Costo   :        90,00",
                        "Ubicaz. :BOX 4", cornice, "", "01/03/2024   10,00  Lavaggio", cornice,
                        QString(11, u' ') + "€ 10,00", "", "", ""}));

    // taken back: asked with No preselected, the row gone and the expiry back
    m_prova.messaggi().svuota();
    // The messages were cleared first, so the count below sees only the cancellation question.
    m_prova.messaggi().rispondi(Risposta::Si);
    premi(Qt::Key_A, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&finestra] { return finestra.righe().empty(); }));
    ASSERT_EQ(m_prova.messaggi().mostrati().size(), 1u);
    // No is preselected, so confirming without choosing keeps the payment.
    EXPECT_EQ(m_prova.messaggi().mostrati()[0].predefinita, Risposta::No);
    EXPECT_TRUE(finestra.righe().empty());
    // Cancelling returns the expiry to 05/03.
    EXPECT_EQ(abbonamenti_sql::mezzo(m_prova.db(), id)->scadenza, QDate(2024, 3, 5));
}

// The "Cancella Retta" button follows the current row: one button, on the current row only,
// also after a row is ticked; it deletes the payment of its own row.
TEST_F(FinestreAbbonati, CancellaRettaSoloSullaRigaCorrente) {
    const qint64 id =
        veicolo(cliente(QStringLiteral("Rossi Mario")), QStringLiteral("AB123CD"), QDate(2024, 3, 5));
    // Three payments, due on 05/01, 05/02 and 05/03, fill three rows.
    for (int mese = 1; mese <= 3; ++mese) {
        abbonati::Pagamento p;
        p.idMezzo = id;
        p.scadenza = QDate(2024, mese, 5);
        p.pagato = p.scadenza;
        p.importo = Importo::daEuro(80);
        p.quando = QDateTime(p.pagato, QTime(9, 0));
        pagamenti_rette_sql::inserisci(m_prova.db(), p);
    }
    Pagamenti_rette finestra(m_prova.programma(), m_stampe, id);
    finestra.show();
    auto* griglia = finestra.findChild<QTableView*>(QStringLiteral("grigliaPagamenti"));
    ASSERT_EQ(finestra.righe().size(), 3u);
    // This collects only the visible "cancellaRetta" buttons, however many exist as children.
    const auto visibili = [&finestra] {
        std::vector<QPushButton*> v;
        for (QPushButton* p : finestra.findChildren<QPushButton*>(QStringLiteral("cancellaRetta")))
            if (p->isVisible()) v.push_back(p);
        return v;
    };
    const auto sullaRiga = [&](int riga) {
        const auto v = visibili();
        // A row passes when exactly one button is visible and it is the widget placed in column 7
        // of that row.
        return v.size() == 1 && griglia->indexWidget(griglia->model()->index(riga, 7)) == v[0];
    };
    // The rows are visited 0, 2, 1, so the button must follow the selection both forwards and
    // back.
    for (int riga : {0, 2, 1}) {
        SCOPED_TRACE(riga);
        griglia->selectRow(riga);
        EXPECT_TRUE(sullaRiga(riga));
    }
    // Ticking row 1 must leave the button on row 1. Selecting row 2 afterwards must move it there.
    finestra.scegli(1);
    EXPECT_TRUE(sullaRiga(1));
    griglia->selectRow(2);
    ASSERT_TRUE(sullaRiga(2));

    // The id is taken before the click, so it can be checked that only that payment went.
    const qint64 terzo = finestra.righe()[2].pagamento.id;
    m_prova.messaggi().rispondi(Risposta::Si);
    QTest::mouseClick(visibili()[0], Qt::LeftButton);
    ASSERT_EQ(finestra.righe().size(), 2u);
    for (const auto& r : finestra.righe()) EXPECT_NE(r.pagamento.id, terzo);
    EXPECT_EQ(pagamenti_rette_sql::diMezzo(m_prova.db(), id).size(), 2u);
    // After the delete at most one button is visible.
    EXPECT_LE(visibili().size(), 1u);
}

// The paid list of March through its template: compared as text, two pages each with the
// heading and "Pag. n/m", and printed as a two-page PDF.
TEST_F(FinestreAbbonati, ListaPagatiSuA4) {
    const qint64 rossi = cliente(QStringLiteral("Rossi Mario"));
    for (int i = 1; i <= 100; ++i) {
        abbonati::Pagamento p;
        // The plates run T001 to T100, padded to three digits so they sort as text in number
        // order.
        p.idMezzo = veicolo(rossi, QStringLiteral("T%1").arg(i, 3, 10, QLatin1Char('0')), QDate(2024, 3, 5));
        p.scadenza = QDate(2024, 3, 5);
        // 1 + i % 28 keeps every payment within March 1 to 28: i = 27 gives the 28th and i = 28
        // gives the 1st.
        p.pagato = QDate(2024, 3, 1 + i % 28);
        p.importo = Importo::daEuro(80);
        p.quando = QDateTime(p.pagato, QTime(9, 0));
        pagamenti_rette_sql::inserisci(m_prova.db(), p);
    }
    Nuovo_cliente_ana finestra(m_prova.programma(), m_stampe, &m_report);
    finestra.show();
    finestra.schede()->setCurrentIndex(2);
    SchedaRette* pagati = finestra.pagati();
    pagati->impostaPeriodo(QDate(2024, 3, 1), QDate(2024, 3, 31));
    pagati->cerca();
    ASSERT_EQ(pagati->righe().size(), 100u);
    EXPECT_EQ(finestra.findChild<QLabel*>(QStringLiteral("totaliPagati"))->text(),
              QStringLiteral("N. Pagamenti: 100     Importo Totale: 8.000,00"));
    salvaSchermata(&finestra, QStringLiteral("abbonati_pagati"));
    ASSERT_TRUE(pagati->stampaLista());
    QPrintPreviewDialog* anteprima = nullptr;
    // The preview has no owner to ask, so it is looked up among the visible top-level windows.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* a = qobject_cast<QPrintPreviewDialog*>(w); a && a->isVisible()) anteprima = a;
    ASSERT_NE(anteprima, nullptr);
    EXPECT_EQ(anteprima->windowTitle(), QStringLiteral("PAGATO"));
    anteprima->close();

    // The same template is composed again without printing, so its pages can be read as text.
    const auto documento = m_report.componi(QStringLiteral("report_rette"));
    ASSERT_TRUE(documento.has_value());
    const auto pagine = testoDellePagine(*documento);
    ASSERT_EQ(pagine.size(), 2u);
    for (int n = 0; n < 2; ++n) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(pagine[size_t(n)][0].startsWith(QStringLiteral("RETTE PAGATE")));
        EXPECT_TRUE(pagine[size_t(n)][0].endsWith(QStringLiteral("Pag. %1/2").arg(n + 1)));
        EXPECT_TRUE(
            pagine[size_t(n)].join(u'\n').contains(QStringLiteral("Periodo: 01/03/2024 - 31/03/2024")));
        EXPECT_TRUE(
            pagine[size_t(n)].join(u'\n').contains(QRegularExpression(QStringLiteral("Cliente +Telefono"))));
    }
    // sorted by plate: T001 first on the first page, T100 last on the second
    EXPECT_LT(pagine[0].join(u'\n').indexOf(QStringLiteral("T001")),
              pagine[0].join(u'\n').indexOf(QStringLiteral("T002")));
    EXPECT_TRUE(pagine[1].join(u'\n').contains(QStringLiteral("T100"))) << righeComeTesto(pagine[1]);
    EXPECT_TRUE(pagine[1].join(u'\n').contains(QStringLiteral("N. Rette: 100")));
    // The first page is saved as an image.
    salvaImmagine(immagineDelLavoro(documento->lavori().at(0), 100, 0),
                  QStringLiteral("abbonati_lista_pagina1"));

    QTemporaryDir cartella;
    StampanteQt qt;
    StampaReport suFile(m_prova.programma(), qt,
                        [&cartella] { return cartella.filePath(QStringLiteral("rette.pdf")); });
    ASSERT_TRUE(
        suFile.stampa({QStringLiteral("report_rette"), StampaReport::Destinazione::Stampante, QString(), 1}));
    const QStringList file = QDir(cartella.path()).entryList({QStringLiteral("rette-*.pdf")});
    ASSERT_EQ(file.size(), 1);
    const QString pdf = cartella.filePath(file[0]);
    // pdfinfo must report exactly two pages, with \b stopping a match on a larger number.
    EXPECT_TRUE(esegui(QStringLiteral("pdfinfo"), {pdf})
                    .contains(QRegularExpression(QStringLiteral("Pages: +2\\b"))));
    const QString testo =
        esegui(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // The heading appears once on each of the two pages.
    EXPECT_EQ(testo.count(QStringLiteral("RETTE PAGATE")), 2) << testo.toStdString();
    EXPECT_TRUE(testo.contains(QStringLiteral("Pag. 2/2")));
}

// In place: an unreadable fee is refused and nothing changes; a fee edited is journalled, and
// one decided on a fee another desk has changed since writes nothing; a subscriber deleted from
// its menu question takes its two vehicles; the tree lists the vehicles and their payments.
TEST_F(FinestreAbbonati, ModificheCancellazioniEAlbero) {
    const qint64 rossi = cliente(QStringLiteral("Rossi Mario"));
    const qint64 primo = veicolo(rossi, QStringLiteral("AA111AA"), QDate(2024, 3, 5));
    veicolo(rossi, QStringLiteral("BB222BB"), QDate(2024, 3, 5));
    // One payment is recorded on the first vehicle. It is the one the tree shows, and it remains
    // in Lista_Pagamenti after the subscriber is deleted.
    ASSERT_TRUE(pagamenti_rette::registra(m_prova.db(), primo, QDate(2024, 3, 5), kAdesso).registrato);
    Nuovo_cliente_ana finestra(m_prova.programma(), m_stampe, &m_report);
    finestra.show();
    finestra.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&finestra));
    finestra.schede()->setCurrentIndex(1);
    finestra.abilitaModifiche(false, true);
    auto* griglia = finestra.findChild<QTableView*>(QStringLiteral("grigliaVeicoli"));
    griglia->setFocus();
    // Column 6 of the vehicles grid holds the price, so the edits below change prezzo.
    griglia->setCurrentIndex(griglia->model()->index(0, 6));
    // "8x" cannot be read as an amount: a message appears and the price stays 80 €.
    premi(Qt::Key_8);  // the first key opens the cell's editor, the next go to it
    digita(QStringLiteral("x"));
    premi(Qt::Key_Return);  // the editor hands its text over a moment later
    EXPECT_TRUE(QTest::qWaitFor([this] { return !m_prova.messaggi().mostrati().empty(); }));
    EXPECT_EQ(m_prova.messaggi().testi(), QStringList{QStringLiteral("Devi riempire il campo")});
    EXPECT_EQ(abbonamenti_sql::mezzo(m_prova.db(), primo)->prezzo, Importo::daEuro(80));
    m_prova.messaggi().svuota();
    griglia->setCurrentIndex(griglia->model()->index(0, 6));
    // "95,5" is read as 9550 cents.
    premi(Qt::Key_9);
    digita(QStringLiteral("5,5"));
    premi(Qt::Key_Return);
    // The write arrives a moment after Return, so the test waits for the price to change.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return abbonamenti_sql::mezzo(m_prova.db(), primo)->prezzo != Importo::daEuro(80); }));
    EXPECT_TRUE(m_prova.messaggi().testi().isEmpty());
    EXPECT_EQ(abbonamenti_sql::diCliente(m_prova.db(), rossi)[0].prezzo, Importo::daCentesimi(9550));
    // The accepted edit is journalled exactly once.
    EXPECT_EQ(
        registro_sql::voci(m_prova.db(), {{}, {}, {}, registro_sql::Azione::AbbonamentoModificato}).size(),
        1u);
    // another desk changes the fee meanwhile: the edit decided on the old one writes nothing
    sql::esegui(m_prova.db(), QStringLiteral("UPDATE Mezzo SET Prezzo = ? WHERE ID_Mezzo = ?"),
                {Importo::daEuro(100).decimillesimi(), primo});
    griglia->setCurrentIndex(griglia->model()->index(0, 6));
    // "60" is decided on the stale 95,50, so it is refused with the warning and the price stays at
    // the 100 € the other desk wrote.
    premi(Qt::Key_6);
    digita(QStringLiteral("0"));
    premi(Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !m_prova.messaggi().mostrati().empty(); }));
    ASSERT_EQ(m_prova.messaggi().testi().size(), 1);
    EXPECT_TRUE(m_prova.messaggi().testi()[0].startsWith(
        QStringLiteral("ATTENZIONE!! IL VEICOLO E' STATO CAMBIATO DA UN'ALTRA POSTAZIONE")));
    EXPECT_EQ(abbonamenti_sql::mezzo(m_prova.db(), primo)->prezzo, Importo::daEuro(100));
    m_prova.messaggi().svuota();

    {
        // The tree lives in its own block, so it is gone before the subscriber is deleted below.
        Tree_view albero(m_prova.programma());
        ASSERT_EQ(albero.albero()->topLevelItemCount(), 1);
        QTreeWidgetItem* nodo = albero.albero()->topLevelItem(0);
        EXPECT_EQ(nodo->text(0), QStringLiteral("1) Rossi Mario"));
        ASSERT_EQ(nodo->childCount(), 2);
        // A vehicle node shows make, model and plate, followed by its id in brackets.
        EXPECT_EQ(nodo->child(0)->text(0), QStringLiteral("FIAT, PANDA, AA111AA  [%1]").arg(primo));
        albero.albero()->setCurrentItem(nodo->child(0));
        EXPECT_EQ(albero.pagamenti().size(), 1u);
        // The single 80 € payment gives a count of 1 and a total of € 80,00.
        EXPECT_EQ(albero.findChild<QLabel*>(QStringLiteral("totalePagamenti"))->text(),
                  QStringLiteral("N. Pagamenti: 1    Totale: € 80,00"));
    }

    finestra.schede()->setCurrentIndex(0);
    finestra.seleziona(rossi);
    m_prova.messaggi().rispondi(Risposta::Si);
    // One question is asked, titled "Garage" with No preselected. The queued Yes deletes the
    // subscriber and both vehicles, while the payment row remains.
    finestra.eliminaCliente();
    ASSERT_EQ(m_prova.messaggi().mostrati().size(), 1u);
    EXPECT_EQ(m_prova.messaggi().mostrati()[0].titolo, QStringLiteral("Garage"));
    EXPECT_EQ(m_prova.messaggi().mostrati()[0].predefinita, Risposta::No);
    EXPECT_TRUE(finestra.clienti().empty());
    EXPECT_EQ(finestra.schede()->tabText(1), QStringLiteral("Parco Veicoli: (0)"));
    EXPECT_EQ(sql::valoreSingolo(m_prova.db(), QStringLiteral("SELECT count(*) FROM Mezzo")).toInt(), 0);
    EXPECT_EQ(
        sql::valoreSingolo(m_prova.db(), QStringLiteral("SELECT count(*) FROM Lista_Pagamenti")).toInt(), 1);
}

// "Modifica Tipo abbonamento" from the registry, on both engines, while another desk takes
// the fee of the same vehicle: the period the operator chose from the expiry seen is not
// written over the payment; the operator is told, sees the new expiry and can try again.
class ModificaTipoDaDuePostazioni : public testing::TestWithParam<Motore> {
  protected:
    void SetUp() override {
        // PostgreSQL needs a server. When it is skipped or fails, gtest does not run the body,
        // which would otherwise use the m_prova left empty here.
        if (GetParam() == Motore::PostgreSQL) {
            richiediPostgres();
            if (IsSkipped() || HasFatalFailure()) return;
        }
        // Each run builds its program on the engine being tested.
        m_prova =
            std::make_unique<ProgrammaDiProva>(Sessione{QStringLiteral("ADMINISTRATOR"), true}, GetParam());
        m_prova->orologio().imposta(kAdesso);
    }
    // Answers the next "Modifica Tipo abbonamento" with "Trimestrale" and Conferma.
    static void sceltaTrimestrale() {
        alProssimoDialogo([](QWidget* dialogo) {
            dialogo->findChild<QRadioButton*>(QStringLiteral("periodo3"))->click();
            dialogo->findChild<QPushButton*>(QStringLiteral("pulsanteConferma"))->click();
        });
    }

    std::unique_ptr<ProgrammaDiProva> m_prova;
    RicevuteDiProva m_stampe;
};

TEST_P(ModificaTipoDaDuePostazioni, NonScriveSulPagamentoDellAltraPostazione) {
    Database& db = m_prova->db();
    ASSERT_TRUE(cassa_sql::apri(db, 1, QStringLiteral("ADMINISTRATOR"), kAdesso.addSecs(-3600),
                                Importo::daEuro(50), {}, nullptr));
    const qint64 rossi = abbonati_di_prova::cliente(db, QStringLiteral("Rossi Mario"));
    const qint64 id =
        pagamenti_rette::inserisciVeicolo(
            db, abbonati_di_prova::mezzo(rossi, QStringLiteral("AB123CD"), QDate(2024, 3, 5)), false, kAdesso)
            .mezzo.id;

    Nuovo_cliente_ana finestra(m_prova->programma(), m_stampe, nullptr);
    finestra.show();
    finestra.seleziona(rossi);
    finestra.schede()->setCurrentIndex(1);
    ASSERT_EQ(finestra.veicoli().size(), 1u);
    // The registry still shows the expiry 05/03 before the other desk acts.
    ASSERT_EQ(finestra.veicoli()[0].scadenza, QDate(2024, 3, 5));

    {  // the other desk takes the fee due on 05/03 while the registry still shows it
        // The second connection uses the same parameters under another author, and it closes at
        // the end of the block.
        auto altra = Database::apri(m_prova->parametri());
        altra->impostaAutore(QStringLiteral("CASSA-2"), QStringLiteral("LUCIA"));
        // The other desk's payment moves the expiry to 05/04.
        ASSERT_TRUE(pagamenti_rette::registra(*altra, id, QDate(2024, 3, 5), kAdesso).registrato);
    }
    sceltaTrimestrale();
    // The choice made on the 05/03 it saw is not written. The expiry and code stay as the payment
    // left them, one warning is shown, nothing is journalled and the grid reloads to 05/04.
    finestra.modificaTipo(0);
    auto letto = abbonamenti_sql::mezzo(db, id);
    EXPECT_EQ(letto->scadenza, QDate(2024, 4, 5));
    EXPECT_EQ(letto->codicePeriodo, QStringLiteral("0"));
    ASSERT_EQ(m_prova->messaggi().mostrati().size(), 1u);
    EXPECT_TRUE(m_prova->messaggi().mostrati()[0].testo.contains(QStringLiteral("ALTRA POSTAZIONE")));
    EXPECT_TRUE(registro_sql::voci(db, {{}, {}, {}, registro_sql::Azione::AbbonamentoModificato}).empty());
    ASSERT_EQ(finestra.veicoli().size(), 1u);
    EXPECT_EQ(finestra.veicoli()[0].scadenza, QDate(2024, 4, 5));

    // again on what is now shown: the kind changes, the expiry the payment set stays
    // (the next payment moves it by a quarter)
    m_prova->messaggi().svuota();
    sceltaTrimestrale();
    // Now the choice is made on what is shown: the code becomes "3", the expiry stays 05/04, and
    // one journal entry is written.
    finestra.modificaTipo(0);
    letto = abbonamenti_sql::mezzo(db, id);
    EXPECT_EQ(letto->scadenza, QDate(2024, 4, 5));
    EXPECT_EQ(letto->codicePeriodo, QStringLiteral("3"));
    EXPECT_TRUE(m_prova->messaggi().mostrati().empty());
    EXPECT_EQ(registro_sql::voci(db, {{}, {}, {}, registro_sql::Azione::AbbonamentoModificato}).size(), 1u);
    EXPECT_EQ(finestra.veicoli()[0].scadenza, QDate(2024, 4, 5));

    // confirmed unchanged: nothing is written
    sceltaTrimestrale();
    // Choosing the same period again writes nothing: the vehicle reads back equal and the journal
    // still has one entry.
    finestra.modificaTipo(0);
    EXPECT_EQ(abbonamenti_sql::mezzo(db, id), letto);
    EXPECT_EQ(registro_sql::voci(db, {{}, {}, {}, registro_sql::Azione::AbbonamentoModificato}).size(), 1u);
}

// The test is instantiated once per engine.
SU_ENTRAMBI_I_MOTORI(ModificaTipoDaDuePostazioni);

}  // namespace
