#include "support/schermata.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>

QString salvaSchermata(QWidget* finestra, const QString& nome) {
    QString cartella = qEnvironmentVariable("AUTORIMESSA_SCHERMATE");
    if (cartella.isEmpty()) cartella = QStringLiteral(AUTORIMESSA_CARTELLA_BUILD "/schermate");
    QDir().mkpath(cartella);
    const QString file = cartella + QLatin1Char('/') + nome + QStringLiteral(".png");
    finestra->grab().save(file);
    return file;
}
