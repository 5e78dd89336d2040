#pragma once

#include "parking/targhe_sql.h"

#include <QAbstractTableModel>
#include <functional>
#include <optional>

// The plate archive grid; with editing on, a cell left is saved at once. It reads
// the archive a page at a time: the first on a search, the next ones as the grid
// scrolls down to the last row read.
class ModelloArchivioTarghe final : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum Colonna { Targa, Marca, Modello, Altro, Altro1, Id };
    using Salva = std::function<bool(const targhe_sql::VoceArchivio&)>;
    // The page after `dopo` (from the first when none); nullopt when it could not be read.
    using LeggiPagina = std::function<std::optional<std::vector<targhe_sql::VoceArchivio>>(
        const std::optional<targhe_sql::Segno>& dopo, int quante)>;
    static constexpr int kRighePerPagina = 100;

    explicit ModelloArchivioTarghe(Salva salva, QObject* genitore = nullptr);
    // A new search: its first page.
    void cerca(LeggiPagina leggi);
    void impostaModificabile(bool si);
    const targhe_sql::VoceArchivio* voce(int riga) const;

    int rowCount(const QModelIndex& g = {}) const override;
    int columnCount(const QModelIndex& g = {}) const override;
    QVariant data(const QModelIndex& i, int ruolo) const override;
    QVariant headerData(int s, Qt::Orientation o, int ruolo) const override;
    Qt::ItemFlags flags(const QModelIndex& i) const override;
    bool setData(const QModelIndex& i, const QVariant& valore, int ruolo) override;
    bool canFetchMore(const QModelIndex& g) const override;
    void fetchMore(const QModelIndex& g) override;

  private:
    Salva m_salva;
    std::vector<targhe_sql::VoceArchivio> m_righe;
    bool m_modificabile = false;
    LeggiPagina m_leggi;
    // the last row read as it was read (an edit of it does not move the next page)
    std::optional<targhe_sql::Segno> m_ultimaLetta;
    bool m_finite = true;
};
