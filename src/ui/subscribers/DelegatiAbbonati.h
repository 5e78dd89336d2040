#pragma once

#include <QStringList>
#include <QStyledItemDelegate>
#include <functional>

// A date cell: the date chooser opens on it and writes the chosen day as dd/mm/yyyy.
class DelegatoData final : public QStyledItemDelegate {
    Q_OBJECT
  public:
    DelegatoData(std::function<QDate()> oggi, QObject* genitore)
        : QStyledItemDelegate(genitore), m_oggi(std::move(oggi)) {}
    QWidget* createEditor(QWidget* genitore, const QStyleOptionViewItem& opzioni,
                          const QModelIndex& indice) const override;

  private:
    std::function<QDate()> m_oggi;
};

// A cell chosen from a fixed list (the size classes).
class DelegatoLista final : public QStyledItemDelegate {
    Q_OBJECT
  public:
    DelegatoLista(QStringList voci, QObject* genitore)
        : QStyledItemDelegate(genitore), m_voci(std::move(voci)) {}
    QWidget* createEditor(QWidget* genitore, const QStyleOptionViewItem& opzioni,
                          const QModelIndex& indice) const override;
    void setEditorData(QWidget* editor, const QModelIndex& indice) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* modello, const QModelIndex& indice) const override;

  private:
    QStringList m_voci;
};
