/*
 * Asks for a user name and password and logs in against the archive. accept() passes both to
 * accesso::accedi and closes the dialog only when a session comes back, so callers read sessione()
 * after an Accepted result. An optional list, reloaded from the archive each time it is shown,
 * fills in the name with a click, and F1 in either field resets to the administrator. Archive
 * errors are shown through the message service and leave the dialog open.
 */
#include "shell/FinestraAccesso.h"

#include "archivio/database.h"
#include "common/messaggi.h"
#include "shell/accesso.h"
#include "shell/utenti_sql.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

FinestraAccesso::FinestraAccesso(Database& archivio, ServizioMessaggi& messaggi, QString titolo,
                                 QWidget* genitore)
    : QDialog(genitore, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_archivio(archivio),
      m_messaggi(messaggi),
      m_titolo(std::move(titolo)) {
    setWindowTitle(QStringLiteral("Accesso"));
    auto* principale = new QVBoxLayout(this);
    auto* modulo = new QFormLayout;
    // Starts with the administrator's name and the box ticked, so the two agree from the start.
    m_casellaNome = new QLineEdit(QString::fromLatin1(kNomeAmministratore));
    m_casellaNome->setObjectName(QStringLiteral("casellaNome"));
    m_casellaPassword = new QLineEdit;
    m_casellaPassword->setObjectName(QStringLiteral("casellaPassword"));
    m_casellaPassword->setEchoMode(QLineEdit::Password);
    auto* etichettaNome = new QLabel(QStringLiteral("&Nome utente:"));
    etichettaNome->setBuddy(m_casellaNome);
    auto* etichettaPassword = new QLabel(QStringLiteral("&Password:"));
    etichettaPassword->setBuddy(m_casellaPassword);
    modulo->addRow(etichettaNome, m_casellaNome);
    modulo->addRow(etichettaPassword, m_casellaPassword);
    principale->addLayout(modulo);

    m_sceltaAmministratore = new QCheckBox(QStringLiteral("Amministratore"));
    m_sceltaAmministratore->setObjectName(QStringLiteral("sceltaAmministratore"));
    m_sceltaAmministratore->setChecked(true);
    principale->addWidget(m_sceltaAmministratore);

    auto* pulsanti = new QDialogButtonBox;
    auto* ok = pulsanti->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    // As the default button, OK is what Enter triggers from the fields.
    ok->setDefault(true);
    pulsanti->addButton(QStringLiteral("Annulla"), QDialogButtonBox::RejectRole);
    m_pulsanteMostraUtenti =
        pulsanti->addButton(QStringLiteral("Mostra Utenti"), QDialogButtonBox::ActionRole);
    m_pulsanteMostraUtenti->setToolTip(QStringLiteral("Mostra Utenti"));
    // Kept from becoming the default, so Enter never toggles the list.
    m_pulsanteMostraUtenti->setAutoDefault(false);
    principale->addWidget(pulsanti);

    m_listaUtenti = new QListWidget;
    m_listaUtenti->setObjectName(QStringLiteral("listaUtenti"));
    auto* titoloLista = new QLabel(QStringLiteral("Lista Utenti "));
    principale->addWidget(titoloLista);
    principale->addWidget(m_listaUtenti);
    titoloLista->setVisible(false);
    m_listaUtenti->setVisible(false);

    connect(m_sceltaAmministratore, &QCheckBox::toggled, this, &FinestraAccesso::cambiaTipoUtente);
    connect(pulsanti, &QDialogButtonBox::accepted, this, &FinestraAccesso::accept);
    connect(pulsanti, &QDialogButtonBox::rejected, this, &FinestraAccesso::reject);
    connect(m_pulsanteMostraUtenti, &QPushButton::clicked, this, [this, titoloLista] {
        const bool mostra = !m_listaUtenti->isVisible();
        // Reloaded on every showing, so users added meanwhile appear; adjustSize lets the dialog
        // grow and shrink with the list.
        if (mostra) ricaricaUtenti();
        titoloLista->setVisible(mostra);
        m_listaUtenti->setVisible(mostra);
        adjustSize();
    });
    connect(m_listaUtenti, &QListWidget::itemClicked, this, [this](QListWidgetItem* voce) {
        m_casellaNome->setText(voce->text());
        m_casellaPassword->setFocus();
    });
    m_casellaNome->installEventFilter(this);
    m_casellaPassword->installEventFilter(this);
    setMinimumWidth(340);
    // The name is already filled in, so typing starts in the password field.
    m_casellaPassword->setFocus();
}

void FinestraAccesso::ricaricaUtenti() {
    // Cleared first, so after an archive error the list stays empty rather than showing stale
    // names.
    m_listaUtenti->clear();
    try {
        for (const auto& u : utenti_sql::elenco(m_archivio)) m_listaUtenti->addItem(u.nome);
    } catch (const ErroreArchivio& e) {
        m_messaggi.avvisa(m_titolo, e.testoCompleto(), ServizioMessaggi::Icona::Errore);
    }
}

void FinestraAccesso::cambiaTipoUtente(bool amministratore) {
    // Only the name field and the box's label change; accept() looks at the name alone.
    m_casellaNome->setText(amministratore ? QString::fromLatin1(kNomeAmministratore)
                                          : QStringLiteral("utente"));
    m_sceltaAmministratore->setText(amministratore ? QStringLiteral("Amministratore")
                                                   : QStringLiteral("Utente gener."));
    m_casellaPassword->setFocus();
}

bool FinestraAccesso::eventFilter(QObject* oggetto, QEvent* evento) {
    // Returning true swallows F1, so the field never sees it; other events go on to QDialog.
    if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F1) {
        m_casellaNome->setText(QString::fromLatin1(kNomeAmministratore));
        m_casellaPassword->clear();
        m_casellaPassword->setFocus();
        return true;
    }
    return QDialog::eventFilter(oggetto, evento);
}

void FinestraAccesso::accept() {
    // A blank name does nothing and leaves the dialog open.
    if (m_casellaNome->text().trimmed().isEmpty()) return;
    std::optional<Sessione> trovata;
    try {
        trovata = accesso::accedi(m_archivio, m_casellaNome->text(), m_casellaPassword->text());
    } catch (const ErroreArchivio& e) {
        m_messaggi.avvisa(m_titolo, e.testoCompleto(), ServizioMessaggi::Icona::Errore);
        return;
    }
    // A wrong name or password leaves the dialog open with no message from here; m_sessione is set
    // only on success.
    if (!trovata) return;
    m_sessione = trovata;
    QDialog::accept();
}
