#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class Database;
enum class Motore;

// The tables of the program, declared once for both engines.
namespace schema {

enum class Tipo {
    Contatore,     // number assigned by the database on insert (primary key)
    ChiaveIntera,  // whole-number primary key written by the program
    Intero,
    Importo,  // ten-thousandths of a euro
    SiNo,     // false unless written
    Data,
    DataOra,
    Testo,  // compared without regard to case on both engines
};

struct Colonna {
    const char* nome;
    Tipo tipo;
};

struct Tabella {
    const char* nome;
    std::vector<Colonna> colonne;
};

struct Indice {
    const char* nome;
    const char* tabella;
    const char* colonne;
    bool unico = false;
};

// The CREATE statements of one table for one engine.
QString creaTabella(const Tabella& tabella, Motore motore);

// The tables of the main database at the latest version.
const std::vector<Tabella>& tabelleArchivio();

// The version this program writes; the database's own version.
int versioneCorrente();
int versioneInstallata(Database& archivio);

// Brings an empty or older database to the current version, one migration per
// transaction. Refuses a database written by a newer program.
void aggiorna(Database& archivio);

}  // namespace schema
