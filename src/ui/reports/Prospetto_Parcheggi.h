#pragma once

#include "reports/esportazione_prospetto.h"
#include "reports/prospetto.h"

#include <QDialog>
#include <functional>
#include <optional>

struct Programma;
class Avanzamento;
class Database;
class ServizioRicevute;
class StampaReport;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QTabWidget;
class QTableView;
template <typename Riga>
class ModelloTabella;

// "Prospetto Parcheggi": the administrator's lists of the stays of a day and
// operator, of a period of payments or of one convention, with their totals,
// printed on A4 or on the roll and exported to Excel; the week page opens the
// week chart.
class Prospetto_Parcheggi final : public QDialog {
    Q_OBJECT
  public:
    enum Pagina { PaginaGiorno, PaginaPeriodo, PaginaSettimana, PaginaConvenzioni };

    Prospetto_Parcheggi(Programma& programma, ServizioRicevute& ricevute, StampaReport* report,
                        QWidget* genitore = nullptr);
    ~Prospetto_Parcheggi() override;

    // "Cerca" of each page.
    void cercaGiorno();
    void cercaPeriodo();
    void cercaSettimana();
    void cercaConvenzione();
    // "Raggruppa per ..": the period again, only the kind of the grid's row; "Mostra Tutti" undoes it.
    void raggruppaPer(int riga);
    void mostraTutti();

    // "Stampa/Esporta" and its choices.
    void sceltaStampa();
    bool stampaA4();
    bool stampa80Colonne();
    // The workbook written in the export folder, the grid's search read again row by row
    // into it; empty when nothing was written (told why).
    QString esportaInExcel(bool conImporti);

    const std::vector<prospetto::Riga>& righe() const;
    const std::vector<prospetto::RigaConvenzione>& righeConvenzione() const;
    const prospetto::Totali& totali() const { return m_totali; }

  private:
    QWidget* paginaGiorno();
    QWidget* paginaPeriodo();
    QWidget* paginaSettimana();
    QWidget* paginaConvenzioni();
    QWidget* riquadroDettagli();
    void caricaElenchi();
    void cercaPeriodoPer(std::optional<prospetto::Tipologia> tipologia);
    // Runs a search as a long job; false when it failed (told) or was cancelled.
    bool leggi(const std::function<void(Database&, Avanzamento&)>& lettura);
    void mostra(std::vector<prospetto::Riga> righe);
    void mostra(std::vector<prospetto::RigaConvenzione> righe);
    void mostraTotali();
    void cambiaPagina(int pagina);
    void menuGriglia(const QPoint& dove);
    bool suConvenzioni() const;

    Programma& m_programma;
    ServizioRicevute& m_ricevute;
    StampaReport* m_report;
    QTabWidget* m_pagine;
    QComboBox* m_giorno;
    QComboBox* m_operatore;
    QCheckBox* m_soloOperatore;
    QDateEdit* m_dal;
    QDateEdit* m_al;
    QString m_tipoPagamento;
    QLabel* m_pagamentoScelto;
    QCheckBox* m_motocicli;
    QComboBox* m_settimana;
    QLabel* m_domenica;
    QDateEdit* m_convDal;
    QDateEdit* m_convAl;
    QComboBox* m_convenzione;
    QCheckBox* m_colori;
    QWidget* m_stampaEsporta;
    QTableView* m_griglia;
    ModelloTabella<prospetto::Riga>* m_modello;
    ModelloTabella<prospetto::RigaConvenzione>* m_modelloConvenzioni;
    QLabel* m_entrate;
    QLabel* m_veicoli;
    QLabel* m_iva;
    std::array<QLabel*, prospetto::kTipologieContate> m_conteggi{};
    std::array<QLabel*, prospetto::kTipologieContate> m_importi{};
    prospetto::Totali m_totali;
    // the page whose search fills the grid now, and its dates
    int m_paginaGriglia = PaginaPeriodo;
    // the stays' search that filled the grid, run again by the export
    esportazione_prospetto::Ricerca m_ricerca;
    QDate m_grigliaDal;
    QDate m_grigliaAl;
};
