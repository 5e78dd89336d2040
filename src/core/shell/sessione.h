#pragma once

#include <QString>

// Who is logged in, for the whole run.
struct Sessione {
    QString utente;  // the login name, trimmed, in capitals
    bool amministratore = false;
};

inline constexpr const char* kNomeAmministratore = "administrator";
