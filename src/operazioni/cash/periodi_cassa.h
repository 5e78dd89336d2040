#pragma once

#include "cash/cassa_sql.h"
#include "common/importo.h"

#include <QDateTime>
#include <QString>
#include <optional>

class Database;
struct Sessione;

// Opening, closing and reopening a cash period. Each returns what it wrote,
// or the refusal to show when the period's state forbids it (decided in the
// store with the write, so two desks cannot both succeed). Database failures
// are thrown as ErroreArchivio, and then nothing was written.
namespace periodi_cassa {

struct Esito {
    std::optional<cassa_sql::Periodo> periodo;  // as written; none when refused
    QString rifiuto;                            // why nothing was written
};

struct EsitoChiusura {
    std::optional<cassa_sql::Periodo> periodo;  // as closed; none when refused
    cassa_sql::Totali totali;                   // read with the closing, for its printout
    QString rifiuto;
};

// Opens a period for the operator at the desk, unless one is open anywhere.
Esito apri(Database& archivio, const Sessione& sessione, const QDateTime& apertura, const Importo& cifra,
           const QString& note);

// Closes an open period with the amount counted in the drawer; refused when
// another desk closed it first.
EsitoChiusura chiudi(Database& archivio, qint64 id, const QDateTime& chiusura, const Importo& rilevato);

// Reopens a closed period, keeping its closing date and amount, unless another is open.
Esito riapri(Database& archivio, const cassa_sql::Periodo& chiuso);

}  // namespace periodi_cassa
