/*
 * Table model over a vector of Convenzione, with nine columns in enum order. imposta and
 * impostaModificabile both reset the model, so views drop their selection and open editors;
 * impostaAttiva updates one row's Attivo cell in place. While editing is on, setData builds an
 * edited copy and passes it to the save callback. The stored row is replaced only when the
 * callback returns true, so the grid never shows a value the callback turned down.
 */
#include "settings/ModelloConvenzioni.h"

#include <QBrush>
#include <QColor>

ModelloConvenzioni::ModelloConvenzioni(Salva salva, QObject* genitore)
    : QAbstractTableModel(genitore), m_salva(std::move(salva)) {}

void ModelloConvenzioni::imposta(std::vector<Convenzione> righe) {
    beginResetModel();
    m_righe = std::move(righe);
    endResetModel();
}

void ModelloConvenzioni::impostaModificabile(bool modificabile) {
    // Done as a reset, not just a flag change, so the view asks flags() again for every cell.
    beginResetModel();
    m_modificabile = modificabile;
    endResetModel();
}

const Convenzione* ModelloConvenzioni::convenzione(int riga) const {
    // Bounds-checked lookup: a negative or past-end row, such as the -1 of an invalid index, gives
    // null.
    return riga >= 0 && riga < int(m_righe.size()) ? &m_righe[size_t(riga)] : nullptr;
}

void ModelloConvenzioni::impostaAttiva(int riga, bool attiva) {
    if (riga < 0 || riga >= int(m_righe.size())) return;
    m_righe[size_t(riga)].attiva = attiva;
    emit dataChanged(index(riga, Attivo), index(riga, Attivo));
}

int ModelloConvenzioni::rowCount(const QModelIndex& g) const {
    return g.isValid() ? 0 : int(m_righe.size());
}

int ModelloConvenzioni::columnCount(const QModelIndex& g) const {
    return g.isValid() ? 0 : 9;
}

QVariant ModelloConvenzioni::data(const QModelIndex& indice, int ruolo) const {
    const Convenzione* c = convenzione(indice.row());
    if (!c) return {};
    // The own-amount column is tinted green in every row; this is checked before the role filter
    // below.
    if (ruolo == Qt::BackgroundRole && indice.column() == MioImporto) return QBrush(QColor(0xcc, 0xff, 0xcc));
    if (ruolo == Qt::TextAlignmentRole) {
        const int col = indice.column();
        return col == Importo_ || col == Sforamento || col == MioImporto
                   ? int(Qt::AlignRight | Qt::AlignVCenter)
                   : int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    // Display and edit give the same values, except for the two editable amounts: they edit in the
    // plain thousands form and display as currency.
    if (ruolo != Qt::DisplayRole && ruolo != Qt::EditRole) return {};
    switch (indice.column()) {
        case V:
            return QString();
        case Nome:
            return c->nome;
        case Tipo:
            return c->tipo;
        case Importo_:
            return ruolo == Qt::EditRole ? c->importo.formatoMigliaia() : c->importo.formatoValuta();
        case Sforamento:
            return c->sforamento.formatoValuta();
        case Tempo:
            // Times stored with a dot are shown with a colon, so 1.30 becomes 1:30; the stored
            // string is copied, not changed.
            return QString(c->tempo).replace(QLatin1Char('.'), QLatin1Char(':'));
        case Attivo:
            return c->attiva ? QStringLiteral("Sì") : QStringLiteral("No");
        case Id:
            return c->id;
        case MioImporto:
            return ruolo == Qt::EditRole ? c->mioImporto.formatoMigliaia() : c->mioImporto.formatoValuta();
    }
    return {};
}

QVariant ModelloConvenzioni::headerData(int sezione, Qt::Orientation o, int ruolo) const {
    if (o != Qt::Horizontal || ruolo != Qt::DisplayRole) return {};
    static const char* kIntestazioni[] = {"V",     "Convenzione", "Tipo", "Impor.base", "Impor.Sfor",
                                          "hh:mm", "Attivo",      "ID",   "Impor.Mio"};
    // Nine headings for the nine columns; any other section gives an empty value.
    return sezione >= 0 && sezione < 9 ? QString::fromLatin1(kIntestazioni[sezione]) : QVariant();
}

Qt::ItemFlags ModelloConvenzioni::flags(const QModelIndex& indice) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(indice);
    const int col = indice.column();
    // Only name, base amount and own amount become editable, and only while editing is on. Overrun
    // amount, time and active flag are never editable here.
    if (m_modificabile && (col == Nome || col == Importo_ || col == MioImporto)) f |= Qt::ItemIsEditable;
    return f;
}

bool ModelloConvenzioni::setData(const QModelIndex& indice, const QVariant& valore, int ruolo) {
    if (ruolo != Qt::EditRole || !m_modificabile) return false;
    const Convenzione* attuale = convenzione(indice.row());
    if (!attuale) return false;
    Convenzione nuova = *attuale;
    const QString testo = valore.toString();
    if (indice.column() == Nome) {
        nuova.nome = testo.toUpper();
    } else if (indice.column() == Importo_ || indice.column() == MioImporto) {
        // an emptied own amount is saved as 0
        const auto importo = testo.trimmed().isEmpty() && indice.column() == MioImporto
                                 ? std::optional(::Importo())
                                 : ::Importo::daTesto(testo);
        if (!importo) return false;
        (indice.column() == Importo_ ? nuova.importo : nuova.mioImporto) = *importo;
    } else {
        return false;
    }
    // Saved first: memory and the view change only after the callback reports success. The whole
    // row is refreshed, because a name edit is stored upper-cased.
    if (!m_salva(nuova)) return false;
    m_righe[size_t(indice.row())] = nuova;
    emit dataChanged(index(indice.row(), 0), index(indice.row(), columnCount() - 1));
    return true;
}
