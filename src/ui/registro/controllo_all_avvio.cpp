#include "registro/controllo_all_avvio.h"

#include "archivio/errore_archivio.h"
#include "common/messaggi.h"
#include "registro/controllo_registro.h"
#include "shell/programma.h"

void controllaRegistroAllAvvio(Programma& programma, Portachiavi& portachiavi) {
    try {
        controllo_registro::preparaFirma(programma.archivio, portachiavi);
        const auto verifica = controllo_registro::controlla(programma.archivio, true);
        if (verifica.rottura && programma.sessione.amministratore)
            programma.messaggi.avvisa(QStringLiteral("Registro Operazioni"),
                                      controllo_registro::testoRottura(*verifica.rottura),
                                      ServizioMessaggi::Icona::Errore);
    } catch (const ErroreArchivio& e) {
        programma.mostraErrore(e);
    }
}
