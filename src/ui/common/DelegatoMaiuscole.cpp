/*
 * Turns a grid cell's default line editor into one that rewrites each user edit in capitals,
 * keeping the cursor in place.
 */
#include "common/DelegatoMaiuscole.h"

#include <QLineEdit>

QWidget* DelegatoMaiuscole::createEditor(QWidget* genitore, const QStyleOptionViewItem& opzioni,
                                         const QModelIndex& indice) const {
    auto* casella = qobject_cast<QLineEdit*>(QStyledItemDelegate::createEditor(genitore, opzioni, indice));
    if (casella)
        connect(casella, &QLineEdit::textEdited, casella, [casella](const QString& testo) {
            // textEdited fires only on user edits, so the setText below does not trigger it again.
            const int cursore = casella->cursorPosition();
            casella->setText(testo.toUpper());
            casella->setCursorPosition(cursore);
        });
    return casella;
}
