#pragma once

class QAbstractItemModel;
class QTableView;

// A grid to read and choose from: whole rows, one at a time, nothing edited,
// no row numbers. The column `larga` takes the room left (the last when -1);
// with `ordinabile` a click on a heading sorts it (through a proxy model: map
// the view's indexes back with the proxy before reading the rows).
QTableView* grigliaDiLettura(QAbstractItemModel* modello, const char* nome, int larga = -1,
                             bool ordinabile = false);
