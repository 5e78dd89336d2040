/*
 * Writes the report text as UTF-8 to a new file in the given folder, named after the given second,
 * and reports any failure through errore.
 */
#include "importazione/file_resoconto.h"

#include <QDir>
#include <QFile>

namespace importazione {

QString salvaResoconto(const QString& testo, const QString& cartella, const QDateTime& quando,
                       QString* errore) {
    const QString percorso = QDir(cartella).filePath(
        QStringLiteral("importazione_access_%1.txt").arg(quando.toString(QStringLiteral("yyyyMMdd_HHmmss"))));
    QFile file(percorso);
    // NewOnly makes the open fail when a report from the same second already exists, so an earlier
    // report is never overwritten.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner) ||
        file.write(testo.toUtf8()) < 0 || !file.flush()) {
        if (errore) *errore = QStringLiteral("IMPOSSIBILE SCRIVERE %1: %2").arg(percorso, file.errorString());
        return QString();
    }
    return percorso;
}

}  // namespace importazione
