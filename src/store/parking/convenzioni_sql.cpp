/*
 * Reads rows of Le_Convenzioni into Convenzione values. Every query is the shared column list
 * kSeleziona with a WHERE or ORDER BY appended, and leggi turns each result into a vector. The
 * money columns are read as integers and built with Importo::daDecimi.
 */
#include "parking/convenzioni_sql.h"

#include "archivio/sql.h"

namespace convenzioni_sql {
namespace {

// The trailing space lets callers append a clause directly. The column order must match the
// positions leggi reads, 0 through 7.
const QString kSeleziona = QStringLiteral(
    "SELECT Id_convenzione, Nome_Convenzione, Tipo_Convenzione, Importo_convenzione, Importo_Sforamento, "
    "tempo_Convenzione, Attivo, Mio_importo FROM Le_Convenzioni ");

// Takes the query by value and walks every row in the query's order; a result with no rows gives
// an empty vector.
std::vector<Convenzione> leggi(QSqlQuery q) {
    std::vector<Convenzione> righe;
    while (q.next())
        righe.push_back({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(),
                         Importo::daDecimi(q.value(3).toLongLong()),
                         Importo::daDecimi(q.value(4).toLongLong()), q.value(5).toString(),
                         q.value(6).toBool(), Importo::daDecimi(q.value(7).toLongLong())});
    return righe;
}

}  // namespace

std::vector<Convenzione> tutte(Database& archivio) {
    return leggi(sql::esegui(archivio, kSeleziona + QStringLiteral("ORDER BY Nome_Convenzione")));
}

std::vector<Convenzione> attive(Database& archivio) {
    return leggi(sql::esegui(
        archivio, kSeleziona + QStringLiteral("WHERE Attivo = ? ORDER BY Nome_Convenzione"), {true}));
}

// Only the first row is used; when no row has that id the result is nothing.
std::optional<Convenzione> una(Database& archivio, qint64 id) {
    auto righe = leggi(sql::esegui(archivio, kSeleziona + QStringLiteral("WHERE Id_convenzione = ?"), {id}));
    if (righe.empty()) return std::nullopt;
    return righe.front();
}

// Counts the active rows; true when there is at least one.
bool esisteAttiva(Database& archivio) {
    return sql::valoreSingolo(archivio,
                              QStringLiteral("SELECT count(*) FROM Le_Convenzioni WHERE Attivo = ?"), {true})
               .toInt() > 0;
}

}  // namespace convenzioni_sql
