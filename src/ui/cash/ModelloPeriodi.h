#pragma once

#include "cash/cassa_sql.h"

#include <QAbstractTableModel>
#include <vector>

// The grid of cash periods, as the period list and the movement window show
// it: state mark, operator, opening and closing date, time and amount, what
// was taken, note, closed or not.
class ModelloPeriodi final : public QAbstractTableModel {
  public:
    enum class Vista {
        Chiusura,   // the period list: "Incasso", never below zero
        Movimenti,  // the movement window: "Differenza", as it is
    };
    enum Colonna {
        Stato,
        Operatore,
        DataAp,
        OraAp,
        CifraAp,
        DataCh,
        OraCh,
        CifraCh,
        Incasso,
        Note,
        Chiusa,
        Numero
    };

    explicit ModelloPeriodi(Vista vista, QObject* genitore = nullptr);

    void imposta(std::vector<cassa_sql::Periodo> periodi);
    const std::vector<cassa_sql::Periodo>& periodi() const { return m_periodi; }
    const cassa_sql::Periodo* periodo(int riga) const;
    // The sum over the rows of closing minus opening.
    Importo sommaIncassi() const;
    // What column `colonna` shows for `p` (the number aside).
    QString testo(const cassa_sql::Periodo& p, Colonna colonna) const;

    int rowCount(const QModelIndex& genitore = {}) const override;
    int columnCount(const QModelIndex& genitore = {}) const override;
    QVariant data(const QModelIndex& indice, int ruolo) const override;
    QVariant headerData(int sezione, Qt::Orientation orientamento, int ruolo) const override;

  private:
    Vista m_vista;
    std::vector<cassa_sql::Periodo> m_periodi;
};
