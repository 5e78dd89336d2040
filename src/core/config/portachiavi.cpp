/*
 * The in-memory keyring keeps entries in a hash for the object's life. Writing and removing always
 * succeed and leave the error pointer untouched.
 */
#include "config/portachiavi.h"

// The server is trimmed and lower-cased, the user only trimmed: " Mail.X " and "utente1" give
// "posta/mail.x/utente1".
QString chiavePasswordPosta(const QString& server, const QString& utente) {
    return QStringLiteral("posta/%1/%2").arg(server.trimmed().toLower(), utente.trimmed());
}

Portachiavi::Lettura PortachiaviInMemoria::leggi(const QString& chiave) {
    const auto voce = voci_.constFind(chiave);
    if (voce == voci_.constEnd()) return {Esito::Assente, {}, {}};
    return {Esito::Trovato, *voce, {}};
}

bool PortachiaviInMemoria::scrivi(const QString& chiave, const QString& valore, QString*) {
    voci_.insert(chiave, valore);
    return true;
}

bool PortachiaviInMemoria::cancella(const QString& chiave, QString*) {
    voci_.remove(chiave);
    return true;
}
