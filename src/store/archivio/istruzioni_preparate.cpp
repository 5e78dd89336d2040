/*
 * Caches one `sqlite3_stmt` per SQL text. Each statement is prepared on first use and finalized by
 * the destructor.
 */
#include "archivio/istruzioni_preparate.h"

#include <sqlite3.h>
#include <utility>

namespace sql {

IstruzioniPreparate::~IstruzioniPreparate() {
    for (sqlite3_stmt* istruzione : std::as_const(m_istruzioni)) sqlite3_finalize(istruzione);
}

// The cache is keyed by text alone, so an object must serve only one `db`. A failed prepare is not
// stored, so the next call with that text tries again.
sqlite3_stmt* IstruzioniPreparate::prendi(sqlite3* db, const QString& testo) {
    if (sqlite3_stmt* pronta = m_istruzioni.value(testo)) return pronta;
    const QByteArray utf8 = testo.toUtf8();
    sqlite3_stmt* istruzione = nullptr;
    // `SQLITE_PREPARE_PERSISTENT` tells SQLite that the statement will be kept and reused.
    if (sqlite3_prepare_v3(db, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_PREPARE_PERSISTENT,
                           &istruzione, nullptr) != SQLITE_OK)
        return nullptr;
    m_istruzioni.insert(testo, istruzione);
    return istruzione;
}

}  // namespace sql
