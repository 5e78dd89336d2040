/*
 * Administrator-only dialog that shows the users one at a time and adds, changes or deletes them.
 * The constructor builds the form, loads the list and starts in consultation mode. ricarica fills
 * m_utenti from the archive and picks m_corrente, mostraCorrente copies that record into the form,
 * and impostaModo switches between consultation and editing by enabling the matching controls.
 * Nuovo and Modifica start editing, and salva or elimina write through gestione_utenti, then
 * reload and go back to consultation. m_corrente is -1 exactly when the list is empty. Code that
 * indexes m_utenti either checks it first or runs only in a mode entered after that check.
 */
#include "shell/FinestraUtenti.h"

#include "archivio/errore_archivio.h"
#include "common/CasellaImporto.h"
#include "common/PulsantiDialogo.h"
#include "common/messaggi.h"
#include "shell/gestione_utenti.h"
#include "shell/programma.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

FinestraUtenti::FinestraUtenti(Programma& programma, QWidget* genitore)
    : QDialog(genitore), m_programma(programma) {
    setWindowTitle(QStringLiteral(" Utente"));
    // The focused box turns yellow so the operator sees where typing goes.
    setStyleSheet(QStringLiteral("QLineEdit:focus { background: #ffff80; }"));
    auto* principale = new QVBoxLayout(this);

    auto* riquadro = new QGroupBox(QStringLiteral("[IMMISSIONE UTENTE]"));
    auto* modulo = new QFormLayout(riquadro);
    m_casellaNome = new QLineEdit;
    m_casellaNome->setObjectName(QStringLiteral("casellaNome"));
    m_casellaPassword = new QLineEdit;
    m_casellaPassword->setObjectName(QStringLiteral("casellaPassword"));
    m_casellaPassword->setEchoMode(QLineEdit::Password);
    modulo->addRow(QStringLiteral("Nome utente"), m_casellaNome);
    modulo->addRow(QStringLiteral("Password"), m_casellaPassword);
    m_sceltaVisiona = new QCheckBox(QStringLiteral("Visiona Password"));
    m_sceltaVisiona->setObjectName(QStringLiteral("sceltaVisiona"));
    modulo->addRow(QString(), m_sceltaVisiona);
    principale->addWidget(riquadro);

    m_navigatore = new QWidget;
    auto* nav = new QHBoxLayout(m_navigatore);
    nav->setContentsMargins(0, 0, 0, 0);
    auto* primo = pulsante(QStringLiteral("|<"), QStringLiteral("navPrimo"));
    auto* precedente = pulsante(QStringLiteral("<"), QStringLiteral("navPrecedente"));
    m_posizione = new QLabel(QStringLiteral("UTENTI"));
    m_posizione->setAlignment(Qt::AlignCenter);
    m_posizione->setFrameShape(QFrame::StyledPanel);
    auto* successivo = pulsante(QStringLiteral(">"), QStringLiteral("navSuccessivo"));
    auto* ultimo = pulsante(QStringLiteral(">|"), QStringLiteral("navUltimo"));
    nav->addWidget(primo);
    nav->addWidget(precedente);
    nav->addWidget(m_posizione, 1);
    nav->addWidget(successivo);
    nav->addWidget(ultimo);
    principale->addWidget(m_navigatore);

    auto* comandi = new QHBoxLayout;
    m_pulsanteNuovo = pulsante(QStringLiteral("&Nuovo"), QStringLiteral("pulsanteNuovo"));
    m_pulsanteSalva = pulsante(QStringLiteral("&Salva"), QStringLiteral("pulsanteSalva"));
    m_pulsanteModifica = pulsante(QStringLiteral("&Modifica"), QStringLiteral("pulsanteModifica"));
    m_pulsanteElimina = pulsante(QStringLiteral("&Elimina"), QStringLiteral("pulsanteElimina"));
    m_pulsanteChiudi = pulsante(QStringLiteral("&Chiudi"), QStringLiteral("pulsanteChiudi"));
    for (auto* p :
         {m_pulsanteNuovo, m_pulsanteSalva, m_pulsanteModifica, m_pulsanteElimina, m_pulsanteChiudi})
        comandi->addWidget(p);
    principale->addLayout(comandi);

    connect(primo, &QPushButton::clicked, this, [this] { vaiA(0); });
    // Previous and Next may pass an index outside the list. vaiA clamps it, so pressing Previous
    // on the first user stays on that user.
    connect(precedente, &QPushButton::clicked, this, [this] { vaiA(m_corrente - 1); });
    connect(successivo, &QPushButton::clicked, this, [this] { vaiA(m_corrente + 1); });
    // On an empty list this passes -1, but vaiA returns before using it.
    connect(ultimo, &QPushButton::clicked, this, [this] { vaiA(static_cast<int>(m_utenti.size()) - 1); });
    connect(m_pulsanteNuovo, &QPushButton::clicked, this, &FinestraUtenti::nuovo);
    connect(m_pulsanteSalva, &QPushButton::clicked, this, &FinestraUtenti::salva);
    connect(m_pulsanteModifica, &QPushButton::clicked, this, &FinestraUtenti::modifica);
    connect(m_pulsanteElimina, &QPushButton::clicked, this, &FinestraUtenti::elimina);
    connect(m_pulsanteChiudi, &QPushButton::clicked, this, &FinestraUtenti::reject);
    connect(m_sceltaVisiona, &QCheckBox::toggled, this, [this](bool visibile) {
        m_casellaPassword->setEchoMode(visibile ? QLineEdit::Normal : QLineEdit::Password);
        m_sceltaVisiona->setText(visibile ? QStringLiteral("Nascondi Password")
                                          : QStringLiteral("Visiona Password"));
    });
    // Runs whenever the name box finishes editing, but controllaDoppione acts only in Nuovo mode.
    connect(m_casellaNome, &QLineEdit::editingFinished, this, &FinestraUtenti::controllaDoppione);
    invioPassaAvanti({m_casellaNome, m_casellaPassword, m_sceltaVisiona});

    setMinimumWidth(420);
    // The list is loaded before impostaModo, so Modifica and Elimina are enabled only when a user
    // was actually loaded.
    ricarica();
    impostaModo(Modo::Consultazione);
}

