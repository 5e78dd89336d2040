#pragma once

#include "printing/documento_stampa.h"
#include "printing/modello_report.h"

#include <QDateTime>

// Lays the rows of a report out on the pages of its template: on every page
// the heading with "Pag. n/m" and the day of printing, the column headings
// and as many rows as the sheet holds; the rows sorted and grouped as the
// template says, the totals after the last row. One print job whose pages
// are separated by page breaks.
DocumentoStampa impaginaReport(const ModelloReport& modello, const DatiReport& dati,
                               const QDateTime& stampatoIl);

// The width of the template's lines in characters of its font: up to the end of its last column.
int larghezzaReport(const ModelloReport& modello);
