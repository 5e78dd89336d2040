/*
 * Shows a database failure as an error box under the program's title.
 */
#include "shell/programma.h"

#include "archivio/errore_archivio.h"
#include "common/messaggi.h"

void Programma::mostraErrore(const ErroreArchivio& errore) const {
    messaggi.avvisa(titolo(), errore.testoCompleto(), ServizioMessaggi::Icona::Errore);
}
