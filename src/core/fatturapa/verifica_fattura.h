#pragma once

#include "fatturapa/controlli_fattura.h"
#include "fatturapa/documento_fattura.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace fatturapa {

// The exchange system takes no file over 5 MB, and the desk reads none.
inline constexpr qint64 kDimensioneMassima = 5 * 1024 * 1024;

// The bytes of an invoice file, never more than kDimensioneMassima read;
// nothing, and why in Italian, when it cannot be read or is larger.
std::optional<QByteArray> leggiFileFattura(const QString& percorso, QString* errore);

struct Lettura {
    std::optional<Fattura> fattura;  // empty when the bytes are not a readable invoice
    QString errore;                  // why not, in Italian
    QList<Rilievo> rilievi;          // values read but not understood (a malformed number)
};

// Reads an invoice file: nothing over kDimensioneMassima, no network, no DTD,
// no entities; each element from its full path, each DettaglioLinee on its
// own, numbers with a decimal point. Every body is read; the window takes the
// first one.
Lettura leggiFattura(const QByteArray& xml);

// The bytes against the FatturaPA schema built into the program (1.2.3).
QList<Rilievo> validaSchema(const QByteArray& xml);

struct Verifica {
    bool leggibile = false;
    QString errore;
    std::optional<Fattura> fattura;
    QList<Rilievo> rilievi;
    bool superata() const { return leggibile && rilievi.isEmpty(); }
};

// Reading, schema and the exchange system's checks on a whole file: what the
// desk runs before it saves an invoice and what --verifica-fattura prints.
Verifica verificaFattura(const QByteArray& xml);

}  // namespace fatturapa
