#pragma once

#include <QString>

class Database;

namespace utenti_sql {

// Stores the hash of `password` for the user `nome`. Throws ErroreArchivio.
void impostaPassword(Database& archivio, const QString& nome, const QString& password);
// The stored hash, empty when the user does not exist or has none.
QString hashDi(Database& archivio, const QString& nome);

}  // namespace utenti_sql
