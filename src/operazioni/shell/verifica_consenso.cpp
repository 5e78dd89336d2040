/*
 * Checks the administrator's password outside any transaction and journals only a refusal.
 */
#include "shell/verifica_consenso.h"

#include "comune/una_transazione.h"
#include "registro/registro_scritture.h"
#include "shell/utenti_sql.h"

namespace verifica_consenso {

bool passwordGiusta(Database& archivio, const QString& password, const QString& richiesta) {
    // A right password returns before any write.
    if (utenti_sql::passwordAmministratoreGiusta(archivio, password)) return true;
    // The refusal entry takes the requested action as its object and "password errata" as its
    // reason. False is returned once it is committed.
    inUnaTransazione(archivio, [&] {
        registro_sql::annota(archivio, {registro_sql::Azione::ConsensoAmministratoreNegato,
                                        richiesta,
                                        QString(),
                                        QString(),
                                        {},
                                        QStringLiteral("password errata"),
                                        qint64(0)});
    });
    return false;
}

}  // namespace verifica_consenso
