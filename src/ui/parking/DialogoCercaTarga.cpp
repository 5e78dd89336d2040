/*
 * Runs the exit search. The operator types or scans a code, ingresso::codiceCercato normalises it
 * according to the progressive mode, and the result goes to the caller's trova. A hit closes the
 * dialog as accepted. A miss warns and keeps the dialog open for another try. The card checkbox
 * only records a choice the caller reads back through pagaConTessera.
 */
#include "parking/DialogoCercaTarga.h"

#include "common/PulsantiDialogo.h"
#include "common/messaggi.h"

#include "parking/ingresso.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

DialogoCercaTarga::DialogoCercaTarga(ServizioMessaggi& messaggi, bool modalitaProgressiva,
                                     std::function<bool(const QString&)> trova, QWidget* genitore)
    : QDialog(genitore), m_messaggi(messaggi), m_progressiva(modalitaProgressiva), m_trova(std::move(trova)) {
    setWindowTitle(QStringLiteral("Cerca veicolo nella Lista"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(QStringLiteral("Scrivi la targa o Passa il Lettore sul codice della ricevuta")));
    m_casella = new QLineEdit;
    m_casella->setObjectName(QStringLiteral("casellaCerca"));
    m_casella->setMaxLength(10);
    QFont f = m_casella->font();
    f.setPointSize(18);
    f.setBold(true);
    m_casella->setFont(f);
    // Upper-cases the text as it is typed and puts the cursor back where it was, since setText
    // moves it to the end. textEdited fires only for the operator's edits, so this setText does
    // not trigger it again.
    connect(m_casella, &QLineEdit::textEdited, this, [this](const QString& t) {
        const int cursore = m_casella->cursorPosition();
        m_casella->setText(t.toUpper());
        m_casella->setCursorPosition(cursore);
    });
    layout->addWidget(m_casella);
    m_tessera = new QCheckBox(QStringLiteral("Paga con Tessera"));
    m_tessera->setObjectName(QStringLiteral("pagaConTessera"));
    layout->addWidget(m_tessera);
    const auto pulsanti = pulsantiConfermaChiudi(this);
    auto* pulsanteConferma = pulsanti.conferma;
    layout->addLayout(pulsanti.riga);
    connect(pulsanteConferma, &QPushButton::clicked, this, &DialogoCercaTarga::conferma);
    setMinimumWidth(420);
    m_casella->setFocus();
}

// A preset code is upper-cased like typed text; it does not start a search.
void DialogoCercaTarga::impostaTesto(const QString& testo) {
    m_casella->setText(testo.toUpper());
}

QString DialogoCercaTarga::codice() const {
    return ingresso::codiceCercato(m_casella->text(), m_progressiva);
}

bool DialogoCercaTarga::pagaConTessera() const {
    return m_tessera->isChecked();
}

void DialogoCercaTarga::conferma() {
    const QString testo = codice();
    // The box is rewritten with the normalised code, so the operator sees exactly what was
    // searched.
    m_casella->setText(testo);
    // An empty code is refused without calling trova and without a warning.
    if (testo.isEmpty()) {
        m_casella->setFocus();
        return;
    }
    if (m_trova(testo)) {
        accept();
        return;
    }
    m_messaggi.avvisa(windowTitle(), QStringLiteral("ATTENZIONE!! VEICOLO GIA' USCITO O NON PRESENTE"),
                      ServizioMessaggi::Icona::Avviso);
    // After a miss the text is selected, so the next scan or keystroke replaces it.
    m_casella->selectAll();
    m_casella->setFocus();
}
