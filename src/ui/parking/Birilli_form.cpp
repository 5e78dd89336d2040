/*
 * Asks the operator for a number of cones and, after a warning, rebuilds the cone set in the
 * archive. The dialog only collects the number. assegnaBirilli runs it modally, checks both
 * answers and does the write itself, reporting an archive failure instead of letting it escape.
 */
#include "parking/Birilli_form.h"

#include "archivio/errore_archivio.h"
#include "common/PulsantiDialogo.h"
#include "common/messaggi.h"
#include "parking/birilli_sql.h"
#include "parking/modifiche_soste.h"
#include "shell/programma.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

Birilli_form::Birilli_form(QWidget* genitore) : QDialog(genitore) {
    setWindowTitle(QStringLiteral("Birilli"));
    auto* layout = new QVBoxLayout(this);
    auto* riga = new QHBoxLayout;
    riga->addWidget(new QLabel(QStringLiteral("Numero Birilli")));
    m_numero = new QLineEdit;
    m_numero->setObjectName(QStringLiteral("numeroBirilli"));
    // The validator lets through up to three digits or an empty box, so quanti reads from 0 to
    // 999.
    m_numero->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), m_numero));
    riga->addWidget(m_numero);
    layout->addLayout(riga);
    const auto pulsanti = pulsantiConfermaChiudi(this);
    auto* conferma = pulsanti.conferma;
    layout->addLayout(pulsanti.riga);
    connect(conferma, &QPushButton::clicked, this, &QDialog::accept);
}

int Birilli_form::quanti() const {
    // An empty box gives 0 from toInt, which assegnaBirilli treats as nothing to do.
    return m_numero->text().toInt();
}

void assegnaBirilli(Programma& programma, QWidget* genitore) {
    Birilli_form modulo(genitore);
    // Closing the form, or confirming with 0, leaves the archive untouched.
    if (modulo.exec() != QDialog::Accepted || modulo.quanti() <= 0) return;
    // Only an explicit Si goes on to the rewrite; No is the answer passed as the default.
    if (programma.messaggi.chiedi(
            programma.titolo(),
            QStringLiteral(
                "ATTENZIONE!!! QUESTA OPERAZIONE AZZERERA' I PRECEDENTI BIRILLI E RIASSEGNERA' UN NUOVO "
                "NUMERO AD ESSI,\nUSARLA SOLO SE CONSAPEVOLI, PROCEDERE? "),
            ServizioMessaggi::Icona::Errore,
            ServizioMessaggi::Risposta::No) != ServizioMessaggi::Risposta::Si)
        return;
    try {
        modifiche_soste::rigeneraBirilli(programma.archivio, modulo.quanti());
    } catch (const ErroreArchivio& e) {
        programma.mostraErrore(e);
    }
}
