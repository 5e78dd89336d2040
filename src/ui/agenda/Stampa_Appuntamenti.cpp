/*
 * Dialog that asks whether to print one day of the shown week or the whole week. The seven day
 * radios and the week checkbox are kept mutually exclusive by scegliGiorno and scegliSettimana
 * rather than by Qt. giorno() reads the radios back, and no radio checked means the whole week.
 * The choice starts on today when it falls in the week, otherwise on the whole week.
 */
#include "agenda/Stampa_Appuntamenti.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

Stampa_Appuntamenti::Stampa_Appuntamenti(const QDate& lunedi, const QDate& oggi, QWidget* genitore)
    : QDialog(genitore) {
    setWindowTitle(QStringLiteral("Stampa Appuntamenti"));
    auto* riquadro = new QGroupBox(QStringLiteral("Seleziona il giorno"));
    auto* colonna = new QVBoxLayout(riquadro);
    const char* nomi[] = {"Lunedì", "Martedì", "Mercoledì", "Giovedì", "Venerdì", "Sabato", "Domenica"};
    for (int g = 0; g < 7; ++g) {
        auto* r = new QRadioButton(QString::fromUtf8(nomi[g]));
        r->setObjectName(QStringLiteral("giorno%1").arg(g));
        // cleared together when the whole week is ticked
        r->setAutoExclusive(false);
        connect(r, &QRadioButton::clicked, this, [this, g] { scegliGiorno(g); });
        colonna->addWidget(r);
        m_giorni.push_back(r);
    }
    m_settimana = new QCheckBox(QStringLiteral("Intera Settimana"));
    m_settimana->setObjectName(QStringLiteral("interaSettimana"));
    connect(m_settimana, &QCheckBox::clicked, this, [this](bool si) {
        if (si)
            scegliSettimana();
        else
            m_settimana->setChecked(!giorno().has_value());  // one of the two stays chosen
    });
    auto* conferma = new QPushButton(QStringLiteral("Conferma"));
    auto* chiudi = new QPushButton(QStringLiteral("Chiudi"));
    connect(conferma, &QPushButton::clicked, this, &QDialog::accept);
    connect(chiudi, &QPushButton::clicked, this, &QDialog::reject);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(conferma);
    pulsanti->addWidget(chiudi);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(riquadro);
    layout->addWidget(m_settimana);
    layout->addLayout(pulsanti);

    // daysTo counts from Monday; for example, 2 selects Wednesday, while a negative value or one
    // of 7 or more means today lies outside this week.
    const qint64 oggiNellaSettimana = lunedi.daysTo(oggi);
    if (oggiNellaSettimana >= 0 && oggiNellaSettimana < 7)
        scegliGiorno(static_cast<int>(oggiNellaSettimana));
    else
        scegliSettimana();
}

std::optional<int> Stampa_Appuntamenti::giorno() const {
    // Returns the first checked radio; scegliGiorno keeps at most one checked.
    for (int g = 0; g < 7; ++g)
        if (m_giorni[static_cast<size_t>(g)]->isChecked()) return g;
    return std::nullopt;
}

void Stampa_Appuntamenti::scegliGiorno(int giorno) {
    for (int g = 0; g < 7; ++g) m_giorni[static_cast<size_t>(g)]->setChecked(g == giorno);
    m_settimana->setChecked(false);
}

void Stampa_Appuntamenti::scegliSettimana() {
    for (QRadioButton* r : m_giorni) r->setChecked(false);
    m_settimana->setChecked(true);
}
