#pragma once

#include "printing/ricevute_abbonati.h"

class Database;

// The company lines the subscribers' receipts are headed with, read at each print.
// Throws ErroreArchivio.
ricevute_abbonati::Stile stileRicevuteAbbonati(Database& archivio);
