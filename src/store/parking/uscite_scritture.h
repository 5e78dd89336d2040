#pragma once

#include "parking/uscite_sql.h"

// The writes of uscite_sql, for operations only: a window reads through parking/uscite_sql.h.
namespace uscite_sql {

// Writes the exit of the stay `deciso` in one transaction, only if its row is
// still out/paid/amount as `deciso` says (nothing when another desk changed
// it first). The stay is booked on the cash period open at this moment (0
// when none); a stay already paid on an earlier day keeps its payment date;
// with `liberaBirillo` a vehicle going out gives its cone back. Returns the
// row as written. With `tessera` what the exit takes now is debited from the
// card; a card refused (not active, balance too low) writes nothing at all.
// Throws ErroreArchivio and then writes nothing.
std::optional<Soggiorno> scriviUscita(Database& archivio, const Soggiorno& deciso, const uscita::Risultato& r,
                                      const QString& tipoPagamento, const QDate& oggi,
                                      bool liberaBirillo = false, bool* birilloLiberato = nullptr,
                                      const std::optional<registro_sql::Annotazione>& annotazione = {},
                                      PagamentoTessera* tessera = nullptr);

EsitoAnnullamento annullaUscita(Database& archivio, qint64 conta, const QDate& oggi,
                                QDate* dataPagamento = nullptr, const QString& motivo = QString());

void cambiaTipoPagamento(Database& archivio, qint64 conta, const QString& tipo);

}  // namespace uscite_sql
