#pragma once

#include "subscribers/abbonati.h"
#include "subscribers/scadenze.h"

#include <QDate>
#include <QDateTime>
#include <optional>
#include <vector>

class Database;

// The lists of the expirations window and the memos of the vehicles.
// Throw ErroreArchivio.
namespace scadenze_sql {

// A running subscription due on the reference day, with what it owes.
struct Dovuta {
    QString cliente;
    QString telefono;
    abbonati::Mezzo mezzo;
    Importo extra;  // its unpaid subscriber extras
    Importo dovuto() const { return mezzo.prezzo + extra; }
};
// By subscriber, then expiry.
std::vector<Dovuta> dovute(Database& archivio, const QDate& riferimento);

// A fee already taken whose due date lies in the range asked.
struct Espletata {
    QString cliente;
    QString telefono;
    QString tipoMezzo;
    QString marca;
    QString modello;
    QString targa;
    Importo prezzo;
    QString ubicazione;
    QDate pagato;    // the day the money was taken
    QDate scadenza;  // the due date it settled
    Importo importo;
};
// Running subscriptions only, by the day paid.
std::vector<Espletata> espletate(Database& archivio, const QDate& dal, const QDate& al);

// The vehicle's active memos, the earliest first.
std::vector<scadenze::Memo> memoAttivi(Database& archivio, qint64 idMezzo);
// The active memos whose reminder is set for this day and minute.
std::vector<scadenze::Avviso> daAvvisare(Database& archivio, const QDateTime& adesso);

}  // namespace scadenze_sql
