/*
 * Builds a dialog that sets a subscription's period and shows the expiry that results. There is
 * one radio button per period code, 0 to 5. There is also a read-only start field with a calendar
 * button and a read-only expiry field. Until the operator picks a start day, the expiry stays the
 * one passed in. After that, every change of period recounts the expiry from the chosen day
 * through abbonati::scadenzaIniziale. Checking a button calls scelto, which calls ricalcola. The
 * caller reads periodo() and scadenza() once the dialog is accepted.
 */
#include "subscribers/Modifica_tipo.h"

#include "common/PulsantiDialogo.h"
#include "common/SceltaData.h"
#include "common/date_italiane.h"
#include "common/etichette.h"
#include "common/orologio.h"
#include "shell/programma.h"
#include "subscribers/abbonati.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

Modifica_tipo::Modifica_tipo(Programma& programma, std::optional<periodi::Periodo> periodo,
                             const QDate& scadenza, QWidget* genitore)
    : QDialog(genitore), m_programma(programma), m_data(scadenza), m_scadenza(scadenza) {
    setWindowTitle(QStringLiteral("Modifica Tipo abbonamento "));
    auto* layout = new QVBoxLayout(this);
    auto* gruppo = new QButtonGroup(this);
    // The button id equals the period code, so periodo() can map the checked index straight back
    // through periodi::daCodice.
    for (int c = 0; c < 6; ++c) {
        auto* o = new QRadioButton(periodi::nome(*periodi::daCodice(c)));
        o->setObjectName(QStringLiteral("periodo%1").arg(c));
        gruppo->addButton(o, c);
        layout->addWidget(o);
        m_opzioni[size_t(c)] = o;
    }
    m_inizio = new QLineEdit(date_italiane::formatoData(scadenza));
    m_inizio->setObjectName(QStringLiteral("dataInizio"));
    m_fine = new QLineEdit;
    m_fine->setObjectName(QStringLiteral("dataScadenza"));
    // The start date changes only through the calendar, and the expiry only through ricalcola.
    for (QLineEdit* c : {m_inizio, m_fine}) c->setReadOnly(true);
    auto* calendario = new QPushButton(QStringLiteral("..."));
    calendario->setObjectName(QStringLiteral("sceltaDataInizio"));
    calendario->setAutoDefault(false);
    calendario->setToolTip(QStringLiteral("Scegli la data di inizio"));
    auto* rigaInizio = new QHBoxLayout;
    rigaInizio->addWidget(m_inizio);
    rigaInizio->addWidget(calendario);
    auto* date = new QFormLayout;
    date->addRow(etichettaPer(QStringLiteral("Data &Inizio"), m_inizio), rigaInizio);
    date->addRow(etichettaPer(QStringLiteral("Data &Scadenza"), m_fine), m_fine);
    layout->addLayout(date);
    const auto pulsanti = pulsantiConfermaChiudi(this);
    layout->addLayout(pulsanti.riga);
    connect(pulsanti.conferma, &QPushButton::clicked, this, &QDialog::accept);
    connect(calendario, &QPushButton::clicked, this, [this] {
        // When scegli returns no day, nothing changes and the flag stays off.
        if (const auto giorno = SceltaData::scegli(this, m_data, m_programma.orologio.oggi())) {
            m_data = *giorno;
            m_inizio->setText(date_italiane::formatoData(m_data));
            // From now on ricalcola recounts the expiry, including on later period changes.
            m_inizioScelto = true;
            ricalcola();
        }
    });
    // The initial check happens before the connect, so it does not reach scelto through the
    // signal; the explicit call at the end does that once.
    m_opzioni[size_t(periodi::codice(periodo.value_or(periodi::Periodo::Mensile)))]->setChecked(true);
    // idToggled fires for the button switched off as well as the one switched on; only the latter
    // recomputes, so one switch gives one recount.
    connect(gruppo, &QButtonGroup::idToggled, this, [this](int, bool acceso) {
        if (acceso) scelto();
    });
    scelto();
}

periodi::Periodo Modifica_tipo::periodo() const {
    for (int c = 0; c < 6; ++c)
        if (m_opzioni[size_t(c)]->isChecked()) return *periodi::daCodice(c);
    // Reached only when no button is checked.
    return periodi::Periodo::Mensile;
}

void Modifica_tipo::scelto() {
    for (QRadioButton* o : m_opzioni) {
        QFont f = o->font();
        f.setBold(o->isChecked());
        o->setFont(f);
    }
    ricalcola();
}

void Modifica_tipo::ricalcola() {
    // Without a chosen start day, a new period leaves m_scadenza untouched, so the field keeps the
    // original expiry; an invalid expiry shows an empty field.
    if (m_inizioScelto) m_scadenza = abbonati::scadenzaIniziale(m_data, periodo());
    m_fine->setText(m_scadenza.isValid() ? date_italiane::formatoData(m_scadenza) : QString());
}
