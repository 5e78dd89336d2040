/*
 * Builds the subscription list's queries: selezione puts the vehicle columns first, then
 * subscriber name, phone, unpaid extras, and the active-memo count and earliest date, and leggi
 * reads them back by position. Each public function adds a WHERE and ORDER BY and binds
 * valoriSelezione's values before its own, in placeholder order.
 */
#include "subscribers/lista_abbonamenti_sql.h"

#include "archivio/sql.h"
#include "subscribers/abbonamenti_sql.h"

namespace lista_abbonamenti_sql {

namespace {

// The vehicle's columns, then the subscriber, the unpaid extras and the active memos.
QString selezione(bool conExtra) {
    // Without extras the column is the literal 0, and its Pagato placeholder disappears with it.
    const QString extra =
        conExtra ? QStringLiteral(
                       "(SELECT coalesce(sum(extra_relazione.Importo), 0) FROM extra_relazione "
                       "WHERE extra_relazione.campo_relazione = Mezzo.ID_Mezzo AND extra_relazione.Tipo = 1 "
                       "AND extra_relazione.Pagato = ?)")
                 : QStringLiteral("0");
    return QStringLiteral(
               "SELECT %1, Cliente.Cliente, Cliente.Telefono, %2, "
               "(SELECT count(*) FROM Memo WHERE Memo.Campo_Razione = Mezzo.ID_Mezzo AND Memo.Attivo = ?), "
               "(SELECT min(Memo.Data_Memo) FROM Memo WHERE Memo.Campo_Razione = Mezzo.ID_Mezzo "
               "AND Memo.Attivo = ?) "
               "FROM Cliente INNER JOIN Mezzo ON Cliente.Id_Cliente = Mezzo.Relazione ")
        .arg(abbonamenti_sql::colonneMezzo(), extra);
}

QVariantList valoriSelezione(bool conExtra) {
    // Pagato = false for the extras, then Attivo = true for each memo subquery; the false drops
    // out when there are no extras.
    return conExtra ? QVariantList{false, true, true} : QVariantList{true, true};
}

std::vector<Riga> leggi(QSqlQuery q) {
    std::vector<Riga> righe;
    while (q.next()) {
        Riga r;
        r.mezzo = abbonamenti_sql::leggiMezzo(q);
        // Offsets 0 to 12 are the vehicle's, so the joined values start at 13.
        r.cliente = q.value(13).toString().trimmed();
        r.telefono = q.value(14).toString();
        r.extra = Importo::daDecimi(q.value(15).toLongLong());
        r.memoAttivi = q.value(16).toInt();
        r.primoMemo = sql::leggiData(q.value(17));
        righe.push_back(std::move(r));
    }
    return righe;
}

QString colonna(Campo campo) {
    switch (campo) {
        case Campo::Targa:
            return QStringLiteral("Mezzo.Targa");
        case Campo::Marca:
            return QStringLiteral("Mezzo.Marca");
        case Campo::Cliente:
            break;
    }
    // Campo::Cliente, and any other value, searches the subscriber name; only these fixed column
    // names enter the SQL text.
    return QStringLiteral("Cliente.Cliente");
}

}  // namespace

std::vector<Riga> perCampo(Database& archivio, Campo campo, const QString& testo) {
    QVariantList valori = valoriSelezione(true);
    // The value for the running-only condition follows the selection's three.
    valori << true;
    QString condizione = QStringLiteral("WHERE Mezzo.In_essere = ?");
    if (!testo.isEmpty()) {
        // The LIKE operator comes from sql::operatoreLike, with backslash as escape, and the
        // pattern from sql::contiene; an empty text adds no filter.
        condizione +=
            QStringLiteral(" AND %1 %2 ? ESCAPE '\\'").arg(colonna(campo), sql::operatoreLike(archivio));
        valori << sql::contiene(testo);
    }
    return leggi(sql::esegui(
        archivio,
        selezione(true) + condizione + QStringLiteral(" ORDER BY Mezzo.Data_Scadenza, Mezzo.ID_Mezzo"),
        valori));
}

std::vector<Riga> perScadenza(Database& archivio, const QDate& dal, const QDate& al) {
    QVariantList valori = valoriSelezione(true);
    valori << true << sql::data(archivio, dal) << sql::data(archivio, al);
    return leggi(sql::esegui(
        archivio,
        selezione(true) + QStringLiteral("WHERE Mezzo.In_essere = ? AND Mezzo.Data_Scadenza BETWEEN ? AND ? "
                                         "ORDER BY Cliente.Cliente, Mezzo.ID_Mezzo"),
        valori));
}

// Without extras and without an In_essere filter, stopped subscriptions are listed and extra reads
// 0.
std::vector<Riga> tuttiIContratti(Database& archivio) {
    return leggi(sql::esegui(archivio,
                             selezione(false) + QStringLiteral("ORDER BY Cliente.Cliente, Mezzo.ID_Mezzo"),
                             valoriSelezione(false)));
}

}  // namespace lista_abbonamenti_sql
