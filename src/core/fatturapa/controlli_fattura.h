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

// A value quoted in a message, cut to a few dozen characters: a file may hold
// a field of megabytes.
QString citato(const QString& valore);

inline const QString kNessunaMovimentazione = QStringLiteral("NESSUNA MOVIMENTAZIONE EFFETTUATA");

// What the exchange system refuses beyond the schema, and what a file of ours
// must have before it is written: required texts, the root's version against
// the transmission format, the recipient code and PEC, the customer's
// identifiers and that the customer is not the seller, Latin-1 text, a
// document number with a digit, the IBAN's check digits, line totals, VAT
// natures, the summaries' taxable and tax, reverse charge with split payment.
// Empty when the invoice passes.
QList<Rilievo> controllaFattura(const Fattura& fattura);

// The natures the exchange system accepts (not the generic N2, N3, N6).
bool naturaAmmessa(const QString& natura);

}  // namespace fatturapa
