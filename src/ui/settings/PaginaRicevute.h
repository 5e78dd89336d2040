#pragma once

#include "settings/dati_ditta_sql.h"

#include <QWidget>
#include <array>

struct Programma;
class QLineEdit;
class QTableView;
template <typename Riga>
class ModelloTabella;

// What the receipts and invoices print about the garage: the five header lines
// ("[Ditta]"), the closing text, the next invoice number and the VAT rates.
class PaginaRicevute final : public QWidget {
    Q_OBJECT
  public:
    explicit PaginaRicevute(Programma& programma, QWidget* genitore = nullptr);

    void carica();

  private:
    QWidget* creaDitta();
    QWidget* creaTesti();
    QWidget* creaAliquote();
    void caricaAliquote();
    void salvaAliquota();
    void eliminaAliquota();

    Programma& m_programma;
    std::array<QLineEdit*, 5> m_righe;
    QLineEdit* m_descrizione;
    QLineEdit* m_aliquota;
    ModelloTabella<dati_ditta_sql::Aliquota>* m_modelloAliquote;
    QTableView* m_grigliaAliquote;
};
