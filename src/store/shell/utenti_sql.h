#pragma once

#include "shell/sessione.h"

#include <QString>
#include <optional>
#include <vector>

class Database;

// The users of the program (table Password). Passwords are kept as hashes.
namespace utenti_sql {

inline constexpr const char* kMsgAmministratoreNonRinominabile =
    "L'UTENTE administrator NON PUO' ESSERE RINOMINATO: SENZA DI LUI NESSUNO POTREBBE GESTIRE IL PROGRAMMA.";
inline constexpr const char* kMsgAmministratoreNonEliminabile =
    "L'UTENTE administrator NON PUO' ESSERE ELIMINATO: SENZA DI LUI NESSUNO POTREBBE GESTIRE IL PROGRAMMA.";

struct Utente {
    qint64 id = 0;
    QString nome;
};

// In table order.
std::vector<Utente> elenco(Database& archivio);

// Name compared exactly (same case) after trimming, password exactly as typed
// (as it was stored); the first user that matches logs in. Nothing when none does.
std::optional<Sessione> accedi(Database& archivio, const QString& nome, const QString& password);

// The administrator prompt: true when `password` is the administrator's.
bool passwordAmministratoreGiusta(Database& archivio, const QString& password);

bool esiste(Database& archivio, const QString& nome, qint64 tranneId = 0);

// The stored hash, empty when the user does not exist or has none.
QString hashDi(Database& archivio, const QString& nome);

}  // namespace utenti_sql
