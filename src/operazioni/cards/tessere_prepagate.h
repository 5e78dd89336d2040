#pragma once

#include "cards/tessera.h"

#include <QDate>
#include <QString>
#include <optional>

class Database;

// The prepaid card window's actions, each one transaction. A card sold or topped
// up is cash taken now, booked to the period open now (to none while none is
// open: a closed period's takings never change); disabling, enabling or deleting
// a card moves no money of a period. Every change is journalled with the balance
// before and after. Disabling or deleting a card that still holds credit needs the
// administrator's consent, asked by the window first. Throw ErroreArchivio, and
// then nothing is written. (A card pays a stay in the exit's own transaction.)
namespace tessere_prepagate {

// The new card's number; nothing when an active card already has its code.
std::optional<qint64> emetti(Database& archivio, const tessere::Tessera& nuova);
// False, and nothing written, when the card is no longer active.
bool ricarica(Database& archivio, qint64 id, const QDate& giorno, const QString& ora, const Importo& importo);

enum class EsitoCambio { Fatto, GiaCosi, CodiceAttivo };
// Disables an active card, or enables a disabled one; enabling is refused
// while another active card has its code.
EsitoCambio impostaAttiva(Database& archivio, qint64 id, bool attiva);
// The card goes, its history stays; false when it was already gone.
bool elimina(Database& archivio, qint64 id);

}  // namespace tessere_prepagate
