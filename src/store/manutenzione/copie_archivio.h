#pragma once

#include "archivio/database.h"

#include <QDateTime>
#include <QString>

class Avanzamento;

// The upkeep of the archive file: a verified backup, a checked restore and the
// compaction. Each throws ErroreArchivio with a message for the operator and
// leaves what it found untouched when it fails. Given an Avanzamento, each tells
// it the pages done and stops at a cancel (LavoroAnnullato) as long as it writes
// nothing but its own work files, which a cancel removes.
namespace copie_archivio {

// The name a backup takes in the chosen folder.
inline constexpr const char* kNomeCopia = "DB_STALVO.MDB";
// PostgreSQL: pg_dump's custom format, a name of its own so it is never taken
// for an SQLite file.
inline constexpr const char* kNomeCopiaPostgres = "db_stalvo.pgdump";

// The backup file for `archivio` in `cartella`.
QString fileCopia(const Database& archivio, const QString& cartella);

// Removes what a backup or restore cut short left in `cartella`: the
// "*.parziale" files and their "-journal" (or "-wal" and "-shm"). Returns how many files went.
int eliminaResidui(const QString& cartella);

// SQLite: copied page by page, within one read of the archive, to a temporary
// name beside `destinazione` (leftovers of an earlier copy cut short are removed first),
// checked (quick_check and the schema version), then renamed over it; an earlier
// backup survives any failure. PostgreSQL: pg_dump -Fc with the connection's
// parameters (password from libpq's own files), read back with pg_restore --list.
void copia(Database& archivio, const ParametriConnessione& parametri, const QString& destinazione,
           Avanzamento* avanzamento = nullptr);

// A verified copy of the archive kept in `cartella` (the data folder) before
// an operation that cannot be undone: "db_stalvo_<occasione>_<yyyyMMdd_HHmmss>"
// with the backup's extension. Returns its path.
QString copiaDatata(Database& archivio, const ParametriConnessione& parametri, const QString& cartella,
                    const QString& occasione, const QDateTime& adesso, Avanzamento* avanzamento = nullptr);

// What a restore source holds, read without writing to it.
struct Verifica {
    bool valida = false;
    int versione = 0;
    QString errore;  // why it is refused, for the operator
};
Verifica verificaFile(const QString& percorso, Avanzamento* avanzamento = nullptr);

// The last journal entry of a backup file (SQLite), read without writing to it:
// id 0 when it holds none.
struct UltimaVoce {
    qint64 id = 0;
    QString impronta;
};
UltimaVoce ultimaVoceDelRegistro(const QString& percorso);

// Compacts in place after an integrity check; nothing is changed when the check fails.
// Cancellable during the check only.
void compatta(Database& archivio, Avanzamento* avanzamento = nullptr);

}  // namespace copie_archivio
