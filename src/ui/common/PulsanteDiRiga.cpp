/*
 * Keeps at most one button in a table cell: sposta removes the previous button before placing the
 * next, and togli clears it through the stored persistent index.
 */
#include "common/PulsanteDiRiga.h"

#include <QPushButton>
#include <QTableView>
#include <utility>

PulsanteDiRiga::PulsanteDiRiga(QTableView* griglia, QString testo, QString nome, QString suggerimento,
                               int larghezza)
    : m_griglia(griglia),
      m_testo(std::move(testo)),
      m_nome(std::move(nome)),
      m_suggerimento(std::move(suggerimento)),
      m_larghezza(larghezza) {}

QPushButton* PulsanteDiRiga::sposta(const QModelIndex& indice) {
    togli();
    if (!indice.isValid()) return nullptr;
    m_pulsante = new QPushButton(m_testo);
    m_pulsante->setObjectName(m_nome);
    m_pulsante->setToolTip(m_suggerimento);
    m_pulsante->setAccessibleName(m_suggerimento);
    // NoFocus: clicking the button leaves the keyboard on the grid.
    m_pulsante->setFocusPolicy(Qt::NoFocus);
    m_pulsante->setMaximumWidth(m_larghezza);
    m_indice = indice;
    m_griglia->setIndexWidget(indice, m_pulsante);
    return m_pulsante;
}

void PulsanteDiRiga::togli() {
    // The QPointer reads null once the view has deleted the button itself, so nothing is touched
    // twice.
    if (m_pulsante) {
        m_pulsante->hide();  // the view deletes it later: out of sight now
        m_griglia->setIndexWidget(m_indice, nullptr);
    }
    m_pulsante = nullptr;
    m_indice = QPersistentModelIndex();
}
