#pragma once

#include <QDateTime>
#include <QString>

namespace importazione {

// Writes the import's report as a new text file, readable by its owner only, in
// `cartella`: "importazione_access_AAAAMMGG_HHMMSS.txt". Returns its path, or an
// empty text with `errore` set.
QString salvaResoconto(const QString& testo, const QString& cartella, const QDateTime& quando,
                       QString* errore);

}  // namespace importazione
