#pragma once

#include <QString>

class QImage;
class QWidget;

// Saves what `finestra` shows as PNG in $AUTORIMESSA_SCHERMATE (or
// build/schermate), so a person can look at it. Returns the file written.
QString salvaSchermata(QWidget* finestra, const QString& nome);
// The same for a picture (a printed page).
QString salvaImmagine(const QImage& immagine, const QString& nome);
