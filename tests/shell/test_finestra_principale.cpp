/*
 * Drives the main window through a test program whose message service records every message shown
 * and answers questions from queued replies. The tests cover the tool bar and status panels, an
 * exit refused while a cash period is open, the expirations window at start-up, where a window is
 * placed, Alt shortcuts, the parking window's keys, cash button and close, the printer choice, and
 * the buttons a plain user loses. One test outside the fixture checks that a long notice wraps
 * fully.
 */
#include "archivio/sql.h"
#include "cash/cassa_scritture.h"
#include "cash/cassa_sql.h"
#include "parking/Parcheggio_a_tempo.h"
#include "printing/RicevuteParcheggio.h"
#include "printing/destinazione_stampa.h"
#include "shell/Applicazione.h"
#include "shell/FinestraAvviso.h"
#include "shell/FinestraPrincipale.h"
#include "support/dialoghi_di_prova.h"
#include "support/programma_di_prova.h"
#include "support/ricevute_di_prova.h"
#include "support/schermata.h"
#include "support/tastiera_di_prova.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {

using Risposta = ServizioMessaggi::Risposta;

class FinestraPrincipaleTest : public testing::Test {
  protected:
    // Default session is an administrator; FinestraPrincipaleUtente passes a plain user instead.
    explicit FinestraPrincipaleTest(Sessione sessione = {QStringLiteral("ADMINISTRATOR"), true})
        : m_prova(sessione) {}

    void SetUp() override {
        // nothing to open at start unless a test asks
        m_prova.impostazioni().scrivi(chiavi::Mostra_Cassa, false);
        m_finestra = std::make_unique<FinestraPrincipale>(m_prova.programma());
        // Without these registrations the window's functions would only show the not-yet-available
        // notice.
        registraFinestreDellaShell(*m_finestra, m_prova.programma());
        // A fixed size keeps the screenshot and the placement checks repeatable.
        m_finestra->resize(1280, 720);
        m_finestra->show();
    }

    void apriCassa(bool chiusa) {
        // Writes a cash period straight into the table; a single row with Chiusa false is enough
        // to block the exit.
        sql::esegui(m_prova.db(),
                    QStringLiteral("INSERT INTO cassa (Operatore, Cifra_Apertura, Chiusa) VALUES (?, ?, ?)"),
                    {QStringLiteral("MARIO"), 0, chiusa});
    }

    // Matches the action's text exactly, mnemonic ampersand and trailing space included; returns
    // null when no action has that text.
    QToolButton* pulsante(const QString& testo) {
        for (QAction* a : m_finestra->findChild<QToolBar*>()->actions())
            if (a->text() == testo)
                return qobject_cast<QToolButton*>(m_finestra->findChild<QToolBar*>()->widgetForAction(a));
        return nullptr;
    }

    // Adds a client and a live vehicle whose expiry lies `giorniFa` days before the test clock's
    // today; each call adds a new client.
    void aggiungiAbbonamento(int giorniFa) {
        const qint64 cliente =
            sql::inserisci(m_prova.db(), QStringLiteral("INSERT INTO Cliente (Cliente) VALUES (?)"),
                           {QStringLiteral("ROSSI")}, QStringLiteral("Id_Cliente"));
        sql::esegui(m_prova.db(),
                    QStringLiteral(
                        "INSERT INTO Mezzo (Relazione, Targa, Data_Scadenza, In_essere) VALUES (?, ?, ?, ?)"),
                    {cliente, QStringLiteral("AB123CD"),
                     sql::data(m_prova.db(), m_prova.orologio().oggi().addDays(-giorniFa)), true});
    }

    ProgrammaDiProva m_prova;
    std::unique_ptr<FinestraPrincipale> m_finestra;
};

