/*
 * A paged table over plate archive entries that can be made editable. cerca installs a page reader
 * and loads the first page. Views then call canFetchMore and fetchMore as they scroll, and each
 * call asks for kRighePerPagina entries after the last one read, keyed by plate and id. setData
 * builds the changed entry, hands it to the save callback, and replaces the row only if the save
 * succeeds.
 */
#include "parking/ModelloArchivioTarghe.h"

#include <iterator>

ModelloArchivioTarghe::ModelloArchivioTarghe(Salva salva, QObject* genitore)
    : QAbstractTableModel(genitore), m_salva(std::move(salva)) {}

void ModelloArchivioTarghe::cerca(LeggiPagina leggi) {
    // The reset clears the old rows before the new reader runs, so views never mix two searches.
    beginResetModel();
    m_leggi = std::move(leggi);
    m_righe.clear();
    m_ultimaLetta.reset();
    m_finite = false;
    endResetModel();
    fetchMore({});
}

bool ModelloArchivioTarghe::canFetchMore(const QModelIndex& g) const {
    return !g.isValid() && !m_finite;
}

void ModelloArchivioTarghe::fetchMore(const QModelIndex& g) {
    if (!canFetchMore(g)) return;
    auto pagina = m_leggi(m_ultimaLetta, kRighePerPagina);
    // a page shorter than asked is the last; one that cannot be read ends the list (told)
    m_finite = !pagina || int(pagina->size()) < kRighePerPagina;
    if (!pagina || pagina->empty()) return;
    // The cursor moves to the last plate and id read, so the next page starts right after it.
    m_ultimaLetta = targhe_sql::Segno{pagina->back().targa, pagina->back().id};
    const int primo = int(m_righe.size());
    // For example, with 50 rows already loaded, a page of 20 is announced as rows 50 to 69.
    beginInsertRows({}, primo, primo + int(pagina->size()) - 1);
    m_righe.insert(m_righe.end(), std::make_move_iterator(pagina->begin()),
                   std::make_move_iterator(pagina->end()));
    endInsertRows();
}

void ModelloArchivioTarghe::impostaModificabile(bool si) {
    // Every cell's flags change, so the whole model is reset.
    beginResetModel();
    m_modificabile = si;
    endResetModel();
}

const targhe_sql::VoceArchivio* ModelloArchivioTarghe::voce(int riga) const {
    return riga >= 0 && riga < int(m_righe.size()) ? &m_righe[size_t(riga)] : nullptr;
}

int ModelloArchivioTarghe::rowCount(const QModelIndex& g) const {
    return g.isValid() ? 0 : int(m_righe.size());
}

int ModelloArchivioTarghe::columnCount(const QModelIndex& g) const {
    return g.isValid() ? 0 : 6;
}

QVariant ModelloArchivioTarghe::data(const QModelIndex& i, int ruolo) const {
    const auto* v = voce(i.row());
    if (!v || (ruolo != Qt::DisplayRole && ruolo != Qt::EditRole)) return {};
    switch (i.column()) {
        case Targa:
            return v->targa;
        case Marca:
            return v->marca;
        case Modello:
            return v->modello;
        case Altro:
            return v->altro;
        case Altro1:
            return v->altro1;
        case Id:
            return v->id;
    }
    return {};
}

QVariant ModelloArchivioTarghe::headerData(int s, Qt::Orientation o, int ruolo) const {
    if (o != Qt::Horizontal || ruolo != Qt::DisplayRole) return {};
    static const char* kIntestazioni[] = {"Targa", "Marca", "Modello", "Altro", "Altro1", "ID"};
    return s >= 0 && s < 6 ? QString::fromLatin1(kIntestazioni[s]) : QVariant();
}

Qt::ItemFlags ModelloArchivioTarghe::flags(const QModelIndex& i) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(i);
    // The id is never editable.
    if (m_modificabile && i.column() != Id) f |= Qt::ItemIsEditable;
    return f;
}

bool ModelloArchivioTarghe::setData(const QModelIndex& i, const QVariant& valore, int ruolo) {
    const auto* attuale = voce(i.row());
    if (!attuale || ruolo != Qt::EditRole || !m_modificabile) return false;
    targhe_sql::VoceArchivio nuova = *attuale;
    // The text is cut to 45 characters before any column's own rule applies. In Altro, "x=Molto
    // Grande" becomes "X".
    const QString testo = valore.toString().left(45);
    switch (i.column()) {
        case Targa:
            nuova.targa = testo.toUpper();
            break;
        case Marca:
            nuova.marca = testo.toUpper();
            break;
        case Modello:
            nuova.modello = testo.toUpper();
            break;
        case Altro:
            nuova.altro = testo.left(1).toUpper();
            break;  // "P=Piccola" keeps its letter
        case Altro1:
            nuova.altro1 = testo;
            break;
        default:
            return false;
    }
    // If the save fails, the row keeps its old value and the edit is refused.
    if (!m_salva(nuova)) return false;
    m_righe[size_t(i.row())] = nuova;
    // The whole row is signalled as changed.
    emit dataChanged(index(i.row(), 0), index(i.row(), columnCount() - 1));
    return true;
}
