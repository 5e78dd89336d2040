/*
 * Runs the whole program and wires each function of the main window to the window it opens.
 * eseguiProgramma makes the program folder, takes the single-copy hold, loads the settings and
 * data, shows the start-up window, prepares the journal signature and logs in. It then builds
 * Programma and the print and photo services, calls the registra functions and enters the Qt event
 * loop. Windows that stay open between requests are kept in shared QPointer holders captured by
 * their lambdas, so a repeat request reuses a live window and builds a new one after
 * WA_DeleteOnClose has deleted it. The lambdas capture references to objects living in
 * eseguiProgramma's frame, so they must not run after it returns.
 */
#include "shell/Applicazione.h"

#include "agenda/Calendario.h"
#include "archivio/database.h"
#include "archivio/errore_archivio.h"
#include "cards/Tessere.h"
#include "cash/Cassa.h"
#include "cash/Scelta_Cassa.h"
#include "cash/Vedi_Cassa.h"
#include "common/messaggi.h"
#include "common/messaggi_qt.h"
#include "common/orologio.h"
#include "common/orologio_di_sistema.h"
#include "config/cartella_programma.h"
#include "config/impostazioni.h"
#include "config/istanza_unica.h"
#include "fatturapa/Fattura_Elettronica.h"
#include "invoicing/fatture_cartacee.h"
#include "parking/Lista_targhe.h"
#include "parking/Parcheggio_a_tempo.h"
#include "photos/FotocameraQt.h"
#include "photos/ScattoIngresso.h"
#include "photos/WebCam.h"
#include "photos/foto_veicoli.h"
#include "printing/RicevuteParcheggio.h"
#include "printing/SceltaStampante.h"
#include "printing/StampaReport.h"
#include "printing/StampanteQt.h"
#include "printing/cassa_automatica.h"
#include "registro/Registro_Operazioni.h"
#include "registro/controllo_all_avvio.h"
#include "registro/controllo_registro.h"
#include "registro/firma_postazione.h"
#include "reports/Grafici_Parcheggio.h"
#include "reports/Prospetto_Parcheggi.h"
#include "segreti/portachiavi_di_sistema.h"
#include "settings/FinestraOpzioni.h"
#include "shell/FinestraAccesso.h"
#include "shell/FinestraAvvio.h"
#include "shell/FinestraPrincipale.h"
#include "shell/FinestraUtenti.h"
#include "shell/OrologioTimedated.h"
#include "shell/avvio_programma.h"
#include "shell/programma.h"
#include "shell/routine_archivio.h"
#include "subscribers/Extra_form.h"
#include "subscribers/Lista_Auto_in_Garage.h"
#include "subscribers/Nuovo_cliente_ana.h"
#include "subscribers/SorveglianzaMemo.h"
#include "subscribers/cerca_scadenze.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPrinterInfo>
#include <QStyle>
#include <QSysInfo>
#include <QUrl>
#include <QVBoxLayout>
#include <optional>

