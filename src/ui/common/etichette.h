#pragma once

#include <QString>

class QLabel;
class QWidget;

// A label that names its input: the label is the input's buddy (Alt+letter
// reaches it) and its text the input's accessible name, so screen readers and
// test tools tell the inputs apart.
QLabel* etichettaPer(const QString& testo, QWidget* casella);
// For an input in a grid named by its row and its column ("Piccolo 1° Ora").
void nominaCasella(QWidget* casella, const QString& riga, const QString& colonna);
