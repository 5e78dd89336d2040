/*
 * Reads and writes the invoice clients of clienti_fatturazione. Every read selects the thirteen
 * columns in kColonne and turns each row into a ClienteFattura through leggi, whose indices must
 * keep that column order. Every write first passes the client through clienti_fattura::perArchivio
 * with the provenance of the window it came from, then runs one statement in its own transaction.
 * The updates and the delete go through cambiate and report success only when exactly one row
 * changed.
 */
#include "fatture/clienti_fatturazione_sql.h"

#include "archivio/sql.h"
#include "archivio/transazione.h"
#include "fatture/clienti_fatturazione_scritture.h"

namespace clienti_fatturazione_sql {

namespace {

using clienti_fattura::Provenienza;

// Shared by elenco and cliente: adding or reordering a column here means changing the indices in
// leggi as well.
const QString kColonne = QStringLiteral(
    "ID_Cliente, Cliente, Via, Citta, Provincia, Cap, Telefono, Partita_iva, Codice_univoco, privacy, "
    "e_mail, "
    "Codice_Fiscale, Iban");

ClienteFattura leggi(const QSqlQuery& q) {
    ClienteFattura c;
    c.id = q.value(0).toLongLong();
    c.cliente = q.value(1).toString();
    c.via = q.value(2).toString();
    c.citta = q.value(3).toString();
    c.provincia = q.value(4).toString();
    c.cap = q.value(5).toString();
    c.telefono = q.value(6).toString();
    c.partitaIva = q.value(7).toString();
    c.codiceUnivoco = q.value(8).toString();
    c.privacy = q.value(9).toBool();
    c.email = q.value(10).toString();
    c.codiceFiscale = q.value(11).toString();
    c.iban = q.value(12).toString();
    return c;
}

// Returns the affected row count so that each caller can tell a missing row (0) from a change (1).
int cambiate(Database& archivio, const QString& testo, const QVariantList& valori) {
    Transazione t(archivio);
    const int n = sql::esegui(archivio, testo, valori).numRowsAffected();
    t.conferma();
    return n;
}

}  // namespace

// With an empty testo every client is listed; otherwise the name is matched, in any case, against
// %testo% with its wildcards escaped, so typing 50% finds names that contain the literal text 50%.
// Ties on the name are ordered by number, so the order is stable.
std::vector<ClienteFattura> elenco(Database& archivio, const QString& testo) {
    QSqlQuery q = testo.isEmpty()
                      ? sql::esegui(archivio, QStringLiteral("SELECT %1 FROM clienti_fatturazione "
                                                             "ORDER BY Cliente, ID_Cliente")
                                                  .arg(kColonne))
                      : sql::esegui(archivio,
                                    QStringLiteral("SELECT %1 FROM clienti_fatturazione WHERE Cliente %2 ? "
                                                   "ESCAPE '\\' ORDER BY Cliente, ID_Cliente")
                                        .arg(kColonne, sql::operatoreLike(archivio)),
                                    {sql::contiene(testo)});
    std::vector<ClienteFattura> righe;
    while (q.next()) righe.push_back(leggi(q));
    return righe;
}

std::optional<ClienteFattura> cliente(Database& archivio, qint64 id) {
    QSqlQuery q = sql::esegui(
        archivio, QStringLiteral("SELECT %1 FROM clienti_fatturazione WHERE ID_Cliente = ?").arg(kColonne),
        {id});
    if (!q.next()) return std::nullopt;
    return leggi(q);
}

qint64 inserisci(Database& archivio, const ClienteFattura& nuovo) {
    const ClienteFattura c = clienti_fattura::perArchivio(nuovo, Provenienza::NuovoCliente);
    Transazione t(archivio);
    const qint64 id = sql::inserisci(
        archivio,
        QStringLiteral("INSERT INTO clienti_fatturazione (Cliente, Via, Citta, Provincia, Cap, Telefono, "
                       "Partita_iva, Codice_univoco, privacy, e_mail, Codice_Fiscale, Iban) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {c.cliente, c.via, c.citta, c.provincia, c.cap, c.telefono, c.partitaIva, c.codiceUnivoco, c.privacy,
         c.email, c.codiceFiscale, c.iban},
        QStringLiteral("ID_Cliente"));
    t.conferma();
    return id;
}

// Telefono is left out of the SET list, so an edit in the list never changes the stored telephone;
// the row is matched by c.id.
bool aggiorna(Database& archivio, const ClienteFattura& modificato) {
    const ClienteFattura c = clienti_fattura::perArchivio(modificato, Provenienza::ModificaInLista);
    return cambiate(archivio,
                    QStringLiteral(
                        "UPDATE clienti_fatturazione SET Cliente = ?, Via = ?, Citta = ?, Provincia = ?, "
                        "Cap = ?, Partita_iva = ?, Codice_univoco = ?, privacy = ?, e_mail = ?, "
                        "Codice_Fiscale = ?, Iban = ? WHERE ID_Cliente = ?"),
                    {c.cliente, c.via, c.citta, c.provincia, c.cap, c.partitaIva, c.codiceUnivoco, c.privacy,
                     c.email, c.codiceFiscale, c.iban, c.id}) == 1;
}

// The condition privacy = !privacy lets the write happen only from the opposite state: when
// another desk already set the same value, no row matches and false comes back.
bool impostaPrivacy(Database& archivio, qint64 id, bool privacy) {
    return cambiate(archivio,
                    QStringLiteral(
                        "UPDATE clienti_fatturazione SET privacy = ? WHERE ID_Cliente = ? AND privacy = ?"),
                    {privacy, id, !privacy}) == 1;
}

bool elimina(Database& archivio, qint64 id) {
    return cambiate(archivio, QStringLiteral("DELETE FROM clienti_fatturazione WHERE ID_Cliente = ?"),
                    {id}) == 1;
}

}  // namespace clienti_fatturazione_sql