// Every dialog here is built on the stack and run modally, so each request gets a fresh window and
// nothing is kept between openings.
void registraFinestreDellaShell(FinestraPrincipale& principale, Programma& programma) {
    principale.registra(Funzione::Utenti, [&principale, &programma] {
        FinestraUtenti finestra(programma, &principale);
        finestra.exec();
    });
    principale.registra(Funzione::Calendario, [&principale, &programma] {
        QDialog finestra(&principale);
        finestra.setWindowTitle(QStringLiteral("Calendario"));
        auto* layout = new QVBoxLayout(&finestra);
        auto* calendario = new QCalendarWidget;
        // The calendar opens on the program clock's current day.
        calendario->setSelectedDate(programma.orologio.oggi());
        calendario->setLocale(QLocale(QLocale::Italian, QLocale::Italy));
        layout->addWidget(calendario);
        finestra.exec();
    });
    principale.registra(Funzione::Targhe, [&principale, &programma] {
        Lista_targhe targhe(programma, &principale);
        targhe.exec();
    });
    // one keyring for the run: without a system keyring the password typed
    // once lives in memory until the program ends
    // (asked for at the first opening: looking for the keyring can take a moment)
    auto portachiavi = std::make_shared<std::unique_ptr<Portachiavi>>();
    // Shared like the keyring, so every opening of the options uses one clock object.
    auto orologioComputer = std::make_shared<OrologioTimedated>();
    // Copied into both registered lambdas; the shared_ptr captures make both copies use one
    // keyring and one clock.
    const auto apriOpzioni = [&principale, &programma, portachiavi, orologioComputer](bool settaggi) {
        // Looked up only on the first opening; later openings reuse it.
        if (!*portachiavi) *portachiavi = PortachiaviDiSistema::delProgramma();
        FinestraOpzioni opzioni(programma, **portachiavi, *orologioComputer, &principale);
        // The options window's printer request goes back through the main window, so it opens the
        // same printer choice as the menu.
        QObject::connect(&opzioni, &FinestraOpzioni::sceltaStampanteRichiesta, &principale,
                         [&principale] { principale.apri(Funzione::SceltaStampante); });
        if (settaggi) opzioni.mostraSettaggi();
        opzioni.exec();
    };
    // Both entries open the same window; the second calls mostraSettaggi before running it.
    principale.registra(Funzione::Opzioni, [apriOpzioni] { apriOpzioni(false); });
    principale.registra(Funzione::OpzioniSettaggi, [apriOpzioni] { apriOpzioni(true); });
    principale.registra(Funzione::GuidaAllUso, [&programma] {
        const QString guida = programma.cartellaDati + QStringLiteral("Guida.pdf");
        // A missing file and a failed opening give the same notice, which shows the path with the
        // platform's separators.
        if (!QFileInfo::exists(guida) || !QDesktopServices::openUrl(QUrl::fromLocalFile(guida)))
            programma.messaggi.avvisa(
                programma.titolo(),
                QStringLiteral("GUIDA ALL'USO NON TROVATA: %1").arg(QDir::toNativeSeparators(guida)),
                ServizioMessaggi::Icona::Informazione);
    });
    // The product caption is used both as the title and as the first line, followed by the firm's
    // name.
    principale.registra(Funzione::NoteSu, [&programma] {
        programma.messaggi.avvisa(
            QString::fromLatin1(cartella_dati::kDidascaliaProdotto),
            QStringLiteral("%1\nGestione Autorimessa\n\n%2")
                .arg(QString::fromLatin1(cartella_dati::kDidascaliaProdotto), programma.nome.ditta),
            ServizioMessaggi::Icona::Informazione);
    });
}

