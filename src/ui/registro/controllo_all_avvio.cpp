/*
 * Runs the journal checks once at start-up. It prepares this desk's signature and stores the
 * result in `firma`, then checks the chain. Only an administrator is warned: first about a break,
 * then either that the key is missing or differs, or that signed chains hold unsigned entries.
 */
#include "registro/controllo_all_avvio.h"

#include "archivio/errore_archivio.h"
#include "common/messaggi.h"
#include "registro/controllo_registro.h"
#include "registro/firma_postazione.h"
#include "shell/programma.h"

void controllaRegistroAllAvvio(Programma& programma, FirmaPostazione& firma) {
    using controllo_registro::Firma;
    const QString titolo = QStringLiteral("Registro Operazioni");
    try {
        firma.stato = controllo_registro::preparaFirma(programma.archivio, firma.portachiavi);
        const auto verifica = controllo_registro::controlla(programma.archivio, true);
        // The signature and the check run for every user, so `firma.stato` is set for the whole
        // run; only the warnings are reserved to the administrator.
        if (!programma.sessione.amministratore) return;
        if (verifica.rottura)
            programma.messaggi.avvisa(titolo, controllo_registro::testoRottura(*verifica.rottura),
                                      ServizioMessaggi::Icona::Errore);
        // A desk without the right secret is told to import it; the unsigned-entries count is
        // reported only when the secret is in place.
        if (firma.stato == Firma::SegretoAssente || firma.stato == Firma::SegretoDiverso)
            programma.messaggi.avvisa(titolo, controllo_registro::testoChiaveDaImportare(),
                                      ServizioMessaggi::Icona::Avviso);
        else if (verifica.firmata && verifica.nonFirmate > 0)
            programma.messaggi.avvisa(titolo, controllo_registro::testoNonFirmate(verifica.nonFirmate),
                                      ServizioMessaggi::Icona::Avviso);
    } catch (const ErroreArchivio& e) {
        programma.mostraErrore(e);
    }
}
