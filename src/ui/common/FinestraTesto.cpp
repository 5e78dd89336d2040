/*
 * Shows a titled text in an editable fixed-width box. Stampa passes what the box holds at that
 * moment, edits included, through testo_libero::documento to the receipt service. Chiudi accepts
 * the dialog, so the caller can still read testo() afterwards.
 */
#include "common/FinestraTesto.h"

#include "printing/ServizioRicevute.h"
#include "printing/testo_libero.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

FinestraTesto::FinestraTesto(const QString& titolo, const QString& testo, ServizioRicevute& stampa,
                             QWidget* genitore)
    : QDialog(genitore), m_stampa(stampa) {
    setWindowTitle(titolo);
    auto* layout = new QVBoxLayout(this);
    m_testo = new QPlainTextEdit(testo);
    m_testo->setObjectName(QStringLiteral("testoLibero"));
    m_testo->setAccessibleName(titolo);
    // A fixed-width font keeps character columns lined up on screen.
    m_testo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_testo->setMinimumSize(720, 360);
    layout->addWidget(m_testo, 1);
    auto* pulsanti = new QHBoxLayout;
    auto* stampaPulsante = new QPushButton(QStringLiteral("&Stampa"));
    stampaPulsante->setObjectName(QStringLiteral("stampaTesto"));
    auto* chiudi = new QPushButton(QStringLiteral("&Chiudi"));
    // Neither button becomes a default, so Return stays with the text box as a new line.
    for (QPushButton* p : {stampaPulsante, chiudi}) p->setAutoDefault(false);
    pulsanti->addStretch();
    pulsanti->addWidget(stampaPulsante);
    pulsanti->addWidget(chiudi);
    layout->addLayout(pulsanti);
    connect(stampaPulsante, &QPushButton::clicked, this, &FinestraTesto::stampa);
    // Closing accepts rather than rejects the dialog.
    connect(chiudi, &QPushButton::clicked, this, &QDialog::accept);
}

QString FinestraTesto::testo() const {
    return m_testo->toPlainText();
}

void FinestraTesto::stampa() {
    // Prints the edited text as it stands; the window stays open afterwards.
    m_stampa.stampa(testo_libero::documento(testo()));
}
