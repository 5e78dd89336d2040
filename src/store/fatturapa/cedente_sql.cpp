/*
 * Reads and writes the single company row of Ragione_Sociale_ditta. leggi takes the row with the
 * lowest ID. salva either updates that row by its number or, when the caller holds no number,
 * inserts the first row with ID 1, all in one transaction, refusing when any row exists by then.
 */
#include "fatturapa/cedente_sql.h"

#include "archivio/errore_archivio.h"
#include "archivio/sql.h"
#include "archivio/transazione.h"
#include "fatturapa/cedente_scritture.h"

#include <QSqlQuery>

namespace cedente_sql {

std::optional<Cedente> leggi(Database& archivio) {
    QSqlQuery q =
        sql::esegui(archivio, QStringLiteral("SELECT ID, Ragione_Sociale, Indirizzo, Citta, Cap, Provincia, "
                                             "Nazione, Partita_Iva FROM Ragione_Sociale_ditta ORDER BY ID"));
    if (!q.next()) return std::nullopt;
    Cedente c;
    c.id = q.value(0).toLongLong();
    QString* campi[] = {&c.ragioneSociale, &c.indirizzo, &c.citta,     &c.cap,
                        &c.provincia,      &c.nazione,   &c.partitaIva};
    // The seven text fields follow the SELECT's columns after ID, in the same order as campi.
    for (int i = 0; i < 7; ++i) *campi[i] = q.value(i + 1).toString();
    return c;
}

bool salva(Database& archivio, const Cedente& c) {
    const QVariantList valori = {c.ragioneSociale, c.indirizzo, c.citta,     c.cap,
                                 c.provincia,      c.nazione,   c.partitaIva};
    Transazione t(archivio);
    // An update that touches no row means the row was deleted since it was read, and salva returns
    // without confirming the transaction.
    if (c.id != 0) {
        QVariantList conId = valori;
        conId << c.id;
        if (sql::esegui(archivio,
                        QStringLiteral(
                            "UPDATE Ragione_Sociale_ditta SET Ragione_Sociale = ?, Indirizzo = ?, Citta = ?, "
                            "Cap = ?, Provincia = ?, Nazione = ?, Partita_Iva = ? WHERE ID = ?"),
                        conId)
                .numRowsAffected() != 1)
            return false;
    } else {
        // Counted in the same transaction as the insert, so a row another desk added since the
        // read makes salva return false rather than add a second row.
        if (sql::valoreSingolo(archivio, QStringLiteral("SELECT COUNT(*) FROM Ragione_Sociale_ditta"))
                .toLongLong() != 0)
            return false;
        QVariantList conId = valori;
        conId << 1;
        sql::esegui(
            archivio,
            QStringLiteral(
                "INSERT INTO Ragione_Sociale_ditta (Ragione_Sociale, Indirizzo, Citta, Cap, Provincia, "
                "Nazione, Partita_Iva, ID) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            conId);
    }
    t.conferma();
    return true;
}

}  // namespace cedente_sql
