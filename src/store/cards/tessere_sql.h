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

// Issues `nuova` with its initial amount as balance and as first top-up;
// nothing when an active card has its code (checked in the transaction, and
// by the database against another desk). Returns the new card's id.
std::optional<qint64> emetti(Database& archivio, const Tessera& nuova);

// Adds a positive amount to an active card, with its history row; false,
// and nothing written, when the card is no longer active.
bool ricarica(Database& archivio, qint64 id, const QDate& giorno, const QString& ora, const Importo& importo);

struct Addebito {
    qint64 idTessera = 0;
    Importo importo = {};
    QDateTime quando = {};  // the day and time of the spending row
    QString causale = {};   // what was paid ("sosta 123"), for the journal
};
enum class EsitoAddebito { Addebitato, NonTrovata, CreditoInsufficiente };
// Takes the amount from the card only while it is active and its balance
// covers it; otherwise nothing changes. `saldo` receives the balance after
// (or, refused, the balance the card has). Joins the caller's transaction, if any
// (the exit of a stay paid by card).
EsitoAddebito addebita(Database& archivio, const Addebito& addebito, Importo* saldo = nullptr);

// Disabling appends "~" to the code, so the code can be given to a new card.
bool disattiva(Database& archivio, qint64 id);
enum class EsitoRiattivazione { Riattivata, CodiceAttivo, GiaAttiva };
// Refused while another active card has the code without its "~".
EsitoRiattivazione riattiva(Database& archivio, qint64 id);
// The card goes; its history rows stay.
bool elimina(Database& archivio, qint64 id);

// The history of a card, newest first.
std::vector<Movimento> ricariche(Database& archivio, qint64 id);
std::vector<Movimento> spese(Database& archivio, qint64 id);

}  // namespace tessere_sql
