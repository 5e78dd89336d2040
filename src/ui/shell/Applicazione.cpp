#include "shell/Applicazione.h"

#include "archivio/database.h"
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
#include "printing/RicevuteParcheggio.h"
#include "printing/StampaReport.h"
#include "printing/StampanteQt.h"
#include "printing/cassa_automatica.h"
#include "registro/Registro_Operazioni.h"
#include "settings/FinestraOpzioni.h"
#include "shell/FinestraAccesso.h"
#include "shell/FinestraAvvio.h"
#include "shell/FinestraPrincipale.h"
#include "shell/FinestraUtenti.h"
#include "shell/avvio_programma.h"
#include "shell/programma.h"
#include "shell/routine_archivio.h"
#include "subscribers/Nuovo_cliente_ana.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDesktopServices>
#include <QSysInfo>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>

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
        calendario->setSelectedDate(programma.orologio.oggi());
        calendario->setLocale(QLocale(QLocale::Italian, QLocale::Italy));
        layout->addWidget(calendario);
        finestra.exec();
    });
    principale.registra(Funzione::Targhe, [&principale, &programma] {
        Lista_targhe targhe(programma, &principale);
        targhe.exec();
    });
    principale.registra(Funzione::Opzioni, [&principale, &programma] {
        FinestraOpzioni opzioni(programma, &principale);
        opzioni.exec();
    });
    principale.registra(Funzione::GuidaAllUso, [&programma] {
        const QString guida = programma.cartellaDati + QStringLiteral("Guida.pdf");
        if (!QFileInfo::exists(guida) || !QDesktopServices::openUrl(QUrl::fromLocalFile(guida)))
            programma.messaggi.avvisa(
                programma.titolo(),
                QStringLiteral("GUIDA ALL'USO NON TROVATA: %1").arg(QDir::toNativeSeparators(guida)),
                ServizioMessaggi::Icona::Informazione);
    });
    principale.registra(Funzione::NoteSu, [&programma] {
        programma.messaggi.avvisa(
            QString::fromLatin1(cartella_dati::kDidascaliaProdotto),
            QStringLiteral("%1\nGestione Autorimessa\n\n%2")
                .arg(QString::fromLatin1(cartella_dati::kDidascaliaProdotto), programma.nome.ditta),
            ServizioMessaggi::Icona::Informazione);
    });
}