// A single Parcheggio_a_tempo window is shared through the finestra holder by the photo strip, the
// webcam, the tool-bar keys and the parking entry. Each of them checks that the window is still
// alive before using it.
std::function<void()> registraParcheggio(FinestraPrincipale& principale, Programma& programma,
                                         ServizioRicevute& ricevute, StampaReport* report,
                                         ScattoIngresso* scatto) {
    auto finestra = std::make_shared<QPointer<Parcheggio_a_tempo>>();
    // Opening the parking entry first builds or shows the window; the check covers the case where
    // it is still null afterwards.
    principale.registra(Funzione::FotoVeicoli, [&principale, finestra] {
        principale.apri(Funzione::Parcheggio);
        if (*finestra) (*finestra)->mostraFotoVeicoli();
    });
    // Without a photo service, no webcam entry is registered at all.
    if (scatto) {
        auto webcam = std::make_shared<QPointer<WebCam>>();
        // The webcam window is built once and reused until it is closed. Its position is
        // recomputed each time, from the main window's lower-right corner less its own size and 10
        // pixels. For example, a main window whose right edge is at 1919 and a webcam 320 pixels
        // wide give a left edge of 1919 - 320 - 10 = 1589.
        principale.registra(Funzione::Webcam, [&principale, scatto, finestra, webcam] {
            if (!*webcam) {
                *webcam = new WebCam(
                    *scatto,
                    [finestra]() -> std::optional<qint64> {
                        if (!*finestra) return std::nullopt;
                        const auto s = (*finestra)->soggiornoSelezionato();
                        return s ? std::optional<qint64>(s->conta) : std::nullopt;
                    },
                    &principale);
                (*webcam)->setAttribute(Qt::WA_DeleteOnClose);
            }
            (*webcam)->show();
            // at the main window's lower right
            const QRect area = principale.geometry();
            (*webcam)->move(area.right() - (*webcam)->width() - 10, area.bottom() - (*webcam)->height() - 10);
            (*webcam)->raise();
        });
    }
    // Tool-bar keys are offered to the parking window; with no window open, or when it does not
    // take the key, the answer is false.
    principale.impostaTastiBarra(
        [finestra](int tasto) { return *finestra && (*finestra)->tastoDallaBarra(tasto); });
    principale.registra(Funzione::Parcheggio, [&principale, &programma, &ricevute, report, finestra, scatto] {
        // Built on the first request, or again after a closed window has been deleted; the
        // connections below are made only then.
        if (!*finestra) {
            *finestra = new Parcheggio_a_tempo(programma, ricevute, &principale);
            (*finestra)->impostaScatto(scatto);
            (*finestra)->setWindowFlag(Qt::Window);
            (*finestra)->setAttribute(Qt::WA_DeleteOnClose);
            // A request to leave the program from the parking window closes the main window.
            QObject::connect(*finestra, &Parcheggio_a_tempo::uscitaProgrammaRichiesta, &principale,
                             [&principale] { principale.close(); });
            QObject::connect(
                *finestra, &Parcheggio_a_tempo::fatturaCartaceaRichiesta, &principale,
                [&programma, &ricevute, report, finestra](const Soggiorno& soggiorno) {
                    // Without a report service, a paper-invoice request is ignored.
                    if (report) fatturaCartaceaSosta(programma, {*report, ricevute}, soggiorno, *finestra);
                });
            QObject::connect(
                *finestra, &Parcheggio_a_tempo::funzioneNonDisponibile, &principale,
                [&programma](const QString& quale) {
                    programma.messaggi.avvisa(
                        programma.titolo(),
                        QStringLiteral("%1: FUNZIONE NON ANCORA DISPONIBILE IN QUESTA VERSIONE DEL "
                                       "PROGRAMMA.")
                            .arg(quale.toUpper()),
                        ServizioMessaggi::Icona::Informazione);
                });
        }
        // over the main window's work area, below its tool bar, which stays reachable
        if (QWidget* area = principale.centralWidget(); area && principale.isVisible()) {
            // the inside starts a title bar lower, so the window's own title bar
            // lands below the tool bar (the frame is not known before it is shown)
            const int titolo = (*finestra)->style()->pixelMetric(QStyle::PM_TitleBarHeight);
            QRect dentro(area->mapToGlobal(QPoint(0, 0)), area->size());
            dentro.setTop(dentro.top() + titolo);
            (*finestra)->setGeometry(dentro);
        }
        (*finestra)->show();
        (*finestra)->raise();
        (*finestra)->activateWindow();
    });
    // This is the closer passed to registraCassa; it does nothing when no parking window is open.
    return [finestra] {
        if (*finestra) (*finestra)->close();
    };
}

void registraCassa(FinestraPrincipale& principale, Programma& programma, ServizioRicevute& stampa,
                   std::function<void()> chiudiParcheggio) {
    principale.registra(Funzione::GestioneCassa, [&principale, &programma, &stampa, chiudiParcheggio] {
        // Called before the register dialog is built; GestioneCassa and ChiusuraCassa do this,
        // while AperturaCassa does not.
        chiudiParcheggio();
        Scelta_Cassa scelta(programma, stampa, &principale);
        // Whatever state the register dialog reports is mirrored on the main window.
        QObject::connect(&scelta, &Scelta_Cassa::statoCassa, &principale,
                         [&principale](bool aperta) { principale.mostraStatoCassa(aperta); });
        scelta.exec();
    });
    principale.registra(Funzione::AperturaCassa, [&principale, &programma] {
        // When a period is already open nothing is shown; an archive error is reported and also
        // opens nothing.
        try {
            // a period left open (by this desk or another) is closed before another is opened
            if (cassa_aperta(programma.archivio)) return;
        } catch (const ErroreArchivio& e) {
            programma.mostraErrore(e);
            return;
        }
        Cassa apertura(programma, &principale);
        apertura.exec();
    });
    principale.registra(Funzione::ChiusuraCassa, [&principale, &programma, &stampa, chiudiParcheggio] {
        chiudiParcheggio();
        Vedi_Cassa elenco(programma, stampa, &principale);
        elenco.exec();
    });
}

