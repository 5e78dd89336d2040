#include "shell/abbonamenti_in_scadenza.h"

#include "archivio/sql.h"

int abbonamentiScadutiDaPoco(Database& archivio, const QDate& oggi) {
    return sql::valoreSingolo(
               archivio,

               QStringLiteral(
                   "SELECT count(*) FROM Cliente INNER JOIN Mezzo ON Cliente.Id_Cliente = "
                   "Mezzo.Relazione WHERE Mezzo.Data_Scadenza BETWEEN ? AND ? AND Mezzo.In_essere = ?"),
               {sql::data(archivio, oggi.addDays(-10)), sql::data(archivio, oggi), true})
        .toInt();
}
