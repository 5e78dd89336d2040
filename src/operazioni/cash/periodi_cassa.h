#pragma once

#include "cash/cassa_sql.h"
#include "cash/conteggio_cassa.h"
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

// Closes with the drawer counted blind: `atteso` is the cash expected as the
// operator was shown it once they had counted. Refused when the period took money
// since (the operator is shown the new figure, the count stands), when a
// difference past `soglia` has no note, or when it is no longer open.
EsitoChiusura chiudiContando(Database& archivio, qint64 id, const QDateTime& chiusura,
                             const conteggio_cassa::Conteggio& conteggio, const Importo& atteso,
                             const QString& nota, const Importo& soglia);
inline const QString kNotaRichiesta =
    QStringLiteral("ATTENZIONE!! LA DIFFERENZA TRA CONTATO E ATTESO SUPERA LA SOGLIA: SCRIVERE UNA NOTA.");
inline const QString kAttesoCambiato = QStringLiteral(
    "ATTENZIONE!! NEL FRATTEMPO LA CASSA HA REGISTRATO ALTRI MOVIMENTI: I CONTANTI ATTESI SONO CAMBIATI.\n"
    "CONTROLLARE LA DIFFERENZA E SALVARE DI NUOVO.");

// Reopens a closed period, keeping its closing date and amount, unless another is open.
Esito riapri(Database& archivio, const cassa_sql::Periodo& chiuso);

}  // namespace periodi_cassa
