#pragma once

#include <QString>
#include <QStringList>

// The program folder holds percorso.txt and the INI files: the option
// "--cartella-programma DIR", else $AUTORIMESSA_PROGRAMMA, else
// $XDG_CONFIG_HOME/autorimessa. Always ends with "/".
QString cartellaProgramma(const QStringList& argomenti);

// The data folder a first start proposes: $XDG_DATA_HOME/autorimessa/dati/.
QString cartellaDatiProposta();