std::function<void()> registraParcheggio(FinestraPrincipale& principale, Programma& programma,
                                         ServizioRicevute& ricevute, StampaReport* report) {
    auto finestra = std::make_shared<QPointer<Parcheggio_a_tempo>>();
    principale.impostaTastiBarra(
        [finestra](int tasto) { return *finestra && (*finestra)->tastoDallaBarra(tasto); });
    principale.registra(Funzione::Parcheggio, [&principale, &programma, &ricevute, report, finestra] {
        if (!*finestra) {
            *finestra = new Parcheggio_a_tempo(programma, ricevute, &principale);
            (*finestra)->setWindowFlag(Qt::Window);
            (*finestra)->setAttribute(Qt::WA_DeleteOnClose);
            QObject::connect(*finestra, &Parcheggio_a_tempo::uscitaProgrammaRichiesta, &principale,
                             [&principale] { principale.close(); });
            QObject::connect(
                *finestra, &Parcheggio_a_tempo::fatturaCartaceaRichiesta, &principale,
                [&programma, &ricevute, report, finestra](const Soggiorno& soggiorno) {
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
    return [finestra] {
        if (*finestra) (*finestra)->close();
    };
}

void registraCassa(FinestraPrincipale& principale, Programma& programma, ServizioRicevute& stampa,
                   std::function<void()> chiudiParcheggio) {
    principale.registra(Funzione::GestioneCassa, [&principale, &programma, &stampa, chiudiParcheggio] {
        chiudiParcheggio();
        Scelta_Cassa scelta(programma, stampa, &principale);
        scelta.exec();
    });
    principale.registra(Funzione::AperturaCassa, [&principale, &programma] {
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

void registraRegistro(FinestraPrincipale& principale, Programma& programma, StampaReport& report) {
    principale.registra(Funzione::RegistroOperazioni, [&principale, &programma, &report] {
        if (!programma.sessione.amministratore) return;  // the administrator's alone
        Registro_Operazioni registro(programma, &report, &principale);
        registro.exec();
    });
}

void registraClienti(FinestraPrincipale& principale, Programma& programma, ServizioRicevute& ricevute,
                     StampaReport& report) {
    auto finestra = std::make_shared<QPointer<Nuovo_cliente_ana>>();
    principale.registra(Funzione::ClientiGarage, [&principale, &programma, &ricevute, &report, finestra] {
        if (!*finestra) {
            FatturazioneRette fatturazione;
            fatturazione.cartacea = [&programma, &ricevute, &report](const std::vector<qint64>& id) {
                return fatturaCartaceaPagamenti(programma, {report, ricevute}, id,
                                                QApplication::activeWindow());
            };
            fatturazione.elettronica = [&programma, &principale](const std::vector<abbonati::RigaFattura>& righe) {
                return fatturaElettronicaDaRette(programma, righe, QApplication::activeWindow() ? QApplication::activeWindow()
                                                                                                 : &principale);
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

void registraFatturazione(FinestraPrincipale& principale, Programma& programma) {
    principale.registra(Funzione::Fatturazione, [&principale, &programma] {
        Fattura_Elettronica fattura(programma, &principale);
        fattura.exec();
    });
}

void registraStampa(FinestraPrincipale& principale, Programma& programma, RicevuteParcheggio& ricevute) {
    ricevute.stampanteCambiata = [&principale](const QString& nome) {
        principale.pannello(2)->setText(nome.isEmpty() ? QPrinterInfo::defaultPrinterName() : nome);
    };
    principale.registra(Funzione::SceltaStampante, [&principale, &ricevute] {
        QPrinter stampante;
        if (!ricevute.stampanteCorrente().isEmpty()) stampante.setPrinterName(ricevute.stampanteCorrente());
        QPrintDialog dialogo(&stampante, &principale);
        dialogo.setWindowTitle(QStringLiteral("Scelta Stampante"));
        // the options replace Qt's defaults: printing to a file must be asked for
        dialogo.setOptions(QAbstractPrintDialog::PrintShowPageSize | QAbstractPrintDialog::PrintToFile);
        if (dialogo.exec() != QDialog::Accepted) return;
        // "print to file" in the dialog: every job becomes a file beside the one chosen
        ricevute.selezionaStampante(stampante.outputFileName().isEmpty() ? stampante.printerName()
                                                                         : stampante.outputFileName());
    });
    if (programma.impostazioni.leggi(chiavi::Cassa_Si_No)) {
        auto* risposta = new RispostaCassaAutomatica(programma.cartellaDati, &principale);
        QObject::connect(risposta, &RispostaCassaAutomatica::risposta, &principale,
                         [&programma](const QString& testo) { programma.messaggi.notifica(testo); });
        risposta->avvia();
    }
}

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
    const auto istanza = prendiIstanzaUnica(cartella);
    if (!istanza) {
        messaggi.avvisa(titoloProdotto, messaggioGiaInEsecuzione(), ServizioMessaggi::Icona::Errore);
        return 1;
    }
    Impostazioni impostazioni(cartella, [&messaggi](const QString& errore) {
        messaggi.avvisa(QStringLiteral("Impostazioni"), errore, ServizioMessaggi::Icona::Errore);
    });

    std::optional<ContestoProgramma> contesto = apriDatiDelProgramma(impostazioni, messaggi);
    if (!contesto) return 0;

    FinestraAvvio avvio(contesto->nome.ditta);
    avvio.mostraPerDueSecondi();

    const QString titolo = contesto->nome.titolo.isEmpty() ? titoloProdotto : contesto->nome.titolo;
    FinestraAccesso accesso(*contesto->archivio, messaggi, titolo);
    if (accesso.exec() != QDialog::Accepted || !accesso.sessione()) return 0;
    OrologioDiSistema orologio;
    contesto->archivio->impostaAutore(QSysInfo::machineHostName(), accesso.sessione()->utente, &orologio);
    Programma programma{*contesto->archivio,    impostazioni,   messaggi,           orologio,
                        contesto->cartellaDati, contesto->nome, *accesso.sessione()};
    StampanteQt stampante;
    RicevuteParcheggio ricevute(programma, stampante);
    StampaReport report(programma, stampante, [&ricevute] { return ricevute.stampanteCorrente(); });
    FinestraPrincipale principale(programma);
    registraFinestreDellaShell(principale, programma);
    registraStampa(principale, programma, ricevute);
    const auto chiudiParcheggio = registraParcheggio(principale, programma, ricevute, &report);
    registraCassa(principale, programma, ricevute, chiudiParcheggio);
    registraRegistro(principale, programma, report);
    registraClienti(principale, programma, ricevute, report);
    registraTessere(principale, programma, ricevute);
    registraFatturazione(principale, programma);
    principale.showMaximized();
    principale.avvia();
    return QApplication::exec();
}
