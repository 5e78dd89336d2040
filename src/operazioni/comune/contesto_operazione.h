#pragma once

#include "shell/sessione.h"

#include <QString>

class Database;
class Impostazioni;
class Orologio;

// What an operation is given by the desk that runs it, and nothing of its
// windows: the archive, the settings (read at the moment of use), the clock and
// who is at the desk, with the program's folder and the title refusals are shown under.
struct ContestoOperazione {
    Database& archivio;
    const Impostazioni& impostazioni;
    const Orologio& orologio;
    Sessione sessione = {};
    QString cartellaDati = {};  // where the receipt logo is found
    QString titolo = {};
};
