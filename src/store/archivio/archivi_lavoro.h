#pragma once

#include "archivio/database.h"
#include "printing/archivio_lavoro.h"
#include "printing/modello_report.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

// The small work databases a printed report is filled into: a heading table
// `Fisso` and a line table `Mobile` or `Variabile`, all text. They are local
// SQLite files in the data folder whatever engine holds the main data.
struct StrutturaArchivioLavoro {
    QString nomeFile;
    QStringList colonneFisso;
    QString tabellaRighe;  // "Mobile" or "Variabile"
    QStringList colonneRighe;
};

const StrutturaArchivioLavoro& strutturaArchivioLavoro(ArchivioLavoro archivio);

// Opens the work database, creating the file and its tables when missing.
std::unique_ptr<Database> apriArchivioLavoro(const QString& cartellaDati, ArchivioLavoro archivio);

// Empties both tables before a report is refilled.
void svuotaArchivioLavoro(Database& lavoro, ArchivioLavoro archivio);

// Empties both tables and writes the heading row (when `dati.fisso` has
// values) and the lines, in one transaction: a report never reads half a fill.
// Fields the work database does not have are refused.
void riempiArchivioLavoro(Database& lavoro, ArchivioLavoro archivio, const DatiReport& dati);

// The heading row and the lines in the order they were written. Nothing
// when the file is not in the data folder (no report was filled there).
std::optional<DatiReport> leggiArchivioLavoro(const QString& cartellaDati, ArchivioLavoro archivio);
