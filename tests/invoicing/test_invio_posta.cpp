// Sending mail: what is refused before anything leaves, the message as it
// goes on the wire, and real sends to a local server over STARTTLS and TLS
// with an authority made for the test; a wrong password, a certificate nobody
// vouches for, a server without encryption and a silent one all fail with
// the library's reason and never the password.
#include "invoicing/invio_posta.h"
#include "support/server_smtp_di_prova.h"

#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

using namespace invio_posta;

// A fixed instant for every composed message; 10:30 in Rome in December is UTC+1, which is why the
// Date header check expects +0100.
const QDateTime kQuando(QDate(2026, 12, 14), QTime(10, 30), QTimeZone(QByteArrayLiteral("Europe/Rome")));

// A valid message whose sender name and text hold non-ASCII characters, so header and body
// encoding are always exercised. The subject equals the attachment's file name, and the attachment
// stays empty unless a path is given.
Messaggio messaggio(const QString& allegato = QString()) {
    Messaggio m;
    m.nomeMittente = QStringLiteral("Garage Città");
    m.mittente = QStringLiteral("garage@example.it");
    m.destinatario = QStringLiteral("cliente@example.it");
    m.oggetto = QStringLiteral("IT01234567890_00001.xml");
    m.testo = QStringLiteral("In allegato la fattura.\nCordiali saluti — il garage");
    m.allegato = allegato;
    return m;
}

// A loopback server with user garage and password segreta unless one is passed. The ssl flag
// selects TLS from the start instead of STARTTLS. secondiTotali bounds the whole send: the
// silent-server test lowers it to 2 and expects a time-out.
Server server(int porta, bool ssl, const QString& autorita,
              const QString& password = QStringLiteral("segreta")) {
    Server s;
    s.nome = QStringLiteral("127.0.0.1");
    s.porta = porta;
    s.utente = QStringLiteral("garage");
    s.password = password;
    s.sslImplicito = ssl;
    s.certificatiAutorita = autorita;
    s.secondiTotali = 20;
    return s;
}

// The words of an encoded header, decoded.
QString decodifica(const QString& intestazione) {
    // Concatenates the base64 payloads of all UTF-8 B encoded words before decoding once, so a
    // character split across two words still decodes; text between words, such as an address, is
    // dropped.
    QString testo;
    auto parole = QRegularExpression(QStringLiteral("=\\?UTF-8\\?B\\?([^?]*)\\?=")).globalMatch(intestazione);
    QByteArray byte;
    while (parole.hasNext()) byte += QByteArray::fromBase64(parole.next().captured(1).toLatin1());
    return QString::fromUtf8(byte);
}

// Each case changes one field of an otherwise valid pair. Both the check and the transport must
// report exactly that text, and the transport must report nothing sent.
TEST(InvioPosta, RifiutiPrimaDiInviare) {
    struct Caso {
        std::function<void(Server&, Messaggio&)> cambia;
        const char* atteso;
    };
    // Carriage returns or line feeds in the subject, the recipient or the sender name all give the
    // same refusal. A bare name and a display-name form are refused as addresses, and the refusal
    // for a missing attachment carries its path.
    const Caso casi[] = {
        {[](Server&, Messaggio& m) { m.oggetto += QStringLiteral("\r\nBcc: tutti@example.it"); },
         "INDIRIZZI, NOME E OGGETTO NON POSSONO CONTENERE UN A CAPO."},
        {[](Server&, Messaggio& m) { m.destinatario += QStringLiteral("\nRCPT TO:<altro@example.it>"); },
         "INDIRIZZI, NOME E OGGETTO NON POSSONO CONTENERE UN A CAPO."},
        {[](Server&, Messaggio& m) { m.nomeMittente += QLatin1Char('\r'); },
         "INDIRIZZI, NOME E OGGETTO NON POSSONO CONTENERE UN A CAPO."},
        {[](Server&, Messaggio& m) { m.mittente = QStringLiteral("garage"); },
         "L'INDIRIZZO DEL MITTENTE NON E' VALIDO."},
        {[](Server&, Messaggio& m) { m.destinatario = QStringLiteral("a <b@c.it>"); },
         "L'INDIRIZZO DEL DESTINATARIO NON E' VALIDO."},
        {[](Server& s, Messaggio&) { s.porta = 0; },
         "LA PORTA DEL SERVER DEVE ESSERE UN NUMERO DA 1 A 65535."},
        {[](Server& s, Messaggio&) { s.nome.clear(); }, "INDICARE IL SERVER SMTP."},
        {[](Server&, Messaggio& m) { m.allegato = QStringLiteral("/non/esiste.xml"); },
         "L'ALLEGATO /non/esiste.xml NON ESISTE."},
    };
    // The unchanged pair passes, so each refusal below comes from its single change alone.
    EXPECT_EQ(problema(server(465, true, {}), messaggio()), QString());
    for (const Caso& c : casi) {
        Server s = server(465, true, {});
        Messaggio m = messaggio();
        c.cambia(s, m);
        EXPECT_EQ(problema(s, m), QString::fromUtf8(c.atteso));
        TrasportoSmtp trasporto;  // the transport refuses it too, without connecting
        const Esito e = trasporto.invia(s, m, kQuando);
        EXPECT_FALSE(e.inviato);
        EXPECT_EQ(e.errore, QString::fromUtf8(c.atteso));
    }
}

