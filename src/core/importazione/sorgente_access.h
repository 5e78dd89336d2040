#pragma once

#include "common/importo.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <memory>
#include <variant>
#include <vector>

// The tables of an old Access file, read row by row: the import reads them
// through this interface, so its tests can hand it tables held in memory.
namespace importazione {

// What a column of the file holds, as the reader hands it over.
enum class TipoAccess {
    SiNo,
    Intero,    // Byte, Integer, Long Integer, AutoNumber
    Valuta,    // Currency, exact to the ten-thousandth
    Virgola,   // Single, Double
    DataOra,   // Date/Time
    Testo,     // Text, Memo
    Decimale,  // Decimal, handed over as its text ("12.50")
    Altro,     // OLE object, binary, replica id: not read
};

// A stored Date/Time as the day and the time of day it denotes, with no time
// zone: a moment the old program wrote on a clock-change night stays as written.
struct DataOraAccess {
    QDate giorno;
    QTime ora;
    bool operator==(const DataOraAccess&) const = default;
};

// Null is std::monostate; a Decimale or Altro value arrives as text or null.
using ValoreAccess = std::variant<std::monostate, bool, qint64, Importo, double, DataOraAccess, QString>;

struct ColonnaAccess {
    QString nome;
    TipoAccess tipo;
};

// One table, read forward once.
class TabellaAccess {
  public:
    virtual ~TabellaAccess() = default;
    virtual const std::vector<ColonnaAccess>& colonne() const = 0;
    // The next row, one value per column; false after the last. Throws
    // ErroreLetturaAccess when the file cannot be read any further.
    virtual bool prossima(std::vector<ValoreAccess>& riga) = 0;
};

class SorgenteAccess {
  public:
    virtual ~SorgenteAccess() = default;
    // "Jet 3 (Access 97)", "Jet 4 (Access 2000-2003)", "ACE (Access 2007 e successivi)".
    virtual QString formato() const = 0;
    // The user tables, in the file's order.
    virtual QStringList tabelle() const = 0;
    // A table by its exact name (from tabelle()). Throws ErroreLetturaAccess.
    virtual std::unique_ptr<TabellaAccess> apri(const QString& tabella) = 0;
};

// A file that cannot be read (not Access, damaged, encrypted), worded for the operator.
class ErroreLetturaAccess : public std::runtime_error {
  public:
    explicit ErroreLetturaAccess(const QString& messaggio)
        : std::runtime_error(messaggio.toStdString()), m_messaggio(messaggio) {}
    const QString& messaggio() const { return m_messaggio; }

  private:
    QString m_messaggio;
};

// A stored Date/Time (days since 30/12/1899, the fraction the time of day; before
// that day the whole part counts back and the fraction still runs forward) as the
// day and time it denotes, to the second. Invalid outside years 100 to 9999.
DataOraAccess dataOraDaOle(double giorni);

}  // namespace importazione
