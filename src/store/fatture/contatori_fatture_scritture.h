#pragma once

#include "fatture/contatori_fatture_sql.h"

// The writes of contatori_fatture_sql, for operations only: a window reads through
// fatture/contatori_fatture_sql.h.
namespace contatori_fatture_sql {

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
