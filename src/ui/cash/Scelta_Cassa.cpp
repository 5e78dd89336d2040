/*
 * Builds the cash choice window, whose five buttons each open a modal child window over it or
 * dismiss it. Whenever the window is shown or becomes active again, aggiorna reads from the
 * archive whether a period is open. It then enables "Apri Cassa" only when none is open and
 * "Versamento / Prelievo" only when one is, and emits statoCassa. An accepted opening closes this
 * window with Accepted.
 */
#include "cash/Scelta_Cassa.h"

#include "archivio/errore_archivio.h"
#include "cash/Cassa.h"
#include "cash/Movimenti_cassa.h"
#include "cash/Movimento_Contanti.h"
#include "cash/Vedi_Cassa.h"
#include "shell/programma.h"
#include "shell/routine_archivio.h"

#include <QEvent>
#include <QPushButton>
#include <QVBoxLayout>

// The session user is lowered before the comparison, so the name's capitals make no difference.
bool puoVedereResoconto(const Programma& programma) {
    return programma.sessione.utente.toLower() == QLatin1String(kNomeAmministratore);
}

Scelta_Cassa::Scelta_Cassa(Programma& programma, ServizioRicevute& stampa, QWidget* genitore)
    : QDialog(genitore), m_programma(programma), m_stampa(stampa) {
    setWindowTitle(QStringLiteral("Scelta Opzione"));
    auto* layout = new QVBoxLayout(this);
    m_apri = new QPushButton(QStringLiteral("Apri Cassa"));
    m_apri->setObjectName(QStringLiteral("apriCassa"));
    auto* chiudiCassa = new QPushButton(QStringLiteral("Chiudi Cassa"));
    chiudiCassa->setObjectName(QStringLiteral("chiudiCassa"));
    m_movimento = new QPushButton(QStringLiteral("Versamento / Prelievo"));
    m_movimento->setObjectName(QStringLiteral("movimentoContanti"));
    auto* resoconto = new QPushButton(QStringLiteral("Resoconto"));
    resoconto->setObjectName(QStringLiteral("resoconto"));
    // Set once, from the session user as it is at construction, and never read again while the
    // window lives.
    resoconto->setEnabled(puoVedereResoconto(programma));
    auto* chiudi = new QPushButton(QStringLiteral("Chiudi"));
    for (QPushButton* p : {m_apri, chiudiCassa, m_movimento, resoconto, chiudi}) {
        p->setMinimumSize(220, 40);
        // Return presses the button that has the focus, as a keyboard-first window must
        p->setAutoDefault(true);
        layout->addWidget(p);
    }
    connect(m_apri, &QPushButton::clicked, this, [this] {
        Cassa apertura(m_programma, this);
        // A cancelled opening leaves the choice window up; only a period actually opened ends it.
        if (apertura.exec() == QDialog::Accepted) accept();
    });
    connect(chiudiCassa, &QPushButton::clicked, this, [this] {
        Vedi_Cassa elenco(m_programma, m_stampa, this);
        elenco.exec();
        // A period may have been closed or reopened in the list, so the buttons are read again as
        // soon as it returns.
        aggiorna();
    });
    connect(m_movimento, &QPushButton::clicked, this, [this] {
        Movimento_Contanti movimento(m_programma, this);
        // No refresh here: a cash movement does not change whether a period is open.
        movimento.exec();
    });
    connect(resoconto, &QPushButton::clicked, this, [this] {
        Movimenti_cassa movimenti(m_programma, m_stampa, this);
        movimenti.exec();
    });
    connect(chiudi, &QPushButton::clicked, this, &QDialog::reject);
}

void Scelta_Cassa::showEvent(QShowEvent* evento) {
    aggiorna();
    QDialog::showEvent(evento);
}

void Scelta_Cassa::changeEvent(QEvent* evento) {
    // Coming back from a child window or from another program refreshes the buttons, so a period
    // opened or closed elsewhere is followed without reopening this window.
    if (evento->type() == QEvent::ActivationChange && isActiveWindow()) aggiorna();
    QDialog::changeEvent(evento);
}

void Scelta_Cassa::aggiorna() {
    try {
        const bool aperta = cassa_aperta(m_programma.archivio);
        m_apri->setEnabled(!aperta);
        m_movimento->setEnabled(aperta);
        // The signal goes out only after a successful read; a read error below emits nothing.
        emit statoCassa(aperta);
    } catch (const ErroreArchivio&) {
        m_apri->setEnabled(false);  // a read error counts as open
        m_movimento->setEnabled(false);
    }
}
