#pragma once

#include "archivio/database.h"
#include "config/cartella_dati.h"

#include <QString>
#include <memory>

class Impostazioni;

// Start-up side of the data location: finds the data folder, opens the
// database and reads nome.txt, or says which recovery the program must take.
namespace avvio_archivio {

inline constexpr const char* kMsgPercorsoDatiNonTrovato =
    "PERCORSO DATI NON TROVATO! CONFIGURERO' IL PROGRAMMA PER TE!\n"
    " AL TERMINE IL PROGRAMMA SI CHIUDERA' E DOVRA' ESSERE RIAVVIATO";
inline constexpr const char* kMsgFonteDatiNonTrovata = "PERCORSO FONTE DATI NON TROVATA";
inline constexpr const char* kTitoloSelezionePercorso = "SELEZIONE PERCORSO DATI";
inline constexpr const char* kMsgArchivioNonTrovato =
    "ARCHIVIO NON TROVATO SU QUESTO PERCORSO, CONTROLLARE PERCORSO E FONTE DATI ";
inline constexpr const char* kTitoloControllo = "CONTROLLO";

struct Esito {
    enum class Stato {
        Pronto,              // `archivio` is open
        PrimaInstallazione,  // nothing configured yet: run the installation
        ArchivioMancante,    // percorso.txt now names the program folder; show the message and end
        CartellaMancante,    // the data folder is gone: ask for a new one
        Errore               // `messaggio` says what; nothing was changed
    };
    Stato stato = Stato::Errore;
    QString cartellaDati;
    cartella_dati::NomeProgramma nome;
    std::unique_ptr<Database> archivio;
    QString messaggio;
};

// The connection the settings of the program folder ask for.
ParametriConnessione parametriConnessione(const Impostazioni& impostazioni, const QString& cartellaDati);

Esito avvia(const Impostazioni& impostazioni);

struct Installazione {
    QString cartellaDati;
    cartella_dati::NomeProgramma nome;
    ParametriConnessione connessione;  // fileSqlite is filled from cartellaDati
    QString passwordAmministratore;
};

// What is wrong with the installation data, in words for the operator; empty when nothing.
QString verificaInstallazione(const Installazione& dati, const QString& confermaPassword);

// The first start: creates the data folder, the database (or joins a shared
// one that already exists, keeping its users), nome.txt, opzioni.ini, the INI
// files with their delivered values and, last, percorso.txt. Throws ErroreArchivio.
std::unique_ptr<Database> installa(const Impostazioni& impostazioni, const Installazione& dati,
                                   bool* archivioCondivisoEsistente = nullptr);

}  // namespace avvio_archivio
