#include "shell/abbonamenti_in_scadenza.h"

#include "store/database.h"

// Counts the active vehicles of existing subscribers that expired from ten days ago up to today,
// both days included. For example, on the 20th the range is the 10th to the 20th.
int abbonamentiScadutiDaPoco(Database& archivio, const QDate& oggi) {
    return archivio
        .valoreSingolo(
            QStringLiteral(
                "SELECT count(*) FROM Cliente INNER JOIN Mezzo ON Cliente.Id_Cliente = "
                "Mezzo.Relazione WHERE Mezzo.Data_Scadenza BETWEEN ? AND ? AND Mezzo.In_essere = ?"),
            {archivio.data(oggi.addDays(-10)), archivio.data(oggi), true})
        .toInt();
}
