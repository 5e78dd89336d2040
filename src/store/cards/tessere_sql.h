#pragma once

#include "cards/tessera.h"

#include <QDateTime>
#include <optional>
#include <vector>

class Database;

// The prepaid cards and their history. Every change of a balance is one
// conditional statement with its history row and its journal entry in the
// same transaction: two desks never lose an update, a failure leaves nothing.
namespace tessere_sql {

using tessere::Movimento;
using tessere::Tessera;

// The list of the card window, by holder: every card, or those with `codice`.
std::vector<Tessera> elenco(Database& archivio, const QString& codice = QString());
std::optional<Tessera> tessera(Database& archivio, qint64 id);
// The active card with this code (at most one: the database keeps it so).
std::optional<Tessera> attiva(Database& archivio, const QString& codice);

struct Addebito {
    qint64 idTessera = 0;
    Importo importo = {};
    QDateTime quando = {};  // the day and time of the spending row
    QString causale = {};   // what was paid ("sosta 123"), for the journal
};
enum class EsitoAddebito { Addebitato, NonTrovata, CreditoInsufficiente };

enum class EsitoRiattivazione { Riattivata, CodiceAttivo, GiaAttiva };

// The history of a card, newest first.
std::vector<Movimento> ricariche(Database& archivio, qint64 id);
std::vector<Movimento> spese(Database& archivio, qint64 id);

}  // namespace tessere_sql
