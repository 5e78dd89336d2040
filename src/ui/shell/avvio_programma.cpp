/*
 * Opens the program's data at start-up. avvio_archivio::avvia reports a state, and for it
 * apriDatiDelProgramma returns a ready context, runs the installation, or shows a message and
 * returns nothing so that the program ends. When the data folder is missing, the operator may pick
 * one, which is saved for the next start and not opened now.
 */
#include "shell/avvio_programma.h"

#include "archivio/avvio_archivio.h"
#include "common/messaggi.h"
#include "config/cartella_programma.h"
#include "config/impostazioni.h"
#include "shell/FinestraInstallazione.h"

#include <QFileDialog>

namespace {

using Stato = avvio_archivio::Esito::Stato;

QString titoloDi(const cartella_dati::NomeProgramma& nome) {
    // Without a title read from the data, the product caption is used.
    return nome.titolo.isEmpty() ? QString::fromUtf8(cartella_dati::kDidascaliaProdotto) : nome.titolo;
}

// Shows the installation window again after each failed install, with the archive error shown
// first. The loop ends only on success or when the operator cancels, which gives std::nullopt.
std::optional<ContestoProgramma> installa(const Impostazioni& impostazioni, ServizioMessaggi& messaggi,
                                          QWidget* genitore) {
    FinestraInstallazione finestra(cartellaDatiProposta(), messaggi, genitore);
    while (finestra.exec() == QDialog::Accepted) {
        const avvio_archivio::Installazione dati = finestra.dati();
        try {
            bool esistente = false;
            ContestoProgramma contesto;
            // esistente is set when an archive was already there; it is linked to this
            // workstation, and the administrator keeps the password already set.
            contesto.archivio = avvio_archivio::installa(impostazioni, dati, &esistente);
            contesto.cartellaProgramma = impostazioni.cartellaProgramma();
            contesto.cartellaDati = dati.cartellaDati;
            // The name stored in the data folder takes precedence over the one typed in the
            // window.
            contesto.nome = cartella_dati::leggiNome(dati.cartellaDati).value_or(dati.nome);
            if (esistente)
                messaggi.avvisa(
                    titoloDi(contesto.nome),
                    QStringLiteral("L'ARCHIVIO ESISTEVA GIA' ED E' STATO COLLEGATO A QUESTA POSTAZIONE.\n"
                                   "Per l'amministratore vale la password già impostata."),
                    ServizioMessaggi::Icona::Informazione);
            return contesto;
        } catch (const ErroreArchivio& e) {
            messaggi.avvisa(finestra.windowTitle(), e.testoCompleto(), ServizioMessaggi::Icona::Errore);
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<ContestoProgramma> apriDatiDelProgramma(const Impostazioni& impostazioni,
                                                      ServizioMessaggi& messaggi, QWidget* genitore) {
    avvio_archivio::Esito esito = avvio_archivio::avvia(impostazioni);
    switch (esito.stato) {
        case Stato::Pronto: {
            ContestoProgramma contesto;
            contesto.cartellaProgramma = impostazioni.cartellaProgramma();
            contesto.cartellaDati = esito.cartellaDati;
            contesto.nome = esito.nome;
            contesto.archivio = std::move(esito.archivio);
            return contesto;
        }
        case Stato::PrimaInstallazione:
            return installa(impostazioni, messaggi, genitore);
        case Stato::ArchivioMancante:
            messaggi.avvisa(titoloDi(esito.nome), esito.messaggio, ServizioMessaggi::Icona::Errore);
            return std::nullopt;
        case Stato::CartellaMancante: {
            messaggi.avvisa(QString::fromUtf8(avvio_archivio::kTitoloSelezionePercorso),
                            QString::fromUtf8(avvio_archivio::kMsgFonteDatiNonTrovata),
                            ServizioMessaggi::Icona::Errore);
            const QString scelta = QFileDialog::getExistingDirectory(
                genitore, QStringLiteral("Seleziona il percorso della fonte dati"),
                impostazioni.cartellaProgramma());
            // Cancelling the folder chooser saves nothing.
            if (!scelta.isEmpty()) {
                QString errore;
                // The chosen folder is only saved. The program still ends here and uses it at its
                // next start.
                if (cartella_dati::salvaPercorso(impostazioni.cartellaProgramma(),
                                                 cartella_dati::daSceltaCartella(scelta), &errore))
                    messaggi.avvisa(
                        QString::fromUtf8(avvio_archivio::kTitoloSelezionePercorso),
                        QStringLiteral("IL NUOVO PERCORSO SARA' USATO AL PROSSIMO AVVIO DEL PROGRAMMA."),
                        ServizioMessaggi::Icona::Informazione);
                else
                    messaggi.avvisa(QString::fromUtf8(avvio_archivio::kTitoloSelezionePercorso), errore,
                                    ServizioMessaggi::Icona::Errore);
            }
            return std::nullopt;
        }
        case Stato::Errore:
            messaggi.avvisa(QString::fromUtf8(cartella_dati::kDidascaliaProdotto), esito.messaggio,
                            ServizioMessaggi::Icona::Errore);
            return std::nullopt;
    }
    // Reached only for a state outside the cases listed.
    return std::nullopt;
}
