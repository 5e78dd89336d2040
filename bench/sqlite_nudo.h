#pragma once

#include <sqlite3.h>
#include <QString>
#include <vector>

// A connection through the bare SQLite C API, set up as the program sets up its
// own (WAL, synchronous=FULL, foreign keys, the same busy timeout): the baseline
// the program's statements are measured against, on the same file.
class SqliteNudo {
  public:
    explicit SqliteNudo(const QString& file);
    ~SqliteNudo();
    SqliteNudo(const SqliteNudo&) = delete;
    SqliteNudo& operator=(const SqliteNudo&) = delete;

    // Prepared once; finalized with the connection.
    sqlite3_stmt* prepara(const QString& testo);
    void esegui(const char* testo);
    // Throws with SQLite's message unless `esito` is one of the expected codes.
    void verifica(int esito, int atteso, int ancheAtteso = SQLITE_OK) const;

  private:
    sqlite3* m_db = nullptr;
    std::vector<sqlite3_stmt*> m_istruzioni;
};
