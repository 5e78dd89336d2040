/*
 * Each action opens a Transazione, runs one tessere_sql step and calls conferma only when that
 * step succeeded. Every early return leaves the transaction unconfirmed.
 */
#include "cards/tessere_prepagate.h"

#include "archivio/transazione.h"
#include "cards/tessere_scritture.h"
#include "cards/tessere_sql.h"

namespace tessere_prepagate {

std::optional<qint64> emetti(Database& archivio, const tessere::Tessera& nuova) {
    Transazione t(archivio);
    const auto id = tessere_sql::emetti(archivio, nuova);
    // An empty id means an active card already holds that code, and conferma is skipped.
    if (id) t.conferma();
    return id;
}

bool ricarica(Database& archivio, qint64 id, const QDate& giorno, const QString& ora,
              const Importo& importo) {
    Transazione t(archivio);
    if (!tessere_sql::ricarica(archivio, id, giorno, ora, importo)) return false;
    t.conferma();
    return true;
}

EsitoCambio impostaAttiva(Database& archivio, qint64 id, bool attiva) {
    Transazione t(archivio);
    // Disabling can only fail as GiaCosi. Enabling maps each riattiva outcome, and only Riattivata
    // goes on to conferma.
    if (!attiva) {
        if (!tessere_sql::disattiva(archivio, id)) return EsitoCambio::GiaCosi;
    } else {
        switch (tessere_sql::riattiva(archivio, id)) {
            case tessere_sql::EsitoRiattivazione::Riattivata:
                break;
            case tessere_sql::EsitoRiattivazione::CodiceAttivo:
                return EsitoCambio::CodiceAttivo;
            case tessere_sql::EsitoRiattivazione::GiaAttiva:
                return EsitoCambio::GiaCosi;
        }
    }
    t.conferma();
    return EsitoCambio::Fatto;
}

bool elimina(Database& archivio, qint64 id) {
    Transazione t(archivio);
    if (!tessere_sql::elimina(archivio, id)) return false;
    t.conferma();
    return true;
}

}  // namespace tessere_prepagate