int FinestraUtenti::exec() {
    // the button is disabled for the others, but the window does not rely on it
    if (!m_programma.sessione.amministratore) {
        m_programma.messaggi.avvisa(m_programma.titolo(),
                                    QStringLiteral("SOLO L'AMMINISTRATORE PUO' GESTIRE GLI UTENTI."),
                                    ServizioMessaggi::Icona::Errore);
        return QDialog::Rejected;
    }
    // With an empty archive the operator must confirm first, and No is the default. Yes opens the
    // dialog already in Nuovo mode.
    if (m_utenti.empty()) {
        const auto risposta = m_programma.messaggi.chiedi(
            m_programma.titolo(), QStringLiteral("\nARCHIVIO VUOTO CONFERMI L'IMMISSIONE DI NUOVI DATI? "),
            ServizioMessaggi::Icona::Informazione, ServizioMessaggi::Risposta::No);
        if (risposta != ServizioMessaggi::Risposta::Si) return QDialog::Rejected;
        nuovo();
    }
    return QDialog::exec();
}

// Reads the whole list again and selects the user whose id is idDaMostrare, or the first user when
// none has it. For example, after a new user gets id 7 and lands at index 2 of 5, m_corrente is 2
// and the label reads "UTENTI  3 di 5".
void FinestraUtenti::ricarica(qint64 idDaMostrare) {
    try {
        m_utenti = utenti_sql::elenco(m_programma.archivio);
    } catch (const ErroreArchivio& e) {
        // A read failure leaves an empty list, so m_corrente becomes -1 and nothing stale is
        // indexed.
        m_utenti.clear();
        m_programma.mostraErrore(e);
    }
    m_corrente = m_utenti.empty() ? -1 : 0;
    for (size_t i = 0; i < m_utenti.size(); ++i)
        if (m_utenti[i].id == idDaMostrare) m_corrente = static_cast<int>(i);
    mostraCorrente();
}

void FinestraUtenti::vaiA(int indice) {
    // The early return matters: on an empty list, clamp would get an upper bound of -1 below its
    // lower bound of 0.
    if (m_utenti.empty()) return;
    m_corrente = std::clamp(indice, 0, static_cast<int>(m_utenti.size()) - 1);
    mostraCorrente();
}

void FinestraUtenti::mostraCorrente() {
    const bool presente = m_corrente >= 0;
    m_casellaNome->setText(presente ? m_utenti[static_cast<size_t>(m_corrente)].nome : QString());
    // The password box is cleared on every display, so a typed password never carries over to
    // another user and stored ones are never put in it.
    m_casellaPassword->clear();
    m_posizione->setText(presente
                             ? QStringLiteral("UTENTI  %1 di %2").arg(m_corrente + 1).arg(m_utenti.size())
                             : QStringLiteral("UTENTI"));
}

// Editing disables the navigator and New, so m_corrente cannot move while salva may still write to
// m_utenti[m_corrente]. Modifica and Elimina also need a selected user.
void FinestraUtenti::impostaModo(Modo modo) {
    m_modo = modo;
    const bool modifica = modo != Modo::Consultazione;
    m_casellaNome->setReadOnly(!modifica);
    m_casellaPassword->setReadOnly(!modifica);
    m_pulsanteNuovo->setEnabled(!modifica);
    m_pulsanteModifica->setEnabled(!modifica && m_corrente >= 0);
    m_pulsanteElimina->setEnabled(!modifica && m_corrente >= 0);
    m_pulsanteSalva->setEnabled(modifica);
    m_navigatore->setEnabled(!modifica);
}

