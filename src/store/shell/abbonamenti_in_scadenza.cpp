/*
 * Counts running vehicles, joined to their subscriber row, whose expiry lies inside the window
 * scadenze::finestraDovute gives for `oggi`, both bounds included by BETWEEN.
 */
#include "shell/abbonamenti_in_scadenza.h"

#include "archivio/sql.h"
#include "subscribers/scadenze.h"

int abbonamentiScadutiDaPoco(Database& archivio, const QDate& oggi) {
    const scadenze::Finestra f = scadenze::finestraDovute(oggi);
    return sql::valoreSingolo(
               archivio,

               QStringLiteral(
                   "SELECT count(*) FROM Cliente INNER JOIN Mezzo ON Cliente.Id_Cliente = "
                   "Mezzo.Relazione WHERE Mezzo.Data_Scadenza BETWEEN ? AND ? AND Mezzo.In_essere = ?"),
               {sql::data(archivio, f.dal), sql::data(archivio, f.al), true})
        .toInt();
}
