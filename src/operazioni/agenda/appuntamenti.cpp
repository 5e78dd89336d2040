/*
 * Runs each agenda write through inUnaTransazione, so all the slots of a booking or cancellation
 * are written together, and returns what the SQL step returns.
 */
#include "agenda/appuntamenti.h"

#include "agenda/agenda_scritture.h"
#include "agenda/agenda_sql.h"
#include "comune/una_transazione.h"

namespace appuntamenti {

int prenota(Database& archivio, const QDate& giorno, const QStringList& fasce, const QString& nome,
            const QString& motivo) {
    return inUnaTransazione(archivio,
                            [&] { return agenda_sql::prenota(archivio, giorno, fasce, nome, motivo); });
}

// The count comes straight from agenda_sql::cancella.
int cancella(Database& archivio, const std::vector<qint64>& id) {
    return inUnaTransazione(archivio, [&] { return agenda_sql::cancella(archivio, id); });
}

}  // namespace appuntamenti
