/*
 * Runs the first-install dialog. It collects the program title and company text, the data folder,
 * a choice between a local archive and a shared PostgreSQL server, and the administrator password
 * entered twice. The radio buttons enable or disable the server fields. dati() reads the widgets
 * as they stand into an avvio_archivio::Installazione. accept() hands that, plus the confirmation,
 * to verificaInstallazione and closes only when the returned problem text is empty; otherwise it
 * shows the problem and keeps the dialog open with everything still filled in.
 */
#include "shell/FinestraInstallazione.h"

#include "common/messaggi.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

FinestraInstallazione::FinestraInstallazione(const QString& cartellaProposta, ServizioMessaggi& messaggi,
                                             QWidget* genitore)
    : QDialog(genitore), m_messaggi(messaggi) {
    setWindowTitle(QStringLiteral("Prima installazione"));
    setMinimumWidth(560);
    auto* principale = new QVBoxLayout(this);

    auto* spiegazione = new QLabel(QStringLiteral(
        "Benvenuti. Questa è la prima volta che il programma viene avviato su questo computer.\n"
        "Indicare dove tenere l'archivio e scegliere la password dell'amministratore."));
    spiegazione->setWordWrap(true);
    principale->addWidget(spiegazione);

    auto* nomi = new QGroupBox(QStringLiteral("Nome"));
    auto* formNomi = new QFormLayout(nomi);
    // Prefilled title; like the company text it is trimmed when dati() reads it.
    m_casellaTitolo = new QLineEdit(QStringLiteral("GESTIONE AUTORIMESSA"));
    m_casellaDitta = new QLineEdit;
    m_casellaDitta->setPlaceholderText(QStringLiteral("Ragione sociale dell'autorimessa"));
    formNomi->addRow(QStringLiteral("Nome programma"), m_casellaTitolo);
    formNomi->addRow(QStringLiteral("Specifiche"), m_casellaDitta);
    principale->addWidget(nomi);

    auto* archivio = new QGroupBox(QStringLiteral("Archivio"));
    auto* layoutArchivio = new QVBoxLayout(archivio);
    auto* rigaCartella = new QHBoxLayout;
    // The proposed folder is only a starting value and remains editable.
    m_casellaCartella = new QLineEdit(cartellaProposta);
    auto* sfoglia = new QPushButton(QStringLiteral("Sfoglia..."));
    rigaCartella->addWidget(new QLabel(QStringLiteral("Cartella dati")));
    rigaCartella->addWidget(m_casellaCartella, 1);
    rigaCartella->addWidget(sfoglia);
    layoutArchivio->addLayout(rigaCartella);
    m_sceltaLocale = new QRadioButton(QStringLiteral("Archivio su questo computer"));
    m_sceltaCondiviso =
        new QRadioButton(QStringLiteral("Archivio condiviso da più postazioni (server PostgreSQL)"));
    // Local is the default, so at the end of the constructor aggiornaMotore starts the server
    // fields disabled.
    m_sceltaLocale->setChecked(true);
    layoutArchivio->addWidget(m_sceltaLocale);
    layoutArchivio->addWidget(m_sceltaCondiviso);
    m_gruppoServer = new QGroupBox;
    auto* formServer = new QFormLayout(m_gruppoServer);
    m_casellaServer = new QLineEdit;
    m_casellaServer->setPlaceholderText(QStringLiteral("nome o indirizzo del server"));
    m_casellaPorta = new QSpinBox;
    // 1..65535 is the range of TCP ports, and 5432 is PostgreSQL's standard port.
    m_casellaPorta->setRange(1, 65535);
    m_casellaPorta->setValue(5432);
    m_casellaArchivio = new QLineEdit(QStringLiteral("autorimessa"));
    m_casellaUtente = new QLineEdit;
    formServer->addRow(QStringLiteral("Server"), m_casellaServer);
    formServer->addRow(QStringLiteral("Porta"), m_casellaPorta);
    formServer->addRow(QStringLiteral("Nome archivio"), m_casellaArchivio);
    formServer->addRow(QStringLiteral("Utente"), m_casellaUtente);
    // No server password is asked for here; the note points to the standard libpq password file.
    auto* notaPassword =
        new QLabel(QStringLiteral("La password del server si indica nel file ~/.pgpass di questo utente."));
    layoutArchivio->addWidget(m_gruppoServer);
    layoutArchivio->addWidget(notaPassword);
    principale->addWidget(archivio);

    auto* amministratore = new QGroupBox(QStringLiteral("Password dell'utente \"administrator\""));
    auto* formAmm = new QFormLayout(amministratore);
    m_casellaPassword = new QLineEdit;
    m_casellaPassword->setEchoMode(QLineEdit::Password);
    m_casellaConferma = new QLineEdit;
    m_casellaConferma->setEchoMode(QLineEdit::Password);
    formAmm->addRow(QStringLiteral("Password"), m_casellaPassword);
    formAmm->addRow(QStringLiteral("Ripeti password"), m_casellaConferma);
    principale->addWidget(amministratore);

    auto* pulsanti = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    pulsanti->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Installa"));
    principale->addWidget(pulsanti);

    connect(sfoglia, &QPushButton::clicked, this, &FinestraInstallazione::scegliCartella);
    // Only one radio button is connected: both sit in the same group box, so they are
    // auto-exclusive, and checking either one toggles m_sceltaCondiviso.
    connect(m_sceltaCondiviso, &QRadioButton::toggled, this, &FinestraInstallazione::aggiornaMotore);
    connect(pulsanti, &QDialogButtonBox::accepted, this, &FinestraInstallazione::accept);
    connect(pulsanti, &QDialogButtonBox::rejected, this, &FinestraInstallazione::reject);
    // Object names let these fields be found with findChild.
    m_casellaTitolo->setObjectName(QStringLiteral("casellaTitolo"));
    m_casellaDitta->setObjectName(QStringLiteral("casellaDitta"));
    m_casellaCartella->setObjectName(QStringLiteral("casellaCartella"));
    m_casellaPassword->setObjectName(QStringLiteral("casellaPassword"));
    m_casellaConferma->setObjectName(QStringLiteral("casellaConferma"));
    // Needed once by hand, because toggled fires only on a change and the default choice never
    // produces one.
    aggiornaMotore();
    m_casellaPassword->setFocus();
}

