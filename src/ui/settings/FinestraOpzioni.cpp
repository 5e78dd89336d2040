#include "settings/FinestraOpzioni.h"

#include "photos/PaginaFoto.h"
#include "settings/FinestraConvenzioni.h"
#include "settings/PaginaTariffe.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

FinestraOpzioni::FinestraOpzioni(Programma& programma, QWidget* genitore)
    : QDialog(genitore), m_programma(programma) {
    setWindowTitle(QStringLiteral("Opzioni Programma"));
    auto* layout = new QVBoxLayout(this);
    m_pagine = new QTabWidget;
    m_tariffe = new PaginaTariffe(programma);
    m_pagine->addTab(m_tariffe, QStringLiteral("Tariffe"));
    m_pagine->addTab(new PaginaFoto(programma), QStringLiteral("Lista Auto"));
    layout->addWidget(m_pagine);
    auto* chiudi = new QDialogButtonBox(QDialogButtonBox::Close);
    layout->addWidget(chiudi);
    connect(chiudi, &QDialogButtonBox::rejected, this, &QDialog::accept);
    connect(m_pagine, &QTabWidget::currentChanged, this, [this](int) {
        if (m_pagine->currentWidget() == m_tariffe) m_tariffe->carica();
    });
    connect(m_tariffe, &PaginaTariffe::convenzioniRichieste, this, [this] {
        FinestraConvenzioni convenzioni(m_programma, this);
        convenzioni.exec();
    });
    resize(1200, 720);
}
