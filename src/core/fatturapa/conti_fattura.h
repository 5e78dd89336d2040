#pragma once

#include "fatturapa/documento_fattura.h"

#include <QString>

#include <optional>

namespace fatturapa {

// "1234.5", "-0.25": digits, an optional point and up to four decimals (more
// are accepted only when they are zeros). No thousands separators: the file
// never has them, and a comma is refused.
std::optional<Importo> numeroDaFile(const QString& testo);
// At least `minimiDecimali` decimals, more only as far as they are not zero.
QString numeroPerFile(Importo valore, int minimiDecimali = 2);

// Quantity times unit price (no quantity counts 1), rounded once to the cent.
Importo totaleLinea(const std::optional<Importo>& quantita, Importo prezzoUnitario);
// The same unrounded, the discounts and surcharges applied in turn to the unit
// price first: what the exchange system compares PrezzoTotale with.
Importo totaleLineaEsatto(const Linea& linea);
// `aliquota` per cent of an amount, to the ten-thousandth.
Importo quotaAliquota(Importo imponibile, Importo aliquota);

// A line for an amount the customer paid VAT included: the unit price is
// the amount less its VAT share, to the ten-thousandth; quantity 1.
Linea lineaDaImportoIvato(const QString& descrizione, Importo lordo, Importo aliquota);

// Puts a body in the shape it is written in: lines sorted by rate, highest
// first (stable), numbered from 1, totals cut to the cent; one summary per
// rate and nature, in the same order, whose taxable is the sum of the written
// line totals and whose tax is rounded once to the cent from that taxable.
// When every line of a rate carries what the customer paid VAT included, the
// tax is that sum minus the taxable, so the invoice totals what was paid (the
// difference from taxable x rate stays under a cent). The payment amount is
// the sum of the written summaries.
void ricalcola(Corpo& corpo, const QString& esigibilita = QStringLiteral("I"));

}  // namespace fatturapa
