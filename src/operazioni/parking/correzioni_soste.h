#pragma once

#include "parking/uscite_sql.h"

#include <QDate>
#include <QString>
#include <QtGlobal>

class Database;

// Corrections of stays already written, from the board: deleting one stay, a
// day's stays, changing how a stay was paid. Each is one transaction, refused
// when it would change the money of a closed cash period; the journal keeps
// what each changed. Throw ErroreArchivio, and then nothing is written.
namespace correzioni_soste {

struct Esito {
    int soste = 0;    // how many stays were deleted or changed
    QString rifiuto;  // why nothing was written
};

// Takes an exit back (the stay is inside again, its money given back): only on the
// day of payment and while the period that took the money is open; the window asks
// the reason of a paid stay first. `dataPagamento` receives the day of payment.
uscite_sql::EsitoAnnullamento annullaUscita(Database& archivio, qint64 conta, const QDate& oggi,
                                            QDate* dataPagamento, const QString& motivo);
// The window asks the administrator and the reason of a paid stay first.
Esito eliminaSoggiorno(Database& archivio, qint64 conta, const QString& motivo);
// The settled stays of the day, or all of them.
Esito cancellaGiorno(Database& archivio, const QDate& giorno, bool soloEspletati);
// "C" cash or "B" card (incassi::codice); a stay paid with a prepaid card keeps its kind:
// its money was taken when the card was sold or topped up.
Esito cambiaTipoPagamento(Database& archivio, qint64 conta, const QString& tipo);

inline const QString kPagataConTessera = QStringLiteral(
    "ATTENZIONE!! LA SOSTA E' STATA PAGATA CON LA TESSERA PREPAGATA: IL TIPO DI PAGAMENTO NON SI CAMBIA.\n"
    "PER RESTITUIRE L'IMPORTO ANNULLARE L'USCITA.");

}  // namespace correzioni_soste
