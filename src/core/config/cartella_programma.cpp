/*
 * Works out the two starting folders: the program folder from the command line, then the
 * environment, then the user's configuration location, and the proposed data folder under the
 * user's data location. Both come back absolute and ending with "/".
 */
#include "config/cartella_programma.h"

#include "config/cartella_dati.h"

#include <QDir>
#include <QStandardPaths>

QString cartellaProgramma(const QStringList& argomenti) {
    QString cartella;
    // The spaced form wins. When the flag is last and has no value, the "=" form is looked for
    // instead. Among several "=" forms the last one counts, and everything after its first "=" is
    // kept.
    const qsizetype i = argomenti.indexOf(QStringLiteral("--cartella-programma"));
    if (i >= 0 && i + 1 < argomenti.size()) {
        cartella = argomenti.at(i + 1);
    } else {
        for (const QString& a : argomenti)
            if (a.startsWith(QStringLiteral("--cartella-programma=")))
                cartella = a.section(QLatin1Char('='), 1);
    }
    if (cartella.isEmpty()) cartella = qEnvironmentVariable("AUTORIMESSA_PROGRAMMA");
    if (cartella.isEmpty())
        cartella = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                   QStringLiteral("/autorimessa");
    return cartella_dati::conSeparatore(QDir(cartella).absolutePath());
}

QString cartellaDatiProposta() {
    return cartella_dati::conSeparatore(
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
        QStringLiteral("/autorimessa/dati"));
}
