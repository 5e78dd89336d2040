/*
 * Modal dialog that asks how to output a report: A4, the 80-column roll, or Excel, with an
 * "amounts" tick for Excel. Each choice button records its choice in m_scelta and accepts, while
 * "Esci" rejects without setting it. In convention mode only A4 and roll stay usable.
 */
#include "reports/Scelta_Stampa.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

Scelta_Stampa::Scelta_Stampa(bool convenzioni, QWidget* genitore) : QDialog(genitore) {
    setWindowTitle(convenzioni ? QStringLiteral("Scelta Stampa per CONVENZIONI")
                               : QStringLiteral("Scelta Stampa per PARCHEGGI"));
    setObjectName(QStringLiteral("Scelta_Stampa"));
    // The choice is written before accept(), so it is already set when the dialog returns
    // accepted.
    const auto pulsante = [this](const char* testo, const char* nome, Scelta s) {
        auto* p = new QPushButton(QString::fromUtf8(testo));
        p->setObjectName(QString::fromLatin1(nome));
        p->setMinimumHeight(40);
        connect(p, &QPushButton::clicked, this, [this, s] {
            m_scelta = s;
            accept();
        });
        return p;
    };
    auto* a4 = pulsante("&A4", "a4", A4);
    auto* rotolo = pulsante("&80 Colonne", "colonne80", Colonne80);
    auto* excel = pulsante("Esporta in &Excel", "excel", Excel);
    m_importi = new QCheckBox(QStringLiteral("Aggiungi &Importi"));
    m_importi->setObjectName(QStringLiteral("aggiungiImporti"));
    m_importi->setChecked(true);
    // Conventions cannot be exported, so both Excel controls are disabled.
    excel->setEnabled(!convenzioni);
    m_importi->setEnabled(!convenzioni);
    auto* esci = new QPushButton(QStringLiteral("E&sci"));
    connect(esci, &QPushButton::clicked, this, &QDialog::reject);

    auto* colonnaExcel = new QVBoxLayout;
    colonnaExcel->addWidget(excel);
    colonnaExcel->addWidget(m_importi);
    auto* riga = new QHBoxLayout;
    riga->addWidget(a4);
    riga->addWidget(rotolo);
    riga->addLayout(colonnaExcel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(riga);
    layout->addWidget(esci, 0, Qt::AlignRight);
    // Enter picks A4.
    a4->setDefault(true);
}

// The box starts ticked and keeps its state even while disabled.
bool Scelta_Stampa::conImporti() const {
    return m_importi->isChecked();
}
