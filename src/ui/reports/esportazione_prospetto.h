#pragma once

#include "common/esportazione_xlsx.h"
#include "reports/prospetti_sql.h"

#include <QString>
#include <array>
#include <functional>

class Avanzamento;
class Database;

// The report's workbook written straight from the archive: its search is run again
// on the export's own connection and each row goes to the sheet as it is read, so
// no export holds the report whole, however long it is.
namespace esportazione_prospetto {

// A report's search, able to run again: it hands each row to the visit.
using Ricerca = std::function<void(Database& archivio, const prospetti_sql::Visita& visita,
                                   Avanzamento* avanzamento, const QString& fase)>;

// Writes the rows of `ricerca` (none when it is empty) to `percorso`; the error to show,
// empty when written. A cancel through `avanzamento` (LavoroAnnullato) leaves no file.
QString esporta(Database& archivio, const Ricerca& ricerca, const QString& percorso, bool conImporti,
                const std::array<QString, 4>& ditta, Avanzamento* avanzamento,
                SeEsiste seEsiste = SeEsiste::Rifiuta);

}  // namespace esportazione_prospetto
