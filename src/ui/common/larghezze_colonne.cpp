/*
 * misura sizes each column that does not stretch from its heading and the first kRigheCampione
 * rows, then hands it to the operator. dalCampione runs misura once and, once per model, connects
 * the model's reset and first-fill signals so that misura runs again; it remembers that model in a
 * property of the view.
 */
#include "common/larghezze_colonne.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QPointer>
#include <QTableView>

namespace larghezze_colonne {

namespace {

// Property on the view naming the model already connected, so a second call for the same model
// adds no second set of connections.
const char* const kModelloSeguito = "larghezze_colonne_modello";

void misura(QTableView* griglia) {
    QHeaderView* intestazione = griglia->horizontalHeader();
    intestazione->setResizeContentsPrecision(kRigheCampione);
    const QAbstractItemModel* modello = griglia->model();
    if (!modello) return;
    for (int c = 0; c < modello->columnCount(); ++c) {
        if (intestazione->sectionResizeMode(c) == QHeaderView::Stretch) continue;
        intestazione->setSectionResizeMode(c, QHeaderView::Interactive);
        // Hidden columns keep their width.
        if (!griglia->isColumnHidden(c)) griglia->resizeColumnToContents(c);
    }
}

}  // namespace

void dalCampione(QTableView* griglia) {
    misura(griglia);
    QAbstractItemModel* modello = griglia->model();
    if (!modello || griglia->property(kModelloSeguito).value<QObject*>() == modello) return;
    griglia->setProperty(kModelloSeguito, QVariant::fromValue<QObject*>(modello));
    // The QPointer lets the handlers check that the view still exists, and the model check skips a
    // model the view no longer shows.
    QPointer<QTableView> vista(griglia);
    const auto ancora = [vista, modello] {
        if (vista && vista->model() == modello) misura(vista);
    };
    QObject::connect(modello, &QAbstractItemModel::modelReset, griglia, ancora);
    QObject::connect(modello, &QAbstractItemModel::rowsInserted, griglia,
                     [ancora, modello](const QModelIndex& genitore, int primo, int ultimo) {
                         // Only rows that fill an empty model from row 0 count: inserting rows
                         // 0–49 into a model that now has 50 rows resizes, while appending rows
                         // 50–59 does not.
                         if (!genitore.isValid() && primo == 0 && ultimo + 1 == modello->rowCount()) ancora();
                     });
}

}  // namespace larghezze_colonne
