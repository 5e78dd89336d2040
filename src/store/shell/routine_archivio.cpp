/*
 * Database reads shared across windows: category labels, receipt header lines and whether a cash
 * period is open.
 */
#include "shell/routine_archivio.h"

#include "archivio/sql.h"
#include "cash/cassa_sql.h"
#include "shell/routine_condivise.h"

QString descrivi_categoria(Database& archivio, const QString& lettera) {
    // Fixed categories are answered without a query; the table is consulted only when that gives
    // nothing.
    const QString fissa = descrivi_categoria_fissa(lettera);
    if (!fissa.isEmpty()) return fissa;
    // Only these letters reach tariffe_Parcheggio; any other letter that is not a fixed category
    // returns empty.
    static const QStringList kAusiliarie = {"K", "R", "O", "T", "U"};
    if (!kAusiliarie.contains(lettera)) return QString();
    return sql::valoreSingolo(
               archivio,

               QStringLiteral(
                   "SELECT Descrizione FROM tariffe_Parcheggio WHERE Lettera = ? ORDER BY Lettera"),
               {lettera})
        .toString();
}

QString leggi_riga_ditta(Database& archivio, int riga) {
    static const char* kCampi[] = {"Prima_Riga", "Seconda_Riga", "Terza_Riga", "Quarta_Riga", "Quinta_Riga"};
    // The range check keeps riga - 1 within kCampi, 0 to 4; riga 3, for instance, reads
    // Terza_Riga.
    if (riga < 1 || riga > 5) return QString();
    return sql::valoreSingolo(archivio, QStringLiteral("SELECT %1 FROM Settaggi_fissi ORDER BY ID_Settaggi")
                                            .arg(QString::fromLatin1(kCampi[riga - 1])))
        .toString();
}

bool cassa_aperta(Database& archivio) {
    return cassa_sql::aperto(archivio).has_value();
}
