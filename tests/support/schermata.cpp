/*
 * Writes widget grabs and images as PNG files named after the caller, into one shared folder.
 */
#include "support/schermata.h"

#include <QDir>
#include <QImage>
#include <QWidget>

namespace {

// The environment variable wins, otherwise a folder under the build directory is used; the folder
// is created first, and a file of the same name is overwritten.
QString fileSchermata(const QString& nome) {
    QString cartella = qEnvironmentVariable("AUTORIMESSA_SCHERMATE");
    if (cartella.isEmpty()) cartella = QStringLiteral(AUTORIMESSA_CARTELLA_BUILD "/schermate");
    QDir().mkpath(cartella);
    return cartella + QLatin1Char('/') + nome + QStringLiteral(".png");
}

}  // namespace

QString salvaSchermata(QWidget* finestra, const QString& nome) {
    const QString file = fileSchermata(nome);
    finestra->grab().save(file);
    return file;
}

QString salvaImmagine(const QImage& immagine, const QString& nome) {
    const QString file = fileSchermata(nome);
    immagine.save(file);
    return file;
}
