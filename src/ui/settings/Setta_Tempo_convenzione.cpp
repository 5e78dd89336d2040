/*
 * Asks for a duration as hours and minutes in two spin boxes and hands it back as text, with
 * two-digit fields joined by a dot. The caller reads tempo() once the dialog returns, and only the
 * confirm button accepts it.
 */
#include "settings/Setta_Tempo_convenzione.h"

#include "common/PulsantiDialogo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

Setta_Tempo_convenzione::Setta_Tempo_convenzione(QWidget* genitore) : QDialog(genitore) {
    setWindowTitle(QStringLiteral("Tempo di Permanenza"));
    auto* layout = new QVBoxLayout(this);
    auto* intestazione = new QLabel(QStringLiteral("HH : MM"));
    intestazione->setAlignment(Qt::AlignCenter);
    layout->addWidget(intestazione);
    auto* riga = new QHBoxLayout;
    m_ore = new QSpinBox;
    m_ore->setObjectName(QStringLiteral("ore"));
    // Hours stop at 23, so the value never reaches a full day.
    m_ore->setRange(0, 23);
    m_minuti = new QSpinBox;
    m_minuti->setObjectName(QStringLiteral("minuti"));
    m_minuti->setRange(0, 59);
    riga->addWidget(m_ore);
    riga->addWidget(new QLabel(QStringLiteral(":")));
    riga->addWidget(m_minuti);
    layout->addLayout(riga);
    const auto pulsanti = pulsantiConfermaChiudi(this);
    auto* conferma = pulsanti.conferma;
    layout->addLayout(pulsanti.riga);
    connect(conferma, &QPushButton::clicked, this, &QDialog::accept);
}

// Each field is padded with zeros to two digits, so 7 hours and 5 minutes give "07.05".
QString Setta_Tempo_convenzione::tempo() const {
    return QStringLiteral("%1.%2")
        .arg(m_ore->value(), 2, 10, QLatin1Char('0'))
        .arg(m_minuti->value(), 2, 10, QLatin1Char('0'));
}
