/*
 * Breaks PostgreSQL connections from outside the program, through the test server's maintenance
 * connection. interrompi ends the backend behind one archive's session. ServerGiu stops new
 * connections to a database for as long as it lives, and allows them again on destruction.
 */
#include "support/collegamento_di_prova.h"

#include "archivio/sql.h"
#include "support/archivio_di_prova.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace collegamento_di_prova {

void interrompi(Database& archivio) {
    // The pid is read over the archive's own connection, so only that session's backend is ended.
    const qint64 pid = sql::valoreSingolo(archivio, QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
    // the same signal a fast restart sends every backend; waits up to 5 s for the process to end
    if (!ArchivioDiProva::amministra(QStringLiteral("SELECT pg_terminate_backend(%1, 5000)").arg(pid))
             .toBool())
        throw std::runtime_error("il processo del server non è terminato");
}

ServerGiu::ServerGiu(const QString& nomeArchivio) : m_nome(nomeArchivio) {
    ArchivioDiProva::amministra(QStringLiteral("ALTER DATABASE %1 WITH ALLOW_CONNECTIONS false").arg(m_nome));
}

ServerGiu::~ServerGiu() {
    try {
        ArchivioDiProva::amministra(
            QStringLiteral("ALTER DATABASE %1 WITH ALLOW_CONNECTIONS true").arg(m_nome));
    } catch (const std::exception& e) {
        // A destructor must not throw, so failing to allow connections again is reported as a
        // nonfatal test failure.
        ADD_FAILURE() << "il server non accetta di nuovo i collegamenti: " << e.what();
    }
}

}  // namespace collegamento_di_prova
