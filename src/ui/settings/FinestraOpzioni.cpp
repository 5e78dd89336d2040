/*
 * Builds the options window as a tab widget of eight pages, each built with the shared Programma,
 * and connects the pages' requests to actions shown over this window. The tariff and settaggi
 * pages are kept as members because they are loaded each time their tab becomes current; the other
 * pages are only added to the tabs.
 */
#include "settings/FinestraOpzioni.h"

#include "parking/Birilli_form.h"
#include "photos/PaginaFoto.h"
#include "settings/FinestraConvenzioni.h"
#include "settings/PaginaInterruttori.h"
#include "settings/PaginaPosta.h"
#include "settings/PaginaRicevute.h"
#include "settings/PaginaSettaggi.h"
#include "settings/PaginaStampanti.h"
#include "settings/PaginaTariffe.h"
#include "settings/PaginaZtl.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

FinestraOpzioni::FinestraOpzioni(Programma& programma, Portachiavi& portachiavi,
                                 OrologioDelComputer& orologioComputer, QWidget* genitore)
    : QDialog(genitore), m_programma(programma) {
    setWindowTitle(QStringLiteral("Opzioni Programma"));
    auto* layout = new QVBoxLayout(this);
    m_pagine = new QTabWidget;
    m_tariffe = new PaginaTariffe(programma);
    auto* interruttori = new PaginaInterruttori(programma);
    auto* stampanti = new PaginaStampanti(programma, orologioComputer);
    m_settaggi = new PaginaSettaggi(programma);
    m_pagine->addTab(m_tariffe, QStringLiteral("Tariffe"));
    m_pagine->addTab(interruttori, QStringLiteral("Impostazioni"));
    m_pagine->addTab(new PaginaRicevute(programma), QStringLiteral("Ricevute e Aliquote"));
    m_pagine->addTab(stampanti, QStringLiteral("Stampanti e Orologio"));
    m_pagine->addTab(new PaginaPosta(programma, portachiavi), QStringLiteral("Posta"));
    m_pagine->addTab(new PaginaZtl(programma), QStringLiteral("File Excel"));
    m_pagine->addTab(m_settaggi, QStringLiteral("Settaggi"));
    m_pagine->addTab(new PaginaFoto(programma), QStringLiteral("Lista Auto"));
    layout->addWidget(m_pagine);
    auto* chiudi = new QDialogButtonBox;
    chiudi->addButton(QStringLiteral("&Chiudi"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("pulsanteChiudi"));
    layout->addWidget(chiudi);
    // The Chiudi button has the reject role, but its rejected signal is connected to accept, so
    // closing with it ends the dialog as accepted.
    connect(chiudi, &QDialogButtonBox::rejected, this, &QDialog::accept);
    connect(m_pagine, &QTabWidget::currentChanged, this, [this](int) {
        if (m_pagine->currentWidget() == m_tariffe) m_tariffe->carica();
        // an archive that does not answer closes the window (after the page has said so)
        if (m_pagine->currentWidget() == m_settaggi && !m_settaggi->carica())
            QTimer::singleShot(0, this, &QDialog::reject);
    });
    connect(m_tariffe, &PaginaTariffe::convenzioniRichieste, this, [this] {
        // The conventions window opens modal over this one and is built anew each time, so it
        // reloads from the archive at every opening.
        FinestraConvenzioni convenzioni(m_programma, this);
        convenzioni.exec();
    });
    connect(interruttori, &PaginaInterruttori::assegnaBirilliRichiesto, this,
            [this] { assegnaBirilli(m_programma, this); });
    // The printer-choice request is passed on as this window's own signal.
    connect(stampanti, &PaginaStampanti::sceltaStampanteRichiesta, this,
            &FinestraOpzioni::sceltaStampanteRichiesta);
    resize(1200, 720);
}

void FinestraOpzioni::mostraSettaggi() {
    // When settaggi is already the current tab, setCurrentWidget would not emit currentChanged, so
    // the page is loaded directly. Unlike a load through the tab change, a failed load here does
    // not close the window.
    if (m_pagine->currentWidget() == m_settaggi)
        m_settaggi->carica();
    else
        m_pagine->setCurrentWidget(m_settaggi);
}
