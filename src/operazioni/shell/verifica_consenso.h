#pragma once

#include <QString>

class Database;

// The administrator's password typed to allow another user's action. A wrong
// one is journalled, in a transaction of its own, with `richiesta` (the action
// it was asked for) as its object; a right one writes nothing, as the action
// it allows journals itself.
namespace verifica_consenso {

bool passwordGiusta(Database& archivio, const QString& password, const QString& richiesta);

}  // namespace verifica_consenso
