/*
 * Takes subscription fees, voids or deletes them, and adds vehicles with an optional paid first
 * period. Each operation runs in one Transazione confirmed at its end; every refusal returns
 * before that, so the rows already written in it are not kept. Fee and void both check the
 * vehicle's expiry against the one the operator saw, move it with a conditional write that fails
 * when it changed, and then link or unlink the unpaid extras by payment number. Each successful
 * write ends with one journal entry carrying the amount and the cash period.
 */
#include "subscribers/pagamenti_rette.h"

#include "archivio/transazione.h"
#include "cash/cassa_scritture.h"
#include "cash/cassa_sql.h"
#include "cash/guardia_cassa.h"
#include "common/date_italiane.h"
#include "registro/registro_scritture.h"
#include "registro/registro_sql.h"
#include "subscribers/abbonamenti_scritture.h"
#include "subscribers/abbonamenti_sql.h"
#include "subscribers/clienti_sql.h"
#include "subscribers/pagamenti_rette_scritture.h"
#include "subscribers/pagamenti_rette_sql.h"

namespace pagamenti_rette {

namespace {

// The journal's subject; when the vehicle is gone it falls back to the vehicle number kept on the
// payment.
QString nelRegistro(const abbonati::Pagamento& p, const abbonati::Mezzo* m) {
    return m ? QStringLiteral("Pagamento %1 (%2)").arg(p.id).arg(m->descrizione())
             : QStringLiteral("Pagamento %1 (veicolo %2)").arg(p.id).arg(p.idMezzo);
}

QString scadenza(const QDate& giorno) {
    return QStringLiteral("scadenza ") + date_italiane::formatoData(giorno);
}

// What the journal says of the extras a void put back among those owed.
QString extraRiaperti(const std::vector<abbonati::Extra>& extra) {
    // Nothing reopened: no suffix, so the journal line is only the expiry or "eliminato".
    if (extra.empty()) return QString();
    Importo totale;
    // E.g. two extras of 5 and 10 give ", extra di nuovo da pagare: 2 per 15", the total written
    // by formatoMigliaia.
    for (const auto& e : extra) totale += e.importo;
    return QStringLiteral(", extra di nuovo da pagare: %1 per %2")
        .arg(extra.size())
        .arg(totale.formatoMigliaia());
}

}  // namespace

Esito registra(Database& archivio, qint64 idMezzo, const QDate& scadenzaVista, const QDateTime& adesso) {
    Transazione t(archivio);
    // The cash period the money is booked to, fixed before any check on the vehicle.
    const qint64 idCassa = cassa_sql::perIncasso(archivio);
    const auto mezzo = abbonamenti_sql::mezzo(archivio, idMezzo);
    if (!mezzo) return {std::nullopt, kVeicoloSparito};
    const auto periodo = mezzo->periodo();
    if (!periodo) return {std::nullopt, periodi::messaggioCodiceSconosciuto(mezzo->codicePeriodo)};
    if (!mezzo->scadenza.isValid()) return {std::nullopt, kSenzaScadenza};
    // A stale expiry is refused, and the message shows the one now stored.
    if (mezzo->scadenza != scadenzaVista)
        return {std::nullopt, kScadenzaCambiata.arg(date_italiane::formatoData(mezzo->scadenza))};
    // One period on from the current expiry, with the vehicle's giornoAncora passed to the period
    // rules.
    const QDate nuova = periodi::prossimaScadenza(mezzo->scadenza, mezzo->giornoAncora(), *periodo);
    // the expiry first: on PostgreSQL it holds the vehicle's row, so a second desk waits here
    // and then finds the expiry moved
    if (!abbonamenti_sql::spostaScadenza(archivio, idMezzo, mezzo->scadenza, nuova))
        return {std::nullopt, kScadenzaCambiata.arg(QStringLiteral("DIVERSA"))};

    Registrato r;
    r.mezzo = *mezzo;
    r.nuovaScadenza = nuova;
    // Read after the expiry moved; these are the extras this payment will settle and add to its
    // amount.
    r.extra = pagamenti_rette_sql::extraNonPagati(archivio, idMezzo);
    if (const auto cliente = clienti_sql::cliente(archivio, mezzo->idCliente)) r.cliente = cliente->nome;
    r.pagamento.idMezzo = idMezzo;
    // The payment is due on the expiry being paid, not on the new one.
    r.pagamento.scadenza = mezzo->scadenza;
    r.pagamento.pagato = adesso.date();
    r.pagamento.quando = adesso;
    r.pagamento.importo = abbonati::importoDovuto(mezzo->prezzo, r.extra);
    r.pagamento.idCassa = idCassa;
    // The number from the insert is needed before saldaExtra can mark the extras as settled by it.
    r.pagamento.id = pagamenti_rette_sql::inserisci(archivio, r.pagamento);
    // An extra changed meanwhile: refused, and because the transaction is not confirmed, the
    // payment row and the moved expiry are not kept either.
    if (!pagamenti_rette_sql::saldaExtra(archivio, r.extra, r.pagamento.id))
        return {std::nullopt, kExtraCambiati};
    registro_sql::annota(archivio, {registro_sql::Azione::PagamentoAbbonamentoRegistrato,
                                    nelRegistro(r.pagamento, &r.mezzo),
                                    scadenza(mezzo->scadenza),
                                    scadenza(nuova),
                                    r.pagamento.importo,
                                    {},
                                    idCassa});
    t.conferma();
    return {std::move(r), {}};
}

EsitoAnnullamento annullaUltimo(Database& archivio, qint64 idMezzo,
                                const std::optional<QDate>& scadenzaVista) {
    Transazione t(archivio);
    const auto mezzo = abbonamenti_sql::mezzo(archivio, idMezzo);
    if (!mezzo) return {std::nullopt, kVeicoloSparito};
    const auto ultimo = pagamenti_rette_sql::ultimo(archivio, idMezzo);
    if (!ultimo) return {std::nullopt, kNessunPagamento};
    // A closed cash period refuses the void before the vehicle's expiry is looked at.
    if (const QString chiusa = guardia_cassa::rifiuto(archivio, {ultimo->idCassa}); !chiusa.isEmpty())
        return {std::nullopt, chiusa};
    const auto periodo = mezzo->periodo();
    if (!periodo) return {std::nullopt, periodi::messaggioCodiceSconosciuto(mezzo->codicePeriodo)};
    if (!mezzo->scadenza.isValid()) return {std::nullopt, kSenzaScadenza};
    // Checked only when the window passes the expiry it saw; with nothing, the current one is
    // taken as it is.
    if (scadenzaVista && mezzo->scadenza != *scadenzaVista)
        return {std::nullopt, kScadenzaCambiata.arg(date_italiane::formatoData(mezzo->scadenza))};
    const QDate prima = periodi::scadenzaPrecedente(mezzo->scadenza, mezzo->giornoAncora(), *periodo);
    // Both writes are conditional; if either fails, the refusal leaves the transaction
    // unconfirmed, so neither change stays.
    if (!abbonamenti_sql::spostaScadenza(archivio, idMezzo, mezzo->scadenza, prima) ||
        !pagamenti_rette_sql::elimina(archivio, ultimo->id))
        return {std::nullopt, kScadenzaCambiata.arg(QStringLiteral("DIVERSA"))};
    // Done after the delete and keyed on the deleted payment's number; these extras become owed
    // again.
    auto riaperti = pagamenti_rette_sql::riapriExtraSaldati(archivio, ultimo->id);
    registro_sql::annota(archivio, {registro_sql::Azione::PagamentoAbbonamentoAnnullato,
                                    nelRegistro(*ultimo, &*mezzo),
                                    scadenza(mezzo->scadenza),
                                    scadenza(prima) + extraRiaperti(riaperti),
                                    ultimo->importo,
                                    {},
                                    ultimo->idCassa});
    t.conferma();
    return {Annullato{*ultimo, mezzo->scadenza, prima, std::move(riaperti)}, {}};
}

EsitoEliminazione elimina(Database& archivio, qint64 idPagamento) {
    Transazione t(archivio);
    const auto pagamento = pagamenti_rette_sql::pagamento(archivio, idPagamento);
    // Already gone: an empty result with an empty refusal.
    if (!pagamento) return {};
    if (const QString chiusa = guardia_cassa::rifiuto(archivio, {pagamento->idCassa}); !chiusa.isEmpty())
        return {std::nullopt, chiusa};
    // Deleted by another desk between the read and this write.
    if (!pagamenti_rette_sql::elimina(archivio, idPagamento)) return {};
    const auto riaperti = pagamenti_rette_sql::riapriExtraSaldati(archivio, idPagamento);
    // Read only for the journal text; the expiry is left as it is, and the vehicle may be gone.
    const auto mezzo = abbonamenti_sql::mezzo(archivio, pagamento->idMezzo);
    registro_sql::annota(archivio,
                         {registro_sql::Azione::PagamentoAbbonamentoEliminato,
                          nelRegistro(*pagamento, mezzo ? &*mezzo : nullptr),
                          QStringLiteral("dovuto il ") + date_italiane::formatoData(pagamento->scadenza),
                          QStringLiteral("eliminato") + extraRiaperti(riaperti),
                          pagamento->importo,
                          {},
                          pagamento->idCassa});
    t.conferma();
    return {pagamento, {}};
}

NuovoVeicolo inserisciVeicolo(Database& archivio, const abbonati::Mezzo& mezzo, bool anticipato,
                              const QDateTime& adesso) {
    Transazione t(archivio);
    // A cash period only when money is taken now; otherwise 0 is never used.
    const qint64 idCassa = anticipato ? cassa_sql::perIncasso(archivio) : 0;
    // the number the insert returned: the highest number may be another desk's vehicle
    const qint64 id = abbonamenti_sql::inserisci(archivio, mezzo);
    // The vehicle read back by the number the insert returned, so the result holds what was
    // stored.
    NuovoVeicolo nuovo{*abbonamenti_sql::mezzo(archivio, id), std::nullopt};
    if (anticipato) {
        abbonati::Pagamento p;
        p.idMezzo = nuovo.mezzo.id;
        // The first period is paid on the start day and due on the expiry the operator entered, at
        // the vehicle's price with no extras.
        p.pagato = mezzo.inizio;
        p.scadenza = mezzo.scadenza;
        p.importo = mezzo.prezzo;
        p.quando = adesso;
        p.idCassa = idCassa;
        p.id = pagamenti_rette_sql::inserisci(archivio, p);
        registro_sql::annota(archivio, {registro_sql::Azione::PagamentoAbbonamentoRegistrato,
                                        nelRegistro(p, &nuovo.mezzo),
                                        QStringLiteral("nuovo veicolo, anticipato"),
                                        scadenza(mezzo.scadenza),
                                        p.importo,
                                        {},
                                        idCassa});
        nuovo.anticipo = p;
    }
    t.conferma();
    return nuovo;
}

}  // namespace pagamenti_rette
