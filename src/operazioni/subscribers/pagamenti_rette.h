#pragma once

#include "subscribers/abbonati.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

class Database;

// Taking a subscription fee, taking it back, and a new vehicle with its first
// period paid: each one transaction, written on condition that the vehicle's
// expiry is still the one the operator saw. A refusal writes nothing and
// says why. Throw ErroreArchivio, and then nothing is written.
namespace pagamenti_rette {

// A fee as recorded, for the receipt.
struct Registrato {
    abbonati::Pagamento pagamento;  // as written, with its number
    abbonati::Mezzo mezzo;          // as read in the payment (its expiry the one paid)
    QString cliente;
    QDate nuovaScadenza;
    std::vector<abbonati::Extra> extra;  // the extras it settled, newest first
};
struct Esito {
    std::optional<Registrato> registrato;
    QString rifiuto;
};
// The fee and the vehicle's unpaid extras, due on its current expiry, paid `adesso`
// and booked to the period open then; the expiry moves one period on.
Esito registra(Database& archivio, qint64 idMezzo, const QDate& scadenzaVista, const QDateTime& adesso);

struct Annullato {
    abbonati::Pagamento pagamento;  // the row deleted
    QDate scadenzaPrima;
    QDate scadenzaDopo;
    std::vector<abbonati::Extra> extraRiaperti;  // settled by it, owed again
};
struct EsitoAnnullamento {
    std::optional<Annullato> annullato;
    QString rifiuto;
};
// Takes back the vehicle's latest payment and moves its expiry one period back; the
// extras it settled are owed again. Refused when the payment's cash period is closed.
// A void: the window asks the administrator's consent first; the journal keeps it.
// `scadenzaVista`: the expiry the operator saw (nothing: whatever it is now).
EsitoAnnullamento annullaUltimo(Database& archivio, qint64 idMezzo,
                                const std::optional<QDate>& scadenzaVista);

// Deletes one payment row; the expiry stays, the extras it settled are owed again.
// Refused when its cash period is closed; the window asks the administrator's consent.
struct EsitoEliminazione {
    std::optional<abbonati::Pagamento> eliminato;
    QString rifiuto;  // empty when it was already gone
};
EsitoEliminazione elimina(Database& archivio, qint64 idPagamento);

struct NuovoVeicolo {
    abbonati::Mezzo mezzo;  // as written, with its number
    std::optional<abbonati::Pagamento> anticipo;
};
// The vehicle and, with `anticipato`, the payment of its first period (due on the expiry,
// paid on the start day), in one transaction.
NuovoVeicolo inserisciVeicolo(Database& archivio, const abbonati::Mezzo& mezzo, bool anticipato,
                              const QDateTime& adesso);

inline const QString kNessunPagamento = QStringLiteral("NESSUNA RECORD TROVATO!");
inline const QString kVeicoloSparito = QStringLiteral(
    "ATTENZIONE!! IL VEICOLO NON E' PIU' IN ARCHIVIO: E' STATO ELIMINATO DA UN'ALTRA POSTAZIONE.");
inline const QString kSenzaScadenza =
    QStringLiteral("ATTENZIONE!! IL VEICOLO NON HA UNA DATA DI SCADENZA: CORREGGERLA PRIMA DEL PAGAMENTO.");
inline const QString kScadenzaCambiata = QStringLiteral(
    "ATTENZIONE!! LA SCADENZA DEL VEICOLO E' STATA CAMBIATA DA UN'ALTRA POSTAZIONE (ORA %1).\n"
    "NULLA E' STATO REGISTRATO E NON SARA' STAMPATA ALCUNA RICEVUTA: CONTROLLARE E RIPETERE.");
inline const QString kExtraCambiati = QStringLiteral(
    "ATTENZIONE!! GLI IMPORTI EXTRA DEL VEICOLO SONO STATI CAMBIATI DA UN'ALTRA POSTAZIONE.\n"
    "NULLA E' STATO REGISTRATO: RIPETERE IL PAGAMENTO.");

}  // namespace pagamenti_rette