void registraTessere(FinestraPrincipale& principale, Programma& programma, ServizioRicevute& stampa) {
    principale.registra(Funzione::Tessere, [&principale, &programma, &stampa] {
        Tessere tessere(programma, stampa, &principale);
        tessere.exec();
    });
}

void registraAgenda(FinestraPrincipale& principale, Programma& programma, StampaReport& report) {
    auto finestra = std::make_shared<QPointer<Calendario>>();
    // The agenda window is reused while alive and is always brought up maximized.
    principale.registra(Funzione::Prenotazioni, [&principale, &programma, &report, finestra] {
        if (!*finestra) {
            *finestra = new Calendario(programma, &report, &principale);
            (*finestra)->setWindowFlag(Qt::Window);
            (*finestra)->setAttribute(Qt::WA_DeleteOnClose);
        }
        (*finestra)->showMaximized();
        (*finestra)->raise();
        (*finestra)->activateWindow();
    });
}

void registraRegistro(FinestraPrincipale& principale, Programma& programma, StampaReport& report,
                      FirmaPostazione& firma) {
    principale.registra(Funzione::RegistroOperazioni, [&principale, &programma, &report, &firma] {
        if (!programma.sessione.amministratore) return;  // the administrator's alone
        // The signature is passed on so the journal window can use the same signing state prepared
        // at start-up.
        Registro_Operazioni registro(programma, &report, &principale, &firma);
        registro.exec();
    });
}

void registraProspetti(FinestraPrincipale& principale, Programma& programma, ServizioRicevute& ricevute,
                       StampaReport& report) {
    principale.registra(Funzione::Prospetti, [&principale, &programma, &ricevute, &report] {
        if (!programma.sessione.amministratore) return;  // the administrator's alone
        Prospetto_Parcheggi prospetto(programma, ricevute, &report, &principale);
        // The maximized state is set before exec, so the modal window opens at full size.
        prospetto.setWindowState(prospetto.windowState() | Qt::WindowMaximized);
        prospetto.exec();
    });
    // Unlike Prospetti, the charts have no administrator check.
    principale.registra(Funzione::Grafici, [&principale, &programma] {
        Grafici_Parcheggio grafici(programma, &principale);
        grafici.exec();
    });
}

void registraClienti(FinestraPrincipale& principale, Programma& programma, ServizioRicevute& ricevute,
                     StampaReport& report) {
    auto finestra = std::make_shared<QPointer<Nuovo_cliente_ana>>();
    principale.registra(Funzione::ClientiGarage, [&principale, &programma, &ricevute, &report, finestra] {
        // The two invoicing callbacks are built only with the window. They parent their dialogs on
        // whichever window is active at invoicing time: the electronic one falls back to the main
        // window when none is active, while the paper one passes the active window as it is.
        if (!*finestra) {
            FatturazioneRette fatturazione;
            fatturazione.cartacea = [&programma, &ricevute, &report](const std::vector<qint64>& id) {
                return fatturaCartaceaPagamenti(programma, {report, ricevute}, id,
                                                QApplication::activeWindow());
            };
            fatturazione.elettronica = [&programma,
                                        &principale](const std::vector<abbonati::RigaFattura>& righe) {
                return fatturaElettronicaDaRette(
                    programma, righe,
                    QApplication::activeWindow() ? QApplication::activeWindow() : &principale);
            };
            *finestra = new Nuovo_cliente_ana(programma, ricevute, &report, fatturazione, &principale);
            (*finestra)->setWindowFlag(Qt::Window);
            (*finestra)->setAttribute(Qt::WA_DeleteOnClose);
        }
        (*finestra)->show();
        (*finestra)->raise();
        (*finestra)->activateWindow();
    });
}

