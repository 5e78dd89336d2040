#pragma once

#include <QString>
#include <optional>

class Impostazioni;
class ServizioMessaggi;

// The folder the workbooks go to, from the options; when it is unset or gone the
// operator is told and nothing is returned (never the current directory).
std::optional<QString> cartellaExcel(const Impostazioni& impostazioni, ServizioMessaggi& messaggi);
