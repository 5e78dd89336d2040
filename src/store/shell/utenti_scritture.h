#pragma once

#include "shell/utenti_sql.h"

// The writes of utenti_sql, for operations only: a window reads through shell/utenti_sql.h.
namespace utenti_sql {

// Adds a user. Throws ErroreArchivio when the name is taken or the password
// cannot be set (credenziali::problemaNuovaPassword); passwords are stored as typed.
qint64 aggiungi(Database& archivio, const QString& nome, const QString& password);

// Changes name and, when `password` is not empty, the password. The
// administrator keeps his name (only his password changes): throws ErroreArchivio.
void modifica(Database& archivio, qint64 id, const QString& nome, const QString& password);

// False (and nothing deleted) for the administrator, whatever the case of his name.
bool elimina(Database& archivio, qint64 id);

// Stores the hash of `password` for the user `nome`. Throws ErroreArchivio.
void impostaPassword(Database& archivio, const QString& nome, const QString& password);

}  // namespace utenti_sql
