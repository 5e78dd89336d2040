#include "settings/impostazioni_archivio.h"

#include "comune/una_transazione.h"
#include "settings/dati_ditta_scritture.h"
#include "settings/dati_ditta_sql.h"
#include "settings/impostazioni_tariffe_scritture.h"
#include "settings/impostazioni_tariffe_sql.h"

namespace impostazioni_archivio {

namespace tariffe_sql = impostazioni_tariffe_sql;

bool salvaListino(Database& archivio, int codice, const Listino& listino) {
    return inUnaTransazione(archivio, [&] { return tariffe_sql::salvaListino(archivio, codice, listino); });
}

void salvaTariffaAusiliaria(Database& archivio, const TariffaAusiliaria& tariffa) {
    inUnaTransazione(archivio, [&] { tariffe_sql::salvaTariffaAusiliaria(archivio, tariffa); });
}

qint64 aggiungiConvenzione(Database& archivio, const Convenzione& convenzione) {
    return inUnaTransazione(archivio,
                            [&] { return tariffe_sql::aggiungiConvenzione(archivio, convenzione); });
}

bool invertiAttiva(Database& archivio, qint64 id) {
    return inUnaTransazione(archivio, [&] { return tariffe_sql::invertiAttiva(archivio, id); });
}

void salvaConvenzione(Database& archivio, const Convenzione& convenzione) {
    inUnaTransazione(archivio, [&] { tariffe_sql::salvaConvenzione(archivio, convenzione); });
}

bool eliminaConvenzione(Database& archivio, qint64 id) {
    return inUnaTransazione(archivio, [&] { return tariffe_sql::eliminaConvenzione(archivio, id); });
}

void salvaRigheDitta(Database& archivio, const std::array<QString, 5>& righe) {
    inUnaTransazione(archivio, [&] { dati_ditta_sql::salvaRighe(archivio, righe); });
}

bool aggiungiAliquota(Database& archivio, const QString& descrizione, const QString& iva) {
    return inUnaTransazione(archivio,
                            [&] { return dati_ditta_sql::aggiungiAliquota(archivio, descrizione, iva); });
}

bool eliminaAliquota(Database& archivio, qint64 id) {
    return inUnaTransazione(archivio, [&] { return dati_ditta_sql::eliminaAliquota(archivio, id); });
}

}  // namespace impostazioni_archivio
