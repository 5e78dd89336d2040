#pragma once

#include "common/messaggi.h"

#include <QString>
#include <optional>

// The reason of a void (a paid exit cancelled, a paid stay deleted): one line,
// required. Asked again while empty; nothing when the operator cancels.
std::optional<QString> chiediMotivo(ServizioMessaggi& messaggi, const QString& titolo);
