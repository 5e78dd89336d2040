#pragma once

#include <QStyledItemDelegate>

// In-place editing of a text cell in capitals.
class DelegatoMaiuscole final : public QStyledItemDelegate {
    Q_OBJECT
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* genitore, const QStyleOptionViewItem& opzioni,
                          const QModelIndex& indice) const override;
};
