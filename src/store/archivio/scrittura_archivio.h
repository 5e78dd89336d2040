#pragma once

#include <QString>

namespace scrittura_archivio {

// Why the SQLite file `fileSqlite` (or the file a link there names, or the folder
// that holds it, where SQLite keeps its journal) cannot be written by this user;
// empty when it can. SQLite alone would open it read-only and fail later with
// "attempt to write a readonly database".
QString motivoSolaLettura(const QString& fileSqlite);

}  // namespace scrittura_archivio