void FinestraInstallazione::scegliCartella() {
    const QString scelta = QFileDialog::getExistingDirectory(
        this, QStringLiteral("Seleziona il percorso della fonte dati"), m_casellaCartella->text());
    // A cancelled folder dialog returns an empty string, which leaves the field as it was; a
    // chosen folder goes through daSceltaCartella before being shown.
    if (!scelta.isEmpty()) m_casellaCartella->setText(cartella_dati::daSceltaCartella(scelta));
}

void FinestraInstallazione::aggiornaMotore() {
    m_gruppoServer->setEnabled(m_sceltaCondiviso->isChecked());
}

avvio_archivio::Installazione FinestraInstallazione::dati() const {
    avvio_archivio::Installazione d;
    // Surrounding spaces are trimmed before the path goes through conSeparatore.
    d.cartellaDati = cartella_dati::conSeparatore(m_casellaCartella->text().trimmed());
    d.nome = {m_casellaTitolo->text().trimmed(), m_casellaDitta->text().trimmed()};
    // With the local choice, connessione keeps its default values and any text left in the server
    // fields is ignored.
    if (m_sceltaCondiviso->isChecked()) {
        d.connessione.motore = Motore::PostgreSQL;
        d.connessione.server = m_casellaServer->text().trimmed();
        d.connessione.porta = m_casellaPorta->value();
        d.connessione.nomeArchivio = m_casellaArchivio->text().trimmed();
        d.connessione.utente = m_casellaUtente->text().trimmed();
    }
    // The password is not trimmed, so leading or trailing spaces count as part of it.
    d.passwordAmministratore = m_casellaPassword->text();
    return d;
}

void FinestraInstallazione::accept() {
    // Installazione has no field for the confirmation, so it is passed separately; a non-empty
    // result is the message to show.
    const QString problema = avvio_archivio::verificaInstallazione(dati(), m_casellaConferma->text());
    if (!problema.isEmpty()) {
        m_messaggi.avvisa(windowTitle(), problema, ServizioMessaggi::Icona::Avviso);
        // Returning without calling QDialog::accept keeps the dialog open with the operator's
        // entries intact.
        return;
    }
    QDialog::accept();
}
