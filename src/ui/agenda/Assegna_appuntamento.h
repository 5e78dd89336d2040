#pragma once

#include "common/ModelloTabella.h"
#include "subscribers/abbonati.h"

#include <QDate>
#include <QDialog>
#include <QStringList>

struct Programma;
class QComboBox;
class QLineEdit;
class QListWidget;
class QSortFilterProxyModel;
class QTableView;

// The booking of a slot range ("Lista Clienti"): a customer chosen from the
// subscribers or typed, and a reason.
class Assegna_appuntamento final : public QDialog {
    Q_OBJECT
  public:
    Assegna_appuntamento(Programma& programma, const QDate& giorno, const QStringList& fasce,
                         QWidget* genitore = nullptr);

    // Books the slots; stays open while the customer is empty or "?".
    void conferma();

  private:
    Programma& m_programma;
    QDate m_giorno;
    QStringList m_fasce;
    ModelloTabella<abbonati::Cliente>* m_modello;
    QSortFilterProxyModel* m_filtro;
    QTableView* m_griglia;
    QLineEdit* m_cerca;
    QLineEdit* m_cliente;
    QComboBox* m_motivo;
};
