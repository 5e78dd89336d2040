#pragma once

#include <QAbstractTableModel>
#include <functional>
#include <vector>

// A grid over typed rows whose cells the operator may edit in place: each
// editable column reads the typed text into the row (refusing what it cannot
// read), and the changed row is written at once; a refused or failed write
// leaves the row as it was.
template <typename Riga>
class ModelloModificabile final : public QAbstractTableModel {
  public:
    struct Colonna {
        QString intestazione;
        std::function<QVariant(const Riga&)> valore;
        // Reads the typed text into the row; false when it is no value. Empty: not editable.
        std::function<bool(Riga&, const QString&)> modifica = {};
        // Editable even while in-place editing is off (a date or a list the cell offers).
        bool sempre = false;
        Qt::Alignment allineamento = Qt::AlignLeft | Qt::AlignVCenter;
        std::function<QVariant(const Riga&, int ruolo)> aspetto = {};
        // The text the editor opens on, when it is not the one shown (an amount due of which
        // only the fee is edited).
        std::function<QVariant(const Riga&)> daModificare = {};
    };

    ModelloModificabile(std::vector<Colonna> colonne, std::function<bool(const Riga&)> salva,
                        std::function<void()> rifiuta, QObject* genitore = nullptr)
        : QAbstractTableModel(genitore),
          m_colonne(std::move(colonne)),
          m_salva(std::move(salva)),
          m_rifiuta(std::move(rifiuta)) {}

    void imposta(std::vector<Riga> righe) {
        beginResetModel();
        m_righe = std::move(righe);
        endResetModel();
    }
    void consentiModifiche(bool si) { m_modifiche = si; }
    const std::vector<Riga>& righe() const { return m_righe; }
    const Riga* riga(int i) const {
        return i >= 0 && i < int(m_righe.size()) ? &m_righe[size_t(i)] : nullptr;
    }

    int rowCount(const QModelIndex& g = {}) const override { return g.isValid() ? 0 : int(m_righe.size()); }
    int columnCount(const QModelIndex& g = {}) const override {
        return g.isValid() ? 0 : int(m_colonne.size());
    }
    QVariant data(const QModelIndex& i, int ruolo) const override {
        const Riga* r = riga(i.row());
        if (!r || i.column() >= int(m_colonne.size())) return {};
        const Colonna& c = m_colonne[size_t(i.column())];
        if (ruolo == Qt::TextAlignmentRole) return int(c.allineamento);
        if (ruolo == Qt::EditRole && c.daModificare) return c.daModificare(*r);
        if (ruolo == Qt::DisplayRole || ruolo == Qt::EditRole) return c.valore(*r);
        return c.aspetto ? c.aspetto(*r, ruolo) : QVariant();
    }
    QVariant headerData(int s, Qt::Orientation o, int ruolo) const override {
        if (o != Qt::Horizontal || ruolo != Qt::DisplayRole || s >= int(m_colonne.size())) return {};
        return m_colonne[size_t(s)].intestazione;
    }
    Qt::ItemFlags flags(const QModelIndex& i) const override {
        Qt::ItemFlags f = QAbstractTableModel::flags(i);
        if (i.column() < int(m_colonne.size())) {
            const Colonna& c = m_colonne[size_t(i.column())];
            if (c.modifica && (m_modifiche || c.sempre)) f |= Qt::ItemIsEditable;
        }
        return f;
    }
    bool setData(const QModelIndex& i, const QVariant& valore, int ruolo) override {
        if (ruolo != Qt::EditRole || !riga(i.row()) || !(flags(i) & Qt::ItemIsEditable)) return false;
        Riga cambiata = m_righe[size_t(i.row())];
        if (valore.toString() == data(i, Qt::EditRole).toString()) return false;
        if (!m_colonne[size_t(i.column())].modifica(cambiata, valore.toString())) {
            m_rifiuta();
            return false;
        }
        if (!m_salva(cambiata)) return false;
        m_righe[size_t(i.row())] = std::move(cambiata);
        emit dataChanged(index(i.row(), 0), index(i.row(), columnCount() - 1));
        return true;
    }

  private:
    std::vector<Colonna> m_colonne;
    std::function<bool(const Riga&)> m_salva;
    std::function<void()> m_rifiuta;
    std::vector<Riga> m_righe;
    bool m_modifiche = false;
};
