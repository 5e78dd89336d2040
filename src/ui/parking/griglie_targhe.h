#pragma once

#include <Qt>

struct Programma;
class ErroreArchivio;
class QAbstractItemModel;
class QTableView;

// What the plate windows share: their grids and their message when a read fails.
namespace griglie_targhe {

constexpr auto kDestra = Qt::AlignRight | Qt::AlignVCenter;

// Whole rows selected, nothing edited, columns as wide as their heading and first rows.
QTableView* griglia(QAbstractItemModel* modello, const char* nome);

// A failed read: the operator is told that nothing was done.
void errore(Programma& p, const ErroreArchivio&);

}  // namespace griglie_targhe