TEST_F(FinestraPrincipaleTest, BarraStrumentiEBarraDiStato) {
    for (const char* testo :
         {"&Parcheggio", "P&rospetti", "Clienti &Garage", "&Abbonamenti", "Scad. Abbonam. ", "&Tessere",
          "Fatturazione", "&Targhe", "&Utenti", "&Prenotazioni", "&Opzioni", "&Uscita Prog.", "&Note su.."})
        EXPECT_NE(pulsante(QString::fromUtf8(testo)), nullptr) << testo;
    EXPECT_EQ(m_finestra->azione(Funzione::Parcheggio)->toolTip(),
              QStringLiteral("Parcheggio Orario / Giornaliero / Notturno / In Convenzione ecc. ecc "));
    EXPECT_FALSE(m_finestra->azione(Funzione::Webcam)->isVisible());
    EXPECT_EQ(m_finestra->windowTitle(), QStringLiteral("GESTIONE AUTORIMESSA"));
    // The operator's name is padded with one space on each side.
    EXPECT_EQ(m_finestra->pannello(5)->text(), QStringLiteral(" ADMINISTRATOR "));
    EXPECT_TRUE(m_finestra->pannello(1)->text().startsWith(QLatin1Char(' ')));
    m_finestra->avvia();
    // With no cash rows, start-up shows the cash as closed and asks nothing.
    EXPECT_EQ(m_finestra->pannello(6)->text(), QStringLiteral("Cassa Chiusa"));
    EXPECT_TRUE(m_prova.messaggi().mostrati().empty());
    salvaSchermata(m_finestra.get(), QStringLiteral("finestra_principale"));
}

TEST_F(FinestraPrincipaleTest, UscitaRifiutataConLaCassaAperta) {
    // A closed period and an open one: the open one alone refuses the exit.
    apriCassa(true);
    apriCassa(false);
    QTest::mouseClick(pulsante(QStringLiteral("&Uscita Prog.")), Qt::LeftButton);
    ASSERT_EQ(m_prova.messaggi().mostrati().size(), 1u);
    EXPECT_EQ(m_prova.messaggi().mostrati()[0].titolo, QStringLiteral("Cassa"));
    EXPECT_EQ(
        m_prova.messaggi().mostrati()[0].testo,
        QStringLiteral(
            "ATTENZIONE! LA CASSA NON E' STATA CHIUSA, IMPOSSIBILE USCIRE SENZA CHIUDERE PRIMA LA CASSA"));
    EXPECT_TRUE(m_finestra->isVisible());

    // closing the window another way offers to close the cash, and stays
    QSignalSpy richieste(m_finestra.get(), &FinestraPrincipale::funzioneRichiesta);
    m_prova.messaggi().rispondi(Risposta::Si);
    // close() returns false because the window stays open even after the Sì reply to the
    // close-cash question.
    EXPECT_FALSE(m_finestra->close());
    ASSERT_GE(m_prova.messaggi().mostrati().size(), 2u);
    const auto& domanda = m_prova.messaggi().mostrati()[1];
    EXPECT_TRUE(domanda.testo.contains(QStringLiteral("VUOI CHIUDERE LA CASSA?")));
    // The question's default answer is No, so pressing Enter does not close the cash.
    EXPECT_EQ(domanda.predefinita, Risposta::No);
    ASSERT_GE(richieste.count(), 1);
    EXPECT_EQ(richieste.at(0).at(0).value<Funzione>(), Funzione::ChiusuraCassa);
}

TEST_F(FinestraPrincipaleTest, UscitaConfermataConLaCassaChiusa) {
    apriCassa(true);
    m_prova.messaggi().rispondi(Risposta::No);
    QTest::mouseClick(pulsante(QStringLiteral("&Uscita Prog.")), Qt::LeftButton);
    ASSERT_EQ(m_prova.messaggi().mostrati().size(), 1u);
    EXPECT_EQ(m_prova.messaggi().mostrati()[0].testo,
              QStringLiteral("\nCONFERMI L'USCITA DEFINITIVA DAL PROGRAMMA? "));
    EXPECT_EQ(m_prova.messaggi().mostrati()[0].titolo, QStringLiteral("Vortimo 3.1"));
    EXPECT_TRUE(m_finestra->isVisible());  // No keeps the program open

    m_prova.messaggi().rispondi(Risposta::Si);
    QTest::mouseClick(pulsante(QStringLiteral("&Uscita Prog.")), Qt::LeftButton);
    // Sì on the confirmation hides the main window.
    EXPECT_FALSE(m_finestra->isVisible());
}

