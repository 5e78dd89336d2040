#pragma once

#include "subscribers/abbonati.h"

#include <QDialog>

class QLabel;
class QTableView;
class QTreeWidget;
struct Programma;
template <typename Riga>
class ModelloTabella;

// "Pagamenti Veicoli in Abbonamento" (tree_view): the subscribers with their
// vehicles as a tree; a vehicle chosen lists its payments and their total.
class Tree_view final : public QDialog {
    Q_OBJECT
  public:
    explicit Tree_view(Programma& programma, QWidget* genitore = nullptr);

    void mostraVeicolo(qint64 idMezzo);
    void espandi();
    QTreeWidget* albero() const { return m_albero; }
    const std::vector<abbonati::Pagamento>& pagamenti() const;

  private:
    Programma& m_programma;
    QTreeWidget* m_albero;
    QTableView* m_griglia;
    ModelloTabella<abbonati::Pagamento>* m_modello;
    QLabel* m_totale;
    bool m_espanso = false;
};
