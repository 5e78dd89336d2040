#pragma once

#include "comune/contesto_operazione.h"
#include "shell/programma.h"

// What an operation run from a window is given of the program: the archive,
// settings, clock and session as they are now; the windows' own state stays here.
inline ContestoOperazione contestoDi(const Programma& programma) {
    return {programma.archivio, programma.impostazioni, programma.orologio,
            programma.sessione, programma.cartellaDati, programma.titolo()};
}
