#pragma once

class Database;

// Begins a transaction; commits on conferma(), rolls back if left without it
// (an exception, an early return). A failed operation never leaves half its writes.
class Transazione {
  public:
    explicit Transazione(Database& archivio);
    ~Transazione();
    Transazione(const Transazione&) = delete;
    Transazione& operator=(const Transazione&) = delete;

    void conferma();  // throws ErroreArchivio when the commit fails

  private:
    Database& m_archivio;
    bool m_chiusa = false;
};
