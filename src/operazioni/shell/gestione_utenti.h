#pragma once

#include <QString>

class Database;

// The users window's additions, changes and deletions, each one transaction.
// Throw ErroreArchivio (a name taken, a password refused), and then nothing is written.
namespace gestione_utenti {

qint64 aggiungi(Database& archivio, const QString& nome, const QString& password);
// An empty `password` keeps the one the user has; the administrator keeps his name.
void modifica(Database& archivio, qint64 id, const QString& nome, const QString& password);
// False (nothing deleted) for the administrator.
bool elimina(Database& archivio, qint64 id);

}  // namespace gestione_utenti
