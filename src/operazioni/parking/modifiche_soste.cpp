/*
 * Each edit runs its parcheggio_sql or birilli_sql call inside inUnaTransazione, one transaction
 * per call. cambiaTipo passes back the call's result.
 */
#include "parking/modifiche_soste.h"

#include "comune/una_transazione.h"
#include "parking/birilli_scritture.h"
#include "parking/birilli_sql.h"
#include "parking/parcheggio_scritture.h"

namespace modifiche_soste {

bool cambiaTipo(Database& archivio, qint64 conta, const TipoSosta& nuovo) {
    return inUnaTransazione(archivio, [&] { return parcheggio_sql::cambiaTipo(archivio, conta, nuovo); });
}

void cambiaCategoria(Database& archivio, qint64 conta, const QString& lettera) {
    inUnaTransazione(archivio, [&] { parcheggio_sql::cambiaCategoria(archivio, conta, lettera); });
}

void salvaAnagrafica(Database& archivio, qint64 conta, const parcheggio_sql::Anagrafica& dati) {
    inUnaTransazione(archivio, [&] { parcheggio_sql::salvaAnagrafica(archivio, conta, dati); });
}

// The cone is assigned inside its own transaction, apart from the stay's other edits.
void assegnaBirillo(Database& archivio, qint64 conta, int numero) {
    inUnaTransazione(archivio, [&] { birilli_sql::assegna(archivio, conta, numero); });
}

// The cones are made again in one transaction, whatever the count given.
void rigeneraBirilli(Database& archivio, int quanti) {
    inUnaTransazione(archivio, [&] { birilli_sql::rigenera(archivio, quanti); });
}

}  // namespace modifiche_soste