TEST_F(FinestraPrincipaleTest, ScadenzeDiDieciGiorniApronoLaFinestra) {
    QSignalSpy richieste(m_finestra.get(), &FinestraPrincipale::funzioneRichiesta);
    // An expiry 11 days back does not open the window; one 10 days back does, and the first
    // vehicle is still there when the second start-up runs.
    aggiungiAbbonamento(11);
    m_finestra->avvia();
    EXPECT_EQ(richieste.count(), 0);

    aggiungiAbbonamento(10);
    m_finestra->avvia();
    ASSERT_EQ(richieste.count(), 1);
    EXPECT_EQ(richieste.at(0).at(0).value<Funzione>(), Funzione::ScadenzeAbbonamenti);
}

// A window opened at login (the expirations) leaves the tool bar and the status bar in reach.
TEST_F(FinestraPrincipaleTest, UnaFinestraDelBancoNonCopreLaBarra) {
    // One of the sizes is narrower than the 1100-wide dialog, to check placement when space is
    // short.
    for (const QSize desk : {QSize(1600, 860), QSize(1366, 730), QSize(1000, 600)}) {
        SCOPED_TRACE(desk.width());
        m_finestra->resize(desk);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_finestra.get()));
        QDialog finestra(m_finestra.get());
        finestra.resize(1100, 520);
        m_finestra->posizionaNellAreaLibera(&finestra);
        finestra.show();
        const QWidget* barra = m_finestra->findChild<QToolBar*>();
        // Bottom edge of the tool bar and top edge of the status bar, both in screen coordinates,
        // since the dialog's frame geometry is on the screen.
        const int sottoLaBarra = barra->mapToGlobal(QPoint(0, barra->height())).y();
        const int sopraLoStato = m_finestra->statusBar()->mapToGlobal(QPoint(0, 0)).y();
        const QRect messa = finestra.frameGeometry();
        EXPECT_GE(messa.top(), sottoLaBarra);
        EXPECT_LE(messa.bottom(), sopraLoStato);
        const QRect finestraPrincipale(m_finestra->mapToGlobal(QPoint(0, 0)), m_finestra->size());
        EXPECT_NEAR(messa.center().x(), finestraPrincipale.center().x(), 4);  // the frame's own width aside
    }
}

TEST_F(FinestraPrincipaleTest, GestioneCassaChiedeLaperturaAllAvvio) {
    m_prova.impostazioni().scrivi(chiavi::Mostra_Cassa, true);
    // A window of its own, built after the setting changes, because m_finestra was built with the
    // cash hidden.
    FinestraPrincipale finestra(m_prova.programma());
    EXPECT_TRUE(finestra.azione(Funzione::GestioneCassa)->isVisible());
    QSignalSpy richieste(&finestra, &FinestraPrincipale::funzioneRichiesta);
    finestra.avvia();
    ASSERT_EQ(richieste.count(), 1);
    EXPECT_EQ(richieste.at(0).at(0).value<Funzione>(), Funzione::AperturaCassa);
}

