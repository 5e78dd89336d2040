#pragma once

class QTableView;

// Column widths of a grid whose rows grow with the archive: each column as wide as its
// heading and the first rows read (kRigheCampione), then left to the operator. Sizing
// to every row costs a pass over all of them at each layout, and a list of thousands
// opened slowly for it. Columns set to stretch keep stretching. The widths are taken
// again whenever the model is filled anew (a reset, or rows arriving in an empty one);
// call it again after giving the grid another model.
namespace larghezze_colonne {

constexpr int kRigheCampione = 50;

void dalCampione(QTableView* griglia);

}  // namespace larghezze_colonne
