/*
 * Builds a read-only table view that selects one whole row at a time, optionally sorting through a
 * proxy model, and gives one column the spare width.
 */
#include "common/griglia.h"

#include <QHeaderView>
#include <QSortFilterProxyModel>
#include <QTableView>

QTableView* grigliaDiLettura(QAbstractItemModel* modello, const char* nome, int larga, bool ordinabile) {
    auto* vista = new QTableView;
    vista->setObjectName(QString::fromLatin1(nome));
    if (ordinabile) {
        // Parented to the view, so the proxy is deleted with it; the source model stays the
        // caller's.
        auto* ordine = new QSortFilterProxyModel(vista);
        ordine->setSourceModel(modello);
        vista->setModel(ordine);
        vista->setSortingEnabled(true);
        vista->sortByColumn(-1, Qt::AscendingOrder);  // as read until a heading is clicked
    } else {
        vista->setModel(modello);
    }
    vista->setSelectionBehavior(QAbstractItemView::SelectRows);
    vista->setSelectionMode(QAbstractItemView::SingleSelection);
    vista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vista->verticalHeader()->hide();
    if (larga < 0) {
        vista->horizontalHeader()->setStretchLastSection(true);
    } else {
        vista->horizontalHeader()->setStretchLastSection(false);
        // With larga set, the last column stops stretching and keeps its own width, so only the
        // chosen column grows.
        vista->horizontalHeader()->setSectionResizeMode(larga, QHeaderView::Stretch);
    }
    return vista;
}
