/*
 * Shows the top-up window for one card and records the top-up when the operator saves. The
 * constructor fills day and time from one clock reading and puts focus on the amount. salva checks
 * the day, then the time, then a positive amount, and stops at the first fault with a message and
 * focus on that field. It then asks tessere_prepagate::ricarica to write the top-up. A false
 * return means the card is no longer active and nothing was written. An archive error is shown and
 * the window stays open, so only a successful write closes it with accept.
 */
#include "cards/Ricarica_tessera.h"

#include "archivio/errore_archivio.h"
#include "cards/tessere_prepagate.h"
#include "common/CasellaImporto.h"
#include "common/date_italiane.h"
#include "common/etichette.h"
#include "common/messaggi.h"
#include "common/orologio.h"
#include "shell/programma.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Ricarica_tessera::Ricarica_tessera(Programma& programma, const tessere::Tessera& tessera, QWidget* genitore)
    : QDialog(genitore), m_programma(programma), m_tessera(tessera) {
    setWindowTitle(QStringLiteral("Ricarica Tessera"));
    auto* layout = new QVBoxLayout(this);
    auto* chi = new QLabel(QStringLiteral("Tessera %1 - %2\nCredito attuale: %3")
                               .arg(tessera.codice, tessera.cliente, tessera.saldo.formatoValuta()));
    chi->setObjectName(QStringLiteral("tesseraDaRicaricare"));
    layout->addWidget(chi);
    // A single reading gives both the day and the time, so the two defaults describe the same
    // instant.
    const QDateTime adesso = programma.orologio.adesso();
    m_data = new QLineEdit(date_italiane::formatoData(adesso.date()));
    m_data->setObjectName(QStringLiteral("dataRicarica"));
    m_data->setMaxLength(10);
    m_ora = new QLineEdit(date_italiane::formatoOra(adesso.time()));
    m_ora->setObjectName(QStringLiteral("oraRicarica"));
    m_ora->setMaxLength(5);
    m_importo = new CasellaImporto;
    m_importo->setObjectName(QStringLiteral("importoRicarica"));
    m_importo->setMaxLength(10);
    auto* campi = new QFormLayout;
    campi->addRow(etichettaPer(QStringLiteral("&Data (gg/mm/aaaa)"), m_data), m_data);
    campi->addRow(etichettaPer(QStringLiteral("&Ora (hh:mm)"), m_ora), m_ora);
    campi->addRow(etichettaPer(QStringLiteral("&Importo Ricarica"), m_importo), m_importo);
    layout->addLayout(campi);
    auto* pulsanti = new QHBoxLayout;
    auto* salva = new QPushButton(QStringLiteral("&Salva"));
    salva->setObjectName(QStringLiteral("pulsanteSalva"));
    auto* chiudi = new QPushButton(QStringLiteral("&Chiudi"));
    chiudi->setObjectName(QStringLiteral("pulsanteChiudi"));
    // No button is auto-default, so Enter in a field never presses Salva or Chiudi behind the
    // operator's back. Enter is routed by invioPassaAvanti and the returnPressed connection below.
    for (QPushButton* p : {salva, chiudi}) p->setAutoDefault(false);
    pulsanti->addStretch();
    pulsanti->addWidget(salva);
    pulsanti->addWidget(chiudi);
    layout->addLayout(pulsanti);
    connect(salva, &QPushButton::clicked, this, &Ricarica_tessera::salva);
    connect(chiudi, &QPushButton::clicked, this, &QDialog::reject);
    impostaComportamentoCaselle(this);
    // Enter moves on; on the amount, the last field, it saves
    invioPassaAvanti({m_data, m_ora});
    connect(m_importo, &QLineEdit::returnPressed, this, &Ricarica_tessera::salva);
    m_importo->setFocus();
}

void Ricarica_tessera::avvisa(const QString& testo, QWidget* casella) {
    m_programma.messaggi.avvisa(windowTitle(), testo, ServizioMessaggi::Icona::Errore);
    // Focus goes back to the field at fault, so the operator can correct it straight away.
    casella->setFocus();
}

void Ricarica_tessera::salva() {
    const auto giorno = date_italiane::leggiData(m_data->text().trimmed());
    if (!giorno)
        return avvisa(QStringLiteral("ATTENZIONE!! SCRIVERE IL GIORNO DELLA RICARICA (gg/mm/aaaa)."), m_data);
    const auto ora = date_italiane::leggiOra(m_ora->text().trimmed());
    if (!ora) return avvisa(QStringLiteral("ATTENZIONE!! SCRIVERE L'ORA DELLA RICARICA (hh:mm)."), m_ora);
    const auto importo = m_importo->importo();
    if (!importo || *importo <= Importo())
        return avvisa(QStringLiteral("ATTENZIONE!! SCRIVERE UN IMPORTO DA RICARICARE MAGGIORE DI ZERO."),
                      m_importo);
    try {
        // The time is stored as formatoOra's text of the parsed value, not as the raw typed text,
        // so every saved time has the same layout.
        if (!tessere_prepagate::ricarica(m_programma.archivio, m_tessera.id, *giorno,
                                         date_italiane::formatoOra(*ora), *importo))
            return avvisa(
                QStringLiteral("ATTENZIONE!! LA TESSERA NON E' PIU' ATTIVA: NESSUNA RICARICA REGISTRATA."),
                m_importo);
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
        return;
    }
    // accept is reached only after a write that returned true. The caller can therefore treat
    // Accepted as "a top-up was recorded".
    accept();
}
