/*
 * Supplies the Qt table model behind the parking board, holding a vector of stays in row order.
 * imposta, impostaColori and impostaVistaCassa each change their state inside a model reset, so
 * attached views ask for every cell again. impostaTariffario only stores the price list, which
 * data() uses whenever a cost tooltip is asked for. data() checks the roles in a fixed order:
 * alignment, cost tooltip, strike-out font, brushes, then display text by column. Rows are reached
 * by position through soggiorno() or by stay number through rigaDi().
 */
#include "parking/ModelloTabellone.h"

#include "parking/VistaConteggio.h"
#include "parking/prezzi_ricalcolati.h"

#include "parking/ingresso.h"

#include <QBrush>
#include <QFont>

namespace {

QString siNo(bool valore) {
    return valore ? QStringLiteral("Sì") : QStringLiteral("No");
}

QString oppureTrattino(const QString& testo) {
    return testo.isEmpty() ? QStringLiteral("-") : testo;
}

// Background and text of the kind column.
std::pair<QColor, QColor> coloriDelTipo(const TipoSosta& tipo) {
    switch (tipo.genere) {
        case GenereSosta::Convenzione:
            return {Qt::yellow, Qt::black};
        case GenereSosta::Notturno:
            return {QColor(0x00, 0x00, 0x8b), Qt::white};
        case GenereSosta::Giornaliero:
            return {QColor(0xe0, 0xff, 0xff), Qt::black};
        case GenereSosta::Personalizzato:
            return {QColor(0xd3, 0xd3, 0xd3), Qt::black};
        case GenereSosta::Speciale:
            return {QColor(0xff, 0xa5, 0x00), Qt::black};
        case GenereSosta::Orario:
            break;
    }
    return {};
}

}  // namespace

ModelloTabellone::ModelloTabellone(QObject* genitore) : QAbstractTableModel(genitore) {}

void ModelloTabellone::impostaColori(bool colori, const QColor& sfondoUsciti) {
    beginResetModel();
    m_colori = colori;
    m_sfondoUsciti = sfondoUsciti;
    endResetModel();
}

void ModelloTabellone::impostaVistaCassa(bool vista) {
    beginResetModel();
    m_vistaCassa = vista;
    endResetModel();
}

// giornoFiltro is compared with each stay's date to add the "*" in the vehicle text, and
// conBirilli decides whether the eleventh column exists.
void ModelloTabellone::imposta(std::vector<Soggiorno> righe, const QDate& giornoFiltro, bool conBirilli) {
    beginResetModel();
    m_righe = std::move(righe);
    m_giorno = giornoFiltro;
    m_conBirilli = conBirilli;
    endResetModel();
}

const Soggiorno* ModelloTabellone::soggiorno(int riga) const {
    // Returns nullptr out of range, including -1 from an invalid index, and data() relies on this
    // to answer nothing for such indexes.
    if (riga < 0 || riga >= static_cast<int>(m_righe.size())) return nullptr;
    return &m_righe[static_cast<size_t>(riga)];
}

// Linear search that returns the first row whose conta matches, or -1 when no row has it.
int ModelloTabellone::rigaDi(qint64 conta) const {
    for (size_t i = 0; i < m_righe.size(); ++i)
        if (m_righe[i].conta == conta) return static_cast<int>(i);
    return -1;
}

int ModelloTabellone::rowCount(const QModelIndex& genitore) const {
    return genitore.isValid() ? 0 : static_cast<int>(m_righe.size());
}

int ModelloTabellone::columnCount(const QModelIndex& genitore) const {
    // Birillo is the last column, so dropping it leaves the ten columns from Tipologia to
    // Categoria.
    return genitore.isValid() ? 0 : (m_conBirilli ? 11 : 10);
}

// No model reset here: the new list is used the next time a view asks for a cost tooltip.
void ModelloTabellone::impostaTariffario(std::optional<ricalcolo::Tariffario> tariffario) {
    m_tariffario = std::move(tariffario);
}

