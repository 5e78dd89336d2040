#pragma once

#include "cash/movimenti_contanti_sql.h"

#include <optional>

class Database;
struct Sessione;

// Cash put into or taken out of the drawer: booked to the open period, journalled.
namespace movimenti_cassa {

struct Esito {
    std::optional<movimenti_contanti_sql::Movimento> movimento;  // as written; none when refused
    QString rifiuto;
};

// Refused with an amount not above zero, without a reason, or with no period open
// (decided with the write, so a period closed meanwhile counts as none).
Esito registra(Database& archivio, const Sessione& sessione, movimenti_contanti_sql::Tipo tipo,
               const Importo& importo, const QString& motivo, const QDateTime& quando);

inline const QString kNessunaCassa =
    QStringLiteral("ATTENZIONE!! NESSUNA CASSA APERTA: IL MOVIMENTO NON E' STATO REGISTRATO.");
inline const QString kImportoNonValido = QStringLiteral("ATTENZIONE!! INSERIRE UN IMPORTO MAGGIORE DI ZERO.");
inline const QString kMotivoRichiesto = QStringLiteral("ATTENZIONE!! INSERIRE IL MOTIVO DEL MOVIMENTO.");

}  // namespace movimenti_cassa
