/*
 * Builds a dialog listing the given conventions by name and formatted amount. Clicking the confirm
 * button or activating a row stores a copy of the current row's convention and accepts. Rows are
 * added in the vector's order, so a row number indexes m_convenzioni directly.
 */
#include "parking/Scegli_Convenzione.h"

#include "common/PulsantiDialogo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

Scegli_Convenzione::Scegli_Convenzione(std::vector<Convenzione> convenzioni, QWidget* genitore)
    : QDialog(genitore), m_convenzioni(std::move(convenzioni)) {
    setWindowTitle(QStringLiteral("Convenzioni"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Scegli la Convenzione")));
    m_lista = new QListWidget;
    m_lista->setObjectName(QStringLiteral("listaConvenzioni"));
    for (const auto& c : m_convenzioni)
        m_lista->addItem(QStringLiteral("%1  (%2)").arg(c.nome, c.importo.formatoValuta()));
    // Preselects the first row so Enter confirms at once; with an empty vector no row is current
    // and conferma does nothing.
    if (m_lista->count() > 0) m_lista->setCurrentRow(0);
    layout->addWidget(m_lista);
    const auto pulsanti = pulsantiConfermaChiudi(this);
    auto* conferma = pulsanti.conferma;
    layout->addLayout(pulsanti.riga);
    connect(conferma, &QPushButton::clicked, this, &Scegli_Convenzione::conferma);
    connect(m_lista, &QListWidget::itemActivated, this, &Scegli_Convenzione::conferma);
    setMinimumWidth(380);
}

void Scegli_Convenzione::conferma() {
    const int riga = m_lista->currentRow();
    // Guards the vector index below, since currentRow() is -1 when there is no selection.
    if (riga < 0) return;  // nothing chosen: ignored
    m_scelta = m_convenzioni[static_cast<size_t>(riga)];
    accept();
}