QVariant ModelloTabellone::data(const QModelIndex& indice, int ruolo) const {
    const Soggiorno* s = soggiorno(indice.row());
    if (!s) return {};
    if (ruolo == Qt::TextAlignmentRole) {
        switch (indice.column()) {
            case Tipologia:
            case Veicolo:
                return int(Qt::AlignLeft | Qt::AlignVCenter);
            case Entrata:
            case Uscita:
            case Tempo:
            case Costo:
                return int(Qt::AlignRight | Qt::AlignVCenter);
            default:
                return int(Qt::AlignCenter);
        }
    }
    // The working is recomputed every time the tooltip is asked for; when ricalcola gives nothing,
    // no tooltip is shown.
    if (ruolo == Qt::ToolTipRole && indice.column() == Costo && m_tariffario) {
        const auto ricalcolato = prezzi_ricalcolati::ricalcola(*m_tariffario, *s);
        if (!ricalcolato) return {};
        return VistaConteggio::html(ricalcolato->conteggio, prezzi_ricalcolati::nota(*ricalcolato));
    }
    // A stay that has left and is paid is shown either struck through or, when sfondoUsciti is
    // valid, on that background with white text and no strike-out.
    const bool chiuso = s->uscito && s->pagato;
    if (ruolo == Qt::FontRole && chiuso && !m_sfondoUsciti.isValid()) {
        QFont barrato;
        barrato.setStrikeOut(true);
        return barrato;
    }
    if (ruolo == Qt::BackgroundRole || ruolo == Qt::ForegroundRole) {
        if (chiuso && m_sfondoUsciti.isValid())
            return QBrush(ruolo == Qt::BackgroundRole ? m_sfondoUsciti : QColor(Qt::white));
        // This is reached only when the closed-row brush did not apply, so a closed row's
        // background takes precedence over the kind colour.
        if (m_colori && indice.column() == Tipologia) {
            const auto [sfondo, testo] = coloriDelTipo(s->tipoSosta);
            if (sfondo.isValid()) return QBrush(ruolo == Qt::BackgroundRole ? sfondo : testo);
        }
        return {};
    }
    if (ruolo != Qt::DisplayRole) return {};
    switch (indice.column()) {
        case Tipologia:
            // For example, brand "Fiat", model "Punto" and plate "ab123cd" on a day other than the
            // filter give "Fiat Punto* (AB123CD)" in the next case.
            return s->tipoSosta.testo() + (m_vistaCassa ? QStringLiteral("*") : QString());
        case Veicolo:
            return s->marca + QLatin1Char(' ') + s->modello +
                   (s->data != m_giorno ? QStringLiteral("*") : QString()) + QStringLiteral(" (") +
                   s->targa.toUpper() + QLatin1Char(')');
        case Entrata:
            return s->oraEntrata;
        case Uscita:
            return s->oraUscita;
        case Tempo:
            return s->tempo;
        case Costo:
            return s->costoTotale().formatoMigliaia();
        case Uscito:
            return siNo(s->uscito);
        case Pagato:
            return siNo(s->pagato);
        case Id:
            return s->conta;
        case Categoria:
            return oppureTrattino(s->tipo);
        case Birillo:
            return oppureTrattino(s->birillo);
    }
    return {};
}

QVariant ModelloTabellone::headerData(int sezione, Qt::Orientation orientamento, int ruolo) const {
    if (orientamento != Qt::Horizontal) return {};
    if (ruolo == Qt::FontRole) {
        QFont f;
        f.setBold(true);
        return f;
    }
    if (ruolo != Qt::DisplayRole) return {};
    // The entries follow the Colonna order; the bound of 11 does not depend on conBirilli, because
    // columnCount already hides the last column.
    static const char* kIntestazioni[] = {"Tipologia", "Veicolo", "Entrata", "Uscita", "Tempo", "Costo",
                                          "Uscita",    "Pagato",  "ID",      "T",      "NB"};
    return sezione >= 0 && sezione < 11 ? QString::fromLatin1(kIntestazioni[sezione]) : QVariant();
}
