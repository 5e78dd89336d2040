#pragma once

#include <QString>
#include <stdexcept>

// A failure of the database, already worded for the operator.
class ErroreArchivio : public std::runtime_error {
  public:
    // What a lost connection to the shared archive (PostgreSQL) left behind.
    enum class Collegamento {
        Integro,          // the failure had nothing to do with the connection
        Ripristinato,     // lost and opened again: the operation was not done
        Irraggiungibile,  // lost, and the server cannot be reached yet: the next operation tries again
    };

    explicit ErroreArchivio(const QString& messaggio, const QString& dettaglio = QString());
    // Worded from the state of the connection. `forseSalvata`: the connection broke while a
    // write was being saved, so it may or may not be in the archive; otherwise nothing was done.
    ErroreArchivio(Collegamento collegamento, bool forseSalvata, const QString& dettaglio);

    const QString& messaggio() const { return m_messaggio; }
    const QString& dettaglio() const { return m_dettaglio; }
    QString testoCompleto() const;
    Collegamento collegamento() const { return m_collegamento; }
    bool forseSalvata() const { return m_forseSalvata; }

  private:
    QString m_messaggio;
    QString m_dettaglio;
    Collegamento m_collegamento = Collegamento::Integro;
    bool m_forseSalvata = false;
};
