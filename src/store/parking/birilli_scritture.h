#pragma once

#include "parking/birilli_sql.h"

// The writes of birilli_sql, for operations only: a window reads through parking/birilli_sql.h.
namespace birilli_sql {

void assegna(Database& archivio, qint64 conta, int numero);

// Frees the stay's cone at exit; false when the stay had none ("...").
bool liberaDelSoggiorno(Database& archivio, qint64 conta);

// After stays holding `birilli` ("07", "...") were deleted, in the same
// transaction: their cones are free again, unless a vehicle still inside holds the same number.
void liberaDopoCancellazione(Database& archivio, const QStringList& birilli);

// Deletes every cone and makes 1..quanti, all free. Stays keep their numbers.
void rigenera(Database& archivio, int quanti);

}  // namespace birilli_sql
