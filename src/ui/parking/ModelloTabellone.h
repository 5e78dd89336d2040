#pragma once

#include "parking/ricalcolo.h"
#include "parking/soggiorno.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QDate>
#include <vector>

// The Parking board's rows: typed stays, shown with the board's columns.
class ModelloTabellone final : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum Colonna {
        Tipologia,
        Veicolo,
        Entrata,
        Uscita,
        Tempo,
        Costo,
        Uscito,
        Pagato,
        Id,
        Categoria,
        Birillo
    };

    explicit ModelloTabellone(QObject* genitore = nullptr);

    void imposta(std::vector<Soggiorno> righe, const QDate& giornoFiltro, bool conBirilli);
    // Kind colours on the first column; settled rows struck through, or on
    // `sfondoUsciti` when it is valid.
    void impostaColori(bool colori, const QColor& sfondoUsciti);
    // The cash-period view marks every kind with "*".
    void impostaVistaCassa(bool vista);
    // Today's prices: the amount of a stay that has left shows its working as a tooltip.
    void impostaTariffario(std::optional<ricalcolo::Tariffario> tariffario);
    const Soggiorno* soggiorno(int riga) const;
    int rigaDi(qint64 conta) const;

    int rowCount(const QModelIndex& genitore = {}) const override;
    int columnCount(const QModelIndex& genitore = {}) const override;
    QVariant data(const QModelIndex& indice, int ruolo) const override;
    QVariant headerData(int sezione, Qt::Orientation orientamento, int ruolo) const override;

  private:
    std::vector<Soggiorno> m_righe;
    QDate m_giorno;
    bool m_conBirilli = false;
    bool m_colori = false;
    bool m_vistaCassa = false;
    QColor m_sfondoUsciti;
    std::optional<ricalcolo::Tariffario> m_tariffario;
};
