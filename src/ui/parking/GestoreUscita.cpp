/*
 * Drives a stay's exit and the board's later corrections to it. esci reads the tariff panel and
 * asks UscitaVeicolo to prepare the exit. It then shows DialogoUscita, optionally takes a card,
 * and calls conferma in a loop until the stay is written or finally refused, then builds the exit
 * receipt. controllaCambioInGiornaliero can retype an hourly stay as daily beforehand, either by
 * asking or automatically; annulla, cambiaPagamento and ristampa serve the other actions. Archive
 * errors are caught and shown through avvisa, and the methods that may have altered a stay emit
 * soggiornoCambiato with its conta so the window can reload it.
 */
#include "parking/GestoreUscita.h"
#include "parking/convenzioni_sql.h"

#include "archivio/database.h"
#include "cards/Cerca_tessera.h"
#include "common/date_italiane.h"
#include "common/messaggi.h"
#include "common/motivo.h"
#include "common/orologio.h"
#include "config/impostazioni.h"
#include "parking/DialogoUscita.h"
#include "parking/PannelloTariffe.h"
#include "parking/RistampaRicevuta.h"
#include "parking/UscitaVeicolo.h"
#include "parking/correzioni_soste.h"
#include "parking/ingresso.h"
#include "parking/modifiche_soste.h"
#include "parking/parcheggio_sql.h"
#include "parking/uscite_sql.h"
#include "printing/ServizioRicevute.h"
#include "shell/contesto_del_programma.h"
#include "shell/programma.h"

using Icona = ServizioMessaggi::Icona;

GestoreUscita::GestoreUscita(Programma& programma, ServizioRicevute& ricevute, PannelloTariffe& tariffe,
                             QWidget* finestra)
    : QObject(finestra),
      m_programma(programma),
      m_ricevute(ricevute),
      m_tariffe(tariffe),
      m_finestra(finestra) {}

// The icon arrives as an int and is cast back to ServizioMessaggi::Icona unchanged, so the header
// can declare this method without naming that type.
void GestoreUscita::avvisa(const QString& titolo, const QString& testo, int icona) {
    m_programma.messaggi.avvisa(titolo, testo, static_cast<Icona>(icona));
}

void GestoreUscita::controllaCambioInGiornaliero(const Soggiorno& s, const QString& tipoSelezionato) {
    // A stay that has already left is never retyped.
    if (s.uscito) return;
    const Impostazioni& imp = m_programma.impostazioni;
    const QDateTime entrata = s.entrata();
    const QDateTime adesso = m_programma.orologio.adesso();
    try {
        const QString domanda = tariffe::domandaCambioInGiornaliero(
            s.tipoSosta.genere, tipoSelezionato, entrata, adesso,
            imp.leggi(chiavi::ore_cambio_parcheggio_orario_in_giornaliero));
        // The question comes first. An empty domanda means there is nothing to ask, and the
        // default answer is No, so only an explicit Si retypes the stay. After that the method
        // returns and skips the automatic check below.
        if (!domanda.isEmpty() &&
            m_programma.messaggi.chiedi(QString::fromLatin1(cartella_dati::kDidascaliaProdotto), domanda,
                                        Icona::Informazione,
                                        ServizioMessaggi::Risposta::No) == ServizioMessaggi::Risposta::Si) {
            modifiche_soste::cambiaTipo(m_programma.archivio, s.conta, {GenereSosta::Giornaliero});
            emit soggiornoCambiato(s.conta);
            return;
        }
        // Without a yes to the question, and only with overrun enabled, a non-empty message from
        // tariffe means the stay must become daily. It is retyped and reloaded first; the user is
        // told afterwards, with no choice offered.
        if (imp.leggi(chiavi::sforamento_attivo)) {
            const QString messaggio = tariffe::cambioAutomaticoInGiornaliero(
                s.tipoSosta.genere, entrata, adesso, imp.leggi(chiavi::quanto_sforo));
            if (!messaggio.isEmpty()) {
                modifiche_soste::cambiaTipo(m_programma.archivio, s.conta, {GenereSosta::Giornaliero});
                emit soggiornoCambiato(s.conta);
                avvisa(m_programma.titolo(), messaggio, int(Icona::Nessuna));
            }
        }
    } catch (const ErroreArchivio& e) {
        avvisa(m_programma.titolo(), e.testoCompleto(), int(Icona::Errore));
    }
}

