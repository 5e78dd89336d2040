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

// Takes `numero` (at least 1) for a document dated `giorno`: the counter moves
// to numero + 1 when it is not past it already, and the number is recorded as
// issued in giorno's year (for the progressive: ever). When it was issued
// already, nothing is written and GiaEmesso comes back, unless
// `ancheSeEmesso` (the operator confirmed a reprint under the same number).
Riserva riserva(Database& archivio, Contatore contatore, qint64 numero, const QDate& giorno,
                bool ancheSeEmesso = false);

// Takes the counter's own next number, passing over any already issued in
// the year.
Riserva riservaProssimo(Database& archivio, Contatore contatore, const QDate& giorno);

// Gives back a number whose document did not come out (the operator answered
// No, the file could not be written): its record goes, and the counter comes
// back to it only while no later number has been taken.
void rilascia(Database& archivio, Contatore contatore, const Riserva& riserva);

// Brings the counters up to the values a desk kept in its own settings before
// they moved here (each desk's may differ: the highest wins); never lowers.
void importaValoriIni(Database& archivio, qint64 documentoElettronico, qint64 progressivoInvio);

}  // namespace contatori_fatture_sql
