#pragma once

#include <QString>

class Database;

// Begins a transaction; commits on conferma(), rolls back if left without it
// (an exception, an early return). A failed operation never leaves half its writes.
// Transactions compose: one begun while another is under way on the connection
// joins it as a savepoint. Its conferma() keeps its writes for the outer one to
// commit, leaving it without conferma() undoes its own writes only; the
// outermost alone begins and commits, on both engines.
// On SQLite it takes the write lock at once (BEGIN IMMEDIATE), so a desk that
// finds another writing waits for the busy timeout instead of failing.
// On PostgreSQL a transaction whose connection is lost is over: the server rolls
// it back, its remaining statements and conferma() throw, and nothing is retried.
class Transazione {
  public:
    explicit Transazione(Database& archivio);
    ~Transazione();
    Transazione(const Transazione&) = delete;
    Transazione& operator=(const Transazione&) = delete;

    void conferma();  // throws ErroreArchivio when the commit fails

  private:
    void annulla();
    void chiudi();

    Database& m_archivio;
    bool m_chiusa = false;
    QString m_puntoDiRipristino;  // joined an outer transaction: the savepoint's name
};