// Alt and the caption's underlined letter open a tool-bar window; a letter two
// captions share goes to the first of them.
TEST_F(FinestraPrincipaleTest, LettereDellaBarraConAlt) {
    std::vector<Funzione> aperte;
    for (Funzione f : {Funzione::Parcheggio, Funzione::Prospetti, Funzione::Prenotazioni, Funzione::Opzioni,
                       Funzione::Tessere, Funzione::Targhe})
        m_finestra->registra(f, [&aperte, f] { aperte.push_back(f); });
    m_finestra->activateWindow();
    m_finestra->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_finestra.get()));
    // R reaches "P&rospetti", P reaches "&Parcheggio" ahead of "&Prenotazioni", O reaches
    // "&Opzioni", and T reaches "&Tessere" ahead of "&Targhe".
    for (int lettera : {Qt::Key_R, Qt::Key_P, Qt::Key_O, Qt::Key_T}) premi(lettera, Qt::AltModifier);
    EXPECT_EQ(aperte, (std::vector<Funzione>{Funzione::Prospetti, Funzione::Parcheggio, Funzione::Opzioni,
                                             Funzione::Tessere}));
    EXPECT_TRUE(m_prova.messaggi().mostrati().empty());
}

TEST_F(FinestraPrincipaleTest, PulsanteDiUnaFinestraNonAncoraPronta) {
    // No window is registered for this function, so the button shows a notice instead.
    QTest::mouseClick(pulsante(QStringLiteral("&Abbonamenti")), Qt::LeftButton);
    ASSERT_EQ(m_prova.messaggi().mostrati().size(), 1u);
    EXPECT_TRUE(m_prova.messaggi().mostrati()[0].testo.contains(QStringLiteral("NON E' ANCORA DISPONIBILE")));
}

TEST_F(FinestraPrincipaleTest, ArchivioSparitoDuranteIlLavoro) {
    apriCassa(false);
    // Dropping the table makes the cash state unreadable during the exit check.
    sql::esegui(m_prova.db(), QStringLiteral("DROP TABLE cassa"));
    m_prova.messaggi().rispondi(Risposta::Si);
    QTest::mouseClick(pulsante(QStringLiteral("&Uscita Prog.")), Qt::LeftButton);
    // the cash state cannot be read: said clearly, and the operator may still leave
    ASSERT_GE(m_prova.messaggi().mostrati().size(), 2u);
    // The error comes first, then the confirmation answered with the queued Sì closes the program.
    EXPECT_TRUE(m_prova.messaggi().mostrati()[0].testo.startsWith(QStringLiteral("ERRORE NELL'ARCHIVIO")));
    EXPECT_FALSE(m_finestra->isVisible());
}

TEST_F(FinestraPrincipaleTest, TastiDellaBarraAllaFinestraParcheggio) {
    RicevuteDiProva ricevute;
    m_prova.impostazioni().scrivi(chiavi::Nessuna_scelta, true);
    m_prova.impostazioni().scrivi(chiavi::Festivi_SI_NO, false);
    EXPECT_FALSE(pulsante(QStringLiteral("&Targhe"))->isHidden());
    // F8 pressed on the Targhe button before any parking window exists must not write anything.
    QTest::keyClick(pulsante(QStringLiteral("&Targhe")), Qt::Key_F8);  // no parking window: nothing
    registraParcheggio(*m_finestra, m_prova.programma(), ricevute);
    m_finestra->apri(Funzione::Parcheggio);
    auto* parcheggio = m_finestra->findChild<Parcheggio_a_tempo*>();
    ASSERT_NE(parcheggio, nullptr);
    parcheggio->activateWindow();  // as the window manager does
    ASSERT_TRUE(QTest::qWaitForWindowActive(parcheggio));
    digita(QStringLiteral("TB123TB"));  // the focus starts in "Targa"
    QTest::keyClick(pulsante(QStringLiteral("&Targhe")), Qt::Key_F8);
    // Exactly one row, so only the F8 pressed after the parking window opened wrote the plate.
    EXPECT_EQ(sql::valoreSingolo(m_prova.db(), QStringLiteral("SELECT count(*) FROM Auto")).toInt(), 1);
    parcheggio->close();
}

