#pragma once

#include "parking/soggiorno.h"

#include <QString>
#include <optional>
#include <vector>

class Database;

// The plate archive and the history of the plates seen.
namespace targhe_sql {

// Every stay whose plate contains `targa`, newest day first.
std::vector<Soggiorno> storico(Database& archivio, const QString& targa);

struct VoceArchivio {
    qint64 id = 0;
    QString targa;
    QString marca;
    QString modello;
    QString altro;  // the category letter
    QString altro1;
};
// Where the next page of a search starts: after this row (the last one read), in the
// order of the plates and then of the rows.
struct Segno {
    QString targa;
    qint64 id = 0;
};
// At most `quante` archive rows whose plate contains `testo` (every plate for an empty
// text), by plate, starting after `dopo` (from the first when none). The archive grows
// with every plate ever seen: the list reads it a page at a time, from the plate's index.
std::vector<VoceArchivio> pagina(Database& archivio, const QString& testo, const std::optional<Segno>& dopo,
                                 int quante);
// How many archive rows that search finds in all.
qint64 quante(Database& archivio, const QString& testo);

struct Visite {
    QString marca;
    QString modello;
    QString targa;
    int pagate = 0;
};
// Paid visits per archived plate containing `testo`, most frequent first.
std::vector<Visite> visite(Database& archivio, const QString& testo);

}  // namespace targhe_sql
