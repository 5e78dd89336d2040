/*
 * Shows the free cones in a single-selection table and returns the number of the cone picked. The
 * dialog owns the vector. ModelloBirilli holds only a reference to it, so the vector must keep its
 * contents for as long as the model lives. Confirming, either by the button or by activating a
 * row, stores that row's numero and accepts the dialog.
 */
#include "parking/Lista_birilli.h"

#include "common/PulsantiDialogo.h"

#include <QAbstractTableModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Read-only model with five columns. Column 0 shows + or - for occupied or free, and column 4
// holds the id, which the dialog hides.
class ModelloBirilli final : public QAbstractTableModel {
  public:
    explicit ModelloBirilli(const std::vector<birilli_sql::Birillo>& righe, QObject* genitore)
        : QAbstractTableModel(genitore), m_righe(righe) {}
    int rowCount(const QModelIndex& g = {}) const override { return g.isValid() ? 0 : int(m_righe.size()); }
    int columnCount(const QModelIndex& g = {}) const override { return g.isValid() ? 0 : 5; }
    QVariant data(const QModelIndex& i, int ruolo) const override {
        // Rows past the end of the vector show nothing instead of being read.
        if (ruolo != Qt::DisplayRole || i.row() >= int(m_righe.size())) return {};
        const auto& b = m_righe[size_t(i.row())];
        switch (i.column()) {
            case 0:
                return b.occupato ? QStringLiteral("+") : QStringLiteral("-");
            case 1:
                return b.etichetta;
            case 2:
                return birilli_sql::numeroBirillo(b.numero);
            case 3:
                return b.occupato ? QStringLiteral("Occupato") : QStringLiteral("Libero");
            case 4:
                return b.id;
        }
        return {};
    }
    QVariant headerData(int s, Qt::Orientation o, int ruolo) const override {
        if (o != Qt::Horizontal || ruolo != Qt::DisplayRole) return {};
        static const char* kIntestazioni[] = {" ", "Birillo", "Numero", "Stato", "ID"};
        return s >= 0 && s < 5 ? QString::fromLatin1(kIntestazioni[s]) : QVariant();
    }

  private:
    // Refers to the dialog's own m_liberi; nothing is copied.
    const std::vector<birilli_sql::Birillo>& m_righe;
};

}  // namespace

Lista_birilli::Lista_birilli(std::vector<birilli_sql::Birillo> liberi, QWidget* genitore)
    : QDialog(genitore), m_liberi(std::move(liberi)) {
    setWindowTitle(QStringLiteral("Birilli"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Birilli disponibili: %1").arg(m_liberi.size())));
    m_griglia = new QTableView;
    m_griglia->setObjectName(QStringLiteral("grigliaBirilli"));
    // m_liberi is already filled by the initialiser list at this point, so the model's reference
    // points at the vector the dialog keeps.
    m_griglia->setModel(new ModelloBirilli(m_liberi, this));
    m_griglia->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_griglia->setSelectionMode(QAbstractItemView::SingleSelection);
    m_griglia->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_griglia->verticalHeader()->hide();
    m_griglia->setColumnHidden(4, true);
    m_griglia->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // The first cone is preselected, so confirming straight away gives a cone without a click.
    if (!m_liberi.empty()) m_griglia->selectRow(0);
    layout->addWidget(m_griglia);
    const auto pulsanti = pulsantiConfermaChiudi(this);
    auto* conferma = pulsanti.conferma;
    layout->addLayout(pulsanti.riga);
    connect(conferma, &QPushButton::clicked, this, &Lista_birilli::conferma);
    connect(m_griglia, &QTableView::activated, this, &Lista_birilli::conferma);
    resize(380, 420);
}

void Lista_birilli::conferma() {
    const int riga = m_griglia->currentIndex().row();
    // With no rows or no current row, the dialog stays open and numeroScelto stays empty.
    if (m_liberi.empty() || riga < 0) return;  // nothing to give
    m_scelto = m_liberi[size_t(riga)].numero;
    accept();
}
