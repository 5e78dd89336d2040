/*
 * Shows one week of the agenda as a grid of slots (rows) by days (columns) and lets the user book
 * or delete appointments on the selected cells. creaBarre builds the week list, navigation
 * buttons, the range and day labels, and the display checkboxes. Every week change or checkbox
 * toggle runs mostraScelta, which reloads that week's bookings into ModelloSettimana, reapplies
 * merged cells and row heights, and refreshes the labels. The context menu opens
 * Assegna_appuntamento or deletes a booking, and both reload the week afterwards. stampa asks for
 * a day or the whole week and hands the model's cells to the report.
 */
#include "agenda/Calendario.h"

#include "agenda/Assegna_appuntamento.h"
#include "agenda/ModelloSettimana.h"
#include "agenda/Stampa_Appuntamenti.h"
#include "agenda/agenda.h"
#include "agenda/agenda_sql.h"
#include "agenda/appuntamenti.h"
#include "archivio/errore_archivio.h"
#include "common/MenuDiRiga.h"
#include "common/etichette.h"
#include "common/messaggi.h"
#include "common/orologio.h"
#include "printing/StampaReport.h"
#include "shell/programma.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

namespace {

// 420 and 310 twips at 15 twips a pixel
constexpr int kAltezzaDettagli = 28;
constexpr int kAltezzaNormale = 21;

}  // namespace

Calendario::Calendario(Programma& programma, StampaReport* report, QWidget* genitore)
    : QWidget(genitore), m_programma(programma), m_report(report) {
    setWindowTitle(QStringLiteral("Calendario"));
    m_modello = new ModelloSettimana(this);
    m_griglia = new QTableView;
    m_griglia->setObjectName(QStringLiteral("grigliaSettimana"));
    m_griglia->setModel(m_modello);
    // Contiguous selection keeps the chosen slots a single unbroken block, which the booking range
    // relies on.
    m_griglia->setSelectionMode(QAbstractItemView::ContiguousSelection);
    m_griglia->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_griglia->setWordWrap(true);
    m_griglia->setContextMenuPolicy(Qt::CustomContextMenu);
    m_griglia->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background: lightgrey }"));
    m_griglia->verticalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background: lightgrey }"));
    connect(m_griglia, &QWidget::customContextMenuRequested, this, &Calendario::menu);
    creaBarre(m_griglia);
    // Connected after setModel, because setModel installs a new selection model.
    connect(m_griglia->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &Calendario::aggiornaSelezione);
    // Only in read-only mode, with "Abilita modifiche" unticked: clicking a booked cell reports
    // whom it belongs to instead of allowing a booking.
    connect(m_griglia, &QTableView::clicked, this, [this](const QModelIndex& i) {
        if (m_modifiche->isChecked()) return;
        const auto& c = m_modello->cella(i.row(), i.column());
        if (!c.id.empty())
            m_programma.messaggi.avvisa(QStringLiteral("Assegnazioe NON consentita"),
                                        QStringLiteral("Attenzione! Cella assegnata a ") + c.testo.trimmed(),
                                        ServizioMessaggi::Icona::Informazione);
    });
    offriMenuDiRiga(m_griglia, QStringLiteral("fasce scelte"));
    // Loads the first week last, once creaBarre has built every widget that mostraScelta reads.
    settimanaCorrente();
}

