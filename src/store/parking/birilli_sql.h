#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class Database;

// Numbered cones handed out with the vehicles.
namespace birilli_sql {

struct Birillo {
    qint64 id = 0;
    int numero = 0;
    QString etichetta;
    bool occupato = false;
};

// The cone number as shown and stored: two digits at least ("07").
QString numeroBirillo(int numero);

std::vector<Birillo> liberi(Database& archivio);
std::vector<Birillo> tutti(Database& archivio);
// Gives cone `numero` to the stay, freeing the one it had. One transaction.
// The cone text of a stay ("..." when it has none).
QString birilloDelSoggiorno(Database& archivio, qint64 conta);
// The newest stay not settled that holds cone `numero`.
std::optional<qint64> soggiornoConBirillo(Database& archivio, int numero);

}  // namespace birilli_sql
