#pragma once

#include <QString>

class QWidget;

// Saves what `finestra` shows as PNG in $AUTORIMESSA_SCHERMATE (or
// build/schermate), so a person can look at it. Returns the file written.
QString salvaSchermata(QWidget* finestra, const QString& nome);
