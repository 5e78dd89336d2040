#pragma once

#include "subscribers/abbonati.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

class Database;

// The reads of the subscription list: running subscriptions with what they owe
// and their memo marks. Throw ErroreArchivio.
namespace lista_abbonamenti_sql {

struct Riga {
    abbonati::Mezzo mezzo;
    QString cliente;  // trimmed
    QString telefono;
    Importo extra;  // the unpaid subscriber extras; none in the all-contracts view
    int memoAttivi = 0;
    QDate primoMemo;  // the day of its earliest active memo; invalid without one

    Importo dovuto() const { return mezzo.prezzo + extra; }
};

// The columns the operator may search by: never a column named by the text typed.
enum class Campo { Cliente, Targa, Marca };

// Running subscriptions whose field contains `testo` (every one with an empty text), by expiry.
std::vector<Riga> perCampo(Database& archivio, Campo campo, const QString& testo);
// Running subscriptions expiring between two days, both included, by subscriber.
std::vector<Riga> perScadenza(Database& archivio, const QDate& dal, const QDate& al);
// Every subscription, running or stopped, by subscriber, with the plain fee.
std::vector<Riga> tuttiIContratti(Database& archivio);

}  // namespace lista_abbonamenti_sql
