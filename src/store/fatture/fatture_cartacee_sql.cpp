/*
 * Stores a paper invoice in one transaction. Each line becomes a traccia_fattura row that repeats
 * the header fields. The subscription payments are then marked as invoiced through
 * pagamenti_rette_sql, and the transaction is confirmed only when that step refuses nothing.
 */
#include "fatture/fatture_cartacee_sql.h"

#include "archivio/sql.h"
#include "archivio/transazione.h"
#include "fatture/contatori_fatture_sql.h"
#include "fatture/fatture_cartacee_scritture.h"
#include "subscribers/pagamenti_rette_scritture.h"
#include "subscribers/pagamenti_rette_sql.h"

namespace fatture_cartacee_sql {

std::optional<pagamenti_rette_sql::NonFatturabile> archivia(
    Database& archivio, const fattura_cartacea::Testata& testata,
    const std::vector<fattura_cartacea::RigaArchiviata>& righe, const std::vector<qint64>& idPagamenti) {
    // Every INSERT below and the payment marking share this transaction, so a refusal leaves no
    // partial invoice.
    Transazione t(archivio);
    // Amounts are bound as ten-thousandths through decimillesimi, which keeps them exact integers.
    for (const auto& r : righe)
        sql::esegui(archivio,
                    QStringLiteral("INSERT INTO traccia_fattura (Numero_Fattura, Data, Cliente, Partita_Iva, "
                                   "Via_Citta_Cap, Tipo, Descrizione, Prezzo, Prezzo_Totale, Iva, Altro) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {testata.numero, sql::data(archivio, testata.data), testata.ragioneSociale,
                     testata.partitaIva, testata.indirizzo, r.tipo, r.descrizione, r.prezzo.decimillesimi(),
                     r.prezzoTotale.decimillesimi(), r.iva, testata.iban});
    // A refusal returns before conferma, so neither the lines nor any payment marking is kept. The
    // invoiced description is built from the paper-invoice counter, the number and the invoice
    // year.
    if (const auto rifiuto = pagamenti_rette_sql::segnaFatturati(
            archivio, idPagamenti,
            contatori_fatture_sql::descrizione(contatori_fatture_sql::Contatore::FatturaCartacea,
                                               testata.numero, testata.data.year())))
        return rifiuto;
    t.conferma();
    return std::nullopt;
}

}  // namespace fatture_cartacee_sql
