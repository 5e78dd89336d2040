#pragma once

#include "subscribers/pagamenti_rette_sql.h"

#include <QDate>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class ServizioRicevute;
class StampaReport;
struct Programma;
template <typename Riga>
class ModelloTabella;

// The tab "Importi Extra" of the subscriber window: the extra charges of a
// range of days, the subscribers' or the free-standing ones, marked paid or
// unpaid by hand (unpaid with the administrator's consent) and deleted by him.
class SchedaExtra final : public QWidget {
    Q_OBJECT
  public:
    SchedaExtra(Programma& programma, ServizioRicevute& ricevute, StampaReport* report,
                QWidget* genitore = nullptr);

    void impostaPeriodo(const QDate& dal, const QDate& al);
    void sceltaAbbonati(bool abbonati);
    void cerca();
    void impostaPagato(int riga, bool pagato);
    void elimina(int riga);
    bool stampaLista();
    const std::vector<pagamenti_rette_sql::RigaExtra>& righe() const;

  private:
    void menu(const QPoint& dove);

    Programma& m_programma;
    ServizioRicevute& m_ricevute;
    StampaReport* m_report;
    QDate m_dal;
    QDate m_al;
    QLineEdit* m_casellaDal;
    QLineEdit* m_casellaAl;
    QComboBox* m_filtro;
    QRadioButton* m_liberi;
    QRadioButton* m_abbonati;
    QPushButton* m_cancella;
    QTableView* m_griglia;
    ModelloTabella<pagamenti_rette_sql::RigaExtra>* m_modello;
    QLabel* m_totali;
};