void Calendario::creaBarre(QWidget* grigliaWidget) {
    m_settimane = new QComboBox;
    m_settimane->setObjectName(QStringLiteral("elencoSettimane"));
    // m_lunedi holds the Monday for each combo entry, in the same order, so a combo index is also
    // an index into it.
    m_lunedi = agenda::settimane(m_programma.orologio.oggi());
    for (const QDate& d : m_lunedi) m_settimane->addItem(agenda::voceSettimana(d));
    const auto pulsante = [this](const char* testo, const char* suggerimento, auto azione) {
        auto* p = new QPushButton(QString::fromUtf8(testo));
        p->setToolTip(QString::fromUtf8(suggerimento));
        connect(p, &QPushButton::clicked, this, azione);
        return p;
    };
    auto* successiva = pulsante(">", "Mostra la settimana successiva", [this] { sposta(1); });
    auto* conferma = pulsante("OK", "Conferma la scelta della data", [this] { mostraScelta(); });
    auto* precedente = pulsante("<", "Mostra la settimana precedente", [this] { sposta(-1); });
    auto* corrente = pulsante("Oggi", "Mostra la settimana corrente", [this] { settimanaCorrente(); });
    m_daOra = new QLabel;
    m_aOra = new QLabel;
    m_giorno = new QLabel;
    m_daOra->setObjectName(QStringLiteral("daOra"));
    m_aOra->setObjectName(QStringLiteral("adOra"));
    m_giorno->setObjectName(QStringLiteral("giornoScelto"));
    for (QLabel* l : {m_daOra, m_aOra, m_giorno}) {
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setMinimumWidth(90);
    }

    auto* sopra = new QGridLayout;
    sopra->addWidget(etichettaPer(QStringLiteral("Settimana a partire dal Lunedì..."), m_settimane), 0, 0);
    sopra->addWidget(m_settimane, 1, 0);
    sopra->addWidget(precedente, 1, 1);
    sopra->addWidget(conferma, 1, 2);
    sopra->addWidget(successiva, 1, 3);
    sopra->addWidget(corrente, 1, 4);
    sopra->addWidget(etichettaPer(QStringLiteral("Da ora"), m_daOra), 0, 6);
    sopra->addWidget(m_daOra, 1, 6);
    sopra->addWidget(etichettaPer(QStringLiteral("ad ora"), m_aOra), 0, 7);
    sopra->addWidget(m_aOra, 1, 7);
    sopra->addWidget(etichettaPer(QStringLiteral("Giorno"), m_giorno), 0, 8);
    sopra->addWidget(m_giorno, 1, 8);
    sopra->setColumnStretch(5, 1);

    m_altezza = new QSlider(Qt::Horizontal);
    m_altezza->setObjectName(QStringLiteral("altezzaRighe"));
    // The slider only matters with details shown; it runs from the normal row height up to 120
    // pixels and starts at the details height.
    m_altezza->setRange(kAltezzaNormale, 120);
    m_altezza->setValue(kAltezzaDettagli);
    m_adatta = new QCheckBox(QStringLiteral("Adatta testo"));
    m_modifiche = new QCheckBox(QStringLiteral("Abilita modifiche"));
    m_dettagli = new QCheckBox(QStringLiteral("Mostra dettagli"));
    m_adatta->setChecked(true);
    m_modifiche->setChecked(true);
    m_modifiche->setObjectName(QStringLiteral("abilitaModifiche"));
    m_dettagli->setObjectName(QStringLiteral("mostraDettagli"));
    // Any of the three checkboxes rebuilds the whole grid, since details change the cell text and
    // read-only mode changes the merged cells.
    for (QCheckBox* c : {m_adatta, m_modifiche, m_dettagli})
        connect(c, &QCheckBox::toggled, this, &Calendario::mostraScelta);
    connect(m_altezza, &QSlider::valueChanged, this, &Calendario::adattaCelle);
    auto* stampa = new QPushButton(QStringLiteral("Stampa"));
    auto* chiudi = new QPushButton(QStringLiteral("Chiudi"));
    connect(stampa, &QPushButton::clicked, this, &Calendario::stampa);
    connect(chiudi, &QPushButton::clicked, this, &QWidget::close);

    auto* sotto = new QHBoxLayout;
    auto* cursore = new QVBoxLayout;
    cursore->addWidget(etichettaPer(QStringLiteral("Allarga Righe per mostrare più dettagli"), m_altezza));
    cursore->addWidget(m_altezza);
    sotto->addLayout(cursore);
    for (QCheckBox* c : {m_adatta, m_modifiche, m_dettagli}) sotto->addWidget(c);
    sotto->addStretch();
    sotto->addWidget(stampa);
    sotto->addWidget(chiudi);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(sopra);
    layout->addWidget(grigliaWidget, 1);
    layout->addLayout(sotto);
}

QDate Calendario::lunedi() const {
    return m_modello->lunedi();
}

