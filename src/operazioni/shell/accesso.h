#pragma once

#include "shell/sessione.h"

#include <QString>
#include <optional>

class Database;

// The login: who may come in; the administrator's logins and failed attempts
// are journalled with it, in one transaction.
namespace accesso {

std::optional<Sessione> accedi(Database& archivio, const QString& nome, const QString& password);

}  // namespace accesso
