/*
 * Checks an outgoing message, builds it as raw MIME text and hands it to libcurl over SMTP. invia
 * runs problema first, then componi, and only then touches the network; the first failing step
 * ends the send, with its message in Esito.errore. componi produces either a single text/plain
 * body or a multipart/mixed message carrying the attachment, all in base64 with CRLF line ends.
 * leggi then feeds the finished bytes to libcurl from a Lettura that tracks how far the upload has
 * got.
 */
#include "invoicing/invio_posta.h"

#include <curl/curl.h>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

#include <cstring>
#include <memory>

namespace invio_posta {

namespace {

bool haACapo(const QString& testo) {
    return testo.contains(QLatin1Char('\r')) || testo.contains(QLatin1Char('\n'));
}

bool indirizzoValido(const QString& indirizzo) {
    static const QRegularExpression kIndirizzo(
        QStringLiteral("^[^\\s<>@,;:\"]+@[^\\s<>@,;:\"]+\\.[^\\s<>@,;:\"]+$"));
    return kIndirizzo.match(indirizzo).hasMatch();
}

// Any character outside printable ASCII, tabs included, sends the text into encoded words.
bool soloAscii(const QString& testo) {
    for (QChar c : testo)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e) return false;
    return true;
}

// RFC 2047: a header text that is not plain ASCII goes as UTF-8 in base64
// words short enough for a 76-character line.
QByteArray intestazione(const QString& testo) {
    if (soloAscii(testo)) return testo.toLatin1();
    QByteArray uscita;
    QString resto = testo;
    while (!resto.isEmpty()) {
        // whole characters only, 39 bytes at most per word (a line of 76 with "Subject: ")
        int n = resto.size();
        while (resto.left(n).toUtf8().size() > 39) --n;
        // When the cut falls inside a surrogate pair, the high half moves to the next word, so no
        // word carries half a character.
        if (n < resto.size() && resto.at(n - 1).isHighSurrogate()) --n;
        // Each word after the first goes on a folded line that starts with a space, which keeps it
        // part of the same header.
        if (!uscita.isEmpty()) uscita += "\r\n ";
        uscita += "=?UTF-8?B?" + resto.left(n).toUtf8().toBase64() + "?=";
        resto = resto.mid(n);
    }
    return uscita;
}

QByteArray base64APezzi(const QByteArray& dati) {
    const QByteArray codificati = dati.toBase64();
    QByteArray righe;
    // Lines of 76 base64 characters, each ended by CRLF; empty data gives an empty body.
    for (qsizetype i = 0; i < codificati.size(); i += 76) righe += codificati.mid(i, 76) + "\r\n";
    return righe;
}

// A file name as a parameter: plain when it can be, else RFC 2231.
QByteArray parametroNome(const QString& nome) {
    // A quote or backslash would need escaping inside the quoted form, so such names take the
    // percent-encoded form: "fattura 1.pdf" stays plain, while "ò.pdf" becomes
    // filename*=UTF-8''%C3%B2.pdf.
    if (soloAscii(nome) && !nome.contains(QLatin1Char('"')) && !nome.contains(QLatin1Char('\\')))
        return "filename=\"" + nome.toLatin1() + "\"";
    return "filename*=UTF-8''" + nome.toUtf8().toPercentEncoding();
}

// The finished message and how many of its bytes libcurl has already taken.
struct Lettura {
    QByteArray dati;
    qsizetype posizione = 0;
};

// libcurl's read callback: it copies at most dimensione × quanti bytes from the current position
// and returns 0 once everything is sent, which ends the upload.
size_t leggi(char* destinazione, size_t dimensione, size_t quanti, void* utente) {
    auto* l = static_cast<Lettura*>(utente);
    const size_t n = std::min(dimensione * quanti, size_t(l->dati.size() - l->posizione));
    std::memcpy(destinazione, l->dati.constData() + l->posizione, n);
    l->posizione += qsizetype(n);
    return n;
}

}  // namespace