// Composes the raw message with an attachment and checks it as it would travel: CRLF only, short
// lines, 7-bit bytes, and encoded headers that decode back to the originals.
TEST(InvioPosta, MessaggioComeVaSulFilo) {
    QTemporaryDir cartella;
    const QString percorso = cartella.filePath(QStringLiteral("IT01234567890_00001.xml"));
    QFile file(percorso);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The é is written as raw UTF-8 bytes, so a byte-for-byte comparison later shows the
    // attachment is not re-encoded.
    const QByteArray contenuto = "<?xml version=\"1.0\"?>\n<Fattura>perch\xc3\xa9</Fattura>\n";
    file.write(contenuto);
    file.close();
    Messaggio m = messaggio(percorso);
    m.oggetto =
        QStringLiteral("Fattura n. 12 — società «Più» 🚗 con un oggetto lungo abbastanza da andare a capo");
    QString errore;
    const QByteArray filo = componi(m, kQuando, &errore);
    ASSERT_FALSE(filo.isEmpty()) << errore.toStdString();
    // Passes when there is no line feed at all, or when every line feed belongs to a CRLF pair
    // (the counts match).
    EXPECT_FALSE(filo.contains(QByteArray("\n")) && filo.count('\n') != filo.count("\r\n"));
    for (const QByteArray& riga : filo.split('\n')) {
        // Splitting on line feed leaves the CR at each line's end, so the CR counts toward the 78.
        EXPECT_LE(riga.size(), 78) << riga.toStdString();
        // No byte at or above 0x80: non-ASCII text may appear only in encoded form.
        for (char c : riga) EXPECT_TRUE(static_cast<unsigned char>(c) < 0x80) << riga.toStdString();
    }
    const QString testo = QString::fromLatin1(filo);
    const auto oggetto =
        QRegularExpression(QStringLiteral("\r\nSubject: ((?:[^\r]|\r\n )*)\r\n")).match(testo).captured(1);
    EXPECT_EQ(decodifica(oggetto), m.oggetto);
    const auto da = QRegularExpression(QStringLiteral("\r\nFrom: ([^\r]*)\r\n")).match(testo).captured(1);
    EXPECT_EQ(decodifica(da), QStringLiteral("Garage Città"));
    EXPECT_TRUE(da.endsWith(QStringLiteral(" <garage@example.it>")));
    // Date with no weekday and a numeric offset.
    EXPECT_TRUE(testo.contains(QStringLiteral("Date: 14 Dec 2026 10:30:00 +0100\r\n")));
    EXPECT_TRUE(testo.contains(QStringLiteral("filename=\"IT01234567890_00001.xml\"")));
    // the attachment and the text come back byte for byte
    const QStringList parti = testo.split(QStringLiteral("\r\n\r\n"));
    ASSERT_GE(parti.size(), 4);
    QString allegato = parti.last().section(QStringLiteral("\r\n--"), 0, 0);
    EXPECT_EQ(QByteArray::fromBase64(allegato.remove(QStringLiteral("\r\n")).toLatin1()), contenuto);

    // A missing file makes componi return an empty array and set an error, unlike problema, which
    // reports that the file does not exist.
    m.allegato = cartella.filePath(QStringLiteral("sparito.xml"));
    EXPECT_TRUE(componi(m, kQuando, &errore).isEmpty());
    EXPECT_TRUE(errore.startsWith(QStringLiteral("IMPOSSIBILE LEGGERE L'ALLEGATO"))) << errore.toStdString();
}

