#pragma once

#include <QString>
#include <optional>

// Where the data lives: percorso.txt in the program folder names the data
// folder; nome.txt in the data folder holds the title and the company line.
namespace cartella_dati {

inline constexpr const char* kAppPath = "App.Path";
inline constexpr const char* kFileDatabase = "db_stalvo.mdb";
// Caption of the product, the title of messages that come before nome.txt is read.
inline constexpr const char* kDidascaliaProdotto = "Vortimo 3.1";

// A folder as the program keeps it: always ending with "/".
QString conSeparatore(const QString& cartella);
// The path the folder browser's choice becomes in "Percorso".
QString daSceltaCartella(const QString& scelta);

struct Percorso {
    enum class Stato {
        Assente,     // no percorso.txt: the first start
        Letto,       // `cartella` holds the data folder
        Illeggibile  // `errore` says why
    };
    Stato stato = Stato::Assente;
    QString cartella;
};
Percorso leggiPercorso(const QString& cartellaProgramma, QString* errore = nullptr);
// "&Salva": the new folder is used from the next start.
bool salvaPercorso(const QString& cartellaProgramma, const QString& cartella, QString* errore = nullptr);

struct NomeProgramma {
    QString titolo;  // title of messages and windows
    QString ditta;   // company line of the start-up window
};
std::optional<NomeProgramma> leggiNome(const QString& cartellaDati, QString* errore = nullptr);
bool salvaNome(const QString& cartellaDati, const NomeProgramma& nome, QString* errore = nullptr);
// The company line as the start-up window shows it: 30 characters, then ".....".
QString dittaAbbreviata(const QString& ditta);

QString fileDatabase(const QString& cartellaDati);
QString percorsoOpzioni(const QString& cartellaDati);

}  // namespace cartella_dati
