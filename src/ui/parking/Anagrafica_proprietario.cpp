/*
 * Edits the owner record stored under m_conta. The constructor loads any existing record and
 * renames the save button to match. salva writes through modifiche_soste::salvaAnagrafica and
 * closes the dialog on success. An event filter turns Enter in the three fields into moving to the
 * next one.
 */
#include "parking/Anagrafica_proprietario.h"

#include "archivio/database.h"
#include "common/CasellaImporto.h"
#include "common/messaggi.h"
#include "parking/ingresso.h"
#include "parking/modifiche_soste.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

Anagrafica_proprietario::Anagrafica_proprietario(Database& archivio, ServizioMessaggi& messaggi, qint64 conta,
                                                 QWidget* genitore)
    : QDialog(genitore), m_archivio(archivio), m_messaggi(messaggi), m_conta(conta) {
    setWindowTitle(QStringLiteral("Anagrafica Proprietario"));
    impostaComportamentoCaselle(this);
    auto* layout = new QVBoxLayout(this);
    auto* modulo = new QFormLayout;
    m_casellaNome = new QLineEdit;
    m_casellaNome->setObjectName(QStringLiteral("casellaNome"));
    // The lengths are 35 for the name, 18 for the phone and 50 for the other field. The phone
    // accepts only digits and spaces.
    m_casellaNome->setMaxLength(35);
    m_casellaTelefono = new QLineEdit;
    m_casellaTelefono->setObjectName(QStringLiteral("casellaTelefono"));
    m_casellaTelefono->setMaxLength(18);
    m_casellaTelefono->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]*")), m_casellaTelefono));
    m_casellaAltro = new QLineEdit;
    m_casellaAltro->setObjectName(QStringLiteral("casellaAltro"));
    m_casellaAltro->setMaxLength(50);
    modulo->addRow(QStringLiteral("Nome"), m_casellaNome);
    modulo->addRow(QStringLiteral("Telefono"), m_casellaTelefono);
    modulo->addRow(QStringLiteral("Altro"), m_casellaAltro);
    layout->addLayout(modulo);
    auto* pulsanti = new QHBoxLayout;
    m_pulsanteSalva = new QPushButton(QStringLiteral("Salva Nuova"));
    m_pulsanteSalva->setObjectName(QStringLiteral("pulsanteSalva"));
    m_pulsanteSalva->setAutoDefault(false);
    auto* chiudi = new QPushButton(QStringLiteral("Chiudi"));
    chiudi->setAutoDefault(false);
    pulsanti->addStretch();
    pulsanti->addWidget(m_pulsanteSalva);
    pulsanti->addWidget(chiudi);
    layout->addLayout(pulsanti);

    try {
        // With no record, the fields stay empty and the button keeps "Salva Nuova".
        if (const auto esistente = parcheggio_sql::anagrafica(m_archivio, m_conta)) {
            m_casellaNome->setText(esistente->nome);
            m_casellaTelefono->setText(esistente->telefono);
            m_casellaAltro->setText(esistente->altro);
            m_pulsanteSalva->setText(QStringLiteral("Salva Modifiche"));
        }
    } catch (const ErroreArchivio& e) {
        // A load error is shown, but the dialog still opens with empty fields.
        m_messaggi.avvisa(windowTitle(), e.testoCompleto(), ServizioMessaggi::Icona::Errore);
    }
    // The name is reformatted on leaving the field. dati applies the same formatting again, so a
    // name saved without leaving the field is formatted too.
    connect(m_casellaNome, &QLineEdit::editingFinished, this,
            [this] { m_casellaNome->setText(ingresso::maiuscoleIniziali(m_casellaNome->text())); });
    connect(m_pulsanteSalva, &QPushButton::clicked, this, &Anagrafica_proprietario::salva);
    connect(chiudi, &QPushButton::clicked, this, &Anagrafica_proprietario::reject);
    // Only these three fields are filtered; the buttons get Enter normally.
    for (QWidget* w : std::initializer_list<QWidget*>{m_casellaNome, m_casellaTelefono, m_casellaAltro})
        w->installEventFilter(this);
    setMinimumWidth(420);
}

parcheggio_sql::Anagrafica Anagrafica_proprietario::dati() const {
    return {ingresso::maiuscoleIniziali(m_casellaNome->text()), m_casellaTelefono->text(),
            m_casellaAltro->text()};
}

bool Anagrafica_proprietario::eventFilter(QObject* oggetto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        const int tasto = static_cast<QKeyEvent*>(evento)->key();
        if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter) {
            // From the last field Enter moves to the save button, elsewhere to the next child.
            // Returning true consumes the key so the dialog's own Enter handling never sees it.
            if (oggetto == m_casellaAltro)
                m_pulsanteSalva->setFocus();
            else
                focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(oggetto, evento);
}

void Anagrafica_proprietario::salva() {
    try {
        modifiche_soste::salvaAnagrafica(m_archivio, m_conta, dati());
    } catch (const ErroreArchivio& e) {
        // On a save error the dialog stays open with the typed data.
        m_messaggi.avvisa(windowTitle(), e.testoCompleto(), ServizioMessaggi::Icona::Errore);
        return;
    }
    accept();
}
