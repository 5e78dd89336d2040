#pragma once

#include "agenda/agenda.h"

#include <QAbstractTableModel>
#include <QDateTime>
#include <vector>

// The agenda's week: a row per slot, a column per day, each cell the bookings
// of that slot with the colours of its kind; today's column and the slots of
// the current hour are marked.
class ModelloSettimana final : public QAbstractTableModel {
    Q_OBJECT
  public:
    using QAbstractTableModel::QAbstractTableModel;

    void imposta(const QDate& lunedi, std::vector<agenda::Appuntamento> appuntamenti, bool dettagli,
                 const QDateTime& adesso);
    const QDate& lunedi() const { return m_lunedi; }
    const std::vector<agenda::Appuntamento>& appuntamenti() const { return m_appuntamenti; }
    const std::vector<std::vector<agenda::Cella>>& celle() const { return m_celle; }
    const agenda::Cella& cella(int riga, int giorno) const {
        return m_celle.at(static_cast<size_t>(riga)).at(static_cast<size_t>(giorno));
    }

    int rowCount(const QModelIndex& g = {}) const override;
    int columnCount(const QModelIndex& g = {}) const override;
    QVariant data(const QModelIndex& i, int ruolo) const override;
    QVariant headerData(int sezione, Qt::Orientation o, int ruolo) const override;

  private:
    QDate m_lunedi;
    QDateTime m_adesso;
    std::vector<agenda::Appuntamento> m_appuntamenti;
    std::vector<std::vector<agenda::Cella>> m_celle;
};
