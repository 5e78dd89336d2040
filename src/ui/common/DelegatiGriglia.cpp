/*
 * Supplies two in-place cell editors for grids. Amount cells get a CasellaImporto with its key
 * filter and formatting. Text cells get Qt's default editor, made to rewrite every user edit in
 * capitals.
 */
#include "common/DelegatiGriglia.h"

#include "common/CasellaImporto.h"

#include <QLineEdit>

QWidget* DelegatoImporto::createEditor(QWidget* genitore, const QStyleOptionViewItem&,
                                       const QModelIndex&) const {
    // Parented to genitore, as the view expects of an editor it will own and delete.
    return new CasellaImporto(genitore);
}

QWidget* DelegatoMaiuscole::createEditor(QWidget* genitore, const QStyleOptionViewItem& opzioni,
                                         const QModelIndex& indice) const {
    auto* casella = qobject_cast<QLineEdit*>(QStyledItemDelegate::createEditor(genitore, opzioni, indice));
    if (casella)
        connect(casella, &QLineEdit::textEdited, casella, [casella](const QString& testo) {
            // setText moves the cursor to the end, so it is saved and put back; textEdited fires
            // only on user edits, so setText does not loop.
            const int cursore = casella->cursorPosition();
            casella->setText(testo.toUpper());
            casella->setCursorPosition(cursore);
        });
    return casella;
}
