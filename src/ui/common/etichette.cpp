/*
 * Helpers that make a label an input's buddy and give inputs accessible names, taken from the
 * label text or from a grid's row and column.
 */
#include "common/etichette.h"

#include <QLabel>
#include <QWidget>

QLabel* etichettaPer(const QString& testo, QWidget* casella) {
    auto* etichetta = new QLabel(testo);
    etichetta->setBuddy(casella);
    // "&Data " becomes "Data": the mnemonic sign is dropped and the spaces trimmed.
    casella->setAccessibleName(QString(testo).remove(QLatin1Char('&')).trimmed());
    return etichetta;
}

void nominaCasella(QWidget* casella, const QString& riga, const QString& colonna) {
    casella->setAccessibleName(riga.trimmed() + QLatin1Char(' ') + colonna.trimmed());
}
