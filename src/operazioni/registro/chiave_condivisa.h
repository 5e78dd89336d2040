#pragma once

#include "registro/controllo_registro.h"

#include <QString>

class Database;
class Portachiavi;

// The journal's secret carried from a desk that has it to one that lacks it,
// in a file sealed with a passphrase the administrator types.
namespace chiave_condivisa {

// Writes this desk's secret to `percorso` (0600), sealed with `passphrase`, and
// journals it. The error to show, empty when written.
QString esporta(Database& archivio, const QString& percorso, const QString& passphrase);

struct Importazione {
    controllo_registro::Firma firma = controllo_registro::Firma::SegretoAssente;
    QString errore;  // empty when the key was taken
};
// Opens the file, checks the key is this archive's, keeps it in the keyring and
// gives it to the connection (which signs from then on), and journals it.
Importazione importa(Database& archivio, Portachiavi& portachiavi, const QString& percorso,
                     const QString& passphrase);

}  // namespace chiave_condivisa
