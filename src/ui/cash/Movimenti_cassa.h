#pragma once

#include "cash/cassa_sql.h"
#include "cash/movimenti_contanti_sql.h"
#include "cash/stampe_cassa.h"
#include "common/ModelloTabella.h"
#include "parking/soggiorno.h"

#include <QDialog>
#include <vector>

class ModelloPeriodi;
class QComboBox;
class QDateEdit;
class QLabel;
class QTabWidget;
class QTableView;
class ServizioRicevute;
struct Programma;

// "Filtro Cassa": the administrator's review of an operator's closed periods,
// with every stay and subscription payment booked to the chosen one, its
// closing printout again and the three listings.
class Movimenti_cassa final : public QDialog {
    Q_OBJECT
  public:
    Movimenti_cassa(Programma& programma, ServizioRicevute& stampa, QWidget* genitore = nullptr);

    void cerca();
    void mostraPeriodo(int riga);
    void stampaChiusura();
    void stampaChiusuraA4();
    void stampaLista(stampe_cassa::Lista lista);

  private:
    QWidget* creaRapporto();
    bool chiedi(const QString& domanda);
    stampe_cassa::Movimenti movimenti() const;

    Programma& m_programma;
    ServizioRicevute& m_stampa;
    QComboBox* m_utente;
    QDateEdit* m_da;
    QDateEdit* m_a;
    ModelloPeriodi* m_periodi;
    QTableView* m_grigliaPeriodi;
    QTableView* m_grigliaSoste;
    QTableView* m_grigliaPagamenti;
    ModelloTabella<Soggiorno>* m_soste;
    ModelloTabella<cassa_sql::PagamentoDelPeriodo>* m_pagamenti;
    ModelloTabella<movimenti_contanti_sql::Movimento>* m_movimenti;
    QTableView* m_grigliaMovimenti;
    QLabel* m_totaleMovimenti;
    QTabWidget* m_schede;
    QLabel* m_totaleSoste;
    QLabel* m_totalePagamenti;
    QLabel* m_totale;
    QLabel* m_nonPagati;
    std::vector<QLabel*> m_rapporto;  // the values of the report frame, in order
    std::optional<cassa_sql::Periodo> m_scelto;
    cassa_sql::Totali m_totali;  // of the rows listed
};
