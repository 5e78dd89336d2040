/*
 * Declares the conventions grid model. The Colonna enum fixes the column order and the nine
 * columns the .cpp counts on. Salva stores one edited convention and returns false to leave the
 * grid unchanged. Rows are held by value and replaced all at once by imposta.
 */
#pragma once

#include "settings/impostazioni_tariffe_sql.h"

#include <QAbstractTableModel>
#include <functional>
#include <vector>

// The conventions grid. While editing is on, name, base amount and own
// amount are saved as soon as a cell is left.
class ModelloConvenzioni final : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum Colonna { V, Nome, Tipo, Importo_, Sforamento, Tempo, Attivo, Id, MioImporto };
    using Salva = std::function<bool(const Convenzione&)>;

    explicit ModelloConvenzioni(Salva salva, QObject* genitore = nullptr);

    void imposta(std::vector<Convenzione> righe);
    void impostaModificabile(bool modificabile);
    bool modificabile() const { return m_modificabile; }
    // Null for a row out of range. The pointer is valid only until the next imposta replaces the
    // vector.
    const Convenzione* convenzione(int riga) const;
    void impostaAttiva(int riga, bool attiva);

    int rowCount(const QModelIndex& genitore = {}) const override;
    int columnCount(const QModelIndex& genitore = {}) const override;
    QVariant data(const QModelIndex& indice, int ruolo) const override;
    QVariant headerData(int sezione, Qt::Orientation orientamento, int ruolo) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    bool setData(const QModelIndex& indice, const QVariant& valore, int ruolo) override;

  private:
    Salva m_salva;
    std::vector<Convenzione> m_righe;
    bool m_modificabile = false;
};
