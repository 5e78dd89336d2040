/*
 * Takes and voids a subscription fee paid at the desk, with the operator's confirmations in front
 * of the archive calls in `pagamenti_rette`. `conferma` checks the printer, asks for confirmation,
 * asks again when the expiry has not yet come, records the payment and prints its receipt.
 * `annulla` asks for confirmation and the administrator's consent before voiding the last payment.
 * Both return false only when nothing was tried; true means the caller should reload, even after a
 * refusal or an error.
 */
#include "subscribers/incasso_retta.h"

#include "archivio/errore_archivio.h"
#include "common/messaggi.h"
#include "common/orologio.h"
#include "printing/ServizioRicevute.h"
#include "shell/consenso_amministratore.h"
#include "shell/programma.h"
#include "subscribers/pagamenti_rette.h"
#include "subscribers/ricevute_abbonamento.h"

namespace incasso_retta {

// `vista` is the expiry the operator saw; it is passed to `registra` together with the current
// time.
bool conferma(Programma& programma, ServizioRicevute& ricevute, const QString& titolo, const QString& chi,
              qint64 idMezzo, const QDate& vista, bool ricevuta) {
    // said before anything is recorded: the payment would stand without its receipt
    if (const QString problema = ricevuta ? ricevute.problemaStampante() : QString(); !problema.isEmpty()) {
        programma.messaggi.avvisa(titolo, problema, ServizioMessaggi::Icona::Avviso);
        return false;
    }
    if (programma.messaggi.chiedi(titolo, QStringLiteral("CONFERMI IL PAGAMENTO? \n") + chi,
                                  ServizioMessaggi::Icona::Domanda) != ServizioMessaggi::Risposta::Si)
        return false;
    const QDateTime adesso = programma.orologio.adesso();
    // An invalid `vista` skips this question. For example, with an expiry on the 15th and today
    // the 10th, the operator is asked a second time.
    if (vista.isValid() && adesso.date() < vista &&
        programma.messaggi.chiedi(
            titolo,
            QStringLiteral("ATTENZIONE!! LA DATA DI SCADENZA NON E' ANCORA ARRIVATA\n"
                           "LA TUA INTENZIONE E' DI PROCEDERE UGUALMENTE AL PAGAMENTO?"),
            ServizioMessaggi::Icona::Domanda) != ServizioMessaggi::Risposta::Si)
        return false;
    pagamenti_rette::Esito esito;
    try {
        // the cash period is the one open now, read inside the payment
        esito = pagamenti_rette::registra(programma.archivio, idMezzo, vista, adesso);
    } catch (const ErroreArchivio& e) {
        programma.mostraErrore(e);
        // True even on an archive error: the attempt was made, so the caller reloads.
        return true;
    }
    // A refusal is shown under the program's title, not under `titolo`; no receipt is printed for
    // it.
    if (!esito.registrato)
        programma.messaggi.avvisa(programma.titolo(), esito.rifiuto, ServizioMessaggi::Icona::Avviso);
    else if (ricevuta)
        // what the payment wrote: its new expiry and the extras it settled
        ricevute_abbonamento::stampaRicevutaRetta(programma, ricevute, *esito.registrato);
    return true;
}

// The confirmation comes first and the administrator's consent second; declining either writes
// nothing and returns false.
bool annulla(Programma& programma, qint64 idMezzo, const QDate& scadenza) {
    if (programma.messaggi.chiedi(programma.titolo(),
                                  QStringLiteral("SEI SICURO DI VOLERE ANNULLARE IL PAGAMENTO E \n"
                                                 "TOGLIERLO ANCHE DALLA LISTA PAGAMENTI? "),
                                  ServizioMessaggi::Icona::Errore) != ServizioMessaggi::Risposta::Si)
        return false;
    // a void of money taken: the administrator's
    if (!consensoAmministratore(
            programma, QStringLiteral("Annullamento dell'ultimo pagamento (veicolo %1)").arg(idMezzo)))
        return false;
    try {
        // The void is checked against the `scadenza` passed in; a refusal is shown, and true is
        // still returned so the caller reloads.
        const auto esito = pagamenti_rette::annullaUltimo(programma.archivio, idMezzo, scadenza);
        if (!esito.annullato)
            programma.messaggi.avvisa(programma.titolo(), esito.rifiuto, ServizioMessaggi::Icona::Avviso);
    } catch (const ErroreArchivio& e) {
        programma.mostraErrore(e);
    }
    return true;
}

}  // namespace incasso_retta
