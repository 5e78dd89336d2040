#include "subscribers/stile_ricevute_abbonati.h"

#include "shell/routine_archivio.h"

ricevute_abbonati::Stile stileRicevuteAbbonati(Database& archivio) {
    ricevute_abbonati::Stile s;
    for (int i = 0; i < 4; ++i) s.intestazione[size_t(i)] = leggi_riga_ditta(archivio, i + 1);
    return s;
}
