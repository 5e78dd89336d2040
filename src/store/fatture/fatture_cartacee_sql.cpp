#include "fatture/fatture_cartacee_sql.h"

#include "archivio/errore_archivio.h"
#include "archivio/sql.h"
#include "archivio/transazione.h"
#include "subscribers/pagamenti_rette_sql.h"

namespace fatture_cartacee_sql {

void archivia(Database& archivio, const fattura_cartacea::Testata& testata,
              const std::vector<fattura_cartacea::RigaArchiviata>& righe,
              const std::vector<qint64>& idPagamenti) {
    Transazione t(archivio);
    for (const auto& r : righe)
        sql::esegui(archivio,
                    QStringLiteral("INSERT INTO traccia_fattura (Numero_Fattura, Data, Cliente, Partita_Iva, "
                                   "Via_Citta_Cap, Tipo, Descrizione, Prezzo, Prezzo_Totale, Iva, Altro) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {testata.numero, sql::data(archivio, testata.data), testata.ragioneSociale,
                     testata.partitaIva, testata.indirizzo, r.tipo, r.descrizione, r.prezzo.decimillesimi(),
                     r.prezzoTotale.decimillesimi(), r.iva, testata.iban});
    if (!pagamenti_rette_sql::segnaStampatiNellaTransazione(archivio, idPagamenti))
        throw ErroreArchivio(
            QStringLiteral("UN PAGAMENTO FATTURATO NON ESISTE PIU': LA FATTURA NON E' STATA ARCHIVIATA."));
    t.conferma();
}

}  // namespace fatture_cartacee_sql
