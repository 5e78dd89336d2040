/*
 * Dialog that books a range of agenda slots for one day. The constructor loads the subscriber list
 * into a filtered grid and the known reasons into an editable combo. Clicking a grid row copies
 * that customer's name into the customer box, which can also be typed freely. conferma hands the
 * day, the slots, the name and the reason to appuntamenti::prenota, and closes as accepted only
 * once the booking is stored.
 */
#include "agenda/Assegna_appuntamento.h"

#include "agenda/agenda_sql.h"
#include "agenda/appuntamenti.h"
#include "archivio/errore_archivio.h"
#include "common/date_italiane.h"
#include "common/etichette.h"
#include "common/griglia.h"
#include "shell/programma.h"
#include "subscribers/clienti_sql.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

Assegna_appuntamento::Assegna_appuntamento(Programma& programma, const QDate& giorno,
                                           const QStringList& fasce, QWidget* genitore)
    : QDialog(genitore), m_programma(programma), m_giorno(giorno), m_fasce(fasce) {
    setWindowTitle(QStringLiteral("Lista Clienti"));
    using C = abbonati::Cliente;
    using Colonna = ModelloTabella<C>::Colonna;
    m_modello = new ModelloTabella<C>(
        {Colonna{QStringLiteral("Cliente"), [](const C& c) { return c.nome; }},
         Colonna{QStringLiteral("Via"), [](const C& c) { return c.via; }},
         Colonna{QStringLiteral("Città"), [](const C& c) { return c.citta; }},
         Colonna{QStringLiteral("Telefono"), [](const C& c) { return c.telefono; }},
         Colonna{QStringLiteral("Note"), [](const C& c) { return c.note; }},
         Colonna{QStringLiteral("ID"), [](const C& c) { return c.id; }, Qt::AlignRight | Qt::AlignVCenter}},
        this);
    // The grid wraps the model in a sorting proxy; the cast below relies on that proxy being a
    // QSortFilterProxyModel so it can double as the name filter.
    m_griglia = grigliaDiLettura(m_modello, "grigliaClienti", 0, true);
    // the grid's own sorting proxy also filters by the name searched
    m_filtro = qobject_cast<QSortFilterProxyModel*>(m_griglia->model());
    // Column 0 is "Cliente", so typing in the search box matches the customer name only.
    m_filtro->setFilterKeyColumn(0);
    m_filtro->setFilterCaseSensitivity(Qt::CaseInsensitive);

    m_cerca = new QLineEdit;
    m_cerca->setObjectName(QStringLiteral("cercaCliente"));
    m_cerca->setMaxLength(10);
    m_cliente = new QLineEdit;
    m_cliente->setObjectName(QStringLiteral("cliente"));
    m_cliente->setMaxLength(40);
    m_motivo = new QComboBox;
    m_motivo->setObjectName(QStringLiteral("motivo"));
    m_motivo->setEditable(true);
    auto* intervallo = new QListWidget;
    intervallo->setObjectName(QStringLiteral("intervallo"));
    intervallo->addItems(m_fasce);
    intervallo->setMaximumHeight(90);
    auto* giornoScelto = new QLabel(date_italiane::formatoData(m_giorno));
    giornoScelto->setObjectName(QStringLiteral("giorno"));

    // On an archive error the dialog still opens, with an empty list or no suggested reasons.
    try {
        m_modello->imposta(clienti_sql::elenco(programma.archivio));
        m_motivo->addItems(agenda_sql::motivi(programma.archivio));
    } catch (const ErroreArchivio& e) {
        programma.mostraErrore(e);
    }
    // Adding items to an editable combo makes the first one current; clearing it leaves the reason
    // empty until the user picks or types one.
    m_motivo->setCurrentText(QString());

    connect(m_cerca, &QLineEdit::textChanged, this,
            [this](const QString& testo) { m_filtro->setFilterFixedString(testo.trimmed()); });
    connect(m_griglia, &QTableView::clicked, this, [this](const QModelIndex& i) {
        // The clicked index belongs to the sorted, filtered proxy, so it is mapped back to the
        // source row before the customer is looked up; a null result leaves the name unchanged.
        if (const C* c = m_modello->riga(m_filtro->mapToSource(i).row())) m_cliente->setText(c->nome);
    });

    auto* conferma = new QPushButton(QStringLiteral("Conferma"));
    auto* chiudi = new QPushButton(QStringLiteral("Chiudi"));
    connect(conferma, &QPushButton::clicked, this, &Assegna_appuntamento::conferma);
    connect(chiudi, &QPushButton::clicked, this, &QDialog::reject);

    auto* modulo = new QFormLayout;
    modulo->addRow(etichettaPer(QStringLiteral("Giorno dell'appuntamento"), giornoScelto), giornoScelto);
    modulo->addRow(etichettaPer(QStringLiteral("Cliente"), m_cliente), m_cliente);
    modulo->addRow(etichettaPer(QStringLiteral("Intervallo appuntam."), intervallo), intervallo);
    modulo->addRow(etichettaPer(QStringLiteral("Motivo:"), m_motivo), m_motivo);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(conferma);
    pulsanti->addWidget(chiudi);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(etichettaPer(QStringLiteral("Immetti il Cliente da cercare:"), m_cerca));
    layout->addWidget(m_cerca);
    layout->addWidget(m_griglia, 1);
    layout->addLayout(modulo);
    layout->addLayout(pulsanti);
    resize(760, 560);
    m_cerca->setFocus();
}

// An empty name or "?" returns silently and the dialog stays open. On an archive error the message
// is shown and the dialog also stays open, so accept, and with it the caller's reload, only
// follows a stored booking.
void Assegna_appuntamento::conferma() {
    const QString nome = m_cliente->text().trimmed();
    if (nome.isEmpty() || nome == QLatin1String("?")) return;
    try {
        appuntamenti::prenota(m_programma.archivio, m_giorno, m_fasce, nome,
                              m_motivo->currentText().trimmed());
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
        return;
    }
    accept();
}