void Calendario::sposta(int passi) {
    // The index is clamped to the list's ends; for example, at entry 0 a step of -1 stays on 0 and
    // simply reloads that week.
    const int i = std::clamp(m_settimane->currentIndex() + passi, 0, m_settimane->count() - 1);
    m_settimane->setCurrentIndex(i);
    mostraScelta();
}

void Calendario::settimanaCorrente() {
    // Picks entry 7 of the week list, the entry this code treats as the current week.
    m_settimane->setCurrentIndex(7);
    mostraScelta();
}

void Calendario::mostraScelta() {
    const int i = m_settimane->currentIndex();
    // The index is -1 only when the combo holds no entries.
    if (i < 0) return;
    const QDate lunedi = m_lunedi.at(static_cast<size_t>(i));
    std::vector<agenda::Appuntamento> righe;
    try {
        // If loading fails, righe stays empty and the week is drawn with no bookings.
        righe = agenda_sql::settimana(m_programma.archivio, lunedi);
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
    }
    // the desk goes on from the slot it was on, not from the top of the week
    const QModelIndex corrente = m_griglia->currentIndex();
    // Spans from an earlier read-only view are cleared before the reset, because the new week's
    // merged cells can differ.
    m_griglia->clearSpans();
    m_modello->imposta(lunedi, std::move(righe), m_dettagli->isChecked(), m_programma.orologio.adesso());
    if (corrente.isValid()) m_griglia->setCurrentIndex(m_modello->index(corrente.row(), corrente.column()));
    m_altezza->setEnabled(m_dettagli->isChecked());
    // Cells are merged only when editing is off, so in edit mode each slot stays selectable on its
    // own.
    if (!m_modifiche->isChecked()) unisciCelle();
    adattaCelle();
    aggiornaSelezione();
}

void Calendario::adattaCelle() {
    const int altezza = m_dettagli->isChecked() ? m_altezza->value() : kAltezzaNormale;
    m_griglia->verticalHeader()->setDefaultSectionSize(altezza);
    m_griglia->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    if (m_adatta->isChecked()) {
        m_griglia->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
        m_griglia->resizeColumnsToContents();
        // Columns are first fitted to their text and then widened to at least 130 pixels each.
        for (int g = 0; g < 7; ++g) m_griglia->setColumnWidth(g, std::max(m_griglia->columnWidth(g), 130));
    } else {
        m_griglia->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    }
}

void Calendario::unisciCelle() {
    // For each day, scans runs of consecutive rows with the same text. A booked run covering rows
    // 3, 4 and 5 becomes one span starting at row 3 and three rows tall.
    for (int g = 0; g < 7; ++g) {
        int r = 0;
        const int righe = m_modello->rowCount();
        while (r < righe) {
            const auto& c = m_modello->cella(r, g);
            int fine = r + 1;
            while (fine < righe && m_modello->cella(fine, g).testo == c.testo) ++fine;
            // free slots stay apart: merged, they would carry one slot's colour down the day
            if (fine - r > 1 && !c.id.empty()) m_griglia->setSpan(r, g, fine - r, 1);
            r = fine;
        }
    }
}

int Calendario::giornoScelto() const {
    const QModelIndex i = m_griglia->currentIndex();
    return i.isValid() ? i.column() : -1;
}

// Only rows in the current cell's column count, so a selection that strays into another day is
// ignored. The set removes duplicates and sorts the rows; for example, selected cells (4,2), (5,2)
// and (5,3) with the current column 2 give {4, 5}.
std::vector<int> Calendario::righeScelte() const {
    const int giorno = giornoScelto();
    std::set<int> righe;
    for (const QModelIndex& i : m_griglia->selectionModel()->selectedIndexes())
        if (i.column() == giorno) righe.insert(i.row());
    return {righe.begin(), righe.end()};
}

// The current index is set first and the selection replaced after it, because giornoScelto reads
// the current column.
void Calendario::seleziona(int giorno, int prima, int ultima) {
    m_griglia->setCurrentIndex(m_modello->index(prima, giorno));
    m_griglia->selectionModel()->select(
        QItemSelection(m_modello->index(prima, giorno), m_modello->index(ultima, giorno)),
        QItemSelectionModel::ClearAndSelect);
}

