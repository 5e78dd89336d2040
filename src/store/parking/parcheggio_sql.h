#pragma once

#include "parking/listino.h"
#include "parking/soggiorno.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class Database;

// What the timed-parking window reads and writes, apart from the board.
namespace parcheggio_sql {

// The first Parametri row; nothing when the table is empty.
std::optional<Listino> listino(Database& archivio);
std::vector<TariffaAusiliaria> tariffeAusiliarie(Database& archivio);
// The kinds offered at entry, sorted; "Speciale" only when switched on.
QStringList tipiDiSosta(Database& archivio, bool specialeAttivo);

struct VeicoloNoto {
    QString marca;
    QString modello;
    QString categoria;
};
std::optional<VeicoloNoto> veicoloInArchivio(Database& archivio, const QString& targa);
enum class CampoArchivio { Marca, Modello };
// Distinct brands or models of the plate archive, last in alphabetical order first
// as the drop-downs list them: a short list, read in a time that grows with its
// length, not with the archive's (plates are far too many for a list: see below).
QStringList valoriArchivio(Database& archivio, CampoArchivio campo);
// At most `quante` distinct archive plates that start with `inizio`, without regard to
// case and with "%" and "_" as plain characters, in the drop-down's order: the last in
// alphabetical order first, the one an inline completion offers.
QStringList targheCheInizianoCon(Database& archivio, const QString& inizio, int quante);
// Brands already typed for stays, for the brand dialog.
QStringList marcheUsate(Database& archivio);

// An unpaid stay of `giorno` or still inside whose plate contains `targa`; its number.
std::optional<qint64> soggiornoApertoConTarga(Database& archivio, const QString& targa, const QDate& giorno);

// The number the next stay is likely to get (shown only; the insert assigns it).
qint64 prossimoNumero(Database& archivio);

struct Anagrafica {
    QString nome;
    QString telefono;
    QString altro;
};
std::optional<Anagrafica> anagrafica(Database& archivio, qint64 conta);

}  // namespace parcheggio_sql
