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
// line totals and whose tax is that taxable x rate, rounded once to the cent.
// When every line of a rate carries what the customer paid VAT included, the
// taxable is chosen so that taxable and tax make up exactly what was paid
// (the tax rounded from taxable x rate wherever some taxable allows it, else
// within the cent the exchange system allows) and is shared among the lines,
// each within a cent of its own share; a line whose total moved gets the
// price that gives it. The payment amount is the sum of the written summaries.
void ricalcola(Corpo& corpo, const QString& esigibilita = QStringLiteral("I"));

// The stamp duty is due on an invoice whose lines outside VAT (natures N1 to
// N5) pass this amount; it is then this much, paid virtually.
inline constexpr Importo kSogliaBollo = Importo::daCentesimi(7747);
inline constexpr Importo kImportoBollo = Importo::daEuro(2);
Importo importoEsente(const Corpo& corpo);
bool bolloDovuto(const Corpo& corpo);

}  // namespace fatturapa
