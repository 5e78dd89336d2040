/*
 * Runs a login attempt and its journal entry in one transaction, so both are kept or neither is.
 */
#include "shell/accesso.h"

#include "comune/una_transazione.h"
#include "registro/registro_scritture.h"
#include "shell/utenti_sql.h"

namespace accesso {

// Only names that match the administrator's name, once trimmed and lower-cased, are journalled, as
// a success or a failure. Other users' logins write nothing here. The object keeps the trimmed
// name in the case it was typed.
std::optional<Sessione> accedi(Database& archivio, const QString& nome, const QString& password) {
    return inUnaTransazione(archivio, [&] {
        const auto sessione = utenti_sql::accedi(archivio, nome, password);
        // the name as the login decides the administrator, whatever its case
        if (nome.trimmed().toLower() == QLatin1String(kNomeAmministratore))
            registro_sql::annota(archivio, {sessione ? registro_sql::Azione::AccessoAmministratore
                                                     : registro_sql::Azione::AccessoAmministratoreFallito,
                                            QStringLiteral("Utente %1").arg(nome.trimmed()),
                                            QString(),
                                            QString(),
                                            {},
                                            QString(),
                                            qint64(0)});
        return sessione;
    });
}

}  // namespace accesso