QString problema(const Server& server, const Messaggio& m) {
    // The checks run in a fixed order, and only the first problem found is reported.
    if (server.nome.trimmed().isEmpty()) return QStringLiteral("INDICARE IL SERVER SMTP.");
    if (server.porta < 1 || server.porta > 65535)
        return QStringLiteral("LA PORTA DEL SERVER DEVE ESSERE UN NUMERO DA 1 A 65535.");
    if (haACapo(server.nome) || haACapo(server.utente))
        return QStringLiteral("IL SERVER E L'UTENTE NON POSSONO CONTENERE UN A CAPO.");
    if (haACapo(m.mittente) || haACapo(m.destinatario) || haACapo(m.nomeMittente) || haACapo(m.oggetto))
        return QStringLiteral("INDIRIZZI, NOME E OGGETTO NON POSSONO CONTENERE UN A CAPO.");
    if (!indirizzoValido(m.mittente.trimmed()))
        return QStringLiteral("L'INDIRIZZO DEL MITTENTE NON E' VALIDO.");
    if (!indirizzoValido(m.destinatario.trimmed()))
        return QStringLiteral("L'INDIRIZZO DEL DESTINATARIO NON E' VALIDO.");
    // Only the file's existence is checked here; a file that exists but cannot be read is caught
    // by componi.
    if (!m.allegato.isEmpty() && !QFileInfo(m.allegato).isFile())
        return QStringLiteral("L'ALLEGATO %1 NON ESISTE.").arg(m.allegato);
    return QString();
}

QByteArray componi(const Messaggio& m, const QDateTime& quando, QString* errore) {
    QByteArray allegato;
    if (!m.allegato.isEmpty()) {
        QFile file(m.allegato);
        if (!file.open(QIODevice::ReadOnly)) {
            if (errore)
                *errore = QStringLiteral("IMPOSSIBILE LEGGERE L'ALLEGATO %1: %2")
                              .arg(m.allegato, file.errorString());
            return {};
        }
        allegato = file.readAll();
    }
    // A fresh identifier for each message, and "_" lies outside the base64 alphabet, so the
    // boundary line cannot turn up inside an encoded part.
    const QByteArray confine = "=_" + QUuid::createUuid().toByteArray(QUuid::Id128);
    // The sender's domain, the text after the @, completes the Message-ID.
    const QByteArray dominio = m.mittente.section(QLatin1Char('@'), 1).trimmed().toLatin1();
    QByteArray d;
    // The Date header follows the time passed in, not the clock at the moment of composing.
    d += "Date: " + quando.toString(Qt::RFC2822Date).toLatin1() + "\r\n";
    d += "From: " +
         (m.nomeMittente.trimmed().isEmpty() ? QByteArray() : intestazione(m.nomeMittente.trimmed()) + " ") +
         "<" + m.mittente.trimmed().toLatin1() + ">\r\n";
    d += "To: <" + m.destinatario.trimmed().toLatin1() + ">\r\n";
    d += "Subject: " + intestazione(m.oggetto) + "\r\n";
    d += "Message-ID: <" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces) + "@" + dominio + ">\r\n";
    d += "MIME-Version: 1.0\r\n";
    // The text part's headers are built once and serve either as the whole body or as the first
    // part of the multipart message.
    QByteArray corpo =
        "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n" +
        base64APezzi(m.testo.toUtf8());
    // Without an attachment, the text part's Content-Type follows MIME-Version directly, making a
    // single-part message.
    if (m.allegato.isEmpty()) {
        d += corpo;
        return d;
    }
    const QString nome = QFileInfo(m.allegato).fileName();
    d += "Content-Type: multipart/mixed; boundary=\"" + confine + "\"\r\n\r\n";
    d += "--" + confine + "\r\n" + corpo;
    d += "--" + confine + "\r\n";
    d += "Content-Type: application/octet-stream\r\n";
    d += "Content-Transfer-Encoding: base64\r\n";
    // The attachment goes as generic binary under its bare file name, without the folder.
    d += "Content-Disposition: attachment; " + parametroNome(nome) + "\r\n\r\n";
    d += base64APezzi(allegato);
    // The closing boundary ends in "--", which closes the multipart body.
    d += "--" + confine + "--\r\n";
    return d;
}

