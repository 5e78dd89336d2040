/*
 * Wraps each user addition, change and deletion in a transaction of its own and passes back the
 * SQL layer's result.
 */
#include "shell/gestione_utenti.h"

#include "comune/una_transazione.h"
#include "shell/utenti_scritture.h"
#include "shell/utenti_sql.h"

namespace gestione_utenti {

qint64 aggiungi(Database& archivio, const QString& nome, const QString& password) {
    return inUnaTransazione(archivio, [&] { return utenti_sql::aggiungi(archivio, nome, password); });
}

void modifica(Database& archivio, qint64 id, const QString& nome, const QString& password) {
    inUnaTransazione(archivio, [&] { utenti_sql::modifica(archivio, id, nome, password); });
}

bool elimina(Database& archivio, qint64 id) {
    return inUnaTransazione(archivio, [&] { return utenti_sql::elimina(archivio, id); });
}

}  // namespace gestione_utenti
