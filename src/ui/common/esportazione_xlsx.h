#pragma once

#include "reports/foglio_calcolo.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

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

// The same workbook written a row at a time, for rows read one by one (the whole
// report is never in memory): the heading when made, each row as given, the sums
// and the rows under the table at the end. Destroyed before concludi() returned
// (a stop, an error, an exception through the reader), it leaves no file.
class ScritturaXlsx {
  public:
    ScritturaXlsx(const QString& percorso, const QString& nomeFoglio,
                  std::vector<foglio_calcolo::Colonna> colonne, SeEsiste seEsiste = SeEsiste::Sostituisci);
    ~ScritturaXlsx();
    ScritturaXlsx(const ScritturaXlsx&) = delete;
    ScritturaXlsx& operator=(const ScritturaXlsx&) = delete;

    // False once writing failed (errore() says why).
    bool riga(const std::vector<foglio_calcolo::Valore>& celle);
    qint64 righe() const;
    // Puts the workbook in place; the error to show, empty when written.
    QString concludi(const std::vector<foglio_calcolo::RigaSotto>& sotto);
    const QString& errore() const;

  private:
    struct Stato;
    std::unique_ptr<Stato> m;
};
