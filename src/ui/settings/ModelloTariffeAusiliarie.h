#pragma once

#include "parking/listino.h"

#include <QAbstractTableModel>
#include <functional>
#include <vector>

// "[Tariffe Orarie Ausiliari]": the five auxiliary tariffs. While editing is
// on, description and prices are saved as soon as a cell is left; key and
// letter may be typed over but are never saved.
class ModelloTariffeAusiliarie final : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum Colonna { Attivo, Descrizione, Tasto, Lettera, PrimaOra, OraSuccessiva, Id };
    // Saves a row; false when it could not (the row then keeps its old values).
    using Salva = std::function<bool(const TariffaAusiliaria&)>;

    explicit ModelloTariffeAusiliarie(Salva salva, QObject* genitore = nullptr);

    void imposta(std::vector<TariffaAusiliaria> righe);
    void impostaModificabile(bool modificabile);
    bool modificabile() const { return m_modificabile; }
    // Toggles the active mark of a row and saves it.
    bool invertiAttivo(int riga);

    int rowCount(const QModelIndex& genitore = {}) const override;
    int columnCount(const QModelIndex& genitore = {}) const override;
    QVariant data(const QModelIndex& indice, int ruolo) const override;
    QVariant headerData(int sezione, Qt::Orientation orientamento, int ruolo) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    bool setData(const QModelIndex& indice, const QVariant& valore, int ruolo) override;

  private:
    bool salvaRiga(int riga, const TariffaAusiliaria& nuova);

    Salva m_salva;
    std::vector<TariffaAusiliaria> m_righe;
    bool m_modificabile = false;
};
