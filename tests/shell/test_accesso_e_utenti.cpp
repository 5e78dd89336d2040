/*
 * GUI tests for the login window, the user management window and the time-picker and clock
 * windows. Widgets are found by object name and driven with QTest key and mouse events. Each test
 * builds its own ProgrammaDiProva, which supplies the database, the session and a message service.
 * That service records every message shown and can be given an answer in advance, so message boxes
 * never block.
 */
#include "archivio/sql.h"
#include "shell/FinestraAccesso.h"
#include "shell/FinestraOra.h"
#include "shell/FinestraOrologio.h"
#include "shell/FinestraUtenti.h"
#include "shell/utenti_scritture.h"
#include "shell/utenti_sql.h"
#include "support/programma_di_prova.h"
#include "support/schermata.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>

namespace {

using Risposta = ServizioMessaggi::Risposta;

// Records a non-fatal failure naming the missing object, then returns the pointer as found.
template <typename T>
T* figlio(QWidget* finestra, const char* nome) {
    auto* w = finestra->findChild<T*>(QString::fromLatin1(nome));
    EXPECT_NE(w, nullptr) << nome;
    return w;
}

// Focus and select-all come first so that typed keys replace whatever the box already holds
// instead of appending to it.
void scrivi(QWidget* finestra, const char* casella, const QString& testo) {
    auto* c = figlio<QLineEdit>(finestra, casella);
    c->setFocus();
    c->selectAll();
    QTest::keyClicks(c, testo);
}

class Accesso : public testing::Test {
  protected:
    // The administrator password and a second user are written before the window is built, so the
    // window starts with both accounts present.
    void SetUp() override {
        utenti_sql::impostaPassword(m_prova.db(), QStringLiteral("administrator"),
                                    QStringLiteral("Capo2026"));
        utenti_sql::aggiungi(m_prova.db(), QStringLiteral("mario"), QStringLiteral("banco1"));
        m_finestra =
            std::make_unique<FinestraAccesso>(m_prova.db(), m_prova.messaggi(), QStringLiteral("GARAGE"));
        m_finestra->show();
    }
    // Return pressed in the password box is what submits the login in these tests.
    void premiInvio() {
        QTest::keyClick(figlio<QLineEdit>(m_finestra.get(), "casellaPassword"), Qt::Key_Return);
    }

