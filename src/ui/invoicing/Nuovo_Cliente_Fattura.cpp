/*
 * A form for typing in a new invoice client. conferma checks that the client name is filled,
 * copies every field into a ClienteFattura and passes it to anagrafica_clienti_fattura::inserisci.
 * On success it empties the form and emits clienteAggiunto with the returned id. Saving never
 * closes the dialog, so several clients can be entered in a row, and an ErroreArchivio leaves the
 * typed fields in place.
 */
#include "invoicing/Nuovo_Cliente_Fattura.h"

#include "archivio/errore_archivio.h"
#include "common/CasellaImporto.h"
#include "common/PulsantiDialogo.h"
#include "common/etichette.h"
#include "common/messaggi.h"
#include "common/orologio.h"
#include "fatture/clienti_fatturazione_sql.h"
#include "invoicing/anagrafica_clienti_fattura.h"
#include "shell/programma.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Nuovo_Cliente_Fattura::Nuovo_Cliente_Fattura(Programma& programma, QWidget* genitore)
    : QDialog(genitore), m_programma(programma) {
    setWindowTitle(QStringLiteral("Nuovo Cliente"));
    auto* layout = new QVBoxLayout(this);
    auto* cornice = new QGroupBox(QStringLiteral("[Anagrafica Cliente]"));
    auto* modulo = new QFormLayout(cornice);
    // The lengths cap what can be typed in each field, for example 2 characters for the province,
    // 5 for the postal code, 11 for the VAT number and 16 for the tax code.
    m_cliente = casella("casellaCliente", 100);
    m_via = casella("casellaVia", 40);
    m_citta = casella("casellaCitta", 30);
    m_provincia = casella("casellaProvincia", 2);
    m_cap = casella("casellaCap", 5);
    m_telefono = casella("casellaTelefono", 12);
    m_partitaIva = casella("casellaPartitaIva", 11);
    m_codiceFiscale = casella("casellaCodiceFiscale", 16);
    m_codiceUnivoco = casella("casellaCodiceUnivoco", 12);
    m_privacy = new QCheckBox(QStringLiteral("Privacy"));
    m_privacy->setObjectName(QStringLiteral("casellaPrivacy"));
    m_email = casella("casellaEmail", 70);
    m_iban = casella("casellaIban", 70);
    // This table drives both the form rows and the Enter chain, so a field added here gets both.
    // Privacy, e-mail and IBAN are added on their own because the privacy checkbox sits between
    // text rows with no label.
    const std::pair<const char*, QLineEdit*> campi[] = {
        {"&Cliente*", m_cliente},
        {"&Via", m_via},
        {"C&ittà", m_citta},
        {"&Prov", m_provincia},
        {"C&ap", m_cap},
        {"&Telefono", m_telefono},
        {"Pa&rtita Iva*", m_partitaIva},
        {"Cod. &Fiscale", m_codiceFiscale},
        {"Cod. &univoco", m_codiceUnivoco},
    };
    for (const auto& [etichetta, c] : campi) modulo->addRow(etichettaPer(QString::fromUtf8(etichetta), c), c);
    modulo->addRow(QString(), m_privacy);
    modulo->addRow(etichettaPer(QStringLiteral("&E-Mail"), m_email), m_email);
    modulo->addRow(etichettaPer(QStringLiteral("I&ban"), m_iban), m_iban);
    layout->addWidget(cornice);
    const auto pulsanti = pulsantiConfermaChiudi(this);
    layout->addLayout(pulsanti.riga);
    connect(pulsanti.conferma, &QPushButton::clicked, this, &Nuovo_Cliente_Fattura::conferma);
    // Enter walks the form; only "Conferma" itself saves the client
    for (const auto& [etichetta, c] : campi) invioPassaAvanti(c);
    invioPassaAvanti({m_privacy, m_email, m_iban});
    m_cliente->setFocus();
}

QLineEdit* Nuovo_Cliente_Fattura::casella(const char* nome, int lunghezza) {
    auto* c = new QLineEdit;
    c->setObjectName(QString::fromLatin1(nome));
    c->setMaxLength(lunghezza);
    // Long fields get a wider box: the 100-character client name gets 320 px, and the 2-character
    // province gets 120.
    c->setMinimumWidth(lunghezza > 20 ? 320 : 120);
    return c;
}

void Nuovo_Cliente_Fattura::conferma() {
    // Only the name is checked, and a name made only of spaces counts as empty. The text is still
    // stored as typed, untrimmed.
    if (m_cliente->text().trimmed().isEmpty()) {
        m_programma.messaggi.avvisa(QStringLiteral("Cliente Fattura"),
                                    QStringLiteral("Attenzione!!! Riempire i campi obbligatori"),
                                    ServizioMessaggi::Icona::Errore);
        m_cliente->setFocus();
        return;
    }
    ClienteFattura c;
    c.cliente = m_cliente->text();
    c.via = m_via->text();
    c.citta = m_citta->text();
    c.provincia = m_provincia->text();
    c.cap = m_cap->text();
    c.telefono = m_telefono->text();
    c.partitaIva = m_partitaIva->text();
    c.codiceUnivoco = m_codiceUnivoco->text();
    c.privacy = m_privacy->isChecked();
    c.email = m_email->text();
    c.codiceFiscale = m_codiceFiscale->text();
    c.iban = m_iban->text();
    try {
        // The form is emptied and the signal emitted only after the insert returns without
        // throwing.
        const qint64 id = anagrafica_clienti_fattura::inserisci(m_programma.archivio, c);
        svuota();
        emit clienteAggiunto(id);
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);  // the fields stay as typed
    }
}

void Nuovo_Cliente_Fattura::svuota() {
    // findChildren searches recursively, so every line edit in the dialog is cleared, including
    // any added later. The checkbox is not a line edit, so it is reset separately.
    for (QLineEdit* c : findChildren<QLineEdit*>()) c->clear();
    m_privacy->setChecked(false);
    m_cliente->setFocus();
}
