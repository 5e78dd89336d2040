#pragma once

#include "cards/tessere_sql.h"
#include "parking/soggiorno.h"
#include "parking/uscita.h"
#include "registro/registro_sql.h"

#include <QDate>
#include <optional>

class Database;

// Writing exits, cancelling them and changing how a stay was paid.
namespace uscite_sql {

std::optional<Soggiorno> soggiorno(Database& archivio, qint64 conta);

// The newest stay not yet settled (not both out and paid) whose plate is
// `testo`, whatever the case: what the exit search finds by plate, bar code or number.
std::optional<Soggiorno> daFarUscire(Database& archivio, const QString& testo);

// What the exit takes now paid with a prepaid card, debited in the exit's
// transaction; the outcome is filled in.
struct PagamentoTessera {
    qint64 idTessera = 0;
    QDateTime quando;  // the moment of the spending row
    tessere_sql::EsitoAddebito esito = tessere_sql::EsitoAddebito::Addebitato;
    Importo addebitato = {};  // nothing when the exit takes no money
    Importo saldo = {};       // the card's balance after, or the one that was not enough
};

// Only on the day of payment, and while the cash period that took the money
// is not closed (its takings are final); `dataPagamento` receives the day of payment.
// The journal keeps it, with the operator's reason.
enum class EsitoAnnullamento { Annullata, GiornoPassato, CassaChiusa };
// Why the exit cannot be cancelled now; nothing when it can.
std::optional<EsitoAnnullamento> impedimentoAnnullamento(Database& archivio, qint64 conta, const QDate& oggi,
                                                         QDate* dataPagamento);

}  // namespace uscite_sql
