#pragma once

#include "subscribers/abbonati.h"

#include <QString>
#include <optional>

class Database;

// Extra charges added, paid by hand, their payment undone, and their deletion. Paid by
// hand an extra is cash taken now, booked to the period open now; undoing or
// deleting one is refused while its money is in a closed period, or when a fee
// payment settled it (that payment is cancelled instead). Each one transaction;
// throw ErroreArchivio, and then nothing is written.
namespace extra_abbonati {

struct Esito {
    std::optional<abbonati::Extra> extra;  // as written (as it was, when deleted)
    QString rifiuto;                       // empty and no extra: changed meanwhile at another desk
};

// A new charge, unpaid (no money yet), by `utente`, journalled; its number.
qint64 inserisci(Database& archivio, const abbonati::Extra& extra, const QString& utente);
// `utente` marks the row; undoing a payment needs the administrator's consent, asked by the window.
Esito impostaPagato(Database& archivio, qint64 id, bool pagato, const QString& utente);
Esito elimina(Database& archivio, qint64 id);

inline const QString kSaldatoConRetta = QStringLiteral(
    "ATTENZIONE!! L'EXTRA E' STATO PAGATO CON IL PAGAMENTO DELL'ABBONAMENTO N. %1.\n"
    "PER RESTITUIRLO ANNULLARE QUEL PAGAMENTO: NULLA E' STATO MODIFICATO.");

}  // namespace extra_abbonati