    ProgrammaDiProva m_prova;
    std::unique_ptr<FinestraAccesso> m_finestra;
};

TEST_F(Accesso, PasswordGiustaConInvio) {
    salvaSchermata(m_finestra.get(), QStringLiteral("accesso"));
    // The window opens with the administrator name already filled in.
    EXPECT_EQ(figlio<QLineEdit>(m_finestra.get(), "casellaNome")->text(), QStringLiteral("administrator"));
    scrivi(m_finestra.get(), "casellaPassword", QStringLiteral("Capo2026"));
    premiInvio();
    EXPECT_EQ(m_finestra->result(), QDialog::Accepted);
    ASSERT_TRUE(m_finestra->sessione().has_value());
    EXPECT_TRUE(m_finestra->sessione()->amministratore);
}

// A wrong password leaves the dialog open with no session and shows no message box at all.
TEST_F(Accesso, PasswordSbagliataNessunMessaggio) {
    scrivi(m_finestra.get(), "casellaPassword", QStringLiteral("sbagliata"));
    premiInvio();
    EXPECT_TRUE(m_finestra->isVisible());
    EXPECT_FALSE(m_finestra->sessione().has_value());
    EXPECT_TRUE(m_prova.messaggi().mostrati().empty());

    // an empty name: nothing at all
    scrivi(m_finestra.get(), "casellaNome", QString());
    premiInvio();
    EXPECT_TRUE(m_finestra->isVisible());
    EXPECT_TRUE(m_prova.messaggi().mostrati().empty());
}

// Clicking the checkbox switches to the generic user. Both the checkbox label and the name box
// change.
TEST_F(Accesso, UtenteGenericoEtastoF1) {
    auto* scelta = figlio<QCheckBox>(m_finestra.get(), "sceltaAmministratore");
    scelta->click();
    EXPECT_EQ(scelta->text(), QStringLiteral("Utente gener."));
    EXPECT_EQ(figlio<QLineEdit>(m_finestra.get(), "casellaNome")->text(), QStringLiteral("utente"));

    // F1 brings the administrator back and empties the password
    scrivi(m_finestra.get(), "casellaPassword", QStringLiteral("xyz"));
    QTest::keyClick(figlio<QLineEdit>(m_finestra.get(), "casellaPassword"), Qt::Key_F1);
    EXPECT_EQ(figlio<QLineEdit>(m_finestra.get(), "casellaNome")->text(), QStringLiteral("administrator"));
    EXPECT_TRUE(figlio<QLineEdit>(m_finestra.get(), "casellaPassword")->text().isEmpty());

    // a name picked from the list
    auto* mostra = m_finestra->findChild<QPushButton*>();
    for (auto* p : m_finestra->findChildren<QPushButton*>())
        if (p->text() == QStringLiteral("Mostra Utenti")) mostra = p;
    mostra->click();
    auto* lista = figlio<QListWidget>(m_finestra.get(), "listaUtenti");
    // The two entries are the administrator and the user added in SetUp. Row 1 is the added user.
    ASSERT_EQ(lista->count(), 2);
    // Emitting the signal directly stands in for a mouse click on the row.
    lista->itemClicked(lista->item(1));
    EXPECT_EQ(figlio<QLineEdit>(m_finestra.get(), "casellaNome")->text(), QStringLiteral("mario"));
    scrivi(m_finestra.get(), "casellaPassword", QStringLiteral("banco1"));
    premiInvio();
    ASSERT_TRUE(m_finestra->sessione().has_value());
    // The session stores the user name in upper case, though the account was added in lower case.
    EXPECT_EQ(m_finestra->sessione()->utente, QStringLiteral("MARIO"));
    EXPECT_FALSE(m_finestra->sessione()->amministratore);
}

class Utenti : public testing::Test {
  protected:
    void SetUp() override {
        m_finestra = std::make_unique<FinestraUtenti>(m_prova.programma());
        m_finestra->show();
        // The window must be active before any hasFocus checks mean anything. The ASSERT stops the
        // test if activation never happens.
        m_finestra->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_finestra.get()));
    }
    QPushButton* pulsante(const char* nome) { return figlio<QPushButton>(m_finestra.get(), nome); }

    ProgrammaDiProva m_prova;
    std::unique_ptr<FinestraUtenti> m_finestra;
};

TEST_F(Utenti, NuovoUtenteSalvatoConLaPasswordCifrata) {
    pulsante("pulsanteNuovo")->click();
    scrivi(m_finestra.get(), "casellaNome", QStringLiteral("lucia"));
    QTest::keyClick(figlio<QLineEdit>(m_finestra.get(), "casellaNome"), Qt::Key_Return);  // Enter moves on
    EXPECT_TRUE(figlio<QLineEdit>(m_finestra.get(), "casellaPassword")->hasFocus());
    QTest::keyClicks(figlio<QLineEdit>(m_finestra.get(), "casellaPassword"), QStringLiteral("turno2"));
    auto* visiona = figlio<QCheckBox>(m_finestra.get(), "sceltaVisiona");
    visiona->click();
    EXPECT_EQ(visiona->text(), QStringLiteral("Nascondi Password"));
    EXPECT_EQ(figlio<QLineEdit>(m_finestra.get(), "casellaPassword")->echoMode(), QLineEdit::Normal);
    salvaSchermata(m_finestra.get(), QStringLiteral("utenti"));
    pulsante("pulsanteSalva")->click();

    EXPECT_TRUE(
        utenti_sql::accedi(m_prova.db(), QStringLiteral("lucia"), QStringLiteral("turno2")).has_value());
    // No stored password value may contain the plain text anywhere, not only as an exact match.
    QSqlQuery q = sql::esegui(m_prova.db(), QStringLiteral("SELECT password FROM Password"));
    while (q.next()) EXPECT_FALSE(q.value(0).toString().contains(QStringLiteral("turno2")));
    EXPECT_TRUE(m_prova.messaggi().mostrati().empty());
    // After a save the name box becomes read-only.
    EXPECT_TRUE(figlio<QLineEdit>(m_finestra.get(), "casellaNome")->isReadOnly());
}