void registraAbbonamenti(FinestraPrincipale& principale, Programma& programma, RicevuteParcheggio& ricevute,
                         StampaReport& report) {
    principale.registra(Funzione::ExtraLibero, [&principale, &programma, &ricevute] {
        // Built fresh on each request and run modally.
        Extra_form finestra(programma, ricevute, 0, QString(), &principale);
        finestra.exec();
    });
    auto lista = std::make_shared<QPointer<Lista_Auto_in_Garage>>();
    principale.registra(Funzione::Abbonamenti, [&principale, &programma, &ricevute, &report, lista] {
        if (!*lista) {
            // The list gets the receipt service, the report, a way to read the current printer and
            // a way to open the printer choice through the main window.
            Lista_Auto_in_Garage::Servizi servizi{
                ricevute, &report, [&ricevute] { return ricevute.stampanteCorrente(); },
                [&principale] { principale.apri(Funzione::SceltaStampante); }};
            *lista = new Lista_Auto_in_Garage(programma, std::move(servizi), &principale);
            (*lista)->setWindowFlag(Qt::Window);
            (*lista)->setAttribute(Qt::WA_DeleteOnClose);
        }
        (*lista)->showMaximized();
        (*lista)->raise();
        (*lista)->activateWindow();
    });
}

// Besides the deadlines window, this starts a SorveglianzaMemo owned by the main window as soon as
// the registration runs, not when the window is first opened.
void registraScadenze(FinestraPrincipale& principale, Programma& programma, ServizioRicevute& ricevute) {
    auto finestra = std::make_shared<QPointer<cerca_scadenze>>();
    principale.registra(Funzione::ScadenzeAbbonamenti, [&principale, &programma, &ricevute, finestra] {
        // A new window is placed in the main window's free area only once; a window already open
        // keeps its place and is refreshed instead.
        if (!*finestra) {
            *finestra = new cerca_scadenze(programma, ricevute, &principale);
            (*finestra)->setAttribute(Qt::WA_DeleteOnClose);
            // below the tool bar, which must stay in reach
            principale.posizionaNellAreaLibera(*finestra);
        } else {
            (*finestra)->cerca();  // open since earlier: show today's state
        }
        (*finestra)->show();
        (*finestra)->raise();
        (*finestra)->activateWindow();
    });
    (new SorveglianzaMemo(programma, &principale))->avvia();
}

void registraFatturazione(FinestraPrincipale& principale, Programma& programma) {
    principale.registra(Funzione::Fatturazione, [&principale, &programma] {
        Fattura_Elettronica fattura(programma, &principale);
        fattura.exec();
    });
}

void registraStampa(FinestraPrincipale& principale, Programma& programma, RicevuteParcheggio& ricevute) {
    // Panel 2 of the status bar shows the printer; an empty name means the system default, whose
    // name is shown instead.
    ricevute.stampanteCambiata = [&principale](const QString& nome) {
        principale.pannello(2)->setText(nome.isEmpty() ? QPrinterInfo::defaultPrinterName() : nome);
    };
    // The callback is in place before this runs, so a printer reported during it already reaches
    // panel 2.
    ricevute.stampanteIniziale();
    principale.registra(Funzione::SceltaStampante,
                        [&principale, &ricevute] { scegliStampante(ricevute, &principale); });
    // The reply watcher exists only when the setting is on; it is owned by the main window, and
    // each reply text becomes a notification.
    if (programma.impostazioni.leggi(chiavi::Cassa_Si_No)) {
        auto* risposta = new RispostaCassaAutomatica(programma.cartellaDati, &principale);
        QObject::connect(risposta, &RispostaCassaAutomatica::risposta, &principale,
                         [&programma](const QString& testo) { programma.messaggi.notifica(testo); });
        risposta->avvia();
    }
}

