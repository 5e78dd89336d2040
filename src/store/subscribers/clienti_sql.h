#pragma once

#include "common/importo.h"
#include "subscribers/abbonati.h"

#include <QStringList>
#include <optional>
#include <vector>

class Database;

// The subscribers (Cliente). Each function that writes runs in its own
// transaction. Throw ErroreArchivio.
namespace clienti_sql {

// By name, each with the number of its vehicles.
std::vector<abbonati::Cliente> elenco(Database& archivio);
std::optional<abbonati::Cliente> cliente(Database& archivio, qint64 id);

// The towns already used, ascending; an empty one listed as "-".
QStringList citta(Database& archivio);

struct Conteggi {
    int veicoli = 0;
    int inEssere = 0;
    Importo prezziInEssere;  // the fees of the running subscriptions
    Importo prezziTotali;
};
Conteggi conteggi(Database& archivio);

}  // namespace clienti_sql