// The early returns before conferma give false with the exit not yet written: an unreadable panel,
// a refused preparation, or a cancelled card search. Inside the loop, an archive error can leave
// the write uncertain, and the message shown says so.
bool GestoreUscita::esci(qint64 conta, const OpzioniStampa& stampa, bool conTessera) {
    const Impostazioni& imp = m_programma.impostazioni;
    QString errore;
    // The panel is read before anything else, so a missing panel stops the exit before the stay is
    // even prepared.
    const auto pannello = m_tariffe.leggi(&errore);
    if (!pannello) {
        avvisa(m_programma.titolo(), errore, int(Icona::Errore));
        return false;
    }
    UscitaVeicolo operazione(contestoDi(m_programma));
    std::variant<UscitaVeicolo::Preparata, UscitaVeicolo::Rifiuto> preparazione;
    try {
        preparazione = operazione.prepara(conta, *pannello);
    } catch (const ErroreArchivio& e) {
        avvisa(m_programma.titolo(), e.testoCompleto(), int(Icona::Errore));
        return false;
    }
    // A refusal with an empty message ends the exit silently.
    if (const auto* rifiuto = std::get_if<UscitaVeicolo::Rifiuto>(&preparazione)) {
        if (!rifiuto->messaggio.isEmpty()) avvisa(rifiuto->titolo, rifiuto->messaggio, int(Icona::Errore));
        return false;
    }
    const auto& preparata = std::get<UscitaVeicolo::Preparata>(preparazione);
    const uscita::Proposta& proposta = preparata.proposta;
    const Soggiorno& s = preparata.contesto.soggiorno;
    // The preparation's warning is shown, but the exit still goes on.
    if (!proposta.avviso.isEmpty()) avvisa(m_programma.titolo(), proposta.avviso, int(Icona::Avviso));

    // The dialog receives a callback that computes the count from the prepared exit and the
    // current choices. It captures preparata by reference, which stays valid because both live in
    // this function's scope.
    DialogoUscita dialogo(
        s.veicolo(), proposta, imp.leggi(chiavi::N_Ricevute_Uscita), preparata.importoBloccato, m_finestra,
        [&preparata](const uscita::Scelte& scelte) { return UscitaVeicolo::conteggio(preparata, scelte); });
    std::optional<qint64> tessera;
    // The card is checked against the amount from the dialog's initial choices, before the user
    // can change them. The debit itself happens later, in conferma, on the written amount.
    if (conTessera) {
        // the card first, checked against what the exit would take as proposed;
        // the debit itself is the exit's, on the amount it writes
        Cerca_tessera carta(m_programma, UscitaVeicolo::daPagare(preparata, dialogo.scelte()), m_finestra);
        // Cancelling the card search, or accepting it without a card, abandons the exit.
        if (carta.exec() != QDialog::Accepted || !carta.tessera()) return false;
        tessera = carta.tessera()->id;
    }
    std::optional<UscitaVeicolo::Scritta> scritta;
    // The loop brings the user back to the same dialog after a refusal that can be corrected. With
    // automatic confirmation there is no dialog to return to, so the first such refusal ends the
    // method.
    for (;;) {
        // an hourly exit needs no input: it confirms by itself
        if (!proposta.confermaAutomatica && dialogo.exec() != QDialog::Accepted) return false;
        std::variant<UscitaVeicolo::Scritta, UscitaVeicolo::Rifiuto> esito;
        try {
            esito = operazione.conferma(preparata, dialogo.scelte(), m_tariffe.tipoPagamento(), tessera);
        } catch (const ErroreArchivio& e) {
            // a commit cut off may have reached the server: then the error itself says to check
            avvisa(m_programma.titolo(),
                   (e.forseSalvata() ? QString()
                                     : QStringLiteral("ATTENZIONE!! L'USCITA NON E' STATA REGISTRATA.\n")) +
                       e.testoCompleto(),
                   int(Icona::Errore));
            return false;
        }
        if (auto* fatta = std::get_if<UscitaVeicolo::Scritta>(&esito)) {
            scritta = std::move(*fatta);
            break;
        }
        const auto& rifiuto = std::get<UscitaVeicolo::Rifiuto>(esito);
        // If another workstation took the stay, or the card was refused, the exit ends at once and
        // the stay is reloaded. The card refusal gets an Errore icon, the other case an Avviso.
        if (rifiuto.altraPostazione || rifiuto.tesseraRifiutata) {
            avvisa(rifiuto.titolo, rifiuto.messaggio,
                   int(rifiuto.tesseraRifiutata ? Icona::Errore : Icona::Avviso));
            emit soggiornoCambiato(conta);
            return false;
        }
        if (!rifiuto.messaggio.isEmpty()) avvisa(rifiuto.titolo, rifiuto.messaggio, int(Icona::Informazione));
        if (proposta.confermaAutomatica) return false;
    }
    const uscita::Risultato& r = scritta->risultato;
    if (!r.avviso.isEmpty()) avvisa(QStringLiteral("Controllo Tempo di Sosta"), r.avviso, int(Icona::Avviso));
    // A cone that is not found only raises a warning, because the stay is already written and the
    // vehicle still goes out.
    if (scritta->birilloNonTrovato)
        avvisa(QStringLiteral("CONTROLLO BIRILLO"),
               QStringLiteral("ATTENZIONE!! NUMERO BIRILLO NON TROVATO, E STATO PROBABILMENTE CANCELLA\n"
                              "FARO' COMUNQUE USCIRE IL VEICOLO!!"),
               int(Icona::Errore));
    if (stampa.automatica) {
        RichiestaRicevutaUscita ricevuta;
        ricevuta.soggiorno = scritta->soggiorno;
        ricevuta.convenzione = scritta->convenzione;
        try {
            // Owner details are optional on the receipt. Failing to read them is ignored, since
            // the exit has already been committed.
            if (const auto scheda = parcheggio_sql::anagrafica(m_programma.archivio, conta)) {
                ricevuta.proprietario = scheda->nome;
                ricevuta.telefono = scheda->telefono;
                ricevuta.nota = scheda->altro;
            }
        } catch (const ErroreArchivio&) {
            // the stay is written; the receipt shows what is known
        }
        ricevuta.a6 = imp.leggi(chiavi::A6);
        // With automatic confirmation the dialog was never shown, so the copy count comes from
        // N_Ricevute_Uscita instead of from the dialog.
        ricevuta.copie = proposta.confermaAutomatica ? imp.leggi(chiavi::N_Ricevute_Uscita) : dialogo.copie();
        ricevuta.giorni = r.giorni;
        ricevuta.pagato = r.pagato;
        ricevuta.testoAggiuntivo = proposta.testoRicevuta;
        ricevuta.pannello = *pannello;
        ricevuta.stampaAutomatica = stampa.automatica;
        ricevuta.tagliaRicevuta = stampa.taglia;
        ricevuta.tempoTrascorso = proposta.testoGiorni;
        ricevuta.tempoLibero = proposta.tempoLibero;
        ricevuta.giorniPersonalizzato = r.giorni;
        ricevuta.importoPersonalizzato = dialogo.scelte().importo;
        ricevuta.giaPagato = r.giaPagato;
        ricevuta.conteggio = r.conteggio;
        const QString linea = m_ricevute.ricevutaUscita(ricevuta);
        // Only a non-empty line returned by the receipt service is passed on to the automatic cash
        // machine.
        if (!linea.isEmpty()) emit lineaCassaAutomatica(linea);
    }
    emit soggiornoCambiato(conta);
    return true;
}

