// The mail window: boxes from the mail settings and the keyring, the password
// asked when there is no keyring and kept for the run, the outcome on the
// status line (a failure in the library's words), and a real send to a local
// server through STARTTLS.
#include "config/impostazioni.h"
#include "config/portachiavi.h"
#include "invoicing/Invio_mail.h"
#include "support/programma_di_prova.h"
#include "support/schermata.h"
#include "support/tastiera_di_prova.h"
#include "support/server_smtp_di_prova.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

using namespace invio_posta;

// Records every server and message it is given and answers with risposta. By default that is
// success with an empty text, so a test sets a failure before the send it concerns.
class TrasportoDiProva final : public Trasporto {
  public:
    Esito invia(const Server& s, const Messaggio& m, const QDateTime&) override {
        server.push_back(s);
        messaggi.push_back(m);
        return risposta;
    }
    Esito risposta{true, {}};
    std::vector<Server> server;
    std::vector<Messaggio> messaggi;
};

class FinestraInvioMail : public testing::Test {
  protected:
    // Writes the mail settings the window reads at opening, then creates a small attachment in the
    // temporary folder and keeps its path. Port 465 is what the tests expect to show up as
    // implicit SSL.
    void SetUp() override {
        const Impostazioni& imp = m_prova.impostazioni();
        imp.scrivi(chiavi::Nome_Server, QStringLiteral("127.0.0.1"));
        imp.scrivi(chiavi::UserName, QStringLiteral("garage"));
        imp.scrivi(chiavi::Port, 465);
        imp.scrivi(chiavi::Tuo_Name, QStringLiteral("Garage Centrale"));
        imp.scrivi(chiavi::mittente_da, QStringLiteral("garage@example.it"));
        imp.scrivi(chiavi::destinatario_a, QStringLiteral("cliente@example.it"));
        QFile f(m_cartella.filePath(QStringLiteral("IT01234567890_00003.xml")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<Fattura/>\n");
        m_allegato = f.fileName();
    }
    static QString stato(QWidget* w) { return w->findChild<QLabel*>(QStringLiteral("stato"))->text(); }
    // The send completes asynchronously, so the helper waits up to 30 seconds for inAttesa() to
    // turn false before the status is read.
    static void invia(Invio_mail& finestra) {
        finestra.findChild<QPushButton*>(QStringLiteral("invia"))->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !finestra.inAttesa(); }, 30000));
    }

    ProgrammaDiProva m_prova;
    QTemporaryDir m_cartella;
    QString m_allegato;
    TrasportoDiProva m_trasporto;
};

TEST_F(FinestraInvioMail, ApreConIDatiEInviaConLaPasswordDelPortachiavi) {
    // An available keyring holding the password under the key built from server and user name. The
    // window sends with it and never asks.
    PortachiaviInMemoria portachiavi(true);
    portachiavi.scrivi(chiavePasswordPosta(QStringLiteral("127.0.0.1"), QStringLiteral("garage")),
                       QStringLiteral("dal-portachiavi"), nullptr);
    Invio_mail finestra(m_prova.programma(), portachiavi, m_trasporto, m_allegato);
    finestra.show();
    EXPECT_EQ(stato(&finestra), QStringLiteral("Stato"));
    // The subject defaults to the attachment's file name, and port 465 ticks "richiediSsl".
    EXPECT_EQ(finestra.findChild<QLineEdit*>(QStringLiteral("casellaOggetto"))->text(),
              QStringLiteral("IT01234567890_00003.xml"));
    EXPECT_TRUE(finestra.findChild<QCheckBox*>(QStringLiteral("richiediSsl"))->isChecked());
    auto* freccia = finestra.findChild<QToolButton*>(QStringLiteral("frecciaSettaggi"));
    // The server settings stay hidden until the arrow is clicked, and the arrow's text flips
    // between "\/" and "/\".
    EXPECT_EQ(freccia->text(), QStringLiteral("\\/"));
    EXPECT_FALSE(finestra.findChild<QLineEdit*>(QStringLiteral("casellaServer"))->isVisible());
    freccia->click();
    EXPECT_EQ(freccia->text(), QStringLiteral("/\\"));
    EXPECT_TRUE(finestra.findChild<QLineEdit*>(QStringLiteral("casellaServer"))->isVisible());
    finestra.findChild<QPlainTextEdit*>(QStringLiteral("casellaMessaggio"))
        ->setPlainText(QStringLiteral("Buongiorno"));
    salvaSchermata(&finestra, QStringLiteral("invio_mail"));

    invia(finestra);
    EXPECT_EQ(stato(&finestra), QStringLiteral("Messaggio Inviato correttamente!"));
    ASSERT_EQ(m_trasporto.server.size(), 1u);
    // The server passed to the transport carries the keyring password, the port and implicit SSL.
    EXPECT_EQ(m_trasporto.server[0].password, QStringLiteral("dal-portachiavi"));
    EXPECT_EQ(m_trasporto.server[0].porta, 465);
    EXPECT_TRUE(m_trasporto.server[0].sslImplicito);
    EXPECT_EQ(m_trasporto.messaggi[0].oggetto, QStringLiteral("IT01234567890_00003.xml"));
    EXPECT_EQ(m_trasporto.messaggi[0].nomeMittente, QStringLiteral("Garage Centrale"));
    EXPECT_EQ(m_trasporto.messaggi[0].allegato, m_allegato);
    EXPECT_EQ(m_trasporto.messaggi[0].testo, QStringLiteral("Buongiorno"));
    // After the send, the button is enabled again.
    EXPECT_TRUE(finestra.findChild<QPushButton*>(QStringLiteral("invia"))->isEnabled());
}

