#pragma once

#include "parking/tariffe.h"

#include <QTime>

class Impostazioni;

// The settings that price a stay, read alike by the exit and by the price worked
// out again afterwards, so that the two charge the same.
struct ImpostazioniPrezzo {
    tariffe::Regole regole;  // the tolerance's first hour and the special amount
    QTime fineNotte;         // notturno_limite_sforo
    int oreMassime = 0;      // limite_max
};

ImpostazioniPrezzo leggiImpostazioniPrezzo(const Impostazioni& impostazioni);