// A trailing blank makes saving fail with a message, and the user is never written.
TEST_F(Utenti, PasswordConSpazioInFondoRifiutataConMessaggio) {
    pulsante("pulsanteNuovo")->click();
    scrivi(m_finestra.get(), "casellaNome", QStringLiteral("lucia"));
    scrivi(m_finestra.get(), "casellaPassword", QStringLiteral("segreto1 "));
    pulsante("pulsanteSalva")->click();
    ASSERT_EQ(m_prova.messaggi().mostrati().size(), 1u);
    EXPECT_EQ(m_prova.messaggi().mostrati()[0].testo,
              QStringLiteral("LA PASSWORD NON PUO' INIZIARE O FINIRE CON UNO SPAZIO."));
    EXPECT_FALSE(utenti_sql::esiste(m_prova.db(), QStringLiteral("lucia")));
}

TEST_F(Utenti, AmministratoreNonSiRinomina) {
    pulsante("pulsanteModifica")->click();  // the first user is the administrator
    scrivi(m_finestra.get(), "casellaNome", QStringLiteral("capo"));
    pulsante("pulsanteSalva")->click();
    ASSERT_EQ(m_prova.messaggi().mostrati().size(), 1u);
    EXPECT_EQ(m_prova.messaggi().mostrati()[0].testo,
              QString::fromUtf8(utenti_sql::kMsgAmministratoreNonRinominabile));
    // The stored list still begins with the administrator under its old name, and the box shows
    // the old name again.
    EXPECT_EQ(utenti_sql::elenco(m_prova.db()).front().nome, QStringLiteral("administrator"));
    EXPECT_EQ(figlio<QLineEdit>(m_finestra.get(), "casellaNome")->text(), QStringLiteral("administrator"));
}

// Return in the name box of a new record runs the duplicate check. Focus then stays on the name so
// it can be corrected.
TEST_F(Utenti, NomeGiaPresente) {
    pulsante("pulsanteNuovo")->click();
    scrivi(m_finestra.get(), "casellaNome", QStringLiteral("administrator"));
    QTest::keyClick(figlio<QLineEdit>(m_finestra.get(), "casellaNome"), Qt::Key_Return);
    ASSERT_EQ(m_prova.messaggi().mostrati().size(), 1u);
    EXPECT_EQ(m_prova.messaggi().mostrati()[0].titolo, QStringLiteral("DUPLICATI"));
    EXPECT_EQ(m_prova.messaggi().mostrati()[0].testo, QStringLiteral("Attenzione Nome Utente già presente"));
    EXPECT_TRUE(figlio<QLineEdit>(m_finestra.get(), "casellaNome")->hasFocus());
}

// Closing the window with a name typed in the box runs no check on a window being destroyed.
TEST_F(Utenti, ChiusuraConUnNomeNellaCasella) {
    pulsante("pulsanteNuovo")->click();
    auto* nome = figlio<QLineEdit>(m_finestra.get(), "casellaNome");
    nome->setFocus();
    QTest::keyClicks(nome, QStringLiteral("administrator"));
    // The window is destroyed while the name box still has focus and holds a duplicate name. No
    // message may appear.
    m_finestra.reset();
    EXPECT_TRUE(m_prova.messaggi().mostrati().empty());
}

