#pragma once

#include <QPersistentModelIndex>
#include <QPointer>
#include <QPushButton>
#include <QString>

class QModelIndex;
class QTableView;

// A small button shown in one cell of a table's current row, that follows the
// current row: the "X" that deletes a payment, the "R" that reprints receipts.
// The cell is kept as a persistent index of our own: one stored in a QVariant
// reads back as an invalid index, and the old button would stay on its row.
class PulsanteDiRiga {
  public:
    PulsanteDiRiga(QTableView* griglia, QString testo, QString nome, QString suggerimento, int larghezza);

    // Takes the button shown away and puts a new one in `indice`'s cell (none when it is
    // invalid); the caller connects what the new button does.
    QPushButton* sposta(const QModelIndex& indice);
    // Takes the button away: before a model reset, which would leave it on screen with no row.
    void togli();
    QPushButton* pulsante() const { return m_pulsante; }

  private:
    QTableView* m_griglia;
    QString m_testo;
    QString m_nome;
    QString m_suggerimento;
    int m_larghezza;
    QPointer<QPushButton> m_pulsante;
    QPersistentModelIndex m_indice;
};
