/*
 * Test fixtures for mail sending. CertificatiDiProva runs openssl to make a certificate authority,
 * a server certificate it signs and a self-signed certificate in a temporary folder.
 * ServerSmtpDiProva starts a Python SMTP server with one of those certificates, reads the port it
 * announces and later collects the messages it stored as numbered files. Certificates must be
 * created before a server is started with their paths.
 */
#pragma once

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

// A certificate authority made for the test, a server certificate it signs
// for 127.0.0.1, and a self-signed one nobody vouches for.
struct CertificatiDiProva {
    // Owns the folder: every path below stops being valid when this object is destroyed.
    QTemporaryDir cartella;
    QString autorita() const { return cartella.filePath(QStringLiteral("autorita.pem")); }
    QString server() const { return cartella.filePath(QStringLiteral("server.pem")); }
    QString chiaveServer() const { return cartella.filePath(QStringLiteral("server.key")); }
    QString autofirmato() const { return cartella.filePath(QStringLiteral("autofirmato.pem")); }
    QString chiaveAutofirmato() const { return cartella.filePath(QStringLiteral("autofirmato.key")); }

    // False, with the reason in `errore`, when openssl failed.
    bool crea(QString* errore) {
        // Each command is split on single spaces, so no argument may contain a space, and the
        // subjects have none.
        const QString ec = QStringLiteral("-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes");
        QFile estensioni(cartella.filePath(QStringLiteral("san.cnf")));
        // Failing to write the extension file returns false without setting `errore`.
        if (!estensioni.open(QIODevice::WriteOnly)) return false;
        // The signed server certificate gets its subject alternative names from this file, passed
        // with -extfile below.
        estensioni.write("subjectAltName=IP:127.0.0.1,DNS:localhost\n");
        estensioni.close();
        // Order matters: the server request is signed with the authority key and certificate made
        // by the first command.
        const QStringList comandi = {
            QStringLiteral(
                "req -x509 %1 -keyout autorita.key -out autorita.pem -days 2 -subj /CN=Autorita-di-prova")
                .arg(ec),
            QStringLiteral("req %1 -keyout server.key -out server.csr -subj /CN=127.0.0.1").arg(ec),
            QStringLiteral("x509 -req -in server.csr -CA autorita.pem -CAkey autorita.key -CAcreateserial "
                           "-out server.pem -days 2 -extfile san.cnf"),
            QStringLiteral(
                "req -x509 %1 -keyout autofirmato.key -out autofirmato.pem -days 2 -subj /CN=127.0.0.1 "
                "-addext subjectAltName=IP:127.0.0.1")
                .arg(ec),
        };
        for (const QString& c : comandi) {
            QProcess p;
            p.setWorkingDirectory(cartella.path());
            p.start(QStringLiteral("openssl"), c.split(QLatin1Char(' ')));
            // The first command that times out or exits non-zero stops the loop; files from
            // earlier commands stay in the folder.
            if (!p.waitForFinished(30000) || p.exitCode() != 0) {
                *errore = c + QLatin1Char('\n') + QString::fromUtf8(p.readAllStandardError());
                return false;
            }
        }
        return true;
    }
};

// The local SMTP server of tests/support/server_smtp_di_prova.py, for one test.
class ServerSmtpDiProva {
  public:
    enum class Modo { Starttls, Ssl, InChiaro };
    ServerSmtpDiProva(Modo modo, const QString& certificato, const QString& chiave,
                      const QString& utente = QStringLiteral("garage"),
                      const QString& password = QStringLiteral("segreta"))
        : m_processo(new QProcess) {
        const char* nome = modo == Modo::Starttls ? "starttls" : modo == Modo::Ssl ? "ssl" : "chiaro";
        // Standard error goes to the test's own output; only standard output is read here.
        m_processo->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_processo->start(QStringLiteral("/usr/bin/python3"),
                          {QStringLiteral(AUTORIMESSA_SERVER_SMTP), QString::fromLatin1(nome), certificato,
                           chiave, utente, password, m_arrivi.path()});
        QString uscita;
        // Reads until the first full line arrives or 20 s pass with no output; the port is taken
        // from a line such as "PORTA 2525", giving 2525.
        while (!uscita.contains(QLatin1Char('\n')) && m_processo->waitForReadyRead(20000))
            uscita += QString::fromUtf8(m_processo->readAllStandardOutput());
        const auto porta = QRegularExpression(QStringLiteral("PORTA (\\d+)")).match(uscita);
        // Without a match the port stays 0, for instance when python3 or the script did not start.
        if (porta.hasMatch()) m_porta = porta.captured(1).toInt();
    }
    ~ServerSmtpDiProva() {
        // Standard input is closed first; a server that has not exited after 10 s is killed, then
        // given 5 s more to end.
        m_processo->closeWriteChannel();
        if (!m_processo->waitForFinished(10000)) m_processo->kill();
        m_processo->waitForFinished(5000);
        delete m_processo;
    }
    int porta() const { return m_porta; }
    // What the server received, one text per message, in order.
    QStringList ricevuti() const {
        QStringList testi;
        // Files are read as 1.eml, 2.eml and so on; the first missing number ends the list, so a
        // gap hides any later messages.
        for (int i = 1;; ++i) {
            QFile f(QDir(m_arrivi.path()).filePath(QStringLiteral("%1.eml").arg(i)));
            if (!f.open(QIODevice::ReadOnly)) break;
            testi << QString::fromUtf8(f.readAll());
        }
        return testi;
    }

  private:
    QTemporaryDir m_arrivi;
    // Owned by this object and deleted by the destructor once the process has ended.
    QProcess* m_processo;
    int m_porta = 0;
};