// Each test gets a fresh set of certificates and a small attachment. The QFile closes when SetUp
// returns, so its bytes are on disk before any send.
class InvioSmtp : public testing::Test {
  protected:
    void SetUp() override {
        QString errore;
        ASSERT_TRUE(m_certificati.crea(&errore)) << errore.toStdString();
        QFile f(m_allegato.filePath(QStringLiteral("IT01234567890_00007.xml")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<Fattura/>\n");
        m_percorso = f.fileName();
    }
    CertificatiDiProva m_certificati;
    QTemporaryDir m_allegato;
    QString m_percorso;
};

// STARTTLS (Req. SSL cleared) and TLS from the start (ticked), each with the
// authority the test made: the message arrives whole.
TEST_F(InvioSmtp, StarttlsESslImplicito) {
    // The same send runs once over STARTTLS and once with TLS from the start. The server
    // certificate is signed by the authority that the client is given.
    for (const bool ssl : {false, true}) {
        ServerSmtpDiProva smtp(ssl ? ServerSmtpDiProva::Modo::Ssl : ServerSmtpDiProva::Modo::Starttls,
                               m_certificati.server(), m_certificati.chiaveServer());
        // A positive port means the test server is listening.
        ASSERT_GT(smtp.porta(), 0);
        TrasportoSmtp trasporto;
        const Esito e = trasporto.invia(server(smtp.porta(), ssl, m_certificati.autorita()),
                                        messaggio(m_percorso), kQuando);
        EXPECT_TRUE(e.inviato) << e.errore.toStdString();
        const QStringList arrivati = smtp.ricevuti();
        ASSERT_EQ(arrivati.size(), 1) << (ssl ? "ssl" : "starttls");
        // The server records the envelope lines, joined by line feeds, ahead of the data. The
        // short attachment fits on one base64 line, so its encoding can be searched for whole.
        EXPECT_TRUE(arrivati[0].startsWith(
            QStringLiteral("MAIL FROM: garage@example.it\nRCPT TO: cliente@example.it")))
            << arrivati[0].toStdString();
        EXPECT_TRUE(arrivati[0].contains(QStringLiteral("Subject: IT01234567890_00001.xml")));
        EXPECT_TRUE(arrivati[0].contains(QString::fromLatin1(QByteArray("<Fattura/>\n").toBase64())));
    }
}

// Each failure ends the attempt with the library's reason, and nothing arrives.
TEST_F(InvioSmtp, FallimentiConIlMotivo) {
    struct Caso {
        const char* nome;
        ServerSmtpDiProva::Modo modo;
        bool autofirmato;
        bool ssl;
        const char* password;
        const char* motivo;  // a part of the library's words
    };
    using M = ServerSmtpDiProva::Modo;
    // A wrong password over TLS; a self-signed certificate under both modes, rejected against the
    // test authority; a server offering no encryption; and TLS from the start aimed at a STARTTLS
    // port, where the handshake fails.
    const Caso casi[] = {
        {"password sbagliata", M::Ssl, false, true, "sbagliata-123", "Login denied"},
        {"certificato autofirmato", M::Ssl, true, true, "segreta", "certificate"},
        {"autofirmato con STARTTLS", M::Starttls, true, false, "segreta", "certificate"},
        // the server would take the password in clear: it is never sent
        {"server senza cifratura", M::InChiaro, false, false, "segreta", "STARTTLS"},
        {"SSL verso una porta in chiaro", M::Starttls, false, true, "segreta", "SSL"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ServerSmtpDiProva smtp(
            c.modo, c.autofirmato ? m_certificati.autofirmato() : m_certificati.server(),
            c.autofirmato ? m_certificati.chiaveAutofirmato() : m_certificati.chiaveServer());
        ASSERT_GT(smtp.porta(), 0);
        TrasportoSmtp trasporto;
        const QString password = QString::fromLatin1(c.password);
        const Esito e = trasporto.invia(server(smtp.porta(), c.ssl, m_certificati.autorita(), password),
                                        messaggio(m_percorso), kQuando);
        EXPECT_FALSE(e.inviato);
        // Every failure carries the same Italian prefix ahead of the library's words.
        EXPECT_TRUE(e.errore.startsWith(QStringLiteral("INVIO NON RIUSCITO: "))) << e.errore.toStdString();
        EXPECT_TRUE(e.errore.contains(QString::fromLatin1(c.motivo), Qt::CaseInsensitive))
            << e.errore.toStdString();
        // The password must never be echoed back, whatever the failure.
        EXPECT_FALSE(e.errore.contains(password)) << e.errore.toStdString();
        // No message is recorded in any case.
        EXPECT_TRUE(smtp.ricevuti().isEmpty());
    }
}

// A server that accepts the connection and never speaks: the send gives up
// at its overall time-out instead of holding the desk.
TEST_F(InvioSmtp, ServerMutoTempoScaduto) {
    // The helper binds an ephemeral loopback port, prints it, then blocks on stdin without
    // accepting or writing. Connections still complete through the listen backlog, but no greeting
    // ever comes.
    QProcess muto;
    muto.start(QStringLiteral("/usr/bin/python3"),
               {QStringLiteral("-c"),
                QStringLiteral("import socket,sys\ns=socket.socket()\ns.bind(('127.0.0.1',0))\n"
                               "s.listen()\nprint(s.getsockname()[1],flush=True)\n"
                               "sys.stdin.read()")});
    // Waits for the printed port number.
    ASSERT_TRUE(muto.waitForReadyRead(20000));
    const int porta = muto.readAllStandardOutput().trimmed().toInt();
    Server s = server(porta, true, m_certificati.autorita());
    s.secondiTotali = 2;
    QElapsedTimer tempo;
    tempo.start();
    TrasportoSmtp trasporto;
    const Esito e = trasporto.invia(s, messaggio(m_percorso), kQuando);
    EXPECT_FALSE(e.inviato);
    // Well above the 2-second limit, yet well below the 20 seconds the helper would otherwise
    // allow.
    EXPECT_LT(tempo.elapsed(), 15000);
    EXPECT_TRUE(e.errore.contains(QStringLiteral("timed out"), Qt::CaseInsensitive))
        << e.errore.toStdString();
    // Closing stdin ends the helper's blocking read, so it exits.
    muto.closeWriteChannel();
    muto.waitForFinished(5000);
}

}  // namespace
