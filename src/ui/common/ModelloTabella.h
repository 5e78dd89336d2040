#pragma once

#include <QAbstractTableModel>
#include <functional>
#include <vector>

// A read-only grid over typed rows: each column says its heading, how a row
// shows in it and how it is aligned.
template <typename Riga>
class ModelloTabella final : public QAbstractTableModel {
  public:
    struct Colonna {
        QString intestazione;
        std::function<QVariant(const Riga&)> valore;
        Qt::Alignment allineamento = Qt::AlignLeft | Qt::AlignVCenter;
        // Colours and fonts of a cell (any role but the text and the alignment), when wanted.
        std::function<QVariant(const Riga&, int ruolo)> aspetto = {};
    };

    explicit ModelloTabella(std::vector<Colonna> colonne, QObject* genitore = nullptr)
        : QAbstractTableModel(genitore), m_colonne(std::move(colonne)) {}

    void imposta(std::vector<Riga> righe) {
        beginResetModel();
        m_righe = std::move(righe);
        endResetModel();
    }
    const std::vector<Riga>& righe() const { return m_righe; }
    const Riga* riga(int indice) const {
        return indice >= 0 && indice < int(m_righe.size()) ? &m_righe[size_t(indice)] : nullptr;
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
        if (ruolo != Qt::DisplayRole) return c.aspetto ? c.aspetto(*r, ruolo) : QVariant();
        return c.valore(*r);
    }
    QVariant headerData(int sezione, Qt::Orientation o, int ruolo) const override {
        if (o != Qt::Horizontal || ruolo != Qt::DisplayRole || sezione >= int(m_colonne.size())) return {};
        return m_colonne[size_t(sezione)].intestazione;
    }

  private:
    std::vector<Colonna> m_colonne;
    std::vector<Riga> m_righe;
};
