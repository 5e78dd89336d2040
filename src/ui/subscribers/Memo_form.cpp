/*
 * A dialog that writes a note for the vehicle `idMezzo`, with an optional reminder day and time.
 * The day and time start from the program clock at today and now. Their boxes are read-only, so
 * the "..." pickers are the only way to change `m_giorno` and `m_ora`. Each edit of the note is
 * cut to `scadenze::kLunghezzaNota` characters. Confirming checks the day, asks about an unchecked
 * reminder, stores the memo through `anagrafica_abbonati::inserisciMemo`, and closes the window
 * only if the store succeeds.
 */
#include "subscribers/Memo_form.h"

#include "archivio/errore_archivio.h"
#include "common/PulsantiDialogo.h"
#include "common/SceltaData.h"
#include "common/date_italiane.h"
#include "common/etichette.h"
#include "common/messaggi.h"
#include "common/orologio.h"
#include "shell/FinestraOra.h"
#include "shell/programma.h"
#include "subscribers/anagrafica_abbonati.h"
#include "subscribers/scadenze_sql.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using Icona = ServizioMessaggi::Icona;

// The time is kept as "hh:mm" text, and that same string is shown in its box and stored with the
// memo.
Memo_form::Memo_form(Programma& programma, qint64 idMezzo, QWidget* genitore)
    : QDialog(genitore),
      m_programma(programma),
      m_idMezzo(idMezzo),
      m_giorno(programma.orologio.oggi()),
      m_ora(programma.orologio.adesso().time().toString(QStringLiteral("hh:mm"))) {
    setWindowTitle(QStringLiteral("Memo"));
    auto* layout = new QVBoxLayout(this);
    m_nota = new QPlainTextEdit;
    m_nota->setObjectName(QStringLiteral("nota"));
    // Without this, Tab would insert a tab character into the note instead of moving to the
    // reminder controls.
    m_nota->setTabChangesFocus(true);
    layout->addWidget(etichettaPer(QStringLiteral(" &Note"), m_nota));
    layout->addWidget(m_nota, 1);

    m_avvisami = new QCheckBox(QStringLiteral("&Avvisami il........"));
    m_avvisami->setObjectName(QStringLiteral("avvisami"));
    m_casellaGiorno = new QLineEdit(date_italiane::formatoData(m_giorno));
    m_casellaGiorno->setObjectName(QStringLiteral("giorno"));
    m_casellaOra = new QLineEdit(m_ora);
    m_casellaOra->setObjectName(QStringLiteral("ora"));
    for (QLineEdit* c : {m_casellaGiorno, m_casellaOra}) {
        c->setReadOnly(true);
        c->setMaximumWidth(100);
    }
    auto* sceltaGiorno = new QPushButton(QStringLiteral("..."));
    sceltaGiorno->setObjectName(QStringLiteral("sceltaGiorno"));
    sceltaGiorno->setToolTip(QStringLiteral("Scegli il giorno"));
    auto* sceltaOra = new QPushButton(QStringLiteral("..."));
    sceltaOra->setObjectName(QStringLiteral("sceltaOra"));
    sceltaOra->setToolTip(QStringLiteral("Scegli l'ora"));
    for (QPushButton* p : {sceltaGiorno, sceltaOra}) {
        // Without this, focusing a "..." button would make it the dialog default, and Enter would
        // open a picker instead of confirming.
        p->setAutoDefault(false);
        p->setMaximumWidth(32);
    }
    auto* quando = new QGridLayout;
    quando->addWidget(m_avvisami, 0, 0, 1, 3);
    quando->addWidget(etichettaPer(QStringLiteral("&Giorno"), m_casellaGiorno), 1, 0);
    quando->addWidget(m_casellaGiorno, 1, 1);
    quando->addWidget(sceltaGiorno, 1, 2);
    quando->addWidget(etichettaPer(QStringLiteral("&Ora"), m_casellaOra), 2, 0);
    quando->addWidget(m_casellaOra, 2, 1);
    quando->addWidget(sceltaOra, 2, 2);
    quando->setColumnStretch(3, 1);
    layout->addLayout(quando);
    const auto pulsanti = pulsantiConfermaChiudi(this);
    layout->addLayout(pulsanti.riga);

    connect(m_nota, &QPlainTextEdit::textChanged, this, &Memo_form::limitaNota);
    connect(sceltaGiorno, &QPushButton::clicked, this, [this] {
        // An empty result means the picker was cancelled, and the previous day stays.
        if (const auto giorno = SceltaData::scegli(this, m_giorno, m_programma.orologio.oggi())) {
            m_giorno = *giorno;
            m_casellaGiorno->setText(date_italiane::formatoData(m_giorno));
        }
    });
    connect(sceltaOra, &QPushButton::clicked, this, [this] {
        FinestraOra finestra(m_programma.orologio, this);
        // A cancelled time window keeps the previous time.
        if (finestra.exec() != QDialog::Accepted) return;
        m_ora = finestra.oraScelta();
        m_casellaOra->setText(m_ora);
    });
    connect(pulsanti.conferma, &QPushButton::clicked, this, &Memo_form::conferma);
    resize(420, 320);
    m_nota->setFocus();
}

// `setPlainText` below fires `textChanged` again, but that second call returns here because the
// text is now exactly at the limit.
void Memo_form::limitaNota() {
    const QString testo = m_nota->toPlainText();
    if (testo.size() <= scadenze::kLunghezzaNota) return;
    // a paste beyond the limit keeps its first characters, as a typed note would
    m_nota->setPlainText(testo.left(scadenze::kLunghezzaNota));
    m_nota->moveCursor(QTextCursor::End);
}

void Memo_form::conferma() {
    // Only whole days are compared, so today passes and yesterday is refused. The dialog stays
    // open for another choice.
    if (m_giorno < m_programma.orologio.oggi()) {
        m_programma.messaggi.avvisa(
            m_programma.titolo(),
            QStringLiteral("ATTENZIONE!! LA DATA SCELTA E' PRECEDENTE A QUELLA ODIERNA"),
            Icona::Informazione);
        return;
    }
    // The question is asked only when the reminder box is unchecked. Any answer other than Si
    // leaves the dialog open without saving.
    if (!m_avvisami->isChecked() &&
        m_programma.messaggi.chiedi(
            m_programma.titolo(),
            QStringLiteral("ATTENZIONE NON HAI CLICCATO SU Avvisami il... E' QUESTA LA TUA INTENZIONE? "),
            Icona::Errore) != ServizioMessaggi::Risposta::Si)
        return;
    try {
        // The checkbox state is stored too, so an unchecked memo still keeps the day and time
        // shown.
        anagrafica_abbonati::inserisciMemo(
            m_programma.archivio,
            {m_idMezzo, m_giorno, m_ora, m_nota->toPlainText(), m_avvisami->isChecked()});
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
        return;  // the note stays in the window to try again
    }
    accept();
}
