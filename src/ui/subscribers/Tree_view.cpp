/*
 * Shows subscribers and their vehicles as a two-level tree, loaded once from the archive when the
 * dialog is built, beside a table of payments. Each vehicle node holds its id under a custom data
 * role. Changing the current node to a vehicle passes that id to mostraVeicolo, which reloads the
 * table and its count and total. Subscriber nodes hold no id, so selecting one leaves the table as
 * it was.
 */
#include "subscribers/Tree_view.h"

#include "archivio/errore_archivio.h"
#include "common/ModelloTabella.h"
#include "common/date_italiane.h"
#include "shell/programma.h"
#include "subscribers/abbonamenti_sql.h"
#include "subscribers/clienti_sql.h"
#include "subscribers/pagamenti_rette_sql.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

using abbonati::Pagamento;
// Only vehicle nodes set this role, so a valid value at this role is what tells a vehicle node
// from a subscriber node.
constexpr int kRuoloMezzo = Qt::UserRole + 1;

QString testoData(const QDate& d) {
    return d.isValid() ? date_italiane::formatoData(d) : QString();
}

QString siNo(bool valore) {
    return valore ? QStringLiteral("Si") : QStringLiteral("No");
}

}  // namespace

Tree_view::Tree_view(Programma& programma, QWidget* genitore) : QDialog(genitore), m_programma(programma) {
    setWindowTitle(QStringLiteral("Pagamenti Veicoli in Abbonamento"));
    auto* layout = new QVBoxLayout(this);
    m_albero = new QTreeWidget;
    m_albero->setObjectName(QStringLiteral("alberoClienti"));
    m_albero->setHeaderHidden(true);
    m_modello = new ModelloTabella<Pagamento>(
        {{QStringLiteral("Data Scad."), [](const Pagamento& p) { return QVariant(testoData(p.scadenza)); }},
         {QStringLiteral("Data Pagam."), [](const Pagamento& p) { return QVariant(testoData(p.pagato)); }},
         {QStringLiteral("Importo"), [](const Pagamento& p) { return QVariant(p.importo.formatoSemplice()); },
          Qt::AlignRight | Qt::AlignVCenter},
         {QStringLiteral("Pagato"), [](const Pagamento& p) { return QVariant(siNo(p.pagatoSiNo)); },
          Qt::AlignCenter},
         {QStringLiteral("Stampato"), [](const Pagamento& p) { return QVariant(siNo(p.stampata)); },
          Qt::AlignCenter},
         {QStringLiteral("ID Pagament."), [](const Pagamento& p) { return QVariant(QString::number(p.id)); },
          Qt::AlignRight | Qt::AlignVCenter}},
        this);
    m_griglia = new QTableView;
    m_griglia->setObjectName(QStringLiteral("grigliaPagamentiVeicolo"));
    m_griglia->setModel(m_modello);
    m_griglia->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_griglia->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_griglia->verticalHeader()->hide();
    // Columns size themselves to their contents each time the payments change.
    m_griglia->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_totale = new QLabel;
    m_totale->setObjectName(QStringLiteral("totalePagamenti"));
    auto* destra = new QWidget;
    auto* colonna = new QVBoxLayout(destra);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->addWidget(m_griglia, 1);
    colonna->addWidget(m_totale);
    auto* divisore = new QSplitter;
    divisore->addWidget(m_albero);
    divisore->addWidget(destra);
    // Index 1 is the payments pane, so any extra width goes to the table rather than to the tree.
    divisore->setStretchFactor(1, 1);
    layout->addWidget(divisore, 1);
    auto* pulsanti = new QHBoxLayout;
    auto* espandi = new QPushButton(QStringLiteral("&Espandi"));
    espandi->setObjectName(QStringLiteral("espandi"));
    auto* esci = new QPushButton(QStringLiteral("E&sci"));
    for (QPushButton* p : {espandi, esci}) p->setAutoDefault(false);
    pulsanti->addWidget(espandi);
    pulsanti->addStretch();
    pulsanti->addWidget(esci);
    layout->addLayout(pulsanti);
    connect(espandi, &QPushButton::clicked, this, &Tree_view::espandi);
    connect(esci, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_albero, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* voce) {
        // The check for null covers the current node becoming empty, and the role check skips
        // subscriber nodes.
        if (voce && voce->data(0, kRuoloMezzo).isValid())
            mostraVeicolo(voce->data(0, kRuoloMezzo).toLongLong());
    });

    // An archive error partway through keeps the subscribers already added, and the dialog still
    // opens.
    try {
        int numero = 0;
        for (const auto& c : clienti_sql::elenco(programma.archivio)) {
            // Subscribers are numbered from 1 in the order the archive returns them, for example
            // "1) name".
            auto* nodo = new QTreeWidgetItem(m_albero, {QStringLiteral("%1) %2").arg(++numero).arg(c.nome)});
            for (const auto& m : abbonamenti_sql::diCliente(programma.archivio, c.id)) {
                auto* veicolo = new QTreeWidgetItem(
                    nodo, {QStringLiteral("%1, %2, %3  [%4]").arg(m.marca, m.modello, m.targa).arg(m.id)});
                veicolo->setData(0, kRuoloMezzo, m.id);
            }
        }
    } catch (const ErroreArchivio& e) {
        programma.mostraErrore(e);
    }
    // Id 0 runs no query, so the dialog opens with an empty table and a count of 0.
    mostraVeicolo(0);
    resize(900, 520);
}

const std::vector<Pagamento>& Tree_view::pagamenti() const {
    return m_modello->righe();
}

void Tree_view::mostraVeicolo(qint64 idMezzo) {
    std::vector<Pagamento> righe;
    try {
        // Zero means no vehicle. After an archive error the rows stay empty, so the table is
        // cleared rather than left showing the previous vehicle.
        if (idMezzo) righe = pagamenti_rette_sql::diMezzo(m_programma.archivio, idMezzo);
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
    }
    Importo totale;
    for (const auto& p : righe) totale += p.importo;
    m_totale->setText(
        QStringLiteral("N. Pagamenti: %1    Totale: %2").arg(righe.size()).arg(totale.formatoValuta()));
    m_modello->imposta(std::move(righe));
}

void Tree_view::espandi() {
    // The flag toggles on each call: the first click expands every node and the next collapses
    // them all, whatever the user opened by hand in between.
    m_espanso = !m_espanso;
    if (m_espanso)
        m_albero->expandAll();
    else
        m_albero->collapseAll();
}
