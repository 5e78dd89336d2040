#pragma once

#include <QString>
#include <stdexcept>

// A failure of the database, already worded for the operator.
class ErroreArchivio : public std::runtime_error {
  public:
    explicit ErroreArchivio(const QString& messaggio, const QString& dettaglio = QString());
    const QString& messaggio() const { return m_messaggio; }
    const QString& dettaglio() const { return m_dettaglio; }
    QString testoCompleto() const;

  private:
    QString m_messaggio;
    QString m_dettaglio;
};
