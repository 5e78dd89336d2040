/*
 * Wraps a bare SQLite connection on an existing file, opened read-write without the create flag
 * and set up with WAL, full sync and foreign keys. Statements prepared through it are kept until
 * the destructor finalizes them, before the connection closes. Every failing call becomes a
 * std::runtime_error through verifica.
 */
#include "sqlite_nudo.h"

#include <stdexcept>
#include <string>

SqliteNudo::SqliteNudo(const QString& file) {
    const int esito = sqlite3_open_v2(file.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
    if (esito != SQLITE_OK) {
        // A failed open may still return a handle that carries the message, and when it returns
        // none only the code's text is left. The handle is closed here because no destructor runs
        // after a constructor throws.
        const std::string messaggio = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(esito);
        sqlite3_close(m_db);
        throw std::runtime_error("sqlite3_open_v2: " + messaggio);
    }
    // as Database::connetti and Qt's QSQLITE_BUSY_TIMEOUT=10000 leave the program's connection
    sqlite3_busy_timeout(m_db, 10000);
    esegui("PRAGMA journal_mode = WAL");
    esegui("PRAGMA synchronous = FULL");
    esegui("PRAGMA foreign_keys = ON");
}

SqliteNudo::~SqliteNudo() {
    // Statements are finalized before the connection is closed, since sqlite3_close refuses a
    // connection that still has statements open.
    for (sqlite3_stmt* q : m_istruzioni) sqlite3_finalize(q);
    sqlite3_close(m_db);
}

sqlite3_stmt* SqliteNudo::prepara(const QString& testo) {
    const QByteArray utf8 = testo.toUtf8();
    sqlite3_stmt* q = nullptr;
    verifica(sqlite3_prepare_v2(m_db, utf8.constData(), static_cast<int>(utf8.size()), &q, nullptr),
             SQLITE_OK);
    m_istruzioni.push_back(q);
    return q;
}

void SqliteNudo::esegui(const char* testo) {
    verifica(sqlite3_exec(m_db, testo, nullptr, nullptr, nullptr), SQLITE_OK);
}

// The two expected codes let one call accept, for instance, both SQLITE_ROW and SQLITE_DONE from a
// step.
void SqliteNudo::verifica(int esito, int atteso, int ancheAtteso) const {
    if (esito != atteso && esito != ancheAtteso) throw std::runtime_error(sqlite3_errmsg(m_db));
}