void Calendario::aggiornaSelezione() {
    const auto righe = righeScelte();
    const int giorno = giornoScelto();
    // The first and last selected rows give the "Da ora" and "ad ora" slot labels; all labels are
    // cleared when nothing is selected.
    m_daOra->setText(righe.empty() ? QString() : agenda::fasce().at(righe.front()));
    m_aOra->setText(righe.empty() ? QString() : agenda::fasce().at(righe.back()));
    m_giorno->setText(giorno < 0 ? QString()
                                 : lunedi().addDays(giorno).toString(QStringLiteral("dd/MM/yyyy")));
}

void Calendario::menu(const QPoint& dove) {
    const QModelIndex i = m_griglia->indexAt(dove);
    if (!i.isValid()) return;
    // A right-click outside the selection replaces it with that single cell; inside it, the
    // multi-slot selection is kept for the menu actions.
    if (!m_griglia->selectionModel()->isSelected(i)) seleziona(i.column(), i.row(), i.row());
    QMenu menu(this);
    QAction* nuovo = menu.addAction(QStringLiteral("Nuovo Appuntamento"));
    QAction* togli = menu.addAction(QStringLiteral("Cancella"));
    nuovo->setEnabled(m_modifiche->isChecked());
    // "Cancella" also needs the right-clicked cell to carry a booking id.
    togli->setEnabled(m_modifiche->isChecked() && !m_modello->cella(i.row(), i.column()).id.empty());
    connect(nuovo, &QAction::triggered, this, &Calendario::nuovoAppuntamento);
    connect(togli, &QAction::triggered, this, &Calendario::cancella);
    menu.exec(m_griglia->viewport()->mapToGlobal(dove));
}

void Calendario::nuovoAppuntamento() {
    const auto righe = righeScelte();
    if (righe.empty()) return;
    // The slot list runs from the first to the last selected slot label, inclusive.
    const QStringList fasce =
        agenda::fasceTra(agenda::fasce().at(righe.front()), agenda::fasce().at(righe.back()));
    Assegna_appuntamento assegna(m_programma, lunedi().addDays(giornoScelto()), fasce, this);
    // Only an accepted dialog means a booking was stored, so only then is the week reloaded.
    if (assegna.exec() == QDialog::Accepted) mostraScelta();
}

void Calendario::cancella() {
    QStringList fasce;
    for (int r : righeScelte()) fasce << agenda::fasce().at(r);
    // agenda::daCancellare picks, from the loaded bookings, the id to delete for that day and
    // those slots; an empty id means there is nothing to delete.
    const auto id = agenda::daCancellare(m_modello->appuntamenti(), lunedi().addDays(giornoScelto()), fasce);
    if (id.empty()) return;
    // The question defaults to "No", and any answer other than "Si" leaves the booking in place.
    if (m_programma.messaggi.chiedi(m_programma.titolo(), QStringLiteral("CONFERMI LA CANCELLAZIONE ? "),
                                    ServizioMessaggi::Icona::Informazione,
                                    ServizioMessaggi::Risposta::No) != ServizioMessaggi::Risposta::Si)
        return;
    try {
        appuntamenti::cancella(m_programma.archivio, id);
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
    }
    // The week is reloaded even after an archive error, so the grid matches whatever the archive
    // holds.
    mostraScelta();
}

void Calendario::stampa() {
    // Without a report service, printing does nothing.
    if (!m_report) return;
    Stampa_Appuntamenti scelta(lunedi(), m_programma.orologio.oggi(), this);
    if (scelta.exec() != QDialog::Accepted) return;
    const auto giorno = scelta.giorno();
    StampaReport::Richiesta r;
    // A chosen day selects the per-day report template and that day's data; no day selects the
    // whole week.
    r.modello = giorno ? QStringLiteral("agenda_report_giorno") : QStringLiteral("agenda_report");
    r.titolo = QStringLiteral("RIEPILOGO VENDITE");
    m_report->stampa(r,
                     giorno ? agenda::datiGiorno(lunedi(), m_modello->celle(), *giorno)
                            : agenda::datiSettimana(lunedi(), m_modello->celle()),
                     this);
}
