/*
 * Reads and sets the stored password hash of a user in the Password table.
 */
#include "shell/utenti_sql.h"

#include "shell/credenziali.h"
#include "store/database.h"
#include "store/transazione.h"

namespace utenti_sql {

void impostaPassword(Database& archivio, const QString& nome, const QString& password) {
    const QString hash = credenziali::hashPassword(password);
    // Refused before the transaction opens, so nothing is written.
    if (hash.isEmpty()) throw ErroreArchivio(QStringLiteral("IMPOSSIBILE CIFRARE LA PASSWORD."));
    Transazione transazione(archivio);
    // A name with no row updates nothing, and nothing here reports that.
    archivio.esegui(QStringLiteral("UPDATE Password SET password = ? WHERE nome_utente = ?"), {hash, nome});
    transazione.conferma();
}

QString hashDi(Database& archivio, const QString& nome) {
    // No row gives an invalid value, which toString turns into an empty string.
    return archivio
        .valoreSingolo(QStringLiteral("SELECT password FROM Password WHERE nome_utente = ?"), {nome})
        .toString();
}

}  // namespace utenti_sql
