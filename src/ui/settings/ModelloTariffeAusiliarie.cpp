/*
 * Table model of the auxiliary tariffs, with seven columns read from a vector of
 * TariffaAusiliaria. Edits arrive through setData or invertiAttivo while editing is on. Most build
 * a changed copy of the row and hand it to salvaRiga, which calls the save callback and stores and
 * repaints the row only if it returns true. Key and letter edits are the exception: they change
 * the stored row directly, without saving.
 */
#include "settings/ModelloTariffeAusiliarie.h"

ModelloTariffeAusiliarie::ModelloTariffeAusiliarie(Salva salva, QObject* genitore)
    : QAbstractTableModel(genitore), m_salva(std::move(salva)) {}

void ModelloTariffeAusiliarie::imposta(std::vector<TariffaAusiliaria> righe) {
    beginResetModel();
    m_righe = std::move(righe);
    endResetModel();
}

void ModelloTariffeAusiliarie::impostaModificabile(bool modificabile) {
    beginResetModel();
    m_modificabile = modificabile;
    endResetModel();
}

int ModelloTariffeAusiliarie::rowCount(const QModelIndex& g) const {
    return g.isValid() ? 0 : int(m_righe.size());
}

int ModelloTariffeAusiliarie::columnCount(const QModelIndex& g) const {
    return g.isValid() ? 0 : 7;
}

QVariant ModelloTariffeAusiliarie::data(const QModelIndex& indice, int ruolo) const {
    if (!indice.isValid() || indice.row() >= int(m_righe.size())) return {};
    const TariffaAusiliaria& t = m_righe[size_t(indice.row())];
    // Alignment relies on column order: PrimaOra and every column after it in the enum, Id
    // included, are right-aligned.
    if (ruolo == Qt::TextAlignmentRole)
        return indice.column() >= PrimaOra ? int(Qt::AlignRight | Qt::AlignVCenter)
                                           : int(Qt::AlignLeft | Qt::AlignVCenter);
    if (ruolo != Qt::DisplayRole && ruolo != Qt::EditRole) return {};
    switch (indice.column()) {
        case Attivo:
            // An active row shows an X; an inactive one shows an empty cell.
            return t.attiva ? QStringLiteral("X") : QString();
        case Descrizione:
            // Shown trimmed, and an edit starts from that trimmed text, so saving a description
            // stores it trimmed and upper-cased.
            return t.descrizione.trimmed();
        case Tasto:
            return t.tasto;
        case Lettera:
            return t.lettera;
        case PrimaOra:
            return t.primaOra.formatoMigliaia();
        case OraSuccessiva:
            return t.oreSuccessive.formatoMigliaia();
        case Id:
            return t.id;
    }
    return {};
}

QVariant ModelloTariffeAusiliarie::headerData(int sezione, Qt::Orientation o, int ruolo) const {
    if (o != Qt::Horizontal || ruolo != Qt::DisplayRole) return {};
    static const char* kIntestazioni[] = {" ",         "Descrizione", "tasto", "lettera",
                                          "Prima Ora", "Ora Succes.", "Id"};
    return sezione >= 0 && sezione < 7 ? QString::fromLatin1(kIntestazioni[sezione]) : QVariant();
}

Qt::ItemFlags ModelloTariffeAusiliarie::flags(const QModelIndex& indice) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(indice);
    // Every column except the active flag and the id is editable while editing is on; the flag
    // changes only through invertiAttivo.
    if (m_modificabile && indice.column() != Attivo && indice.column() != Id) f |= Qt::ItemIsEditable;
    return f;
}

bool ModelloTariffeAusiliarie::salvaRiga(int riga, const TariffaAusiliaria& nuova) {
    // Nothing is stored when the callback fails, so the view keeps showing the saved values.
    if (!m_salva(nuova)) return false;
    m_righe[size_t(riga)] = nuova;
    emit dataChanged(index(riga, 0), index(riga, columnCount() - 1));
    return true;
}

bool ModelloTariffeAusiliarie::invertiAttivo(int riga) {
    // Refused while editing is off or for a row out of range.
    if (!m_modificabile || riga < 0 || riga >= int(m_righe.size())) return false;
    TariffaAusiliaria nuova = m_righe[size_t(riga)];
    nuova.attiva = !nuova.attiva;
    return salvaRiga(riga, nuova);
}

bool ModelloTariffeAusiliarie::setData(const QModelIndex& indice, const QVariant& valore, int ruolo) {
    if (ruolo != Qt::EditRole || !m_modificabile || !indice.isValid()) return false;
    const int riga = indice.row();
    // Works on a copy, so a refused amount or a failed save leaves the row untouched.
    TariffaAusiliaria nuova = m_righe[size_t(riga)];
    const QString testo = valore.toString();
    switch (indice.column()) {
        case Descrizione:
            nuova.descrizione = testo.toUpper();
            break;
        case PrimaOra:
        case OraSuccessiva: {
            // Text that gives no amount is refused, and the old value stays shown.
            const auto importo = Importo::daTesto(testo);
            if (!importo) return false;
            (indice.column() == PrimaOra ? nuova.primaOra : nuova.oreSuccessive) = *importo;
            break;
        }
        case Tasto:
        case Lettera:
            // shown until the grid is reloaded; the table keeps the fixed key and letter
            (indice.column() == Tasto ? m_righe[size_t(riga)].tasto : m_righe[size_t(riga)].lettera) =
                testo.toUpper();
            // Only the edited cell is repainted, and true is returned so the view keeps the
            // upper-cased text.
            emit dataChanged(indice, indice);
            return true;
        default:
            return false;
    }
    return salvaRiga(riga, nuova);
}
