/*
 * Item delegates for the subscriber table. DelegatoData edits a date cell through a modal day
 * chooser, and DelegatoLista through a combo box of fixed entries.
 */
#include "subscribers/DelegatiAbbonati.h"

#include "common/SceltaData.h"
#include "common/date_italiane.h"

#include <QComboBox>

QWidget* DelegatoData::createEditor(QWidget* genitore, const QStyleOptionViewItem&,
                                    const QModelIndex& indice) const {
    // no editor of its own: the chooser is modal and the day goes straight to the cell
    const QDate attuale = date_italiane::leggiData(indice.data().toString()).value_or(QDate());
    // The index offers only a const model, hence the const_cast. When the chooser returns no day,
    // the cell is left unchanged.
    if (const auto giorno = SceltaData::scegli(genitore, attuale, m_oggi()))
        const_cast<QAbstractItemModel*>(indice.model())
            ->setData(indice, date_italiane::formatoData(*giorno), Qt::EditRole);
    return nullptr;
}

QWidget* DelegatoLista::createEditor(QWidget* genitore, const QStyleOptionViewItem&,
                                     const QModelIndex&) const {
    auto* lista = new QComboBox(genitore);
    lista->addItems(m_voci);
    return lista;
}

void DelegatoLista::setEditorData(QWidget* editor, const QModelIndex& indice) const {
    auto* lista = static_cast<QComboBox*>(editor);
    // A value that is not among the entries makes indexOf return -1, which falls back to the first
    // entry at index 0.
    lista->setCurrentIndex(std::max(0, int(m_voci.indexOf(indice.data().toString()))));
}

void DelegatoLista::setModelData(QWidget* editor, QAbstractItemModel* modello,
                                 const QModelIndex& indice) const {
    // The entry's text is stored in the cell, not its position.
    modello->setData(indice, static_cast<QComboBox*>(editor)->currentText(), Qt::EditRole);
}
