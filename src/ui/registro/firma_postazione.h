#pragma once

#include "registro/controllo_registro.h"

class Portachiavi;

// What this desk knows of the journal's secret for the whole run: its keyring,
// and what preparing the signature found (kept, never guessed again).
struct FirmaPostazione {
    Portachiavi& portachiavi;
    controllo_registro::Firma stato = controllo_registro::Firma::NessunPortachiavi;
};
