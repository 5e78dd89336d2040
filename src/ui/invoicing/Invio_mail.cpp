/*
 * Composes one mail with one attached file and sends it on a worker thread, leaving the window
 * responsive. The constructor fills the boxes from Impostazioni, takes the password from the
 * keyring under a key built from server and user, and folds the SMTP settings away. invia builds
 * an invio_posta::Messaggio and Server from the boxes, checks them with invio_posta::problema, and
 * asks for a missing password. It then disables the inputs and runs m_trasporto.invia on a
 * QThread. The outcome comes back through a shared Esito to concludi, which restores the window,
 * shows the result and emits invioConcluso. m_invio is non-null exactly while a send runs.
 */
#include "invoicing/Invio_mail.h"

#include "common/CasellaImporto.h"
#include "common/etichette.h"
#include "common/messaggi.h"
#include "common/orologio.h"
#include "config/impostazioni.h"
#include "config/portachiavi.h"
#include "shell/programma.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Created without a parent; the layout the box is added to gives it one.
QLineEdit* casella(const char* nome, const QString& testo = QString()) {
    auto* c = new QLineEdit(testo);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

}  // namespace

Invio_mail::Invio_mail(Programma& programma, Portachiavi& portachiavi, invio_posta::Trasporto& trasporto,
                       const QString& allegato, QWidget* genitore)
    : QDialog(genitore), m_programma(programma), m_portachiavi(portachiavi), m_trasporto(trasporto) {
    setWindowTitle(QStringLiteral("Invio Mail"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    resize(560, 520);
    const Impostazioni& imp = programma.impostazioni;
    auto* layout = new QVBoxLayout(this);

    m_settaggi = new QGroupBox(QStringLiteral("Settaggi SMTP"));
    auto* layoutSettaggi = new QVBoxLayout(m_settaggi);
    m_freccia = new QToolButton;
    m_freccia->setObjectName(QStringLiteral("frecciaSettaggi"));
    m_freccia->setAccessibleName(QStringLiteral("Mostra o nascondi i settaggi SMTP"));
    layoutSettaggi->addWidget(m_freccia, 0, Qt::AlignRight);
    m_campiSettaggi = new QWidget;
    auto* modulo = new QFormLayout(m_campiSettaggi);
    modulo->setContentsMargins(0, 0, 0, 0);
    m_server = casella("casellaServer", imp.leggi(chiavi::Nome_Server));
    m_utente = casella("casellaUtente", imp.leggi(chiavi::UserName));
    // Starts empty; the keyring lookup near the end of the constructor may fill it.
    m_password = casella("casellaPassword");
    m_password->setEchoMode(QLineEdit::Password);
    // The validator limits the port to 1–65535, but an empty or partial entry can remain; server()
    // turns any non-number into 0.
    m_porta = casella("casellaPorta", QString::number(imp.leggi(chiavi::Port)));
    m_porta->setMaxLength(5);
    m_porta->setValidator(new QIntValidator(1, 65535, m_porta));
    m_porta->setMaximumWidth(80);
    m_ssl = new QCheckBox(QStringLiteral("Req. &SSL"));
    m_ssl->setObjectName(QStringLiteral("richiediSsl"));
    m_ssl->setToolTip(
        QStringLiteral("Spuntato: connessione cifrata dall'inizio (di solito porta 465).\n"
                       "Tolto: il server deve accettare STARTTLS (di solito porta 587)."));
    // Always starts checked; this choice is not read from the settings.
    m_ssl->setChecked(true);
    auto* rigaPorta = new QHBoxLayout;
    rigaPorta->addWidget(m_porta);
    rigaPorta->addWidget(m_ssl);
    rigaPorta->addStretch();
    modulo->addRow(etichettaPer(QStringLiteral("Se&rver"), m_server), m_server);
    modulo->addRow(etichettaPer(QStringLiteral("&Username"), m_utente), m_utente);
    modulo->addRow(etichettaPer(QStringLiteral("&Password"), m_password), m_password);
    modulo->addRow(etichettaPer(QStringLiteral("P&ort"), m_porta), rigaPorta);
    layoutSettaggi->addWidget(m_campiSettaggi);
    layout->addWidget(m_settaggi);

    m_corpo = new QGroupBox(QStringLiteral("[Corpo]"));
    auto* moduloCorpo = new QFormLayout(m_corpo);
    m_nome = casella("casellaNome", imp.leggi(chiavi::Tuo_Name));
    m_mittente = casella("casellaMittente", imp.leggi(chiavi::mittente_da));
    m_destinatario = casella("casellaDestinatario", imp.leggi(chiavi::destinatario_a));
    m_allegato = casella("casellaAllegato");
    // Read-only, so the attachment changes only through impostaAllegato, either from the "..."
    // button or from a caller.
    m_allegato->setReadOnly(true);
    auto* sfoglia = new QPushButton(QStringLiteral("..."));
    sfoglia->setObjectName(QStringLiteral("scegliAllegato"));
    sfoglia->setAccessibleName(QStringLiteral("Scegli l'allegato"));
    sfoglia->setAutoDefault(false);
    sfoglia->setFixedWidth(32);
    auto* rigaAllegato = new QHBoxLayout;
    rigaAllegato->addWidget(m_allegato, 1);
    rigaAllegato->addWidget(sfoglia);
    m_oggetto = casella("casellaOggetto");
    // The subject is derived from the attachment's file name and cannot be typed.
    m_oggetto->setReadOnly(true);
    m_testo = new QPlainTextEdit;
    m_testo->setObjectName(QStringLiteral("casellaMessaggio"));
    moduloCorpo->addRow(etichettaPer(QStringLiteral("Da (Tuo &Nome)"), m_nome), m_nome);
    moduloCorpo->addRow(etichettaPer(QStringLiteral("Da (&Email)"), m_mittente), m_mittente);
    moduloCorpo->addRow(etichettaPer(QStringLiteral("&Destinatario"), m_destinatario), m_destinatario);
    moduloCorpo->addRow(etichettaPer(QStringLiteral("&Allegato"), m_allegato), rigaAllegato);
    moduloCorpo->addRow(etichettaPer(QStringLiteral("O&ggetto"), m_oggetto), m_oggetto);
    moduloCorpo->addRow(etichettaPer(QStringLiteral("&Messaggio"), m_testo), m_testo);
    layout->addWidget(m_corpo, 1);

    m_stato = new QLabel(QStringLiteral("Stato"));
    m_stato->setObjectName(QStringLiteral("stato"));
    m_stato->setWordWrap(true);
    m_stato->setFrameShape(QFrame::StyledPanel);
    m_stato->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_stato);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    m_invia = new QPushButton(QStringLiteral("&Invia"));
    m_invia->setObjectName(QStringLiteral("invia"));
    auto* chiudi = new QPushButton(QStringLiteral("Chiudi"));
    chiudi->setObjectName(QStringLiteral("chiudi"));
    chiudi->setAutoDefault(false);
    pulsanti->addWidget(m_invia);
    pulsanti->addWidget(chiudi);
    layout->addLayout(pulsanti);

    connect(m_freccia, &QToolButton::clicked, this, &Invio_mail::apriChiudiSettaggi);
    connect(sfoglia, &QPushButton::clicked, this, &Invio_mail::scegliAllegato);
    connect(m_invia, &QPushButton::clicked, this, &Invio_mail::invia);
    connect(chiudi, &QPushButton::clicked, this, &QDialog::reject);

    // The key uses the server and user exactly as loaded from the settings. Any outcome other than
    // Trovato leaves the box empty, so invia will ask for the password.
    const auto letta = m_portachiavi.leggi(chiavePasswordPosta(m_server->text(), m_utente->text()));
    if (letta.esito == Portachiavi::Esito::Trovato) m_password->setText(letta.valore);
    // With no file given, the attachment and the subject stay blank.
    if (!allegato.isEmpty()) impostaAllegato(allegato);
    // Enter in a box must not send a half-written mail
    invioPassaAvanti({m_server, m_utente, m_password, m_porta, m_nome, m_mittente, m_destinatario, m_allegato,
                      m_oggetto});
    // the server settings start folded away: the message is what changes
    apriChiudiSettaggi();
    m_testo->setFocus();
}

// Deleting the dialog mid-send would leave the worker using this object, so the destructor blocks
// until the thread ends.
Invio_mail::~Invio_mail() {
    // the send cannot be interrupted; its time-out bounds the wait
    if (m_invio) m_invio->wait();
}

// m_settaggiAperti starts true, so the constructor's call folds the settings. "/\\" marks the open
// state and "\\/" the folded one.
void Invio_mail::apriChiudiSettaggi() {
    m_settaggiAperti = !m_settaggiAperti;
    m_campiSettaggi->setVisible(m_settaggiAperti);
    m_freccia->setText(m_settaggiAperti ? QStringLiteral("/\\") : QStringLiteral("\\/"));
}

// For example, "/dati/fattura.xml" is shown with native separators, and the subject becomes
// "fattura.xml".
void Invio_mail::impostaAllegato(const QString& percorso) {
    m_allegato->setText(QDir::toNativeSeparators(percorso));
    m_oggetto->setText(QFileInfo(percorso).fileName());
}

void Invio_mail::scegliAllegato() {
    // Opens in the "Fatture Elettroniche" folder under the data folder. The filter lists three
    // case spellings of the extension.
    const QString cartella = QDir(m_programma.cartellaDati).filePath(QStringLiteral("Fatture Elettroniche"));
    const QString scelto = QFileDialog::getOpenFileName(this, QStringLiteral("Allegato"), cartella,
                                                        QStringLiteral("Xml Files (*.xml *.Xml *.XML)"));
    // Cancelling returns an empty string, which keeps the current attachment.
    if (!scelto.isEmpty()) impostaAllegato(scelto);
}

// Name and user are trimmed but the password is not, since spaces may belong to it. An empty or
// non-numeric port becomes 0, which is left for invio_posta::problema to judge.
invio_posta::Server Invio_mail::server() const {
    invio_posta::Server s;
    s.nome = m_server->text().trimmed();
    s.utente = m_utente->text().trimmed();
    bool numero = false;
    s.porta = m_porta->text().trimmed().toInt(&numero);
    if (!numero) s.porta = 0;
    s.sslImplicito = m_ssl->isChecked();
    s.certificatiAutorita = m_autorita;
    s.password = m_password->text();
    return s;
}

void Invio_mail::invia() {
    // Ignores a second click while a send is under way.
    if (m_invio) return;
    invio_posta::Messaggio m;
    m.nomeMittente = m_nome->text();
    m.mittente = m_mittente->text();
    m.destinatario = m_destinatario->text();
    m.oggetto = m_oggetto->text();
    m.testo = m_testo->toPlainText();
    // The attachment was shown with native separators; it is converted back before sending.
    m.allegato = QDir::fromNativeSeparators(m_allegato->text().trimmed());
    invio_posta::Server s = server();
    // A non-empty problem text is shown in the status label and nothing is sent.
    if (const QString problema = invio_posta::problema(s, m); !problema.isEmpty()) {
        m_stato->setText(problema);
        return;
    }
    // The password is asked for only when a user is set. Cancelling aborts the send. Otherwise the
    // answer is put in the box, so later sends from this window reuse it.
    if (s.password.isEmpty() && !s.utente.isEmpty()) {
        const auto scritta = m_programma.messaggi.chiediTesto(
            QStringLiteral("Invio Mail"), QStringLiteral("Password di %1 su %2:").arg(s.utente, s.nome),
            true);
        if (!scritta) return;
        s.password = *scritta;
        m_password->setText(s.password);
    }

    // Cursor, disabled groups and status text are all undone in concludi, which runs after every
    // send that gets this far.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    m_settaggi->setEnabled(false);
    m_corpo->setEnabled(false);
    m_invia->setEnabled(false);
    m_stato->setText(QStringLiteral("Sto inviando..."));
    // The timestamp is taken on the GUI thread before the worker starts.
    const QDateTime quando = m_programma.orologio.adesso();
    // The worker writes the result and the finished handler reads it. Both lambdas hold the shared
    // pointer, and the read happens only after the thread has ended.
    auto esito = std::make_shared<invio_posta::Esito>();
    // s, m and quando are copied into the worker, so later edits to the boxes cannot reach a send
    // in progress.
    m_invio = QThread::create([this, s, m, quando, esito] { *esito = m_trasporto.invia(s, m, quando); });
    // Because the context object is this, the handler runs on the GUI thread. m_invio is cleared
    // before concludi, so inAttesa() is already false when invioConcluso is emitted.
    connect(m_invio, &QThread::finished, this, [this, esito, password = s.password] {
        m_invio->deleteLater();
        m_invio = nullptr;
        concludi(*esito, password);
    });
    m_invio->start();
}

void Invio_mail::concludi(const invio_posta::Esito& esito, const QString& passwordUsata) {
    QApplication::restoreOverrideCursor();
    m_settaggi->setEnabled(true);
    m_corpo->setEnabled(true);
    m_invia->setEnabled(true);
    // Only after a successful send, and only with a non-persistent keyring, is the password kept.
    // Its key is built from the trimmed server and user boxes.
    if (esito.inviato) {
        m_stato->setText(QStringLiteral("Messaggio Inviato correttamente!"));
        // with no keyring the password typed lasts for this run
        if (!m_portachiavi.persistente() && !passwordUsata.isEmpty())
            m_portachiavi.scrivi(chiavePasswordPosta(m_server->text().trimmed(), m_utente->text().trimmed()),
                                 passwordUsata, nullptr);
    } else {
        // On failure the transport's error text replaces "Sto inviando...".
        m_stato->setText(esito.errore);
    }
    // Emitted after both success and failure, carrying the outcome.
    emit invioConcluso(esito.inviato);
}