// CassaChiusa gets its own message. Any other cause is reported as the same-day rule, followed by
// the payment date formatted the Italian way, for example the day before today for a stay paid
// yesterday.
void GestoreUscita::avvisaAnnullamentoImpossibile(uscite_sql::EsitoAnnullamento perche, const QDate& pagato) {
    avvisa(
        QStringLiteral("ANNULLA USCITA"),
        perche == uscite_sql::EsitoAnnullamento::CassaChiusa
            ? QStringLiteral("IMPOSSIBILE ANNULLARE L'USCITA, LA CASSA CHE L'HA INCASSATA E' GIA' CHIUSA.\n"
                             "Per correggere l'incasso riaprire prima la cassa.")
            : QStringLiteral(
                  "IMPOSSIBILE ANNULLARE L'USCITA, OPERAZIONE POSSIBILE NEL SOLO GIORNO DI USCITA : ") +
                  date_italiane::formatoData(pagato),
        int(Icona::Errore));
}

// The order matters. The impediment check runs before the confirmation, so the user is never asked
// about a cancellation that cannot happen. A reason is requested only for paid stays, and the
// write at the end runs its own check again.
bool GestoreUscita::annulla(qint64 conta) {
    const QDate oggi = m_programma.orologio.oggi();
    try {
        QDate pagato;
        if (const auto impedimento =
                uscite_sql::impedimentoAnnullamento(m_programma.archivio, conta, oggi, &pagato)) {
            avvisaAnnullamentoImpossibile(*impedimento, pagato);
            return false;
        }
        if (m_programma.messaggi.chiedi(QString::fromLatin1(cartella_dati::kDidascaliaProdotto),
                                        QStringLiteral("CONFERMI L'ANNULLAMENTO DELL'USCITA? \n"),
                                        Icona::Informazione,
                                        ServizioMessaggi::Risposta::No) != ServizioMessaggi::Risposta::Si)
            return false;
        // money given back leaves its reason in the journal
        QString motivo;
        // Money given back needs a reason. Cancelling the reason prompt abandons the whole
        // cancellation.
        if (const auto s = uscite_sql::soggiorno(m_programma.archivio, conta); s && s->pagato) {
            const auto scritto = chiediMotivo(m_programma.messaggi, QStringLiteral("ANNULLA USCITA"));
            if (!scritto) return false;
            motivo = *scritto;
        }
        const auto esito =
            correzioni_soste::annullaUscita(m_programma.archivio, conta, oggi, &pagato, motivo);
        // annullaUscita returns its own outcome. Anything but Annullata is reported like the first
        // check, and the stay is reloaded because its state may have changed in the meantime.
        if (esito != uscite_sql::EsitoAnnullamento::Annullata) {
            avvisaAnnullamentoImpossibile(esito, pagato);
            emit soggiornoCambiato(conta);
            return false;
        }
    } catch (const ErroreArchivio& e) {
        avvisa(m_programma.titolo(), e.testoCompleto(), int(Icona::Errore));
        return false;
    }
    emit soggiornoCambiato(conta);
    return true;
}

