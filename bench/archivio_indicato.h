#pragma once
// The archive a benchmark is pointed at, on either engine: a SQLite file's path, or
// "pg:host:port:user:database" for a PostgreSQL server (password from libpq's files).
#include "archivio/database.h"

#include <QString>

namespace bench {

bool suPostgres(const QString& indicazione);
ParametriConnessione parametriArchivio(const QString& indicazione);
// PostgreSQL: creates the database if the server lacks it; `daCapo` drops it first.
void preparaDatabasePostgres(const ParametriConnessione& p, bool daCapo);

}  // namespace bench
