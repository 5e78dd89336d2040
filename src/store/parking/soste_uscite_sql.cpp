/*
 * Counts and reads one at a time the stays that have left within a span of days, dating each by
 * its payment day or, for a stay never paid, by its entry day. Both functions build their query
 * from the same condition and the same five values, so a count and a reading of one span cover the
 * same rows.
 */
#include "parking/soste_uscite_sql.h"

#include "archivio/sql.h"
#include "parking/soggiorni_sql.h"

namespace soste_uscite_sql {
namespace {

// either index serves: the payment day, or the entry day of a stay never paid
const QString kCondizione = QStringLiteral(
    "Uscita = ? AND ((Data_Pagamento >= ? AND Data_Pagamento <= ?) "
    "OR (Data_Pagamento IS NULL AND Data >= ? AND Data <= ?))");

// The values follow the placeholders of kCondizione: true for Uscita, then the span twice, first
// for the payment day and then for the entry day.
QVariantList valori(Database& archivio, const QDate& dal, const QDate& al) {
    const QVariant da = sql::data(archivio, dal);
    const QVariant a = sql::data(archivio, al);
    return {true, da, a, da, a};
}

}  // namespace

int quante(Database& archivio, const QDate& dal, const QDate& al) {
    return sql::valoreSingolo(archivio, QStringLiteral("SELECT count(*) FROM Auto WHERE ") + kCondizione,
                              valori(archivio, dal, al))
        .toInt();
}

void perOgni(Database& archivio, const QDate& dal, const QDate& al,
             const std::function<bool(const Soggiorno&)>& fai) {
    sql::Righe r(archivio,
                 QStringLiteral("SELECT %1 FROM Auto WHERE %2 ORDER BY conta")
                     .arg(soggiorni_sql::colonne(), kCondizione),
                 valori(archivio, dal, al));
    while (r.prossima())
        if (!fai(soggiorni_sql::leggi(r))) return;
}

}  // namespace soste_uscite_sql
