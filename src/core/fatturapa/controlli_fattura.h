#pragma once

#include "fatturapa/documento_fattura.h"

#include <QList>
#include <QString>

namespace fatturapa {

// One thing wrong with an invoice: where (the element's path below the root,
// "FatturaElettronicaBody/DatiBeniServizi/DettaglioLinee[2]/PrezzoTotale")
// and what, in Italian, for the operator.
struct Rilievo {
    QString percorso;
    QString messaggio;
    QString riga() const { return percorso.isEmpty() ? messaggio : percorso + QStringLiteral(": ") + messaggio; }
    bool operator==(const Rilievo&) const = default;
};

inline const QString kNessunaMovimentazione = QStringLiteral("NESSUNA MOVIMENTAZIONE EFFETTUATA");

// What the exchange system refuses beyond the schema, and what a file of ours
// must have before it is written: required texts, the recipient code and PEC,
// the customer's identifiers, Latin-1 text, the IBAN's check digits, line
// totals, VAT natures and the summaries. Empty when the invoice passes.
QList<Rilievo> controllaFattura(const Fattura& fattura);

// The natures the exchange system accepts (not the generic N2, N3, N6).
bool naturaAmmessa(const QString& natura);

}  // namespace fatturapa
