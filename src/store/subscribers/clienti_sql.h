#pragma once

#include "subscribers/cliente.h"

#include <vector>

class Database;

// The subscribers' registry.
namespace clienti_sql {

// Every subscriber by name, with the count of their vehicles.
std::vector<Cliente> elenco(Database& archivio);

}  // namespace clienti_sql
