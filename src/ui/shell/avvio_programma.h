#pragma once

#include "archivio/database.h"
#include "config/cartella_dati.h"

#include <QString>
#include <memory>
#include <optional>

class Impostazioni;
class ServizioMessaggi;
class QWidget;

// What the program holds for its whole run once the data is open.
struct ContestoProgramma {
    QString cartellaProgramma;
    QString cartellaDati;
    cartella_dati::NomeProgramma nome;
    std::unique_ptr<Database> archivio;
};

// Resolves the data folder and opens the database, taking the first start
// (installation) and the recovery paths with their messages. Returns nothing
// when the program must end.
std::optional<ContestoProgramma> apriDatiDelProgramma(const Impostazioni& impostazioni,
                                                      ServizioMessaggi& messaggi,
                                                      QWidget* genitore = nullptr);
