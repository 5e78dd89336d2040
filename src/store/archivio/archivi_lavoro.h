#pragma once

#include "archivio/database.h"

#include <QString>
#include <QStringList>
#include <memory>

// The small work databases a printed report is filled into: a heading table
// `Fisso` and a line table `Mobile` or `Variabile`, all text. They are local
// SQLite files in the data folder whatever engine holds the main data.
enum class ArchivioLavoro {
    GrigliaParcheggio,  // REPORT_Griglia_parcheggio.mdb
    Abbonati,           // report.mdb
    Rette,              // report_rette.mdb
    Fatture,            // Fatture.mdb
    AgendaSettimana,    // Agenda_Appuntamenti.mdb
    AgendaGiorno,       // Agenda_Appuntamenti_giorno.mdb
};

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