Esito TrasportoSmtp::invia(const Server& server, const Messaggio& m, const QDateTime& quando) {
    Esito esito;
    esito.errore = problema(server, m);
    if (!esito.errore.isEmpty()) return esito;
    Lettura lettura;
    lettura.dati = componi(m, quando, &esito.errore);
    // componi returns empty only when the attachment cannot be read, and it has then set
    // esito.errore, so that message comes back to the caller.
    if (lettura.dati.isEmpty()) return esito;

    // curl_easy_cleanup frees the handle on every return path.
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
        esito.errore = QStringLiteral("IMPOSSIBILE PREPARARE L'INVIO.");
        return esito;
    }
    CURL* c = curl.get();
    // libcurl writes its detailed failure text here during curl_easy_perform.
    char errore[CURL_ERROR_SIZE] = {};
    // The scheme picks TLS from the first byte (smtps) or plain SMTP, which CURLUSESSL_ALL below
    // forces to upgrade with STARTTLS.
    const QByteArray url = QStringLiteral("%1://%2:%3")
                               .arg(server.sslImplicito ? QStringLiteral("smtps") : QStringLiteral("smtp"),
                                    server.nome.trimmed())
                               .arg(server.porta)
                               .toUtf8();
    // Kept as locals so their buffers last until curl_easy_perform has returned.
    const QByteArray utente = server.utente.toUtf8();
    const QByteArray password = server.password.toUtf8();
    const QByteArray da = "<" + m.mittente.trimmed().toUtf8() + ">";
    const QByteArray a = "<" + m.destinatario.trimmed().toUtf8() + ">";
    const QByteArray autorita = server.certificatiAutorita.toUtf8();
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> destinatari(
        curl_slist_append(nullptr, a.constData()), curl_slist_free_all);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errore);
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    // Limits the handle to the two SMTP schemes, whatever the URL holds.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // never authenticate in clear: STARTTLS or nothing
    curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    // Checks both the certificate chain and the host name; 2 is the value that makes libcurl check
    // the name.
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    // An empty path leaves libcurl's default authorities in place.
    if (!autorita.isEmpty()) curl_easy_setopt(c, CURLOPT_CAINFO, autorita.constData());
    // With no user there is no login at all, and the password is sent only together with a user
    // name.
    if (!utente.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, utente.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    }
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, da.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, destinatari.get());
    curl_easy_setopt(c, CURLOPT_READFUNCTION, leggi);
    curl_easy_setopt(c, CURLOPT_READDATA, &lettura);
    // Makes libcurl send the bytes from leggi as the message data after MAIL FROM and RCPT TO.
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(server.secondiConnessione));
    curl_easy_setopt(c, CURLOPT_TIMEOUT, long(server.secondiTotali));
    // Keeps libcurl from using signals for its timeouts, which matters when the send runs outside
    // the main thread.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    const CURLcode codice = curl_easy_perform(c);
    if (codice == CURLE_OK) {
        esito.inviato = true;
        return esito;
    }
    // The error buffer comes first because it names the step that failed; the generic text for the
    // code serves only when the buffer is empty.
    QString descrizione = QString::fromUtf8(errore).trimmed();
    if (descrizione.isEmpty()) descrizione = QString::fromUtf8(curl_easy_strerror(codice));
    // Every occurrence of the password in the description is masked before the text reaches the
    // operator.
    if (!server.password.isEmpty()) descrizione.replace(server.password, QStringLiteral("***"));
    esito.errore = QStringLiteral("INVIO NON RIUSCITO: %1").arg(descrizione);
    return esito;
}

}  // namespace invio_posta
