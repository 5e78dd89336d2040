#pragma once

#include "reports/foglio_calcolo.h"

#include <QString>
#include <functional>

// Writes a sheet as a real .xlsx workbook: amounts as numbers in the euro
// format, days as dates, times as times, under each total column a SUM formula
// with its value already computed, the widths set and the heading row frozen.
// `avanzamento` hears the rows written so far and may stop the export by
// answering false (then no file is left). Returns the error to show; empty
// when written. A file already at `percorso` is replaced, or with Rifiuta kept
// (the export then fails).
enum class SeEsiste { Sostituisci, Rifiuta };
QString esportaXlsx(const foglio_calcolo::Foglio& foglio, const QString& percorso,
                    const std::function<bool(int righeScritte)>& avanzamento = {},
                    SeEsiste seEsiste = SeEsiste::Sostituisci);

class QWidget;

// As esportaXlsx, with a progress bar over `genitore` once the export takes a
// moment; its "Annulla" stops the export and leaves no file.
QString esportaXlsxConAvanzamento(const foglio_calcolo::Foglio& foglio, const QString& percorso,
                                  QWidget* genitore, SeEsiste seEsiste = SeEsiste::Sostituisci);
