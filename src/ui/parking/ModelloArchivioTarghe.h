#pragma once

#include "parking/targhe_sql.h"

#include <QAbstractTableModel>
#include <functional>

// The plate archive grid; with editing on, a cell left is saved at once.
class ModelloArchivioTarghe final : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum Colonna { Targa, Marca, Modello, Altro, Altro1, Id };
    using Salva = std::function<bool(const targhe_sql::VoceArchivio&)>;

    explicit ModelloArchivioTarghe(Salva salva, QObject* genitore = nullptr);
    void imposta(std::vector<targhe_sql::VoceArchivio> righe);
    void impostaModificabile(bool si);
    const targhe_sql::VoceArchivio* voce(int riga) const;

    int rowCount(const QModelIndex& g = {}) const override;
    int columnCount(const QModelIndex& g = {}) const override;
    QVariant data(const QModelIndex& i, int ruolo) const override;
    QVariant headerData(int s, Qt::Orientation o, int ruolo) const override;
    Qt::ItemFlags flags(const QModelIndex& i) const override;
    bool setData(const QModelIndex& i, const QVariant& valore, int ruolo) override;

  private:
    Salva m_salva;
    std::vector<targhe_sql::VoceArchivio> m_righe;
    bool m_modificabile = false;
};
