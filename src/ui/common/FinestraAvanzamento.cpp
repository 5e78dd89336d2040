/*
 * Shows a long job's state as it is passed to mostra: the step in words, a bar, and a cancel
 * button. Annulla asks the shared Avanzamento to stop and marks the window as cancelling only if
 * the job accepts. Esc and the window's close go through that same path, so the dialog never
 * closes on the user's request. Whoever runs the job hides or destroys it.
 */
#include "common/FinestraAvanzamento.h"

#include "common/LavoroLungo.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

FinestraAvanzamento::FinestraAvanzamento(Avanzamento& avanzamento, const QString& titolo,
                                         const QString& testoAnnulla, QWidget* genitore)
    : QDialog(genitore), m_avanzamento(avanzamento) {
    setObjectName(QStringLiteral("finestraAvanzamento"));
    setWindowTitle(titolo);
    // Blocks input to its parent window only, not to the whole application.
    setWindowModality(Qt::WindowModal);
    // no close button of its own: "Annulla" says whether the job can stop
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    m_testo = new QLabel;
    m_testo->setObjectName(QStringLiteral("testoAvanzamento"));
    m_testo->setMinimumWidth(420);
    m_barra = new QProgressBar;
    m_barra->setObjectName(QStringLiteral("barraAvanzamento"));
    m_barra->setAccessibleName(QStringLiteral("Avanzamento"));
    m_annulla = new QPushButton(testoAnnulla);
    m_annulla->setObjectName(QStringLiteral("pulsanteAnnulla"));
    m_annulla->setAutoDefault(false);
    auto* v = new QVBoxLayout(this);
    v->addWidget(m_testo);
    v->addWidget(m_barra);
    auto* riga = new QHBoxLayout;
    riga->addStretch();
    riga->addWidget(m_annulla);
    v->addLayout(riga);
    connect(m_annulla, &QPushButton::clicked, this, &FinestraAvanzamento::annulla);
    mostra(avanzamento.stato());
}

QString FinestraAvanzamento::testo(const Avanzamento::Stato& s) {
    if (!s.contiNelTesto || s.totale <= 0) return s.fase;
    // An Italian locale groups thousands with dots: 120000 of 328500 reads "120.000 di 328.500".
    const QLocale italiano(QLocale::Italian, QLocale::Italy);
    return QStringLiteral("%1: %2 di %3")
        .arg(s.fase, italiano.toString(s.fatti), italiano.toString(s.totale));
}

void FinestraAvanzamento::mostra(const Avanzamento::Stato& s) {
    // While cancelling, steps that still accept cancellation keep the cancelling text instead of
    // their own.
    m_testo->setText(m_annullato && s.annullabile ? QStringLiteral("Annullamento in corso…") : testo(s));
    if (s.totale > 0) {
        m_barra->setRange(0, 1000);
        // Works in thousandths, so large counts fit the bar's int range. For example, 120000 of
        // 328500 gives 120000*1000/328500 = 365; overruns stay at 1000.
        m_barra->setValue(int(std::clamp<qint64>(s.fatti * 1000 / s.totale, 0, 1000)));
    } else {
        m_barra->setRange(0, 0);  // the step counts nothing: the bar only says it is alive
    }
    // Once a step cannot stop, the button is disabled and relabelled, and nothing here enables it
    // again.
    if (!s.annullabile) {
        m_annulla->setEnabled(false);
        m_annulla->setText(LavoroLungo::testoNonAnnullabile());
    }
}

void FinestraAvanzamento::annulla() {
    // A refused cancellation leaves the button and the text as they were.
    if (!m_avanzamento.annulla()) return;
    m_annullato = true;
    m_annulla->setEnabled(false);
    m_testo->setText(QStringLiteral("Annullamento in corso…"));
}

void FinestraAvanzamento::reject() {
    // Esc: only what "Annulla" would do; the dialog goes when the job ends
    if (m_annulla->isEnabled()) annulla();
}

void FinestraAvanzamento::closeEvent(QCloseEvent* evento) {
    // The close is always ignored; the dialog leaves only when the running job ends.
    evento->ignore();
    reject();
}
