/*
 * Gives amount cells in a grid the amount box as their in-place editor.
 */
#include "common/DelegatoImporto.h"

#include "common/CasellaImporto.h"

QWidget* DelegatoImporto::createEditor(QWidget* genitore, const QStyleOptionViewItem&,
                                       const QModelIndex&) const {
    return new CasellaImporto(genitore);
}
