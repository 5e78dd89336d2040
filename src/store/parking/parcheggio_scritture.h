#pragma once

#include "parking/parcheggio_sql.h"

// The writes of parcheggio_sql, for operations only: a window reads through parking/parcheggio_sql.h.
namespace parcheggio_sql {

void aggiungiAdArchivio(Database& archivio, const QString& targa, const VeicoloNoto& veicolo);

// Writes a new stay in one transaction and returns it as written, with the
// number the insert gave it. A stay paid on entering is paid on its entry day
// and booked on the cash period open at that moment (0 when none). With
// `targaDalNumero` (progressive numbering) its plate is that number, zero-padded.
Soggiorno scriviIngresso(Database& archivio, Soggiorno soggiorno, bool targaDalNumero);

// The same without progressive numbering; returns the number only.
qint64 registraIngresso(Database& archivio, const Soggiorno& soggiorno);

// Kind change from the board's menu; leaving a convention also resets the
// category to "P" (the caller shows why). Returns true when it left a convention.
bool cambiaTipo(Database& archivio, qint64 conta, const TipoSosta& nuovo);

void cambiaCategoria(Database& archivio, qint64 conta, const QString& lettera);

// Deletes a stay with its further payments, gives its cone back and notes it
// in the journal with the operator's reason.
void eliminaSoggiorno(Database& archivio, qint64 conta, const QString& motivo = QString());

void salvaAnagrafica(Database& archivio, qint64 conta, const Anagrafica& dati);

}  // namespace parcheggio_sql
