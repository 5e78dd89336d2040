#include "cash/movimenti_cassa.h"

#include "archivio/transazione.h"
#include "cash/cassa_scritture.h"
#include "cash/movimenti_contanti_scritture.h"
#include "shell/sessione.h"

namespace movimenti_cassa {

Esito registra(Database& archivio, const Sessione& sessione, movimenti_contanti_sql::Tipo tipo,
               const Importo& importo, const QString& motivo, const QDateTime& quando) {
    if (importo <= Importo()) return {std::nullopt, kImportoNonValido};
    if (motivo.trimmed().isEmpty()) return {std::nullopt, kMotivoRichiesto};
    Transazione t(archivio);
    // the open period, read after any closing under way, which then waits for this one:
    // it cannot be closed before the movement is written
    const qint64 cassa = cassa_sql::perIncasso(archivio);
    if (cassa == 0) return {std::nullopt, kNessunaCassa};
    movimenti_contanti_sql::Movimento m;
    m.idCassa = cassa;
    m.quando = quando;
    m.tipo = tipo;
    m.importo = importo;
    m.motivo = motivo.trimmed();
    m.operatore = sessione.utente;
    m.id = movimenti_contanti_sql::registra(archivio, m);
    t.conferma();
    return {m, {}};
}

}  // namespace movimenti_cassa