void FinestraUtenti::nuovo() {
    // m_corrente is left as it is, since salva ignores it in Nuovo mode.
    m_casellaNome->clear();
    m_casellaPassword->clear();
    impostaModo(Modo::Nuovo);
    m_casellaNome->setFocus();
}

void FinestraUtenti::modifica() {
    if (m_corrente < 0) return;
    impostaModo(Modo::Modifica);
    // salva accepts an empty password only in this mode, which the placeholder tells the operator.
    m_casellaPassword->setPlaceholderText(QStringLiteral("lasciare vuota per non cambiarla"));
    m_casellaNome->setFocus();
}

FinestraUtenti::~FinestraUtenti() {
    // the name box loses its focus while the window's children are destroyed:
    // its check must not run on a window already half gone
    disconnect(m_casellaNome, nullptr, this, nullptr);
}

void FinestraUtenti::controllaDoppione() {
    // Only warns and never blocks saving. m_controlloInCorso keeps the check from starting again
    // while its own warning is on screen, and a blank name is not checked.
    if (m_modo != Modo::Nuovo || m_controlloInCorso || m_casellaNome->text().trimmed().isEmpty()) return;
    m_controlloInCorso = true;
    try {
        if (utenti_sql::esiste(m_programma.archivio, m_casellaNome->text())) {
            m_programma.messaggi.avvisa(QStringLiteral("DUPLICATI"),
                                        QStringLiteral("Attenzione Nome Utente già presente"),
                                        ServizioMessaggi::Icona::Errore);
            // The focus goes back to the name so the operator can change it at once.
            m_casellaNome->setFocus();
        }
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
    }
    m_controlloInCorso = false;
}

void FinestraUtenti::salva() {
    const QString nome = m_casellaNome->text().trimmed();
    const QString password = m_casellaPassword->text();
    // A blank name, or a blank password for a new user, returns silently and leaves the window in
    // edit mode.
    if (nome.isEmpty() || (m_modo == Modo::Nuovo && password.isEmpty())) return;
    // Holds the id to select after reloading: the new id from aggiungi, or the id of the edited
    // user.
    qint64 daMostrare = 0;
    try {
        if (m_modo == Modo::Nuovo) {
            daMostrare = gestione_utenti::aggiungi(m_programma.archivio, nome, password);
        } else if (m_modo == Modo::Modifica) {
            daMostrare = m_utenti[static_cast<size_t>(m_corrente)].id;
            gestione_utenti::modifica(m_programma.archivio, daMostrare, nome, password);
        }
    } catch (const ErroreArchivio& e) {
        m_programma.messaggi.avvisa(QStringLiteral("CONTROLLO CODICE"), e.testoCompleto(),
                                    ServizioMessaggi::Icona::Errore);
    }
    m_casellaPassword->setPlaceholderText(QString());
    impostaModo(Modo::Consultazione);
    ricarica(daMostrare);
    // Called again because ricarica may change m_corrente, and whether Modifica and Elimina are
    // enabled depends on it.
    impostaModo(Modo::Consultazione);
}

void FinestraUtenti::elimina() {
    if (m_corrente < 0) return;
    // Copied by value, because ricarica later replaces m_utenti.
    const auto utente = m_utenti[static_cast<size_t>(m_corrente)];
    const auto avvisaAmministratore = [this] {
        m_programma.messaggi.avvisa(m_programma.titolo(),
                                    QString::fromUtf8(utenti_sql::kMsgAmministratoreNonEliminabile),
                                    ServizioMessaggi::Icona::Avviso);
    };
    // The comparison is lowercased, so every capitalisation of the administrator's name is refused
    // before the question is asked.
    if (utente.nome.toLower() == QLatin1String(kNomeAmministratore)) {
        avvisaAmministratore();
        return;
    }
    const auto risposta = m_programma.messaggi.chiedi(
        m_programma.titolo(), utente.nome.toUpper() + QStringLiteral("\nCONFERMI LA CANCELLAZIONE DI? "),
        ServizioMessaggi::Icona::Errore, ServizioMessaggi::Risposta::No);
    if (risposta != ServizioMessaggi::Risposta::Si) return;
    try {
        // A false return from gestione_utenti::elimina is reported with the same warning as the
        // name check.
        if (!gestione_utenti::elimina(m_programma.archivio, utente.id)) avvisaAmministratore();
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
    }
    // Reloading without an id selects the first user.
    ricarica();
    impostaModo(Modo::Consultazione);
}
