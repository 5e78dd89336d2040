/*
 * Each correction opens a Transazione and asks guardia_cassa whether the periods of the stay or
 * day are closed. It writes only after that, and confirms only on success; every early return
 * leaves the transaction unconfirmed.
 */
#include "parking/correzioni_soste.h"

#include "archivio/transazione.h"
#include "cash/guardia_cassa.h"
#include "cash/incassi.h"
#include "parking/parcheggio_scritture.h"
#include "parking/parcheggio_sql.h"
#include "parking/soggiorni_scritture.h"
#include "parking/soggiorni_sql.h"
#include "parking/uscite_scritture.h"
#include "parking/uscite_sql.h"

namespace correzioni_soste {

uscite_sql::EsitoAnnullamento annullaUscita(Database& archivio, qint64 conta, const QDate& oggi,
                                            QDate* dataPagamento, const QString& motivo) {
    Transazione t(archivio);
    const auto esito = uscite_sql::annullaUscita(archivio, conta, oggi, dataPagamento, motivo);
    // Only Annullata confirms; any other outcome returns without confirming.
    if (esito == uscite_sql::EsitoAnnullamento::Annullata) t.conferma();
    return esito;
}

Esito eliminaSoggiorno(Database& archivio, qint64 conta, const QString& motivo) {
    Transazione t(archivio);
    // The closed period check comes before the existence check; a refusal gives zero stays and its
    // message.
    if (const QString chiusa =
            guardia_cassa::rifiuto(archivio, soggiorni_sql::periodiDelSoggiorno(archivio, conta));
        !chiusa.isEmpty())
        return {0, chiusa};
    // A stay that is gone gives an empty Esito: zero stays and no message.
    if (!uscite_sql::soggiorno(archivio, conta)) return {};
    parcheggio_sql::eliminaSoggiorno(archivio, conta, motivo);
    t.conferma();
    return {1, {}};
}

Esito cancellaGiorno(Database& archivio, const QDate& giorno, bool soloEspletati) {
    Transazione t(archivio);
    if (const QString chiusa = guardia_cassa::rifiuto(
            archivio, soggiorni_sql::periodiDelGiorno(archivio, giorno, soloEspletati));
        !chiusa.isEmpty())
        return {0, chiusa};
    // The count the day's delete reports is passed back as the number of stays.
    const int cancellati = soggiorni_sql::cancellaGiorno(archivio, giorno, soloEspletati);
    t.conferma();
    return {cancellati, {}};
}

Esito cambiaTipoPagamento(Database& archivio, qint64 conta, const QString& tipo) {
    Transazione t(archivio);
    if (const QString chiusa =
            guardia_cassa::rifiuto(archivio, soggiorni_sql::periodiDelSoggiorno(archivio, conta));
        !chiusa.isEmpty())
        return {0, chiusa};
    const auto s = uscite_sql::soggiorno(archivio, conta);
    if (!s) return {};
    // Card-paid stays are refused with kPagataConTessera before any write.
    if (incassi::tipoDaCodice(s->tipoPagamento) == incassi::Tipo::Tessera) return {0, kPagataConTessera};
    uscite_sql::cambiaTipoPagamento(archivio, conta, tipo);
    t.conferma();
    return {1, {}};
}

}  // namespace correzioni_soste
