/*
 * Reads and writes the Cliente table, each row read with its vehicle count from a subquery in
 * kColonne. Every write opens its own Transazione and confirms it last; elimina also removes the
 * subscriber's vehicles and their memos in that same transaction. citta and conteggi feed the
 * window's town list and totals.
 */
#include "subscribers/clienti_sql.h"

#include "archivio/sql.h"
#include "archivio/transazione.h"
#include "subscribers/clienti_scritture.h"

#include <algorithm>

namespace clienti_sql {

namespace {

// The seventh column counts the subscriber's vehicles, running or stopped, and leggi stores it in
// veicoli.
const QString kColonne = QStringLiteral(
    "Cliente.Id_Cliente, Cliente.Cliente, Cliente.Via, Cliente.Citta, Cliente.Telefono, Cliente.Notes, "
    "(SELECT count(*) FROM Mezzo WHERE Mezzo.Relazione = Cliente.Id_Cliente)");

abbonati::Cliente leggi(const QSqlQuery& q) {
    abbonati::Cliente c;
    c.id = q.value(0).toLongLong();
    // Only the name is trimmed; the other fields come back as stored.
    c.nome = q.value(1).toString().trimmed();
    c.via = q.value(2).toString();
    c.citta = q.value(3).toString();
    c.telefono = q.value(4).toString();
    c.note = q.value(5).toString();
    c.veicoli = q.value(6).toInt();
    return c;
}

}  // namespace

std::vector<abbonati::Cliente> elenco(Database& archivio) {
    QSqlQuery q = sql::esegui(
        archivio,
        QStringLiteral("SELECT %1 FROM Cliente ORDER BY Cliente.Cliente, Cliente.Id_Cliente").arg(kColonne));
    std::vector<abbonati::Cliente> righe;
    while (q.next()) righe.push_back(leggi(q));
    return righe;
}

std::optional<abbonati::Cliente> cliente(Database& archivio, qint64 id) {
    QSqlQuery q = sql::esegui(
        archivio, QStringLiteral("SELECT %1 FROM Cliente WHERE Id_Cliente = ?").arg(kColonne), {id});
    if (!q.next()) return std::nullopt;
    return leggi(q);
}

qint64 inserisci(Database& archivio, const abbonati::Cliente& c) {
    Transazione t(archivio);
    const qint64 id = sql::inserisci(
        archivio,
        QStringLiteral("INSERT INTO Cliente (Cliente, Via, Citta, Telefono, Notes) VALUES (?, ?, ?, ?, ?)"),
        {c.nome, c.via, c.citta, c.telefono, c.note}, QStringLiteral("Id_Cliente"));
    t.conferma();
    return id;
}

// A gone subscriber affects no row: the result is false while the transaction is still confirmed.
bool aggiorna(Database& archivio, const abbonati::Cliente& c) {
    Transazione t(archivio);
    const int cambiate =
        sql::esegui(
            archivio,
            QStringLiteral("UPDATE Cliente SET Cliente = ?, Via = ?, Citta = ?, Telefono = ?, Notes = ? "
                           "WHERE Id_Cliente = ?"),
            {c.nome, c.via, c.citta, c.telefono, c.note, c.id})
            .numRowsAffected();
    t.conferma();
    return cambiate == 1;
}

bool elimina(Database& archivio, qint64 id) {
    Transazione t(archivio);
    // Order matters: memos are found through the vehicles, so they go before the vehicles, and the
    // subscriber goes last; payments are not touched.
    sql::esegui(archivio,
                QStringLiteral("DELETE FROM Memo WHERE Campo_Razione IN (SELECT ID_Mezzo FROM Mezzo WHERE "
                               "Relazione = ?)"),
                {id});
    sql::esegui(archivio, QStringLiteral("DELETE FROM Mezzo WHERE Relazione = ?"), {id});
    const int cambiate =
        sql::esegui(archivio, QStringLiteral("DELETE FROM Cliente WHERE Id_Cliente = ?"), {id})
            .numRowsAffected();
    // With no subscriber row the return skips conferma, after the vehicle and memo deletes ran in
    // the same transaction.
    if (cambiate != 1) return false;
    t.conferma();
    return true;
}

QStringList citta(Database& archivio) {
    // NULL towns become empty strings, which the loop lists as "-".
    QSqlQuery q = sql::esegui(archivio, QStringLiteral("SELECT DISTINCT coalesce(Citta, '') FROM Cliente"));
    QStringList elenco;
    while (q.next()) {
        const QString c = q.value(0).toString().trimmed();
        const QString voce = c.isEmpty() ? QStringLiteral("-") : c;
        // The duplicate check ignores case and trimmed spaces and keeps the first spelling seen,
        // so "Roma" and "ROMA " are listed once.
        if (!elenco.contains(voce, Qt::CaseInsensitive)) elenco << voce;
    }
    // Sorted by the locale's collation rather than by code points.
    std::sort(elenco.begin(), elenco.end(),
              [](const QString& a, const QString& b) { return QString::localeAwareCompare(a, b) < 0; });
    return elenco;
}

Conteggi conteggi(Database& archivio) {
    // Both placeholders bind true for In_essere; coalesce makes every sum 0 on an empty table.
    QSqlQuery q = sql::esegui(
        archivio,
        QStringLiteral("SELECT count(*), coalesce(sum(CASE WHEN In_essere = ? THEN 1 ELSE 0 END), 0), "
                       "coalesce(sum(CASE WHEN In_essere = ? THEN Prezzo ELSE 0 END), 0), "
                       "coalesce(sum(Prezzo), 0) FROM Mezzo"),
        {true, true});
    Conteggi c;
    if (!q.next()) return c;
    c.veicoli = q.value(0).toInt();
    c.inEssere = q.value(1).toInt();
    c.prezziInEssere = Importo::daDecimi(q.value(2).toLongLong());
    c.prezziTotali = Importo::daDecimi(q.value(3).toLongLong());
    return c;
}

}  // namespace clienti_sql