// A refusal text from the change is shown as a warning, but soggiornoCambiato is still emitted.
// Only an archive error skips the reload.
void GestoreUscita::cambiaPagamento(qint64 conta, const QString& tipo) {
    try {
        const auto esito = correzioni_soste::cambiaTipoPagamento(m_programma.archivio, conta, tipo);
        if (!esito.rifiuto.isEmpty()) avvisa(m_programma.titolo(), esito.rifiuto, int(Icona::Avviso));
    } catch (const ErroreArchivio& e) {
        avvisa(m_programma.titolo(), e.testoCompleto(), int(Icona::Errore));
        return;
    }
    emit soggiornoCambiato(conta);
}

// Asks first, with No as the default, then reads the panel. RistampaRicevuta decides between an
// exit and an entry receipt; a request holding neither prints nothing. No signal is emitted,
// because a reprint writes nothing.
void GestoreUscita::ristampa(qint64 conta, const OpzioniStampa& stampa) {
    if (m_programma.messaggi.chiedi(QString::fromLatin1(cartella_dati::kDidascaliaProdotto),
                                    QStringLiteral("CONFERMI LA STAMPA? \n"), Icona::Informazione,
                                    ServizioMessaggi::Risposta::No) != ServizioMessaggi::Risposta::Si)
        return;
    QString errore;
    const auto pannello = m_tariffe.leggi(&errore);
    if (!pannello) {
        avvisa(m_programma.titolo(), errore, int(Icona::Errore));
        return;
    }
    try {
        const auto richiesta = RistampaRicevuta(contestoDi(m_programma))
                                   .richiesta(conta, *pannello, {stampa.automatica, stampa.taglia});
        if (const auto* uscita = std::get_if<RichiestaRicevutaUscita>(&richiesta))
            m_ricevute.ricevutaUscita(*uscita);
        else if (const auto* ingresso = std::get_if<RichiestaRicevutaIngresso>(&richiesta))
            m_ricevute.ricevutaIngresso(*ingresso);
    } catch (const ErroreArchivio& e) {
        avvisa(m_programma.titolo(), e.testoCompleto(), int(Icona::Errore));
    }
}
