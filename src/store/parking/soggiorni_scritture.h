#pragma once

#include "parking/soggiorni_sql.h"

// The writes of soggiorni_sql, for operations only: a window reads through parking/soggiorni_sql.h.
namespace soggiorni_sql {

// Inserts a new stay; `Uscita` is left to its default, no payment date and
// no period stay NULL. Returns the number the database assigned.
qint64 inserisci(Database& archivio, const Soggiorno& s);

// Deletes the stays of a day: only the settled ones, or all, giving their cones
// back, and notes it in the journal. One transaction; returns how many.
int cancellaGiorno(Database& archivio, const QDate& giorno, bool soloEspletati);

}  // namespace soggiorni_sql
