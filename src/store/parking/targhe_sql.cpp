/*
 * Reads and writes the plate archive (Traccia_Auto) and reads the stays of a plate from Auto.
 * Plate searches match plates containing the text through the engine's LIKE operator, with
 * backslash as its escape. The archive list is paged by keyset: each page continues after the last
 * plate and row id read. It is counted with the same condition, so the pages and the total cover
 * the same rows. Each write runs in its own transaction and confirms it only as its last step.
 */
#include "parking/targhe_sql.h"

#include "parking/soggiorni_sql.h"

#include "archivio/sql.h"
#include "archivio/transazione.h"
#include "parking/targhe_scritture.h"

#include <QSqlQuery>
#include <algorithm>
#include <utility>

namespace targhe_sql {

std::vector<Soggiorno> storico(Database& archivio, const QString& targa) {
    return soggiorni_sql::tutti(
        archivio,
        QStringLiteral("SELECT %1 FROM Auto WHERE Targa %2 ? ESCAPE '\\' ORDER BY Data DESC, conta DESC")
            .arg(soggiorni_sql::colonne(), sql::operatoreLike(archivio)),
        {sql::contiene(targa)});
}

namespace {

// The rows a search lists, with their values: plates that contain the text, never the
// empty ones. No text lists them all, without a LIKE PostgreSQL would test on every row.
std::pair<QString, QVariantList> condizioneRicerca(const Database& archivio, const QString& testo) {
    // An empty search still leaves out rows with an empty plate, as the text search does.
    if (testo.isEmpty()) return {QStringLiteral("Targa <> ''"), {}};
    return {QStringLiteral("Targa <> '' AND Targa %1 ? ESCAPE '\\'").arg(sql::operatoreLike(archivio)),
            {sql::contiene(testo)}};
}

}  // namespace

std::vector<VoceArchivio> pagina(Database& archivio, const QString& testo, const std::optional<Segno>& dopo,
                                 int quante) {
    auto [condizione, valori] = condizioneRicerca(archivio, testo);
    QString testoSql =
        QStringLiteral("SELECT ID_Traccia_Auto, Targa, Marca, Modello, Altro, Altro1 FROM Traccia_Auto WHERE ") +
        condizione;
    if (dopo) {
        // written as a range on the plate so that both engines walk the plate's index from
        // there; the plate compared as the column compares (without regard to case)
        const QString targa = archivio.motore() == Motore::PostgreSQL ? QStringLiteral("CAST(? AS CITEXT)")
                                                                      : QStringLiteral("?");
        // A row follows the mark when its plate is greater, or when the plate is equal and its id
        // is larger. Example: after ("AB123", 40), ("AB123", 41) and ("AC001", 3) follow, but
        // ("AB123", 40) does not. The plate is bound twice and the id once.
        testoSql += QStringLiteral(" AND Targa >= %1 AND (Targa > %1 OR ID_Traccia_Auto > ?)").arg(targa);
        valori << dopo->targa << dopo->targa << dopo->id;
    }
    // The ordering by plate and then id matches the keyset above, so no row is skipped or read
    // twice between pages. LIMIT takes the last bound value.
    testoSql += QStringLiteral(" ORDER BY Targa, ID_Traccia_Auto LIMIT ?");
    valori << quante;
    sql::Righe r(archivio, testoSql, valori);
    std::vector<VoceArchivio> righe;
    // A negative `quante` reserves nothing.
    righe.reserve(size_t(std::max(quante, 0)));
    while (r.prossima())
        righe.push_back({r.intero(0), r.testo(1), r.testo(2), r.testo(3), r.testo(4), r.testo(5)});
    return righe;
}

qint64 quante(Database& archivio, const QString& testo) {
    const auto [condizione, valori] = condizioneRicerca(archivio, testo);
    return sql::valoreSingolo(archivio, QStringLiteral("SELECT count(*) FROM Traccia_Auto WHERE ") + condizione,
                              valori)
        .toLongLong();
}

bool salva(Database& archivio, const VoceArchivio& v) {
    Transazione t(archivio);
    // Another row with the same plate refuses the save before anything is written. The row's own
    // id is left out of the count, so saving a row with its plate unchanged succeeds.
    if (sql::valoreSingolo(
            archivio,

            QStringLiteral("SELECT count(*) FROM Traccia_Auto WHERE Targa = ? AND ID_Traccia_Auto <> ?"),
            {v.targa, v.id})
            .toInt() > 0)
        return false;
    sql::esegui(
        archivio,
        QStringLiteral("UPDATE Traccia_Auto SET Targa = ?, Marca = ?, Modello = ?, Altro = ?, Altro1 = ? "
                       "WHERE ID_Traccia_Auto = ?"),
        {v.targa, v.marca, v.modello, v.altro, v.altro1, v.id});
    t.conferma();
    return true;
}

qint64 aggiungi(Database& archivio, const VoceArchivio& v) {
    Transazione t(archivio);
    const qint64 id = sql::inserisci(
        archivio,
        QStringLiteral("INSERT INTO Traccia_Auto (Targa, Marca, Modello, Altro) VALUES (?, ?, ?, ?)"),
        {v.targa, v.marca, v.modello, v.altro}, QStringLiteral("ID_Traccia_Auto"));
    t.conferma();
    return id;
}

void elimina(Database& archivio, qint64 id) {
    Transazione t(archivio);
    sql::esegui(archivio, QStringLiteral("DELETE FROM Traccia_Auto WHERE ID_Traccia_Auto = ?"), {id});
    t.conferma();
}

std::vector<Visite> visite(Database& archivio, const QString& testo) {
    // The inner join keeps only archived plates that have at least one stay. count(Data_Pagamento)
    // skips NULLs, so only stays with a payment day are counted.
    QSqlQuery q = sql::esegui(
        archivio,
        QStringLiteral(
            "SELECT Traccia_Auto.Marca, Traccia_Auto.Modello, Traccia_Auto.Targa, count(Auto.Data_Pagamento) "
            "FROM Traccia_Auto INNER JOIN Auto ON Traccia_Auto.Targa = Auto.Targa "
            "WHERE Traccia_Auto.Targa %1 ? ESCAPE '\\' "
            "GROUP BY Traccia_Auto.Marca, Traccia_Auto.Modello, Traccia_Auto.Targa "
            "ORDER BY count(Auto.Data_Pagamento) DESC, Traccia_Auto.Targa")
            .arg(sql::operatoreLike(archivio)),
        {sql::contiene(testo)});
    std::vector<Visite> righe;
    while (q.next())
        righe.push_back(
            {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toInt()});
    return righe;
}

}  // namespace targhe_sql