// The parking window opens below the main window's tool bar, which stays
// reachable, and closes with its own "Chiudi".
TEST_F(FinestraPrincipaleTest, ParcheggioSottoLaBarraEConChiudi) {
    RicevuteDiProva ricevute;
    m_prova.impostazioni().scrivi(chiavi::Festivi_SI_NO, false);
    registraParcheggio(*m_finestra, m_prova.programma(), ricevute);
    m_finestra->apri(Funzione::Parcheggio);
    QPointer<Parcheggio_a_tempo> parcheggio = m_finestra->findChild<Parcheggio_a_tempo*>();
    ASSERT_TRUE(parcheggio);
    auto* barra = m_finestra->findChild<QToolBar*>();
    EXPECT_FALSE(parcheggio->isMaximized());
    // the tool bar's buttons are not covered
    EXPECT_FALSE(parcheggio->frameGeometry().contains(barra->mapToGlobal(barra->rect().center())));
    // and it fits a laptop's screen of 1366 points, with its cash button showing
    EXPECT_LE(parcheggio->minimumSizeHint().width(), 1366);
    parcheggio->findChild<QPushButton*>(QStringLiteral("pulsanteChiudi"))->click();
    // Runs pending events so a closed window scheduled for deletion can go; the QPointer then
    // turns null.
    QTest::qWait(0);
    EXPECT_TRUE(!parcheggio || !parcheggio->isVisible());
}

// The printer choice offers printing to a file (the only way without a system printer).
TEST_F(FinestraPrincipaleTest, SceltaStampanteConStampaSuFile) {
    // A destination that claims every print succeeds and reports that no printer of any name
    // exists.
    struct Nessuna final : DestinazioneStampa {
        bool stampa(const DocumentoStampa&, const QString&, QString*) override { return true; }
        bool esiste(const QString&) const override { return false; }
    } destinazione;
    RicevuteParcheggio ricevute(m_prova.programma(), destinazione);
    registraStampa(*m_finestra, m_prova.programma(), ricevute);
    bool suFile = false;
    // Handles the next dialog opened, reads the print-to-file option, and rejects the dialog so it
    // does not block the test.
    alProssimoDialogo([&suFile](QWidget* dialogo) {
        auto* scelta = qobject_cast<QPrintDialog*>(dialogo);
        ASSERT_NE(scelta, nullptr);
        suFile = scelta->testOption(QAbstractPrintDialog::PrintToFile);
        scelta->reject();
    });
    m_finestra->apri(Funzione::SceltaStampante);
    EXPECT_TRUE(suFile);
}

// With a period open the parking window shows its float; the button leads to the exit check, whose
// "Sì" closes the parking window and opens the period list.
TEST_F(FinestraPrincipaleTest, CassaApertaNellaFinestraParcheggio) {
    RicevuteDiProva ricevute;
    m_prova.impostazioni().scrivi(chiavi::Festivi_SI_NO, false);
    cassa_sql::apri(m_prova.db(), 1, QStringLiteral("ADMINISTRATOR"),
                    QDateTime(QDate(2026, 12, 13), QTime(8, 0)), Importo::daEuro(150), QString(), nullptr);
    // The parking registration hands back a way to close the parking window, and the cash flow
    // uses it when the operator answers Sì.
    const auto chiudiParcheggio = registraParcheggio(*m_finestra, m_prova.programma(), ricevute);
    registraCassa(*m_finestra, m_prova.programma(), ricevute, chiudiParcheggio);
    m_finestra->show();
    m_finestra->apri(Funzione::Parcheggio);
    QPointer<Parcheggio_a_tempo> parcheggio = m_finestra->findChild<Parcheggio_a_tempo*>();
    ASSERT_FALSE(parcheggio.isNull());
    auto* cassa = parcheggio->findChild<QPushButton*>(QStringLiteral("cassaAperta"));
    EXPECT_FALSE(cassa->isHidden());
    // The float of 150 euros is shown in Italian format, with a comma before the cents.
    EXPECT_EQ(cassa->text(), QStringLiteral("Cassa Aperta € 150,00"));
    parcheggio->resize(1400, 800);
    salvaSchermata(parcheggio, QStringLiteral("parcheggio_cassa_aperta"));

    // The queued Sì answers the close-cash question, and the handler closes the cash list that
    // opens after it.
    m_prova.messaggi().rispondi(Risposta::Si);
    alProssimoDialogo([](QWidget* elenco) {
        EXPECT_EQ(elenco->windowTitle(), QStringLiteral("Chiudi Cassa"));
        elenco->close();
    });
    cassa->click();
    ASSERT_FALSE(m_prova.messaggi().mostrati().empty());
    EXPECT_TRUE(m_prova.messaggi().mostrati()[0].testo.contains(QStringLiteral("VUOI CHIUDERE LA CASSA?")));
    EXPECT_TRUE(m_finestra->isVisible());  // the program does not end with a period open
    // Flushes deferred deletions so a parking window deleted on closing clears the QPointer.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(parcheggio.isNull() || !parcheggio->isVisible());
}

