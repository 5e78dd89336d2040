#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

// One copy of the program per program folder: the first holds a lock file
// there for its whole run; a second finds it taken. A lock left by a copy
// that crashed is taken over.
std::unique_ptr<QLockFile> prendiIstanzaUnica(const QString& cartellaProgramma);

inline QString messaggioGiaInEsecuzione() {
    return QStringLiteral("IL PROGRAMMA Vortimo 3.1 E' GIA' IN ESECUZIONE");
}
