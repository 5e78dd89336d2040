#pragma once

#include "cash/riepilogo_giornaliero.h"

#include <QDate>
#include <QDateTime>

class Database;

// Reads the day's summary of the cash from the archive: the periods opened on
// `giorno`, each with what the one query of the takings gives by kind, its cash
// movements, the voids and overrides the journal booked to it and what its
// closing stored. Only reads. Throws ErroreArchivio.
namespace lettura_riepilogo {

riepilogo_giornaliero::Riepilogo leggi(Database& archivio, const QDate& giorno, const QDateTime& adesso);

}  // namespace lettura_riepilogo
