#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

class Database;

// The numbers of the invoices, kept in the database so that every desk draws
// from the same counter. A number is taken in one transaction at the moment
// the document is printed or written; the counter never moves back, except
// to give back the very last number when its document did not come out.
// Throw ErroreArchivio.
namespace contatori_fatture_sql {

enum class Contatore {
    FatturaCartacea,       // the paper invoice's number
    DocumentoElettronico,  // the electronic invoice's document number
    ProgressivoInvio,      // the transmission progressive of the file name (never repeats)
};

// "Fattura 12/2026", "Fattura elettronica 5/2026", "Progressivo invio 7": how the
// journal and the payments put into a document name it.
QString descrizione(Contatore contatore, qint64 numero, int anno);

// The number the next document gets (at least 1).
qint64 prossimo(Database& archivio, Contatore contatore);

struct Riserva {
    enum class Esito { Riservato, GiaEmesso };
    Esito esito = Esito::Riservato;
    qint64 numero = 0;
    int anno = 0;
    // what rilascia undoes: the record of the number and the counter's step
    bool registrato = false;
    bool contatoreAvanzato = false;
};

}  // namespace contatori_fatture_sql
