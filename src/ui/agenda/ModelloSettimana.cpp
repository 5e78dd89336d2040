/*
 * Table model for one agenda week, with a row per slot and a column per day, Monday first. imposta
 * swaps in a new week, its bookings and the current time inside a model reset; agenda::settimana
 * turns the bookings into the cell grid. data derives colours and fonts from each cell's kind.
 * Free cells are marked for today's column and the current hour using the time passed to imposta.
 */
#include "agenda/ModelloSettimana.h"

#include <QBrush>
#include <QColor>
#include <QFont>

void ModelloSettimana::imposta(const QDate& lunedi, std::vector<agenda::Appuntamento> appuntamenti,
                               bool dettagli, const QDateTime& adesso) {
    // The reset lets attached views drop their indexes and spans before rows and columns change.
    beginResetModel();
    m_lunedi = lunedi;
    m_adesso = adesso;
    m_appuntamenti = std::move(appuntamenti);
    // With no cells the model has no rows and, through columnCount, no columns either.
    m_celle = agenda::settimana(lunedi, m_appuntamenti, dettagli);
    endResetModel();
}

int ModelloSettimana::rowCount(const QModelIndex& g) const {
    return g.isValid() ? 0 : static_cast<int>(m_celle.size());
}

int ModelloSettimana::columnCount(const QModelIndex& g) const {
    return g.isValid() || m_celle.empty() ? 0 : 7;
}

QVariant ModelloSettimana::data(const QModelIndex& i, int ruolo) const {
    if (!i.isValid()) return {};
    const agenda::Cella& c = cella(i.row(), i.column());
    switch (ruolo) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole:
            // A trailing line break from the cell text is dropped for display and tooltip only;
            // cella() keeps the raw text.
            return c.testo.endsWith(QLatin1Char('\n')) ? c.testo.chopped(1) : c.testo;
        case Qt::BackgroundRole:
            switch (c.colore) {
                case agenda::Colore::Continuazione:
                    return QBrush(QColor(255, 192, 192));
                case agenda::Colore::Diversa:
                    return QBrush(QColor(0, 0, 139));
                case agenda::Colore::Semplice:
                    return {};
                case agenda::Colore::Libera:
                    // Only free cells fall through to the highlights below; today's column takes
                    // precedence over the current-hour row.
                    break;
            }
            if (m_lunedi.addDays(i.column()) == m_adesso.date()) return QBrush(QColor(204, 255, 204));
            // The hour comes from the first two characters of the slot label; for example, a label
            // starting "09" parses as 9 and is highlighted while the current hour is 9.
            if (agenda::fasce().at(i.row()).left(2).toInt() == m_adesso.time().hour())
                return QBrush(QColor(255, 255, 204));
            return {};
        case Qt::ForegroundRole:
            if (c.colore == agenda::Colore::Diversa) return QBrush(Qt::white);
            return {};
        case Qt::FontRole:
            if (c.colore == agenda::Colore::Diversa) {
                QFont f;
                f.setBold(true);
                return f;
            }
            return {};
        default:
            return {};
    }
}

QVariant ModelloSettimana::headerData(int sezione, Qt::Orientation o, int ruolo) const {
    if (ruolo == Qt::FontRole) {
        QFont f;
        f.setBold(true);
        f.setPointSize(10);
        return f;
    }
    if (ruolo != Qt::DisplayRole) return {};
    if (o == Qt::Horizontal) return agenda::intestazioneGiorno(m_lunedi.addDays(sezione));
    // value() returns an empty string for a row beyond the slot list instead of failing.
    return agenda::fasce().value(sezione);
}
