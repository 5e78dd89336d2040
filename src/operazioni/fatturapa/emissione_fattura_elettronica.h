#pragma once

#include "fatturapa/controlli_fattura.h"
#include "fatturapa/documento_fattura.h"

#include <QList>
#include <QString>

#include <optional>
#include <vector>

class Database;

// Writing an electronic invoice: the numbers are read from the shared
// counters, the document is checked and validated and written to a temporary
// file; then one transaction takes the numbers and marks the payments it
// invoices, and the file gets its name just before that transaction commits.
// When any step fails the file goes, so a file exists exactly when its numbers
// are taken; another desk that read the same numbers loses the race in the
// transaction and tries the next ones. Throws ErroreArchivio only when
// reading the counters fails; nothing is written then.
namespace emissione_fattura_elettronica {

struct Richiesta {
    fatturapa::Fattura fattura;  // one body; its number and the progressive are filled in here
    // The document number the operator typed; empty: the counter's next.
    std::optional<qint64> numero;
    bool ancheSeEmesso = false;  // the operator confirmed a number already issued this year
    QString cartella;
    bool sostituisci = false;  // the operator agreed to replace a file of the same name
    std::vector<qint64> pagamenti;  // subscription payments put into the invoice
};

struct Esito {
    enum class Stato {
        Scritta,
        NonValida,        // rilievi says what; nothing written, no number taken
        FileEsistente,    // percorso exists: ask, then again with sostituisci
        NumeroGiaEmesso,  // the typed number was issued this year: ask, then again with ancheSeEmesso
        Fallita,          // messaggio says why; no file, no number, no payment marked
    };
    Stato stato = Stato::Fallita;
    QString percorso;
    QList<fatturapa::Rilievo> rilievi;
    QString messaggio;
    qint64 numero = 0;
    qint64 progressivo = 0;
};

Esito emetti(Database& archivio, Richiesta richiesta);

// "IT01234567890_00042.xml"
QString nomeFile(const fatturapa::Fattura& fattura);

}  // namespace emissione_fattura_elettronica
