#pragma once

#include "reports/prospetto.h"

#include <QDialog>
#include <array>

struct Programma;
class QComboBox;
class QGroupBox;
class QLabel;
class QTabWidget;
class QTableView;
class QChartView;
template <typename Riga>
class ModelloTabella;

// "Grafici Parcheggio": how many stays of each kind were paid in a month and
// in a year, as boxes, a bar chart and the year's pie, and in which hours of
// the day the stays come in, over the whole archive and month by month.
class Grafici_Parcheggio final : public QDialog {
    Q_OBJECT
  public:
    explicit Grafici_Parcheggio(Programma& programma, QWidget* genitore = nullptr);

    // "Mostra Grafico": the month's and the year's counts.
    void mostraGrafico();
    // The pie of the year and the hour bands of the whole archive.
    void mostraTorta();
    // The hour bands of a month (1-12) of the second year list.
    void mostraMese(int mese);

    const std::array<int, prospetto::kTipologieContate>& conteggiMese() const { return m_mese; }
    const std::array<int, prospetto::kTipologieContate>& conteggiAnno() const { return m_anno; }

  private:
    struct PaginaFasce {
        QTableView* griglia = nullptr;
        ModelloTabella<prospetto::FasciaOraria>* modello = nullptr;
        QLabel* estremi = nullptr;
    };
    QWidget* paginaGrafico();
    QWidget* paginaTorta();
    QWidget* paginaMesi();
    PaginaFasce nuovaPaginaFasce(QWidget* genitore, const char* nome);
    void mostraFasce(PaginaFasce& pagina, const std::vector<prospetto::FasciaOraria>& fasce);
    void contaAnno();
    void mostraAnno(const std::array<int, prospetto::kTipologieContate>& conteggi);

    Programma& m_programma;
    QTabWidget* m_pagine;
    QComboBox* m_annoScelto;
    QComboBox* m_meseScelto;
    std::array<QLabel*, prospetto::kTipologieContate> m_caselleMese{};
    std::array<QLabel*, prospetto::kTipologieContate> m_caselleAnno{};
    QLabel* m_totaleMese;
    QLabel* m_totaleAnno;
    QGroupBox* m_riquadroMese;
    QGroupBox* m_riquadroAnno;
    QLabel* m_annoTorta;
    QChartView* m_barre;
    QChartView* m_torta;
    QLabel* m_tortaVuota;
    PaginaFasce m_fasce;
    QComboBox* m_annoMesi;
    QTabWidget* m_mesi;
    std::array<PaginaFasce, 12> m_fasceMesi{};
    std::array<int, prospetto::kTipologieContate> m_mese{};
    std::array<int, prospetto::kTipologieContate> m_anno{};
};
