#include "shell/programma.h"

#include "common/messaggi.h"
#include "store/database.h"

// The error's full text, titled with the program's name and shown with the error icon.
void Programma::mostraErrore(const ErroreArchivio& errore) const {
    messaggi.avvisa(titolo(), errore.testoCompleto(), ServizioMessaggi::Icona::Errore);
}