TEST_F(Utenti, AmministratoreNonSiCancella) {
    pulsante("pulsanteElimina")->click();  // the first user is the administrator: not even asked
    ASSERT_EQ(m_prova.messaggi().mostrati().size(), 1u);
    // The message is a plain notice, not a question.
    EXPECT_FALSE(m_prova.messaggi().mostrati()[0].domanda);
    EXPECT_EQ(m_prova.messaggi().mostrati()[0].testo,
              QString::fromUtf8(utenti_sql::kMsgAmministratoreNonEliminabile));
    // This fixture adds no users, so the administrator is the only row.
    EXPECT_EQ(utenti_sql::elenco(m_prova.db()).size(), 1u);

    utenti_sql::aggiungi(m_prova.db(), QStringLiteral("mario"), QStringLiteral("banco1"));
    // This second window is built after the insert, and the last row it navigates to is the added
    // user.
    FinestraUtenti finestra(m_prova.programma());
    finestra.show();
    figlio<QPushButton>(&finestra, "navUltimo")->click();
    // The answer is queued before the click because the confirmation is asked during the click
    // itself.
    m_prova.messaggi().rispondi(Risposta::Si);
    figlio<QPushButton>(&finestra, "pulsanteElimina")->click();
    ASSERT_EQ(m_prova.messaggi().mostrati().size(), 2u);
    EXPECT_EQ(m_prova.messaggi().mostrati()[1].testo,
              QStringLiteral("MARIO\nCONFERMI LA CANCELLAZIONE DI? "));
    // No is the default answer, so only an explicit Yes deletes. Here the queued Yes removes the
    // row, leaving one user.
    EXPECT_EQ(m_prova.messaggi().mostrati()[1].predefinita, Risposta::No);
    EXPECT_EQ(utenti_sql::elenco(m_prova.db()).size(), 1u);
}

TEST_F(Utenti, TabellaVuota) {
    // With the table emptied, the window asks whether to enter new data. Answering No makes exec
    // end as Rejected.
    sql::esegui(m_prova.db(), QStringLiteral("DELETE FROM Password"));
    FinestraUtenti finestra(m_prova.programma());
    m_prova.messaggi().rispondi(Risposta::No);
    EXPECT_EQ(finestra.exec(), QDialog::Rejected);
    ASSERT_EQ(m_prova.messaggi().mostrati().size(), 1u);
    EXPECT_EQ(m_prova.messaggi().mostrati()[0].testo,
              QStringLiteral("\nARCHIVIO VUOTO CONFERMI L'IMMISSIONE DI NUOVI DATI? "));
}

TEST(UtentiNonAmministratore, FinestraRifiutataConMessaggio) {
    // The session given here is a non-administrator, so the window refuses to open.
    ProgrammaDiProva prova({QStringLiteral("MARIO"), false});
    FinestraUtenti finestra(prova.programma());
    EXPECT_EQ(finestra.exec(), QDialog::Rejected);
    ASSERT_EQ(prova.messaggi().mostrati().size(), 1u);
    EXPECT_EQ(prova.messaggi().mostrati()[0].testo,
              QStringLiteral("SOLO L'AMMINISTRATORE PUO' GESTIRE GLI UTENTI."));
    EXPECT_FALSE(finestra.isVisible());
}

TEST(FinestreDiServizio, OraEOrologio) {
    // The fixed clock makes every time and caption shown by both windows predictable.
    OrologioDiProva orologio(QDateTime(QDate(2026, 12, 13), QTime(9, 5, 30)));
    FinestraOra ora(orologio);
    ora.show();
    // The picker starts from the clock's hours and minutes, and the seconds are dropped.
    EXPECT_EQ(ora.oraScelta(), QStringLiteral("09:05"));
    auto* ore = figlio<QTableWidget>(&ora, "grigliaOre");
    auto* minuti = figlio<QTableWidget>(&ora, "grigliaMinuti");
    // filled column by column: hour 17 is row 1 of the third column, minute 7 row 7 of the first
    EXPECT_EQ(ore->item(1, 2)->text(), QStringLiteral("17"));
    // An hour click followed by a minute click combine into the chosen time.
    ore->itemClicked(ore->item(1, 2));
    minuti->itemClicked(minuti->item(7, 0));
    EXPECT_EQ(ora.oraScelta(), QStringLiteral("17:07"));
    salvaSchermata(&ora, QStringLiteral("ora"));

    FinestraOrologio finestraOrologio(orologio);
    finestraOrologio.show();
    // The caption keeps the seconds and spells out the weekday and month in Italian.
    EXPECT_EQ(finestraOrologio.didascalia(),
              QStringLiteral("Sono le ore: 09:05:30\ndi domenica 13 dicembre 2026"));
    salvaSchermata(&finestraOrologio, QStringLiteral("orologio"));
}

}  // namespace
