/*
 * Reads the settings that price a stay into one ImpostazioniPrezzo, so the exit and the recomputed
 * price use the same values.
 */
#include "parking/impostazioni_prezzo.h"

#include "common/date_italiane.h"
#include "config/impostazioni.h"

ImpostazioniPrezzo leggiImpostazioniPrezzo(const Impostazioni& imp) {
    ImpostazioniPrezzo p;
    p.regole = {imp.leggi(chiavi::Scelta_Tolleranza_si_no),
                Importo::daTestoOZero(imp.leggi(chiavi::cifra_speciale))};
    // A missing or unreadable time falls back to 8:00; an unreadable special amount becomes zero.
    p.fineNotte = date_italiane::leggiOra(imp.leggi(chiavi::notturno_limite_sforo)).value_or(QTime(8, 0));
    p.oreMassime = imp.leggi(chiavi::limite_max);
    return p;
}
