/*
 * Shows the mail account settings in a form, filled from Impostazioni except for the password,
 * which is never read back into its field. The placeholder only tells whether the keyring already
 * holds a password for the shown server and user. salva checks the port, stores a typed password
 * in the Portachiavi under a key built from server and user, and only then writes the other
 * fields, so a refused password leaves everything unsaved.
 */
#include "settings/PaginaPosta.h"

#include "common/etichette.h"
#include "common/messaggi.h"
#include "config/impostazioni.h"
#include "config/portachiavi.h"
#include "shell/programma.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
using Icona = ServizioMessaggi::Icona;
}

PaginaPosta::PaginaPosta(Programma& programma, Portachiavi& portachiavi, QWidget* genitore)
    : QWidget(genitore), m_programma(programma), m_portachiavi(portachiavi) {
    const Impostazioni& imp = programma.impostazioni;
    auto* layout = new QVBoxLayout(this);
    auto* gruppo = new QGroupBox(QStringLiteral("[Configurazione posta]"));
    auto* f = new QFormLayout(gruppo);
    // Builds one labelled line edit, adds it as a form row and returns it so the constructor can
    // keep the pointer.
    const auto casella = [&](const char* nome, const QString& etichetta, const QString& valore) {
        auto* c = new QLineEdit(valore);
        c->setObjectName(QString::fromLatin1(nome));
        f->addRow(etichettaPer(etichetta, c), c);
        return c;
    };
    m_server = casella("serverPosta", QStringLiteral("Server"), imp.leggi(chiavi::Nome_Server));
    m_utente = casella("utentePosta", QStringLiteral("Utente"), imp.leggi(chiavi::UserName));
    m_password = casella("passwordPosta", QStringLiteral("Password"), QString());
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setPlaceholderText(
        m_portachiavi.leggi(chiavePasswordPosta(m_server->text(), m_utente->text())).esito ==
                Portachiavi::Esito::Trovato
            ? QStringLiteral("(salvata: lasciare vuoto per non cambiarla)")
            : QString());
    m_porta = casella("portaPosta", QStringLiteral("Porta"), QString::number(imp.leggi(chiavi::Port)));
    // Owned by the field; salva checks hasAcceptableInput against this 1 to 65535 range.
    m_porta->setValidator(new QIntValidator(1, 65535, m_porta));
    m_nome = casella("nomeMittente", QStringLiteral("Nome del mittente"), imp.leggi(chiavi::Tuo_Name));
    m_mittente = casella("indirizzoMittente", QStringLiteral("Indirizzo del mittente"), imp.leggi(chiavi::mittente_da));
    m_destinatario = casella("destinatarioPosta", QStringLiteral("Destinatario"), imp.leggi(chiavi::destinatario_a));
    auto* salva = new QPushButton(QStringLiteral("Salva Parametri"));
    salva->setObjectName(QStringLiteral("pulsanteSalvaPosta"));
    salva->setAutoDefault(false);
    auto* rigaSalva = new QHBoxLayout;
    rigaSalva->addWidget(salva);
    rigaSalva->addStretch();
    f->addRow(QString(), rigaSalva);
    // The note depends on whether the keyring keeps its entries beyond this run.
    auto* nota = new QLabel(
        m_portachiavi.persistente()
            ? QStringLiteral("La password è conservata nel portachiavi del sistema.")
            : QStringLiteral("Nessun portachiavi del sistema disponibile: la password resta in memoria fino alla "
                             "chiusura del programma e sarà richiesta all'invio."));
    nota->setWordWrap(true);
    f->addRow(QString(), nota);
    layout->addWidget(gruppo);
    layout->addStretch();
    connect(salva, &QPushButton::clicked, this, &PaginaPosta::salva);
}

void PaginaPosta::salva() {
    // An empty port, 0 or 70000 all fail here; the focus goes back to the field and nothing is
    // written.
    if (!m_porta->hasAcceptableInput()) {
        m_programma.messaggi.avvisa(m_programma.titolo(),
                                    QStringLiteral("LA PORTA DEVE ESSERE UN NUMERO DA 1 A 65535."), Icona::Errore);
        m_porta->setFocus();
        return;
    }
    // the password first: when the keyring refuses it nothing is saved and the fields stay as typed
    if (!m_password->text().isEmpty()) {
        QString errore;
        // The key follows the trimmed server and user, so a password stored for one account is not
        // found under another.
        if (!m_portachiavi.scrivi(chiavePasswordPosta(m_server->text().trimmed(), m_utente->text().trimmed()),
                                  m_password->text(), &errore)) {
            m_programma.messaggi.avvisa(m_programma.titolo(),
                                        QStringLiteral("LA PASSWORD NON E' STATA SALVATA: %1").arg(errore),
                                        Icona::Errore);
            return;
        }
    }
    const Impostazioni& imp = m_programma.impostazioni;
    imp.scrivi(chiavi::Nome_Server, m_server->text().trimmed());
    imp.scrivi(chiavi::UserName, m_utente->text().trimmed());
    // The validator has already passed, so toInt yields a number from 1 to 65535.
    imp.scrivi(chiavi::Port, m_porta->text().toInt());
    imp.scrivi(chiavi::Tuo_Name, m_nome->text());
    imp.scrivi(chiavi::mittente_da, m_mittente->text().trimmed());
    imp.scrivi(chiavi::destinatario_a, m_destinatario->text().trimmed());
    // The typed password leaves the field once it is stored, so it is not shown again.
    m_password->clear();
    // Re-reads the keyring under the account just saved, so the hint appears once a password is
    // held for it.
    if (m_portachiavi.leggi(chiavePasswordPosta(m_server->text().trimmed(), m_utente->text().trimmed())).esito ==
        Portachiavi::Esito::Trovato)
        m_password->setPlaceholderText(QStringLiteral("(salvata: lasciare vuoto per non cambiarla)"));
}
