#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// Sending one message with one attached file through an SMTP server. The
// link is always encrypted before the password goes out: TLS from the first
// byte, or STARTTLS demanded of the server; the server's certificate is
// checked against the system's authorities.
namespace invio_posta {

struct Server {
    QString nome;
    int porta = 0;
    QString utente;
    QString password;
    bool sslImplicito = true;  // "Req. SSL": TLS from the first byte; cleared: STARTTLS required
    int secondiConnessione = 30;
    int secondiTotali = 120;      // the whole send, so the desk never hangs
    QString certificatiAutorita;  // a PEM file of authorities to trust instead of the system's
};

struct Messaggio {
    QString nomeMittente;
    QString mittente;  // address
    QString destinatario;
    QString oggetto;
    QString testo;
    QString allegato;  // path; empty: no attachment
};

// What stops the message from going out as typed, in the operator's words;
// empty when it can be sent. CR or LF in an address or the subject would
// smuggle in headers and are refused.
QString problema(const Server& server, const Messaggio& messaggio);

// The message as it goes on the wire: headers encoded where they are not
// ASCII, the text and the attachment in base64, lines ended by CRLF.
// Empty, with `errore` set, when the attachment cannot be read.
QByteArray componi(const Messaggio& messaggio, const QDateTime& quando, QString* errore);

struct Esito {
    bool inviato = false;
    QString errore;  // the library's own description, never with the password
};

// The transport, so that a window can be tried without a server.
class Trasporto {
  public:
    virtual ~Trasporto() = default;
    virtual Esito invia(const Server& server, const Messaggio& messaggio, const QDateTime& quando) = 0;
};

// Through libcurl.
class TrasportoSmtp final : public Trasporto {
  public:
    Esito invia(const Server& server, const Messaggio& messaggio, const QDateTime& quando) override;
};

}  // namespace invio_posta
