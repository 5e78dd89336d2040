/*
 * Reads and writes the five receipt header lines of Settaggi_fissi and the VAT rates of Mastrino.
 * salvaRighe reads the first header row inside its own transaction to choose between updating that
 * row and inserting row 1. aggiungiAliquota puts the rate limit into the INSERT itself, so
 * counting and adding happen in one statement.
 */
#include "settings/dati_ditta_sql.h"

#include "archivio/sql.h"
#include "archivio/transazione.h"
#include "settings/dati_ditta_scritture.h"

namespace dati_ditta_sql {

std::optional<RigheDitta> righe(Database& archivio) {
    QSqlQuery q = sql::esegui(
        archivio, QStringLiteral("SELECT ID_Settaggi, Prima_Riga, Seconda_Riga, Terza_Riga, "
                                 "Quarta_Riga, Quinta_Riga FROM Settaggi_fissi ORDER BY ID_Settaggi"));
    // With several rows, only the one with the lowest ID is read.
    if (!q.next()) return std::nullopt;
    RigheDitta r;
    r.id = q.value(0).toLongLong();
    for (int i = 0; i < 5; ++i) r.righe[size_t(i)] = q.value(i + 1).toString();
    return r;
}

void salvaRighe(Database& archivio, const std::array<QString, 5>& righe) {
    QVariantList valori;
    // An empty line is stored as one blank, so all five values are always non-empty.
    for (const QString& r : righe) valori << (r.isEmpty() ? QStringLiteral(" ") : r);
    Transazione t(archivio);
    // Read inside the transaction, so the choice between update and insert goes with the write.
    const auto esistente = dati_ditta_sql::righe(archivio);
    if (esistente) {
        // The row's own id goes last, after the five lines, to fill the WHERE placeholder.
        sql::esegui(
            archivio,
            QStringLiteral("UPDATE Settaggi_fissi SET Prima_Riga = ?, Seconda_Riga = ?, Terza_Riga = ?, "
                           "Quarta_Riga = ?, Quinta_Riga = ? WHERE ID_Settaggi = ?"),
            valori + QVariantList{esistente->id});
    } else {
        // A table with no row gets one with ID 1.
        sql::esegui(
            archivio,
            QStringLiteral("INSERT INTO Settaggi_fissi (ID_Settaggi, Prima_Riga, Seconda_Riga, Terza_Riga, "
                           "Quarta_Riga, Quinta_Riga) VALUES (1, ?, ?, ?, ?, ?)"),
            valori);
    }
    t.conferma();
}

std::vector<Aliquota> aliquote(Database& archivio) {
    QSqlQuery q = sql::esegui(
        archivio,
        QStringLiteral("SELECT ID_Mastrino, Descrizione, Iva, Altro FROM Mastrino ORDER BY Descrizione"));
    std::vector<Aliquota> elenco;
    while (q.next())
        elenco.push_back({q.value(0).toLongLong(), q.value(1).toString().trimmed(), q.value(2).toString(),
                          q.value(3).toString()});
    return elenco;
}

bool aggiungiAliquota(Database& archivio, const QString& descrizione, const QString& iva) {
    Transazione t(archivio);
    // two desks adding the third rate at once: the second waits here and then finds three
    if (archivio.motore() == Motore::PostgreSQL)
        sql::esegui(archivio, QStringLiteral("LOCK TABLE Mastrino IN SHARE ROW EXCLUSIVE MODE"));
    // The row goes in only while fewer than kMassimoAliquote rates exist: with three already there
    // the SELECT yields nothing and no row is inserted.
    const int aggiunte =
        sql::esegui(archivio,
                    QStringLiteral("INSERT INTO Mastrino (Descrizione, Iva, Altro) SELECT ?, ?, ? WHERE "
                                   "(SELECT count(*) FROM Mastrino) < ?"),
                    {descrizione, iva, QString(), kMassimoAliquote})
            .numRowsAffected();
    // Nothing inserted: return without confirming the transaction.
    if (aggiunte != 1) return false;
    t.conferma();
    return true;
}

bool eliminaAliquota(Database& archivio, qint64 id) {
    // True only when exactly one row went; an unknown id gives false.
    return sql::esegui(archivio, QStringLiteral("DELETE FROM Mastrino WHERE ID_Mastrino = ?"), {id})
               .numRowsAffected() == 1;
}

}  // namespace dati_ditta_sql