// No keyring: the password is asked at the send (nothing goes when the
// operator cancels) and then kept in memory for the rest of the run.
TEST_F(FinestraInvioMail, SenzaPortachiaviLaPasswordSiChiede) {
    // false marks the keyring as unavailable, so the password has to be asked at each send until
    // one is typed.
    PortachiaviInMemoria memoria(false);
    {
        Invio_mail finestra(m_prova.programma(), memoria, m_trasporto, m_allegato);
        finestra.show();
        // A cancelled password prompt: nothing reaches the transport.
        m_prova.messaggi().scrivi(std::nullopt);
        invia(finestra);
        EXPECT_TRUE(m_trasporto.server.empty());
        // The transport's failure text is shown on the status line exactly as returned.
        m_trasporto.risposta = {false, QStringLiteral("INVIO NON RIUSCITO: Login denied")};
        m_prova.messaggi().scrivi(QStringLiteral("digitata"));
        invia(finestra);
        EXPECT_EQ(stato(&finestra), QStringLiteral("INVIO NON RIUSCITO: Login denied"));
        // a second send after a failure goes again with the same boxes
        m_trasporto.risposta = {true, {}};
        invia(finestra);
        EXPECT_EQ(stato(&finestra), QStringLiteral("Messaggio Inviato correttamente!"));
        // Two sends reached the transport, the failed one and the retry, both with the typed
        // password.
        ASSERT_EQ(m_trasporto.server.size(), 2u);
        EXPECT_EQ(m_trasporto.server[1].password, QStringLiteral("digitata"));
    }
    // A new window on the same memory store finds the password typed in the first one, and fills
    // the box with it at opening.
    Invio_mail seconda(m_prova.programma(), memoria, m_trasporto, m_allegato);
    EXPECT_EQ(seconda.findChild<QLineEdit*>(QStringLiteral("casellaPassword"))->text(),
              QStringLiteral("digitata"));

    // a port that is no number is refused before anything else
    seconda.findChild<QLineEdit*>(QStringLiteral("casellaPorta"))->setText(QString());
    invia(seconda);
    // The empty port is refused with the range message, and the transport is not called: still 2
    // sends.
    EXPECT_EQ(stato(&seconda), QStringLiteral("LA PORTA DEL SERVER DEVE ESSERE UN NUMERO DA 1 A 65535."));
    EXPECT_EQ(m_trasporto.server.size(), 2u);
}

// Through the real transport to the local server, Req. SSL cleared: STARTTLS.
TEST_F(FinestraInvioMail, InvioVeroConStarttls) {
    // Creates a test authority and server certificate. The window is given the authority with
    // impostaCertificatiAutorita, so the server's certificate can be verified.
    CertificatiDiProva certificati;
    QString errore;
    ASSERT_TRUE(certificati.crea(&errore)) << errore.toStdString();
    // A local SMTP server in STARTTLS mode. A port above zero means it is listening.
    ServerSmtpDiProva smtp(ServerSmtpDiProva::Modo::Starttls, certificati.server(),
                           certificati.chiaveServer());
    ASSERT_GT(smtp.porta(), 0);
    PortachiaviInMemoria portachiavi(true);
    portachiavi.scrivi(chiavePasswordPosta(QStringLiteral("127.0.0.1"), QStringLiteral("garage")),
                       QStringLiteral("segreta"), nullptr);
    TrasportoSmtp trasporto;
    Invio_mail finestra(m_prova.programma(), portachiavi, trasporto, m_allegato);
    finestra.impostaCertificatiAutorita(certificati.autorita());
    finestra.show();
    finestra.findChild<QLineEdit*>(QStringLiteral("casellaPorta"))->setText(QString::number(smtp.porta()));
    // With "Req. SSL" cleared, the real transport starts in plain text and upgrades with STARTTLS
    // on the same port.
    finestra.findChild<QCheckBox*>(QStringLiteral("richiediSsl"))->setChecked(false);
    invia(finestra);
    EXPECT_EQ(stato(&finestra), QStringLiteral("Messaggio Inviato correttamente!"));
    ASSERT_EQ(smtp.ricevuti().size(), 1);
    // The server received one message, and its Subject header is the attachment's name.
    EXPECT_TRUE(smtp.ricevuti()[0].contains(QStringLiteral("Subject: IT01234567890_00003.xml")));
}

// Enter in the address boxes moves on: a mail goes only from "Invia", never
// half written from a box the operator was still filling.
TEST_F(FinestraInvioMail, InvioNelleCaselleNonSpedisce) {
    PortachiaviInMemoria portachiavi(true);
    Invio_mail finestra(m_prova.programma(), portachiavi, m_trasporto, m_allegato);
    finestra.show();
    finestra.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&finestra));
    // Opens the settings so the server and password boxes are visible and can take the focus.
    finestra.findChild<QToolButton*>(QStringLiteral("frecciaSettaggi"))->click();
    for (const char* nome : {"casellaServer", "casellaPassword", "casellaMittente", "casellaDestinatario"}) {
        auto* casella = finestra.findChild<QLineEdit*>(QString::fromLatin1(nome));
        casella->setFocus();
        premi(Qt::Key_Return);
        // Return must move the focus away from the box and must not start a send.
        EXPECT_NE(QApplication::focusWidget(), casella) << nome;
        EXPECT_FALSE(finestra.inAttesa()) << nome;
    }
    EXPECT_TRUE(m_trasporto.messaggi.empty());
    EXPECT_EQ(stato(&finestra), QStringLiteral("Stato"));
    EXPECT_TRUE(finestra.isVisible());
}

}  // namespace
