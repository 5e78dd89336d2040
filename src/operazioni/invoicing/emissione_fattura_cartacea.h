#pragma once

#include "invoicing/fattura_cartacea.h"

#include <QString>
#include <functional>
#include <vector>

class Database;

// A paper invoice from the number to the archive: the number is taken from the
// counter every desk shares when the invoice is printed (never proposed when the
// window opens), the paper is printed with it, the operator confirms it came out,
// and its lines and subscription payments are archived in one transaction. A
// number that is not used goes back. Throws ErroreArchivio.
namespace emissione_fattura_cartacea {

struct Richiesta {
    fattura_cartacea::Testata testata;  // numero 0: the counter's next number
    std::vector<fattura_cartacea::RigaArchiviata> righe;
    std::vector<qint64> pagamenti;  // subscription payments put into the invoice
};

enum class Stato {
    Archiviata,
    NumeroGiaEmesso,  // the number typed was issued already: nothing printed
    NonStampata,      // the printer failed: the number went back
    NonConfermata,    // the operator said the paper did not come out: the number went back
    Rifiutata,        // a payment is on another invoice or gone: `messaggio` says which
};
struct Esito {
    Stato stato = Stato::Rifiutata;
    qint64 numero = 0;
    QString messaggio;
};

// `stampa` prints the invoice with its number (false when it could not);
// `confermata` asks whether the paper came out.
Esito emetti(Database& archivio, const Richiesta& richiesta,
             const std::function<bool(const fattura_cartacea::Testata&)>& stampa,
             const std::function<bool()>& confermata);

inline const QString kNumeroGiaEmesso = QStringLiteral(
    "ATTENZIONE!! LA FATTURA N. %1 DEL %2 ESISTE GIA'.\n"
    "NULLA E' STATO STAMPATO: LASCIARE VUOTO IL NUMERO PER PRENDERE IL PROSSIMO.");
inline const QString kStampataNonValida =
    QStringLiteral("\nLA FATTURA STAMPATA CON IL N. %1 NON E' VALIDA E VA DISTRUTTA.");

}  // namespace emissione_fattura_cartacea
