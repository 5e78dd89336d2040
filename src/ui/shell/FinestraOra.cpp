/*
 * Provides a time-of-day picker with two grids, hours 0–23 and minutes 0–59, each cell carrying
 * its number in Qt::UserRole. It starts from the Orologio's current time, whose cells are tinted
 * green. Clicks update m_ora or m_minuto and the large label; Conferma emits oraConfermata with
 * the "HH:mm" text and then accepts.
 */
#include "shell/FinestraOra.h"

#include "common/orologio.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Values 0..n-1 filled column by column, `righe` to a column.
QTableWidget* griglia(int valori, int righe, int corrente) {
    // Ceiling division gives the column count: 24 values in 8 rows make 3 columns, and (60 + 9) /
    // 10 makes 6.
    const int colonne = (valori + righe - 1) / righe;
    auto* g = new QTableWidget(righe, colonne);
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    g->verticalHeader()->setDefaultSectionSize(24);
    for (int v = 0; v < valori; ++v) {
        auto* cella = new QTableWidgetItem(QString::number(v));
        cella->setTextAlignment(Qt::AlignCenter);
        // The number is kept in UserRole so the click handlers read it directly instead of parsing
        // the cell text.
        cella->setData(Qt::UserRole, v);
        // Only the starting value is tinted; later clicks change the label but not the colours.
        if (v == corrente) cella->setBackground(QColor(0xc0, 0xf0, 0xc0));
        // Filled column by column: with 8 rows, value 13 goes to row 13 % 8 = 5, column 13 / 8 =
        // 1.
        g->setItem(v % righe, v / righe, cella);
    }
    // Height matches the 24-pixel rows set above, plus 4 pixels so no scroll bar appears.
    g->setFixedHeight(righe * 24 + 4);
    return g;
}

}  // namespace

FinestraOra::FinestraOra(const Orologio& orologio, QWidget* genitore) : QDialog(genitore) {
    setWindowTitle(QStringLiteral("Ora"));
    const QTime adesso = orologio.adesso().time();
    m_ora = adesso.hour();
    m_minuto = adesso.minute();

    auto* principale = new QVBoxLayout(this);
    auto* griglie = new QHBoxLayout;
    m_ore = griglia(24, 8, m_ora);
    m_ore->setObjectName(QStringLiteral("grigliaOre"));
    m_minuti = griglia(60, 10, m_minuto);
    m_minuti->setObjectName(QStringLiteral("grigliaMinuti"));
    m_ore->setFixedWidth(150);
    auto* colonnaOre = new QVBoxLayout;
    colonnaOre->addWidget(new QLabel(QStringLiteral("Ore")));
    colonnaOre->addWidget(m_ore);
    colonnaOre->addStretch();
    auto* colonnaMinuti = new QVBoxLayout;
    colonnaMinuti->addWidget(new QLabel(QStringLiteral("Minuti")));
    colonnaMinuti->addWidget(m_minuti);
    colonnaMinuti->addStretch();
    griglie->addLayout(colonnaOre);
    griglie->addLayout(colonnaMinuti, 1);
    principale->addLayout(griglie);

    m_scelta = new QLabel;
    m_scelta->setObjectName(QStringLiteral("oraScelta"));
    QFont f = m_scelta->font();
    f.setPointSize(18);
    f.setBold(true);
    m_scelta->setFont(f);
    m_scelta->setAlignment(Qt::AlignCenter);
    principale->addWidget(m_scelta);

    auto* pulsanti = new QHBoxLayout;
    auto* conferma = new QPushButton(QStringLiteral("Conferma"));
    auto* chiudi = new QPushButton(QStringLiteral("Chiudi"));
    pulsanti->addStretch();
    pulsanti->addWidget(conferma);
    pulsanti->addWidget(chiudi);
    principale->addLayout(pulsanti);

    connect(m_ore, &QTableWidget::itemClicked, this, [this](QTableWidgetItem* c) {
        m_ora = c->data(Qt::UserRole).toInt();
        aggiorna();
    });
    connect(m_minuti, &QTableWidget::itemClicked, this, [this](QTableWidgetItem* c) {
        m_minuto = c->data(Qt::UserRole).toInt();
        aggiorna();
    });
    connect(conferma, &QPushButton::clicked, this, [this] {
        // Emitted before accept(), so the receiver gets the time while the dialog is still open.
        emit oraConfermata(oraScelta());
        accept();
    });
    connect(chiudi, &QPushButton::clicked, this, &FinestraOra::reject);
    setMinimumWidth(520);
    // Run once so the label shows the starting time before any click.
    aggiorna();
}

QString FinestraOra::oraScelta() const {
    // The hour is 0..23 and the minute 0..59, so the QTime is always valid; HH and mm zero-pad, so
    // 7 and 5 give "07:05".
    return QTime(m_ora, m_minuto).toString(QStringLiteral("HH:mm"));
}

void FinestraOra::aggiorna() {
    m_scelta->setText(oraScelta());
}
