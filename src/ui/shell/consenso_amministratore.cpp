/*
 * Returns whether an operation may go ahead: at once for an administrator's session, otherwise
 * only after the administrator's password is typed and verified.
 */
#include "shell/consenso_amministratore.h"

#include "archivio/errore_archivio.h"
#include "common/messaggi.h"
#include "shell/programma.h"
#include "shell/verifica_consenso.h"

bool consensoAmministratore(Programma& programma, const QString& richiesta) {
    if (programma.sessione.amministratore) return true;
    const auto risposta = programma.messaggi.chiediTesto(
        QStringLiteral("OPERAZIONE DA AMMINISTRATORE"),
        QStringLiteral("Immetti la Password di amministrattore per Modificare"), true);
    // A cancelled or empty answer refuses without any message.
    if (!risposta || risposta->isEmpty()) return false;
    bool giusta = false;
    try {
        giusta = verifica_consenso::passwordGiusta(programma.archivio, *risposta, richiesta);
    } catch (const ErroreArchivio& e) {
        // An archive error is shown and counts as a refusal.
        programma.mostraErrore(e);
        return false;
    }
    if (!giusta)
        programma.messaggi.avvisa(programma.titolo(), QStringLiteral("PASSORD ERRATA!!"),
                                  ServizioMessaggi::Icona::Errore);
    return giusta;
}