class FinestraPrincipaleUtente : public FinestraPrincipaleTest {
  protected:
    // MARIO without administrator rights.
    FinestraPrincipaleUtente() : FinestraPrincipaleTest({QStringLiteral("MARIO"), false}) {}
};

TEST_F(FinestraPrincipaleUtente, DirittiRidotti) {
    const auto controllaDiritti = [&] {
        for (const char* testo : {"P&rospetti", "Scad. Abbonam. ", "&Utenti"})
            EXPECT_FALSE(pulsante(QString::fromUtf8(testo))->isEnabled()) << testo;
        for (const char* testo : {"&Parcheggio", "&Abbonamenti", "&Tessere", "&Opzioni", "&Uscita Prog."})
            EXPECT_TRUE(pulsante(QString::fromUtf8(testo))->isEnabled()) << testo;
    };
    {
        SCOPED_TRACE("appena costruita");
        // Checked both on the freshly built window and after start-up, so neither path enables the
        // administrator's buttons.
        controllaDiritti();
    }
    m_finestra->avvia();
    SCOPED_TRACE("dopo l'avvio");
    controllaDiritti();
}

// The 640x480 question: whatever the answer, the plain user never gets the administrator's buttons.
TEST_F(FinestraPrincipaleUtente, DirittiApplicatiConSchermoPiccolo) {
    for (const Risposta risposta : {Risposta::No, Risposta::Si}) {
        SCOPED_TRACE(risposta == Risposta::No ? "No" : "Si");
        for (Funzione f : {Funzione::Prospetti, Funzione::ScadenzeAbbonamenti, Funzione::Utenti})
            m_finestra->azione(f)->setEnabled(true);  // only the start-up check may turn them off
        m_prova.messaggi().rispondi(risposta);
        // Start-up with a 640x480 screen asks the question that mentions 800 x 600.
        m_finestra->avvia(QSize(640, 480));
        ASSERT_FALSE(m_prova.messaggi().mostrati().empty());
        EXPECT_TRUE(m_prova.messaggi().mostrati()[0].testo.contains(QStringLiteral("800 x 600")));
        for (const char* testo : {"P&rospetti", "Scad. Abbonam. ", "&Utenti"})
            EXPECT_FALSE(pulsante(QString::fromUtf8(testo))->isEnabled()) << testo;
        // Clears the recorded messages so the next round's first message is its own question.
        m_prova.messaggi().svuota();
    }
}

}  // namespace

// A notice naming a long path shows all of its lines: the path wraps at its slashes.
TEST(FinestraAvvisoTest, TestoLungoTuttoVisibile) {
    FinestraAvviso avviso(QStringLiteral("Prospetto esportato in /home/operatore/.local/share/autorimessa/dati/"
                                         "Data 14_12_2026 Ora (15.07.17).xlsx"));
    avviso.show();
    const auto* testo = avviso.findChild<QLabel*>();
    ASSERT_NE(testo, nullptr);
    // The label is at least as tall as its wrapped text needs at its current width, so no line is
    // cut off.
    EXPECT_GE(testo->height(), testo->heightForWidth(testo->width()));
}
