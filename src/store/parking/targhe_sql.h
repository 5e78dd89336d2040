#pragma once

#include "parking/soggiorno.h"

#include <QString>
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
// The archive rows whose plate contains `testo` (all of them for an empty text), by plate.
std::vector<VoceArchivio> cerca(Database& archivio, const QString& testo);

struct Visite {
    QString marca;
    QString modello;
    QString targa;
    int pagate = 0;
};
// Paid visits per archived plate containing `testo`, most frequent first.
std::vector<Visite> visite(Database& archivio, const QString& testo);

}  // namespace targhe_sql
