#pragma once

#include <QHash>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;

namespace sql {

// SQLite statements kept prepared on one connection, by their text: the writes a
// desk repeats (an entry, an exit) are not parsed and planned again each time.
// Finalized with the connection, before Qt closes it: SQLite does not close a
// connection that still has statements.
class IstruzioniPreparate {
  public:
    IstruzioniPreparate() = default;
    ~IstruzioniPreparate();
    IstruzioniPreparate(const IstruzioniPreparate&) = delete;
    IstruzioniPreparate& operator=(const IstruzioniPreparate&) = delete;

    // The statement for `testo` on `db`, prepared the first time (nothing when it
    // cannot be: sqlite3_errmsg says why); the caller resets it and clears its values.
    sqlite3_stmt* prendi(sqlite3* db, const QString& testo);

  private:
    QHash<QString, sqlite3_stmt*> m_istruzioni;
};

}  // namespace sql
