#pragma once

#include "reports/foglio_calcolo.h"
#include "reports/prospetto.h"

#include <QDateTime>
#include <QString>
#include <array>
#include <vector>

// The report's stays as a workbook: kind, vehicle, plate, entry and payment
// days and times, duration and, when wanted, the amount with its sum; under
// it the number of vehicles and the company's lines.
namespace foglio_prospetto {

extern const QString kNomeFoglio;
// The sheet's columns (with the amount and its sum when wanted).
std::vector<foglio_calcolo::Colonna> colonne(bool conImporti);
// One stay's cells, into `celle` (reused from row to row by a streamed export).
void celle(const prospetto::Riga& riga, bool conImporti, std::vector<foglio_calcolo::Valore>& celle);
// Under the table: the number of vehicles and the company's lines.
std::vector<foglio_calcolo::RigaSotto> sotto(qint64 righe, const std::array<QString, 4>& ditta);
// All of it for rows already in memory.
foglio_calcolo::Foglio foglio(const std::vector<prospetto::Riga>& righe, bool conImporti,
                              const std::array<QString, 4>& ditta);

// "Data 14_12_2026 Ora (09.05.07).xlsx", the second of the same second
// "... Ora (09.05.07) 2.xlsx": a name every file system takes.
QString nomeFile(const QDateTime& adesso, int numero = 1);
// The first of those names not yet taken in `cartella`: an export never replaces an earlier one.
QString fileLibero(const QString& cartella, const QDateTime& adesso);

}  // namespace foglio_prospetto
