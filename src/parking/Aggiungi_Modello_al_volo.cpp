/*
 * A small dialog for choosing a make from the given list or typing a new one; marca reads the
 * result once the dialog has closed.
 */
#include "parking/Aggiungi_Modello_al_volo.h"

#include <QComboBox>
#include <QCompleter>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

Aggiungi_Modello_al_volo::Aggiungi_Modello_al_volo(const QStringList& marche, QWidget* genitore)
    : QDialog(genitore) {
    setWindowTitle(QStringLiteral("Modello/Marca"));
    auto* layout = new QVBoxLayout(this);
    m_marche = new QComboBox;
    m_marche->setObjectName(QStringLiteral("elencoMarche"));
    m_marche->setEditable(true);
    m_marche->addItems(marche);
    // The list is filled, but the box starts blank so nothing is chosen by default.
    m_marche->setCurrentText(QString());
    // Typing completes the rest of a matching make inside the box.
    m_marche->completer()->setCompletionMode(QCompleter::InlineCompletion);
    layout->addWidget(m_marche);
    auto* pulsanti = new QHBoxLayout;
    auto* conferma = new QPushButton(QStringLiteral("Conferma"));
    // Enter confirms.
    conferma->setDefault(true);
    auto* chiudi = new QPushButton(QStringLiteral("Chiudi"));
    pulsanti->addStretch();
    pulsanti->addWidget(conferma);
    pulsanti->addWidget(chiudi);
    layout->addLayout(pulsanti);
    connect(conferma, &QPushButton::clicked, this, &QDialog::accept);
    connect(chiudi, &QPushButton::clicked, this, &QDialog::reject);
    setMinimumWidth(320);
}

QString Aggiungi_Modello_al_volo::marca() const {
    const QString testo = m_marche->currentText().trimmed().toUpper();
    // Cancelled, or left blank: the fixed word "Marca". Confirmed with " fiat " it gives "FIAT".
    return (result() != QDialog::Accepted || testo.isEmpty()) ? QStringLiteral("Marca") : testo;
}
