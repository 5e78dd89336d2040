#pragma once

#include "archivio/database.h"

#include <QString>

// PostgreSQL connections broken from outside the program, as a restart of the
// server breaks them.
namespace collegamento_di_prova {

// Ends the server process behind the connection of `archivio` and waits until it is
// gone; the program notices only at its next statement.
void interrompi(Database& archivio);

// While it lives the server refuses new connections to `nomeArchivio` (as a server
// still down would); those already open stay.
class ServerGiu {
  public:
    explicit ServerGiu(const QString& nomeArchivio);
    ~ServerGiu();
    ServerGiu(const ServerGiu&) = delete;
    ServerGiu& operator=(const ServerGiu&) = delete;

  private:
    QString m_nome;
};

}  // namespace collegamento_di_prova
