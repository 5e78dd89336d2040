#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

class Database;

// The agenda's bookings made and cancelled from the calendar, each one
// transaction. Throw ErroreArchivio, and then nothing is written.
namespace appuntamenti {

// One booking per slot, all or none; the rows written.
int prenota(Database& archivio, const QDate& giorno, const QStringList& fasce, const QString& nome,
            const QString& motivo);
// How many of the bookings were still there (another desk may have cancelled some).
int cancella(Database& archivio, const std::vector<qint64>& id);

}  // namespace appuntamenti
