#pragma once

#include "archivio/database.h"
#include "common/importo.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

// The writes of an import from an old Access file, for the one transaction the
// import runs in.
namespace scrittura_importazione {

// True when the archive holds stays, subscribers or subscription payments.
bool archivioConDati(Database& archivio);

// True when `tabella` has no rows.
bool vuota(Database& archivio, const QString& tabella);

// Empties a table whose delivered rows (settings, the first administrator) the
// old file's rows replace.
void svuota(Database& archivio, const QString& tabella);

// One INSERT with the given columns, prepared once for the whole table.
class Inserimento {
  public:
    Inserimento(Database& archivio, const QString& tabella, const QStringList& colonne);
    ~Inserimento();
    // Throws ErroreArchivio when the row is refused (a duplicate key).
    void scrivi(const QVariantList& valori);

  private:
    struct Dati;
    std::unique_ptr<Dati> m_dati;
};

// A value bound as this engine stores it.
QVariant data(Database& archivio, const QDate& giorno);

// The sum of a money column as written, optionally only where a Yes/No column is `siNo`.
Importo somma(Database& archivio, const QString& tabella, const QString& colonna,
              const QString& colonnaSiNo = QString(), bool siNo = true);

// Sets the counter of `colonna` so that the next row gets a number above every one
// written and above `almeno` (the highest the file used, refused rows included).
void allineaContatore(Database& archivio, const QString& tabella, const QString& colonna, qint64 almeno);

// Adds the user `nome` with a password hash as it is (after the counters are set).
void aggiungiUtente(Database& archivio, const QString& nome, const QString& hash);

// The paper invoices' counter past the last number the old program used and
// every invoice imported, as when the counters were first made.
void allineaContatoreFatture(Database& archivio);

}  // namespace scrittura_importazione
