/*
 * Checks and writes edits to a subscription vehicle made from a window that shows it. `scrivi`
 * asks for the administrator's consent when the expiry moves, then has
 * `anagrafica_abbonati::correggiMezzo` write the change, which compares the vehicle against
 * `prima`. `modificaTipo` takes a new period and expiry from the `Modifica_tipo` dialog and passes
 * them to `scrivi`.
 */
#include "subscribers/correzione_mezzo.h"

#include "archivio/errore_archivio.h"
#include "common/messaggi.h"
#include "shell/consenso_amministratore.h"
#include "shell/programma.h"
#include "subscribers/Modifica_tipo.h"
#include "subscribers/abbonamenti_sql.h"
#include "subscribers/anagrafica_abbonati.h"

namespace correzione_mezzo {

void avvisaCambiato(Programma& programma) {
    programma.messaggi.avvisa(
        programma.titolo(),
        QStringLiteral("ATTENZIONE!! IL VEICOLO E' STATO CAMBIATO DA UN'ALTRA POSTAZIONE: "
                       "NULLA E' STATO REGISTRATO. CONTROLLARE E RIPETERE."),
        ServizioMessaggi::Icona::Avviso);
}

// A false from `correggiMezzo` is reported as a change made at another desk; an archive error is
// shown as it is. Both return false, as does a refused consent.
bool scrivi(Programma& programma, const abbonati::Mezzo& prima, const abbonati::Mezzo& dopo) {
    // an expiry moved without a payment is a correction: the administrator's, and journalled by the store
    if (prima.scadenza != dopo.scadenza &&
        !consensoAmministratore(
            programma,
            QStringLiteral("Scadenza del veicolo %1 (%2) cambiata").arg(prima.id).arg(prima.descrizione())))
        return false;
    try {
        if (anagrafica_abbonati::correggiMezzo(programma.archivio, prima, dopo)) return true;
        avvisaCambiato(programma);
    } catch (const ErroreArchivio& e) {
        programma.mostraErrore(e);
    }
    return false;
}

bool modificaTipo(Programma& programma, const abbonati::Mezzo& mezzo, QWidget* genitore) {
    // The dialog opens on the vehicle's current period and expiry.
    Modifica_tipo finestra(programma, mezzo.periodo(), mezzo.scadenza, genitore);
    if (finestra.exec() != QDialog::Accepted) return false;
    abbonati::Mezzo dopo = mezzo;
    // The period is stored as the text of its numeric code.
    dopo.codicePeriodo = QString::number(periodi::codice(finestra.periodo()));
    dopo.scadenza = finestra.scadenza();
    // Nothing is written when the dialog returns the same values; whatever `scrivi` returns, the
    // result is true, so the caller reloads.
    if (dopo != mezzo) scrivi(programma, mezzo, dopo);
    return true;
}

}  // namespace correzione_mezzo
