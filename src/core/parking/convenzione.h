#pragma once

#include "common/importo.h"

#include <QString>

// A row of Le_Convenzioni: an agreement with a shop or office whose customers
// park a set time for a set price.
struct Convenzione {
    qint64 id = 0;
    QString nome;
    QString tipo;
    Importo importo;     // the price of the free time
    Importo sforamento;  // by the hour beyond it
    QString tempo;       // the free time, "HH.MM" as the picker writes it
    bool attiva = false;
    Importo mioImporto;
};