// Returns 1 when the folder cannot be made or another copy is running. Returns 0 when opening the
// data or the login is abandoned. Otherwise it returns the event loop's result.
int eseguiProgramma(const QStringList& argomenti) {
    ServizioMessaggiQt messaggi;
    const QString titoloProdotto = QString::fromLatin1(cartella_dati::kDidascaliaProdotto);
    const QString cartella = cartellaProgramma(argomenti);
    if (!QDir().mkpath(cartella)) {
        messaggi.avvisa(titoloProdotto,
                        QStringLiteral("IMPOSSIBILE CREARE LA CARTELLA DEL PROGRAMMA %1").arg(cartella),
                        ServizioMessaggi::Icona::Errore);
        return 1;
    }
    // Kept in scope until the function returns, so the single-copy hold lasts for the whole run.
    const auto istanza = prendiIstanzaUnica(cartella);
    if (!istanza) {
        messaggi.avvisa(titoloProdotto, messaggioGiaInEsecuzione(), ServizioMessaggi::Icona::Errore);
        return 1;
    }
    Impostazioni impostazioni(cartella, [&messaggi](const QString& errore) {
        messaggi.avvisa(QStringLiteral("Impostazioni"), errore, ServizioMessaggi::Icona::Errore);
    });

    // An empty result ends the run with 0 and no further message from here.
    std::optional<ContestoProgramma> contesto = apriDatiDelProgramma(impostazioni, messaggi);
    if (!contesto) return 0;

    FinestraAvvio avvio(contesto->nome.ditta);
    avvio.mostraPerDueSecondi();

    // An empty configured title falls back to the product caption.
    const QString titolo = contesto->nome.titolo.isEmpty() ? titoloProdotto : contesto->nome.titolo;
    // the secret first: the login's own journal entries are signed
    const auto portachiavi = PortachiaviDiSistema::delProgramma();
    // The keyring is declared before the signature built from it, so it outlives it.
    FirmaPostazione firma{*portachiavi};
    // Before login the author is this machine with an empty user name, so entries written during
    // login carry the host name only.
    contesto->archivio->impostaAutore(QSysInfo::machineHostName(), QString());
    try {
        // An archive error here is shown but does not stop the run; firma.stato then keeps
        // whatever value it started with.
        firma.stato = controllo_registro::preparaFirma(*contesto->archivio, firma.portachiavi);
    } catch (const ErroreArchivio& e) {
        messaggi.avvisa(titolo, e.testoCompleto(), ServizioMessaggi::Icona::Errore);
    }
    FinestraAccesso accesso(*contesto->archivio, messaggi, titolo);
    // Cancelling, or an accepted dialog without a session, ends the run with 0.
    if (accesso.exec() != QDialog::Accepted || !accesso.sessione()) return 0;
    OrologioDiSistema orologio;
    // Once logged in, the author becomes the user, and entries are timed with the system clock.
    contesto->archivio->impostaAutore(QSysInfo::machineHostName(), accesso.sessione()->utente, &orologio);
    Programma programma{*contesto->archivio,    impostazioni,   messaggi,           orologio,
                        contesto->cartellaDati, contesto->nome, *accesso.sessione()};
    // Checked only after Programma exists, with the same signature prepared before login.
    controllaRegistroAllAvvio(programma, firma);
    StampanteQt stampante;
    RicevuteParcheggio ricevute(programma, stampante);
    // The report asks ricevute for the current printer on each print, so a later printer change
    // reaches both.
    StampaReport report(programma, stampante, [&ricevute] { return ricevute.stampanteCorrente(); });
    // photos older than the setting go at every start: they are personal data
    foto_veicoli::eliminaScadute(foto_veicoli::cartella(programma.cartellaDati),
                                 impostazioni.leggi(chiavi::Giorni_Foto), orologio.adesso());
    FotocameraQt fotocamera;
    ScattoIngresso scatto(fotocamera, programma.cartellaDati);
    FinestraPrincipale principale(programma);
    registraFinestreDellaShell(principale, programma);
    registraStampa(principale, programma, ricevute);
    // registraCassa needs the closer returned here, so this must come first. The webcam entry
    // exists only when the Cam_si_no setting is on.
    const auto chiudiParcheggio = registraParcheggio(
        principale, programma, ricevute, &report, impostazioni.leggi(chiavi::Cam_si_no) ? &scatto : nullptr);
    registraCassa(principale, programma, ricevute, chiudiParcheggio);
    registraRegistro(principale, programma, report, firma);
    registraProspetti(principale, programma, ricevute, report);
    registraAgenda(principale, programma, report);
    registraClienti(principale, programma, ricevute, report);
    registraAbbonamenti(principale, programma, ricevute, report);
    registraTessere(principale, programma, ricevute);
    registraScadenze(principale, programma, ricevute);
    registraFatturazione(principale, programma);
    principale.mostraIngrandita();
    principale.avvia();
    // Everything registered above lives in this frame until the loop ends.
    const int esito = QApplication::exec();
    // Windows still open are hidden while whole: destroyed with the main window while
    // shown, a window would be hidden by a base class that calls back into its own parts.
    for (QWidget* finestra : QApplication::topLevelWidgets()) finestra->hide();
    return esito;
}
