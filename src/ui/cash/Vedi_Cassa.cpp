/*
 * Lists cash periods through a ModelloPeriodi in its closing view, and starts with only the open
 * ones. The search runs on whichever tab is current: by operator or by a range of dates. Every
 * load passes through mostra, which shows archive errors, fits the columns, disables the
 * confirmation and recomputes the shown sum. Selecting an open row enables the confirmation.
 * Double-click or the confirmation opens Chiudi_Cassa, and a right-click on a closed row offers
 * reopening. After a successful close or reopen the current tab's search runs again, not the
 * open-only list.
 */
#include "cash/Vedi_Cassa.h"

#include "archivio/database.h"
#include "cash/Chiudi_Cassa.h"
#include "cash/ModelloPeriodi.h"
#include "common/MenuDiRiga.h"
#include "common/griglia.h"
#include "cash/cassa_sql.h"
#include "cash/periodi_cassa.h"
#include "common/date_italiane.h"
#include "common/messaggi.h"
#include "common/orologio.h"
#include "config/cartella_dati.h"
#include "shell/programma.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

Vedi_Cassa::Vedi_Cassa(Programma& programma, ServizioRicevute& stampa, QWidget* genitore)
    : QDialog(genitore), m_programma(programma), m_stampa(stampa) {
    setWindowTitle(QStringLiteral("Chiudi Cassa"));
    resize(1000, 560);
    auto* layout = new QVBoxLayout(this);
    auto* titolo = new QLabel(QStringLiteral("Casse ancora aperte"));
    QFont grande = titolo->font();
    grande.setBold(true);
    grande.setPointSize(grande.pointSize() + 3);
    titolo->setFont(grande);
    layout->addWidget(titolo);

    m_schede = new QTabWidget;
    auto* perOperatore = new QWidget;
    auto* rigaOperatore = new QHBoxLayout(perOperatore);
    m_operatori = new QComboBox;
    m_operatori->setObjectName(QStringLiteral("operatori"));
    m_operatori->setMinimumWidth(200);
    m_operatori->addItem(QStringLiteral("Tutti"));
    try {
        // "Tutti" sits at index 0 before the archive's operators, and cerca reads index 0 (or -1)
        // as every period.
        m_operatori->addItems(cassa_sql::operatori(programma.archivio));
    } catch (const ErroreArchivio&) {
        // the list stays with "Tutti" alone
    }
    auto* cercaOperatore = new QPushButton(QStringLiteral("Cerca"));
    cercaOperatore->setObjectName(QStringLiteral("cercaOperatore"));
    rigaOperatore->addWidget(new QLabel(QStringLiteral("Operatore")));
    rigaOperatore->addWidget(m_operatori);
    rigaOperatore->addWidget(cercaOperatore);
    rigaOperatore->addStretch();
    m_schede->addTab(perOperatore, QStringLiteral("Per Operatore"));

    auto* perData = new QWidget;
    auto* rigaData = new QHBoxLayout(perData);
    // Both ends start at today by the program's clock, so a first date search covers that single
    // day.
    const QDate oggi = programma.orologio.oggi();
    m_da = new QDateEdit(oggi);
    m_a = new QDateEdit(oggi);
    for (QDateEdit* d : {m_da, m_a}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    m_da->setObjectName(QStringLiteral("daData"));
    m_a->setObjectName(QStringLiteral("aData"));
    auto* cercaData = new QPushButton(QStringLiteral("Cerca"));
    cercaData->setObjectName(QStringLiteral("cercaData"));
    rigaData->addWidget(new QLabel(QStringLiteral("da data")));
    rigaData->addWidget(m_da);
    rigaData->addWidget(new QLabel(QStringLiteral("a data")));
    rigaData->addWidget(m_a);
    rigaData->addWidget(cercaData);
    rigaData->addStretch();
    m_schede->addTab(perData, QStringLiteral("Per Data"));
    layout->addWidget(m_schede);

    m_modello = new ModelloPeriodi(ModelloPeriodi::Vista::Chiusura, this);
    // The view shows a sorting proxy over m_modello. Every index it hands out must be mapped back
    // to a source row before asking the model for a period, or a sorted grid would act on the
    // wrong period.
    m_griglia = grigliaDiLettura(m_modello, "grigliaCasse", ModelloPeriodi::Note, true);
    const auto* ordine = static_cast<QSortFilterProxyModel*>(m_griglia->model());
    m_griglia->setColumnHidden(ModelloPeriodi::Numero, true);
    m_griglia->verticalHeader()->hide();
    m_griglia->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(m_griglia, 1);

    auto* piede = new QHBoxLayout;
    m_conferma = new QPushButton(QStringLiteral("Conferma chiusura cassa"));
    m_conferma->setObjectName(QStringLiteral("confermaChiusura"));
    m_conferma->setEnabled(false);
    // Neither footer button is a default, so Return in the window cannot close a period or the
    // dialog by itself.
    m_conferma->setAutoDefault(false);
    m_somma = new QLabel;
    m_somma->setObjectName(QStringLiteral("sommaIncassi"));
    m_somma->setFont(grande);
    auto* chiudi = new QPushButton(QStringLiteral("Chiudi"));
    chiudi->setAutoDefault(false);
    piede->addWidget(m_conferma);
    piede->addStretch();
    piede->addWidget(m_somma);
    piede->addSpacing(20);
    piede->addWidget(chiudi);
    layout->addLayout(piede);

    const auto rigaSorgente = [this, ordine](const QModelIndex& indice) {
        return ordine->mapToSource(indice).row();
    };
    connect(cercaOperatore, &QPushButton::clicked, this, &Vedi_Cassa::cerca);
    connect(cercaData, &QPushButton::clicked, this, &Vedi_Cassa::cerca);
    connect(chiudi, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_griglia, &QTableView::clicked, this, [this, rigaSorgente](const QModelIndex& indice) {
        const auto* p = m_modello->periodo(rigaSorgente(indice));
        // Only an open period can be confirmed; clicking a closed row disables the button again.
        m_conferma->setEnabled(p && !p->chiusa);
    });
    connect(m_griglia, &QTableView::doubleClicked, this,
            [this, rigaSorgente](const QModelIndex& indice) { chiudiPeriodo(rigaSorgente(indice)); });
    connect(m_conferma, &QPushButton::clicked, this,
            [this, rigaSorgente] { chiudiPeriodo(rigaSorgente(m_griglia->currentIndex())); });
    connect(m_griglia, &QWidget::customContextMenuRequested, this, &Vedi_Cassa::menuContestuale);
    offriMenuDiRiga(m_griglia, QStringLiteral("periodi di cassa"));

    mostraSoloAperti();
}

// On an archive error the message is shown and the remaining steps still run, so the window never
// keeps a confirmation that points at a row whose content may have changed.
void Vedi_Cassa::mostra(std::function<void()> carica) {
    try {
        carica();
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
    }
    m_griglia->resizeColumnsToContents();
    // After any load the previously selected row may hold another period, so a new click is
    // required.
    m_conferma->setEnabled(false);
    aggiornaSomma();
}

void Vedi_Cassa::mostraSoloAperti() {
    mostra([this] { m_modello->imposta(cassa_sql::aperti(m_programma.archivio)); });
}

void Vedi_Cassa::cerca() {
    mostra([this] {
        Database& db = m_programma.archivio;
        // Tab 1 is "Per Data", the second added. On the operator tab, "Tutti" loads every period,
        // open and closed, and a named operator loads that operator's periods.
        if (m_schede->currentIndex() == 1)
            m_modello->imposta(cassa_sql::apertiTra(db, m_da->date(), m_a->date()));
        else if (m_operatori->currentIndex() <= 0)
            m_modello->imposta(cassa_sql::tutti(db));
        else
            m_modello->imposta(cassa_sql::diOperatore(db, m_operatori->currentText()));
    });
}

// The label is hidden only when the sum in ten-thousandths is below zero; a zero sum is still
// shown.
void Vedi_Cassa::aggiornaSomma() {
    const Importo somma = m_modello->sommaIncassi();
    m_somma->setText(somma.formatoMigliaia());
    m_somma->setVisible(somma.decimillesimi() >= 0);
}

// Closing reruns cerca, not mostraSoloAperti. For example, right after opening, the tab is "Per
// Operatore" on "Tutti", so a closed period then stays in the list together with all the others.
void Vedi_Cassa::chiudiPeriodo(int riga) {
    const auto* p = m_modello->periodo(riga);
    if (!p || p->chiusa) return;
    Chiudi_Cassa chiusura(m_programma, m_stampa, *p, this);
    if (chiusura.exec() == QDialog::Accepted) cerca();
}

void Vedi_Cassa::riapriPeriodo(int riga) {
    const auto* p = m_modello->periodo(riga);
    if (!p || !p->chiusa) return;
    // The question defaults to No, so pressing Return on it leaves the period closed.
    if (m_programma.messaggi.chiedi(QString::fromLatin1(cartella_dati::kDidascaliaProdotto),
                                    QStringLiteral("\nVUOI RIAPRIRE LA CASSA? "),
                                    ServizioMessaggi::Icona::Informazione,
                                    ServizioMessaggi::Risposta::No) != ServizioMessaggi::Risposta::Si)
        return;
    try {
        const auto esito = periodi_cassa::riapri(m_programma.archivio, *p);
        // An empty periodo means the archive refused to reopen; rifiuto carries the reason shown
        // to the operator, and the list is not reloaded.
        if (!esito.periodo) {
            m_programma.messaggi.avvisa(QStringLiteral("Cassa"), esito.rifiuto,
                                        ServizioMessaggi::Icona::Errore);
            return;
        }
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
        return;
    }
    cerca();
}

void Vedi_Cassa::menuContestuale(const QPoint& dove) {
    const auto* ordine = static_cast<QSortFilterProxyModel*>(m_griglia->model());
    // customContextMenuRequested gives viewport coordinates. A click on empty space yields an
    // invalid index, whose row then finds no period and opens no menu.
    const int riga = ordine->mapToSource(m_griglia->indexAt(dove)).row();
    const auto* p = m_modello->periodo(riga);
    if (!p || !p->chiusa) return;
    QMenu menu(this);
    connect(menu.addAction(QStringLiteral("Riapri Cassa")), &QAction::triggered, this,
            [this, riga] { riapriPeriodo(riga); });
    menu.exec(m_griglia->viewport()->mapToGlobal(dove));
}
