/*
 * Turns the cash store's open, close, counted close and reopen calls into results that carry
 * either the period as written or the text to show the operator. The store decides each case
 * together with its write and reports what it found. These functions build the refusal text from
 * that report. A counted close first refuses a difference past the threshold that has no note,
 * before the store is called.
 */
#include "cash/periodi_cassa.h"

#include "archivio/database.h"
#include "cash/cassa_scritture.h"
#include "common/date_italiane.h"
#include "shell/sessione.h"

namespace periodi_cassa {

namespace {

// Names the period that blocks the request by its number, operator, opening day in the Italian
// date format and opening time. Both apri and riapri use it.
QString testoGiaAperta(const cassa_sql::Periodo& aperto) {
    return QStringLiteral(
               "ATTENZIONE!! C'E' GIA' UNA CASSA APERTA: N. %1 DI %2, APERTA IL %3 ALLE %4.\n"
               "CHIUDERLA PRIMA DI APRIRNE O RIAPRIRNE UN'ALTRA.")
        .arg(aperto.id)
        .arg(aperto.operatore, date_italiane::formatoData(aperto.apertura.date()),
             aperto.apertura.toString(QStringLiteral("HH:mm")));
}

QString testoNonAperta(qint64 id) {
    return QStringLiteral("LA CASSA N. %1 NON E' PIU' APERTA: E' STATA CHIUSA DA UN'ALTRA POSTAZIONE.")
        .arg(id);
}

}  // namespace

Esito apri(Database& archivio, const Sessione& sessione, const QDateTime& apertura, const Importo& cifra,
           const QString& note) {
    cassa_sql::Periodo nuovo;
    // An operator the users table does not know gets 0 as id; the name is still stored with the
    // period.
    nuovo.idOperatore = cassa_sql::idUtente(archivio, sessione.utente).value_or(0);
    nuovo.operatore = sessione.utente;
    nuovo.apertura = apertura;
    nuovo.cifraApertura = cifra;
    nuovo.note = note;
    // the store decides and writes with the table locked
    std::optional<cassa_sql::Periodo> giaAperto;
    const auto id =
        cassa_sql::apri(archivio, nuovo.idOperatore, nuovo.operatore, apertura, cifra, note, &giaAperto);
    // A missing id means the store found a period already open and reported it through giaAperto,
    // which this refusal dereferences.
    if (!id) return {std::nullopt, testoGiaAperta(*giaAperto)};
    nuovo.id = *id;
    return {nuovo, {}};
}

EsitoChiusura chiudi(Database& archivio, qint64 id, const QDateTime& chiusura, const Importo& rilevato) {
    // the totals are read by the store in the closing's transaction: the printout
    // counts what the period held when it closed
    cassa_sql::Totali totali;
    cassa_sql::Periodo chiuso;
    // False means the period was no longer open, which the refusal text puts down to another desk.
    if (!cassa_sql::chiudi(archivio, id, chiusura, rilevato, &totali, &chiuso))
        return {std::nullopt, {}, testoNonAperta(id)};
    return {chiuso, totali, {}};
}

EsitoChiusura chiudiContando(Database& archivio, qint64 id, const QDateTime& chiusura,
                             const conteggio_cassa::Conteggio& conteggio, const Importo& atteso,
                             const QString& nota, const Importo& soglia) {
    // The difference is counted minus expected: 95,00 counted against 100,00 expected gives -5,00.
    // richiedeNota decides with soglia whether that needs a note. A note of only spaces counts as
    // none.
    const Importo contato = conteggio.totale();
    if (conteggio_cassa::richiedeNota(contato - atteso, soglia) && nota.trimmed().isEmpty())
        return {std::nullopt, {}, kNotaRichiesta};
    cassa_sql::Totali totali;
    cassa_sql::Periodo chiuso;
    switch (cassa_sql::chiudiContata(
        archivio, id, chiusura, {atteso, contato, conteggio.testo(), nota.trimmed()}, &totali, &chiuso)) {
        case cassa_sql::EsitoConteggio::Chiusa:
            return {chiuso, totali, {}};
        case cassa_sql::EsitoConteggio::AttesoCambiato:
            // The totals come back even on this refusal, so the desk can show the new expected
            // cash while the count stands.
            return {std::nullopt, totali, kAttesoCambiato};
        case cassa_sql::EsitoConteggio::NonAperta:
            break;
    }
    // Reached from NonAperta, which breaks out of the switch.
    return {std::nullopt, {}, testoNonAperta(id)};
}

Esito riapri(Database& archivio, const cassa_sql::Periodo& chiuso) {
    std::optional<cassa_sql::Periodo> aperto;
    if (!cassa_sql::riapri(archivio, chiuso.id, &aperto)) return {std::nullopt, testoGiaAperta(*aperto)};
    // Built from the caller's copy rather than read again: only the closed flag changes, and the
    // closing date and amount stay as they were.
    cassa_sql::Periodo riaperto = chiuso;
    riaperto.chiusa = false;
    return {riaperto, {}};
}

}  // namespace periodi_cassa
