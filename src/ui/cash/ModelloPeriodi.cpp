/*
 * Table model of cash periods for two views, Vista::Chiusura and Vista::Movimenti, which differ in
 * the colour of the Chiusa column, the headers of Incasso and Chiusa, and how a negative Incasso
 * is shown. imposta replaces the whole vector inside a model reset; periodo gives bounds-checked
 * row access, returning null out of range, and data relies on it for every cell. Columns follow
 * the Colonna enum with Numero last, since columnCount is Numero + 1 and headerData indexes its
 * title array by the same values.
 */
#include "cash/ModelloPeriodi.h"

#include <QBrush>
#include <QFont>

ModelloPeriodi::ModelloPeriodi(Vista vista, QObject* genitore)
    : QAbstractTableModel(genitore), m_vista(vista) {}

void ModelloPeriodi::imposta(std::vector<cassa_sql::Periodo> periodi) {
    beginResetModel();
    m_periodi = std::move(periodi);
    endResetModel();
}

const cassa_sql::Periodo* ModelloPeriodi::periodo(int riga) const {
    return riga >= 0 && riga < int(m_periodi.size()) ? &m_periodi[size_t(riga)] : nullptr;
}

// Sums the incasso of every row, negatives included, even though the Chiusura view displays a
// negative Incasso as a default amount.
Importo ModelloPeriodi::sommaIncassi() const {
    Importo somma;
    for (const auto& p : m_periodi) somma = somma + p.incasso();
    return somma;
}

// A flat table: any valid parent has no rows or columns.
int ModelloPeriodi::rowCount(const QModelIndex& genitore) const {
    return genitore.isValid() ? 0 : int(m_periodi.size());
}

int ModelloPeriodi::columnCount(const QModelIndex& genitore) const {
    return genitore.isValid() ? 0 : Numero + 1;
}

QVariant ModelloPeriodi::data(const QModelIndex& indice, int ruolo) const {
    const cassa_sql::Periodo* p = periodo(indice.row());
    if (!p) return {};
    const int colonna = indice.column();
    // Amount columns are right-aligned, Stato and Chiusa centred, and the rest keep the view's
    // default.
    if (ruolo == Qt::TextAlignmentRole) {
        if (colonna == CifraAp || colonna == CifraCh || colonna == Incasso)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (colonna == Stato || colonna == Chiusa) return int(Qt::AlignCenter);
        return {};
    }
    // Every cell gets a font; Stato is enlarged so its box character is readable, and Incasso and
    // Chiusa are bold.
    if (ruolo == Qt::FontRole) {
        QFont f;
        if (colonna == Stato) f.setPointSize(14);
        f.setBold(colonna == Incasso || colonna == Chiusa);
        return f;
    }
    // Chiusura view: closed red, open dark green. Other view: only open periods turn red, and
    // closed ones keep the default colour.
    if (ruolo == Qt::ForegroundRole && colonna == Chiusa) {
        if (m_vista == Vista::Chiusura) return QBrush(p->chiusa ? Qt::red : Qt::darkGreen);
        return p->chiusa ? QVariant() : QBrush(Qt::red);
    }
    if (ruolo != Qt::DisplayRole) return {};
    // The id goes out as a number rather than the text testo would build for Numero.
    if (colonna == Numero) return p->id;
    return testo(*p, Colonna(colonna));
}

QString ModelloPeriodi::testo(const cassa_sql::Periodo& p, Colonna colonna) const {
    switch (colonna) {
        case Stato:
            return p.chiusa ? QStringLiteral("\u2611") : QStringLiteral("\u2610");
        case Operatore:
            return p.operatore;
        case DataAp:
            return p.apertura.toString(QStringLiteral("dd/MM/yyyy"));
        case OraAp:
            return p.apertura.toString(QStringLiteral("HH:mm:ss"));
        case CifraAp:
            return p.cifraApertura.formatoMigliaia();
        case DataCh:
            // A period with no valid closing time shows all-zero date and time.
            return p.chiusura.isValid() ? p.chiusura.toString(QStringLiteral("dd/MM/yyyy"))
                                        : QStringLiteral("00/00/0000");
        case OraCh:
            return p.chiusura.isValid() ? p.chiusura.toString(QStringLiteral("HH:mm:ss"))
                                        : QStringLiteral("00:00:00");
        case CifraCh:
            return p.cifraChiusura.formatoMigliaia();
        case Incasso: {
            const Importo incasso = p.incasso();
            // Example: in the Chiusura view an incasso of −5,00 is shown as a default-constructed
            // Importo; the Movimenti view shows −5,00.
            if (m_vista == Vista::Chiusura && incasso.decimillesimi() < 0) return Importo().formatoMigliaia();
            return incasso.formatoMigliaia();
        }
        case Note:
            return p.note;
        case Chiusa:
            return p.chiusa ? QStringLiteral("Sì") : QStringLiteral("No");
        case Numero:
            return QString::number(p.id);
    }
    return {};
}

QVariant ModelloPeriodi::headerData(int sezione, Qt::Orientation orientamento, int ruolo) const {
    if (orientamento != Qt::Horizontal || ruolo != Qt::DisplayRole) return {};
    static const char* kIntestazioni[] = {" ",         "Operatore", "Data Ap.", "Ora Ap.",
                                          "Cifra Ap.", "Data Ch.",  "Ora Ch.",  "Cifra Ch.",
                                          "Incasso",   "Note",      "Chiusura", "N."};
    // The Movimenti view relabels Incasso as "Differenza" and Chiusa as "Chiusa".
    if (sezione == Incasso && m_vista == Vista::Movimenti) return QStringLiteral("Differenza");
    if (sezione == Chiusa && m_vista == Vista::Movimenti) return QStringLiteral("Chiusa");
    // The range check keeps an out-of-range section from indexing past the title array.
    return sezione >= 0 && sezione <= Numero ? QString::fromUtf8(kIntestazioni[sezione]) : QVariant();
}
