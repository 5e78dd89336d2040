#pragma once

#include <QStyledItemDelegate>

// In-place editing of an amount cell with the amount box.
class DelegatoImporto final : public QStyledItemDelegate {
    Q_OBJECT
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* genitore, const QStyleOptionViewItem& opzioni,
                          const QModelIndex& indice) const override;
};
