#pragma once

#include "invoicing/Testata_Fattura.h"
#include "parking/soggiorno.h"

#include <vector>

class QWidget;
struct Programma;

// Where the paper invoice is opened from: a board stay, or the subscription
// payments chosen in their window. True when an invoice was printed and kept.
bool fatturaCartaceaSosta(Programma& programma, const Testata_Fattura::Servizi& servizi,
                          const Soggiorno& soggiorno, QWidget* genitore);
bool fatturaCartaceaPagamenti(Programma& programma, const Testata_Fattura::Servizi& servizi,
                              const std::vector<qint64>& idPagamenti, QWidget* genitore);
