/*
 * Builds dialog buttons without auto-default, so Enter goes to the default button and not to
 * whichever button has the focus.
 */
#include "common/PulsantiDialogo.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

QPushButton* pulsante(const QString& testo, const QString& nome) {
    auto* p = new QPushButton(testo);
    p->setObjectName(nome);
    p->setAutoDefault(false);
    return p;
}

PulsantiConfermaChiudi pulsantiConfermaChiudi(QDialog* dialogo) {
    PulsantiConfermaChiudi p;
    p.riga = new QHBoxLayout;
    p.conferma = new QPushButton(QStringLiteral("Conferma"));
    p.conferma->setObjectName(QStringLiteral("pulsanteConferma"));
    p.conferma->setDefault(true);
    p.chiudi = new QPushButton(QStringLiteral("Chiudi"));
    p.chiudi->setObjectName(QStringLiteral("pulsanteChiudi"));
    p.chiudi->setAutoDefault(false);
    p.riga->addStretch();
    p.riga->addWidget(p.conferma);
    p.riga->addWidget(p.chiudi);
    // reject() ends the dialog as Rejected, the same as Esc; Conferma gets no connection here.
    QObject::connect(p.chiudi, &QPushButton::clicked, dialogo, &QDialog::reject);
    return p;
}
