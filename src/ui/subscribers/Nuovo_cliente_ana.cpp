/*
 * Runs the subscriber registry window. The top form inserts a new client. Tabs hold an editable
 * client grid, the vehicles of the current client, paid and unpaid fee tabs, and extra amounts.
 * Both grids are ModelloModificabile models behind a sorting proxy, so view rows are mapped back
 * to model rows through rigaModello. The shared m_idCliente is set by selection, by the client
 * context menu and by saving. Adding a vehicle, deleting a client and the vehicles tab act on
 * whatever it holds. Archive errors are shown through mostraErrore, and the flow then goes on with
 * empty or default data.
 */
#include "subscribers/Nuovo_cliente_ana.h"

#include "archivio/errore_archivio.h"
#include "common/CasellaImporto.h"
#include "common/MenuDiRiga.h"
#include "common/date_italiane.h"
#include "common/etichette.h"
#include "common/larghezze_colonne.h"
#include "common/messaggi.h"
#include "common/orologio.h"
#include "parking/ingresso.h"
#include "shell/programma.h"
#include "shell/routine_condivise.h"
#include "subscribers/DelegatiAbbonati.h"
#include "subscribers/ModelloModificabile.h"
#include "subscribers/SchedaExtra.h"
#include "subscribers/SchedaRette.h"
#include "subscribers/Tree_view.h"
#include "subscribers/Veicoli.h"
#include "subscribers/abbonamenti_sql.h"
#include "subscribers/anagrafica_abbonati.h"
#include "subscribers/celle_mezzo.h"
#include "subscribers/clienti_sql.h"
#include "subscribers/correzione_mezzo.h"

#include <QBrush>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QCompleter>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSortFilterProxyModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace {

using abbonati::Cliente;
using abbonati::Mezzo;

// This is the "!" column, the eighth of the client grid; it carries the row's "Aggiungi Veicolo"
// button instead of data.
constexpr int kColonnaAggiungi = 7;
// The form cuts notes to this length, while the grid cell refuses longer text.
constexpr int kCaratteriNote = 255;

// An invalid date gives an empty cell instead of formatted text.
QString testoData(const QDate& d) {
    return d.isValid() ? date_italiane::formatoData(d) : QString();
}

// A text cell: trimmed; an empty one refused where the field is required.
std::function<bool(Cliente&, const QString&)> testoCliente(QString Cliente::*campo, int massimo,
                                                           bool richiesto) {
    // The member pointer lets one builder serve name, via, city and note. For example, with
    // richiesto true, "   " trims to empty and returns false, so the model calls rifiuta and keeps
    // the row; with massimo 45, a 46-character name is refused the same way.
    return [campo, massimo, richiesto](Cliente& c, const QString& testo) {
        const QString t = testo.trimmed();
        if ((richiesto && t.isEmpty()) || t.size() > massimo) return false;
        c.*campo = t;
        return true;
    };
}

QTableView* griglia(const char* nome, QAbstractItemModel* modello, QObject* genitore) {
    // The proxy is parented to the window; the view gets its parent only when a layout takes it.
    auto* ordine = new QSortFilterProxyModel(genitore);
    ordine->setSourceModel(modello);
    auto* g = new QTableView;
    g->setObjectName(QString::fromLatin1(nome));
    g->setModel(ordine);
    g->setSortingEnabled(true);
    // Column -1 shows rows in the model's own order until the operator clicks a header.
    g->sortByColumn(-1, Qt::AscendingOrder);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    // Any key starts an editor, but only on cells whose flags say editable, which depends on the
    // Abilita Modifiche box and the column's sempre.
    g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                       QAbstractItemView::AnyKeyPressed);
    g->setContextMenuPolicy(Qt::CustomContextMenu);
    g->verticalHeader()->hide();
    larghezze_colonne::dalCampione(g);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// The row of the typed rows behind a view row (the grids sort through a proxy).
int rigaModello(const QTableView* g, int rigaVista) {
    // Valid only for views made by griglia. An invalid view row maps to row -1, for which riga()
    // returns nullptr.
    const auto* ordine = static_cast<const QSortFilterProxyModel*>(g->model());
    return ordine->mapToSource(ordine->index(rigaVista, 0)).row();
}

}  // namespace

Nuovo_cliente_ana::Nuovo_cliente_ana(Programma& programma, ServizioRicevute& ricevute, StampaReport* report,
                                     FatturazioneRette fatturazione, QWidget* genitore)
    : QWidget(genitore),
      m_programma(programma),
      m_ricevute(ricevute),
      m_report(report),
      m_fatturazione(std::move(fatturazione)) {
    setWindowTitle(QStringLiteral("Anagrafica Nuovo Cliente"));
    auto* layout = new QVBoxLayout(this);

    m_nome = new QLineEdit;
    m_nome->setObjectName(QStringLiteral("nomeCliente"));
    // These limits match the 45-character limits the grid cells enforce for name and via.
    m_nome->setMaxLength(45);
    m_via = new QLineEdit;
    m_via->setObjectName(QStringLiteral("via"));
    m_via->setMaxLength(45);
    m_citta = new QComboBox;
    m_citta->setObjectName(QStringLiteral("citta"));
    m_citta->setEditable(true);
    // A typed city is not added to the list; the list comes only from the archive through
    // ricaricaCitta.
    m_citta->setInsertPolicy(QComboBox::NoInsert);
    m_citta->completer()->setCompletionMode(QCompleter::InlineCompletion);
    m_telefono = new QLineEdit;
    m_telefono->setObjectName(QStringLiteral("telefono"));
    m_telefono->setMaxLength(40);
    // The form accepts only digits and spaces here, while a grid cell checks with
    // abbonati::telefonoAmmesso.
    m_telefono->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]*")), m_telefono));
    m_note = new QPlainTextEdit;
    m_note->setObjectName(QStringLiteral("note"));
    // Tab moves focus instead of inserting a tab character into the notes.
    m_note->setTabChangesFocus(true);
    m_note->setMaximumHeight(60);
    m_vaiAlVeicolo =
        new QCheckBox(QStringLiteral("Al Salvataggio vai direttamente all'inserimento del veicolo"));
    m_vaiAlVeicolo->setObjectName(QStringLiteral("vaiAlVeicolo"));
    // Checked by default, so a successful save goes on to the new client's vehicle dialog.
    m_vaiAlVeicolo->setChecked(true);
    auto* campi = new QFormLayout;
    campi->addRow(etichettaPer(QStringLiteral("&Cliente"), m_nome), m_nome);
    campi->addRow(etichettaPer(QStringLiteral("&Via"), m_via), m_via);
    campi->addRow(etichettaPer(QStringLiteral("Ci&ttà"), m_citta), m_citta);
    campi->addRow(etichettaPer(QStringLiteral("T&elefoni"), m_telefono), m_telefono);
    campi->addRow(etichettaPer(QStringLiteral("&Note"), m_note), m_note);
    campi->addRow(QString(), m_vaiAlVeicolo);

    auto* pulsanti = new QVBoxLayout;
    auto* salvaPulsante = new QPushButton(QStringLiteral("&Salva"));
    salvaPulsante->setObjectName(QStringLiteral("salvaCliente"));
    auto* pagamenti = new QPushButton(QStringLiteral("&Pagamenti"));
    pagamenti->setObjectName(QStringLiteral("pagamenti"));
    auto* incassi = new QPushButton(QStringLiteral("P&otenziali incassi"));
    incassi->setObjectName(QStringLiteral("potenzialiIncassi"));
    // The panel shows only while the button is held: pressed fills and shows it, released hides
    // it.
    incassi->setToolTip(QStringLiteral("Tenere premuto per vedere le rette dei veicoli"));
    auto* chiudi = new QPushButton(QStringLiteral("C&hiudi"));
    chiudi->setObjectName(QStringLiteral("chiudi"));
    for (QPushButton* p : {salvaPulsante, pagamenti, incassi, chiudi}) {
        p->setAutoDefault(false);
        pulsanti->addWidget(p);
    }
    pulsanti->addStretch();
    m_incassi = new QFrame;
    m_incassi->setObjectName(QStringLiteral("pannelloIncassi"));
    m_incassi->setFrameShape(QFrame::Box);
    m_testoIncassi = new QLabel;
    m_testoIncassi->setObjectName(QStringLiteral("testoIncassi"));
    // A monospaced font keeps the panel's padded labels and amounts lined up.
    m_testoIncassi->setFont(QFont(QStringLiteral("DejaVu Sans Mono")));
    (new QVBoxLayout(m_incassi))->addWidget(m_testoIncassi);
    m_incassi->hide();
    auto* alto = new QHBoxLayout;
    alto->addLayout(campi, 1);
    alto->addWidget(m_incassi);
    alto->addLayout(pulsanti);
    layout->addLayout(alto);

    // subscribers' list
    m_clienti = new ModelloModificabile<Cliente>(
        {{QString(), [](const Cliente& c) { return QVariant(c.veicoli); }, {}, false, Qt::AlignCenter},
         {QStringLiteral("Cliente"), [](const Cliente& c) { return QVariant(c.nome); },
          testoCliente(&Cliente::nome, 45, true)},
         {QStringLiteral("Via"), [](const Cliente& c) { return QVariant(c.via); },
          testoCliente(&Cliente::via, 45, true)},
         {QStringLiteral("Città"), [](const Cliente& c) { return QVariant(c.citta.toUpper()); },
          testoCliente(&Cliente::citta, 45, false)},
         {QStringLiteral("Telefoni"), [](const Cliente& c) { return QVariant(c.telefono.toUpper()); },
          [](Cliente& c, const QString& t) {
              // The 40-character limit is checked on the untrimmed text, and the stored value is
              // trimmed.
              if (!abbonati::telefonoAmmesso(t) || t.size() > 40) return false;
              c.telefono = t.trimmed();
              return true;
          }},
         {QStringLiteral("Note"), [](const Cliente& c) { return QVariant(c.note); },
          testoCliente(&Cliente::note, kCaratteriNote, false)},
         {QStringLiteral("ID"), [](const Cliente& c) { return QVariant(c.id); }},
         {QStringLiteral("!"), [](const Cliente&) { return QVariant(); }}},
        [this](const Cliente& c) {
            // The boolean from aggiornaCliente decides whether the grid keeps the edit; on an
            // archive error the row stays as it was.
            try {
                return anagrafica_abbonati::aggiornaCliente(m_programma.archivio, c);
            } catch (const ErroreArchivio& e) {
                m_programma.mostraErrore(e);
                return false;
            }
        },
        [this] { rifiutaValore(); }, this);
    m_grigliaClienti = griglia("grigliaClienti", m_clienti, this);
    // Hides column 6, the ID.
    m_grigliaClienti->setColumnHidden(6, true);
    // the notes take the room, so the row's "Aggiungi Veicolo" button stays a button
    m_grigliaClienti->horizontalHeader()->setStretchLastSection(false);
    // Column 5 (Note) takes the spare width instead of the last column, which holds the button.
    m_grigliaClienti->horizontalHeader()->setSectionResizeMode(5, QHeaderView::Stretch);
    m_modificaClienti = new QCheckBox(QStringLiteral("&Abilita Modifiche"));
    m_modificaClienti->setObjectName(QStringLiteral("modificaClienti"));
    auto* schedaClienti = new QWidget;
    auto* colonnaClienti = new QVBoxLayout(schedaClienti);
    colonnaClienti->addWidget(m_modificaClienti);
    colonnaClienti->addWidget(m_grigliaClienti, 1);

    // vehicles of the selected subscriber
    const auto verdeRosso = [](const Mezzo& m, int ruolo) -> QVariant {
        // Only the marker column uses this, painting active vehicles green and the others red.
        if (ruolo != Qt::BackgroundRole) return {};
        return QBrush(m.inEssere ? QColor(120, 200, 120) : QColor(220, 90, 90));
    };
    m_veicoli = new ModelloModificabile<Mezzo>(
        {{QString(),
          [](const Mezzo& m) { return QVariant(m.inEssere ? QStringLiteral("*") : QString()); },
          {},
          false,
          Qt::AlignCenter,
          verdeRosso},
         {QStringLiteral("Tipo Veicolo"), [](const Mezzo& m) { return QVariant(m.tipoMezzo); },
          celle_mezzo::testo(&Mezzo::tipoMezzo, 50, false)},
         {QStringLiteral("Marca"), [](const Mezzo& m) { return QVariant(m.marca); },
          celle_mezzo::testo(&Mezzo::marca, 25, true)},
         {QStringLiteral("Modello"), [](const Mezzo& m) { return QVariant(m.modello.toUpper()); },
          celle_mezzo::testo(&Mezzo::modello, 25, true)},
         {QStringLiteral("Tipologia"),
          [](const Mezzo& m) { return QVariant(descrivi_tipologia(m.tipologia)); }, celle_mezzo::tipologia(),
          true},
         {QStringLiteral("Targa"), [](const Mezzo& m) { return QVariant(m.targa); },
          celle_mezzo::testo(&Mezzo::targa, 9, true)},
         {QStringLiteral("Prezzo"), [](const Mezzo& m) { return QVariant(m.prezzo.formatoSemplice()); },
          celle_mezzo::prezzo(), false, Qt::AlignRight | Qt::AlignVCenter},
         {QStringLiteral("Data Arrivo"), [](const Mezzo& m) { return QVariant(testoData(m.inizio)); },
          celle_mezzo::data(&Mezzo::inizio), true},
         {QStringLiteral("Scadenza"), [](const Mezzo& m) { return QVariant(testoData(m.scadenza)); },
          celle_mezzo::data(&Mezzo::scadenza), true},
         {QStringLiteral("ID"), [](const Mezzo& m) { return QVariant(m.id); }},
         {QStringLiteral("Ubicazione"),
          [](const Mezzo& m) {
              // No daModificare is given, so an empty location also opens the editor on ".";
              // leaving it unchanged is no edit.
              return QVariant(m.ubicazione.isEmpty() ? QStringLiteral(".") : m.ubicazione);
          },
          celle_mezzo::testo(&Mezzo::ubicazione, 30, true)}},
        [this](const Mezzo& m) {
            // the row as shown until now: the edit is written only while it is still so
            const auto& righe = m_veicoli->righe();
            // The model passes a changed copy and replaces its own row only after this returns
            // true, so looking up by id finds the row still as shown. If no row has that id,
            // nothing is written.
            const auto prima =
                std::find_if(righe.begin(), righe.end(), [&m](const Mezzo& r) { return r.id == m.id; });
            // scrivi receives both the row as shown and the changed one.
            return prima != righe.end() && correzione_mezzo::scrivi(m_programma, *prima, m);
        },
        [this] { rifiutaValore(); }, this);
    m_grigliaVeicoli = griglia("grigliaVeicoli", m_veicoli, this);
    // Hides column 9, the ID.
    m_grigliaVeicoli->setColumnHidden(9, true);
    // Column 4 (Tipologia) is edited by choosing from abbonati::testiTipologia.
    m_grigliaVeicoli->setItemDelegateForColumn(4, new DelegatoLista(abbonati::testiTipologia(), this));
    // One delegate serves Data Arrivo (7) and Scadenza (8), asking the program clock for today
    // each time.
    auto* date = new DelegatoData([this] { return m_programma.orologio.oggi(); }, this);
    m_grigliaVeicoli->setItemDelegateForColumn(7, date);
    m_grigliaVeicoli->setItemDelegateForColumn(8, date);
    // Column 6 (Prezzo) edits through a plain styled delegate.
    m_grigliaVeicoli->setItemDelegateForColumn(6, new QStyledItemDelegate(this));
    m_modificaVeicoli = new QCheckBox(QStringLiteral("Abilita &Modifiche"));
    m_modificaVeicoli->setObjectName(QStringLiteral("modificaVeicoli"));
    m_titoloVeicoli = new QLabel;
    m_titoloVeicoli->setObjectName(QStringLiteral("titoloVeicoli"));
    QFont grassetto = m_titoloVeicoli->font();
    grassetto.setBold(true);
    m_titoloVeicoli->setFont(grassetto);
    m_totaleVeicoli = new QLabel;
    m_totaleVeicoli->setObjectName(QStringLiteral("totaleVeicoli"));
    auto* schedaVeicoli = new QWidget;
    auto* colonnaVeicoli = new QVBoxLayout(schedaVeicoli);
    auto* testaVeicoli = new QHBoxLayout;
    testaVeicoli->addWidget(m_titoloVeicoli, 1);
    testaVeicoli->addWidget(m_modificaVeicoli);
    colonnaVeicoli->addLayout(testaVeicoli);
    colonnaVeicoli->addWidget(m_grigliaVeicoli, 1);
    colonnaVeicoli->addWidget(m_totaleVeicoli);

    m_pagati = new SchedaRette(programma, ricevute, report, SchedaRette::Genere::Pagati);
    m_nonPagati = new SchedaRette(programma, ricevute, report, SchedaRette::Genere::NonPagati);
    m_extra = new SchedaExtra(programma, ricevute, report);
    m_schede = new QTabWidget;
    m_schede->setObjectName(QStringLiteral("schede"));
    m_schede->addTab(schedaClienti, QStringLiteral("Lista Clienti"));
    m_schede->addTab(schedaVeicoli, QStringLiteral("Parco Veicoli"));
    m_schede->addTab(m_pagati, QStringLiteral("Abbonamenti Pagati"));
    m_schede->addTab(m_nonPagati, QStringLiteral("Abbonamenti NON Pagati"));
    m_schede->addTab(m_extra, QStringLiteral("Importi Extra"));
    layout->addWidget(m_schede, 1);

    invioPassaAvanti({m_nome, m_via, m_citta, m_telefono});
    impostaComportamentoCaselle(this);
    // When editing ends, the text is rewritten with capital initials; the city uses the combo's
    // own line edit.
    nomiProprio(m_nome);
    nomiProprio(m_via);
    nomiProprio(m_citta->lineEdit());
    connect(salvaPulsante, &QPushButton::clicked, this, &Nuovo_cliente_ana::salva);
    connect(chiudi, &QPushButton::clicked, this, &QWidget::close);
    connect(pagamenti, &QPushButton::clicked, this, [this] {
        Tree_view albero(m_programma, this);
        albero.exec();
    });
    connect(incassi, &QPushButton::pressed, this, [this] { mostraIncassi(true); });
    connect(incassi, &QPushButton::released, this, [this] { mostraIncassi(false); });
    // The boxes only switch the models' in-place editing; columns marked sempre (Tipologia and
    // both dates) stay editable either way.
    connect(m_modificaClienti, &QCheckBox::toggled, this,
            [this](bool si) { m_clienti->consentiModifiche(si); });
    connect(m_modificaVeicoli, &QCheckBox::toggled, this,
            [this](bool si) { m_veicoli->consentiModifiche(si); });
    // The view row is mapped through the proxy. If it maps to no client, m_idCliente keeps its
    // previous value, but the button still moves.
    connect(m_grigliaClienti->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& i) {
                if (const Cliente* c = m_clienti->riga(rigaModello(m_grigliaClienti, i.row())))
                    m_idCliente = c->id;
                mostraAggiungi();
            });
    // While editing is on, a double-click opens the cell editor instead, so the vehicle dialog
    // opens only when editing is off.
    connect(m_grigliaClienti, &QTableView::doubleClicked, this, [this](const QModelIndex&) {
        if (!m_modificaClienti->isChecked()) aggiungiVeicolo();
    });
    connect(m_grigliaClienti, &QTableView::customContextMenuRequested, this, &Nuovo_cliente_ana::menuClienti);
    connect(m_grigliaVeicoli, &QTableView::customContextMenuRequested, this, &Nuovo_cliente_ana::menuVeicoli);
    offriMenuDiRiga(m_grigliaClienti, QStringLiteral("clienti"));
    offriMenuDiRiga(m_grigliaVeicoli, QStringLiteral("veicoli"));
    // Only the vehicles tab (1) reloads for the current client, on every visit, and only the paid
    // tab (2) refreshes its search; the other tabs are not refreshed here.
    connect(m_schede, &QTabWidget::currentChanged, this, [this](int scheda) {
        if (scheda == 1) mostraVeicoli();
        if (scheda == 2) m_pagati->cerca();
    });
    ricaricaCitta();
    // Clears the text the combo takes from its first item after loading, so the empty form starts
    // with no city.
    m_citta->setEditText(QString());
    ricarica();
    // At opening the tab label counts only active vehicles; later calls pass false and show the
    // total.
    aggiornaDidascalie(true);
    resize(1100, 720);
    m_nome->setFocus();
}

const std::vector<Cliente>& Nuovo_cliente_ana::clienti() const {
    return m_clienti->righe();
}

const std::vector<Mezzo>& Nuovo_cliente_ana::veicoli() const {
    return m_veicoli->righe();
}

void Nuovo_cliente_ana::nomiProprio(QLineEdit* casella) {
    // The field itself is the context, so the connection ends with the field.
    connect(casella, &QLineEdit::editingFinished, casella,
            [casella] { casella->setText(ingresso::maiuscoleIniziali(casella->text())); });
}

void Nuovo_cliente_ana::rifiutaValore() {
    // Every refused cell shows this same warning, with the text from abbonati::kCampoDaRiempire.
    m_programma.messaggi.avvisa(QStringLiteral("Controllo dati"), abbonati::kCampoDaRiempire,
                                ServizioMessaggi::Icona::Avviso);
}

void Nuovo_cliente_ana::ricaricaCitta() {
    // Clearing first keeps a reload from doubling the list; after an archive error the list stays
    // empty.
    m_citta->clear();
    try {
        m_citta->addItems(clienti_sql::citta(m_programma.archivio));
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
    }
}

void Nuovo_cliente_ana::ricarica(qint64 daSelezionare) {
    std::vector<Cliente> righe;
    try {
        // After an archive error righe stays empty, so the grid is emptied.
        righe = clienti_sql::elenco(m_programma.archivio);
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
    }
    // The model reset removes the index widget, so the pointer is cleared to stop mostraAggiungi
    // from detaching a button that is gone.
    m_aggiungi = nullptr;  // the reset takes the row's button away
    m_clienti->imposta(std::move(righe));
    m_schede->setTabText(0, QStringLiteral("Lista Clienti: (%1)").arg(m_clienti->righe().size()));
    // A nonzero id selects that client. Otherwise the first row is selected. With no rows, the
    // current client becomes 0.
    if (daSelezionare) {
        seleziona(daSelezionare);
    } else if (!m_clienti->righe().empty()) {
        m_grigliaClienti->selectRow(0);
        // Column 1 is the name. Setting the current index fires currentRowChanged, which sets
        // m_idCliente and places the row's button.
        m_grigliaClienti->setCurrentIndex(m_grigliaClienti->model()->index(0, 1));
    } else {
        m_idCliente = 0;
    }
}

void Nuovo_cliente_ana::seleziona(qint64 idCliente) {
    // Walks the view rows, mapping each through the proxy, so the selection lands on the client's
    // sorted position. With no match, the selection and m_idCliente stay as they were.
    for (int r = 0; r < m_grigliaClienti->model()->rowCount(); ++r)
        if (const Cliente* c = m_clienti->riga(rigaModello(m_grigliaClienti, r)); c && c->id == idCliente) {
            m_grigliaClienti->setCurrentIndex(m_grigliaClienti->model()->index(r, 1));
            m_grigliaClienti->selectRow(r);
            m_idCliente = idCliente;
            return;
        }
}

void Nuovo_cliente_ana::aggiornaDidascalie(bool soloInEssere) {
    clienti_sql::Conteggi conti;
    try {
        // After an archive error conti keeps its default values, and the labels show those.
        conti = clienti_sql::conteggi(m_programma.archivio);
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
    }
    m_schede->setTabText(1, soloInEssere ? QStringLiteral("Parco Veicoli attivi: (%1)").arg(conti.inEssere)
                                         : QStringLiteral("Parco Veicoli: (%1)").arg(conti.veicoli));
    m_totaleVeicoli->setText(QStringLiteral("Totale Veicoli: %1").arg(conti.veicoli));
}

void Nuovo_cliente_ana::mostraAggiungi() {
    // This is a view row, so the button's index is taken from the proxy model.
    const int riga = m_grigliaClienti->currentIndex().row();
    if (m_aggiungi) {
        // Only one button exists at a time. The old one is found through the persistent index it
        // stored, which follows its row even after sorting.
        m_grigliaClienti->setIndexWidget(m_aggiungi->property("indice").toModelIndex(), nullptr);
        m_aggiungi = nullptr;
    }
    if (riga < 0) return;
    const QModelIndex indice = m_grigliaClienti->model()->index(riga, kColonnaAggiungi);
    m_aggiungi = new QPushButton(QStringLiteral("Aggiungi Veicolo"));
    m_aggiungi->setObjectName(QStringLiteral("aggiungiVeicolo"));
    // NoFocus leaves keyboard focus on the grid, so arrow keys and typing keep working on the
    // rows.
    m_aggiungi->setFocusPolicy(Qt::NoFocus);
    m_aggiungi->setProperty("indice", QVariant::fromValue(QPersistentModelIndex(indice)));
    connect(m_aggiungi, &QPushButton::clicked, this, &Nuovo_cliente_ana::aggiungiVeicolo);
    m_grigliaClienti->setIndexWidget(indice, m_aggiungi);
}

void Nuovo_cliente_ana::salva() {
    Cliente c;
    c.nome = ingresso::maiuscoleIniziali(m_nome->text().trimmed());
    c.via = ingresso::maiuscoleIniziali(m_via->text().trimmed());
    // Name and via are required; if either is empty after trimming, nothing happens and no message
    // is shown.
    if (c.nome.isEmpty() || c.via.isEmpty()) return;
    const QString citta = m_citta->currentText().trimmed();
    // A city typed as "-" is stored empty; any other city gets capital initials. Notes beyond 255
    // characters are dropped.
    c.citta = citta == QStringLiteral("-") ? QString() : ingresso::maiuscoleIniziali(citta);
    c.telefono = m_telefono->text().trimmed();
    c.note = m_note->toPlainText().left(kCaratteriNote);
    // The view switches to the client list before the insert, so the reloaded list with the new
    // row is the one visible.
    m_schede->setCurrentIndex(0);
    try {
        c.id = anagrafica_abbonati::inserisciCliente(m_programma.archivio, c);
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
        return;
    }
    // The fields are cleared only after a successful insert; after an error the form keeps what
    // was typed.
    for (QLineEdit* casella : {m_nome, m_via, m_telefono}) casella->clear();
    m_note->clear();
    ricaricaCitta();
    // After reloading, the first city is preselected unless it is "-"; in that case the text is
    // left empty.
    if (m_citta->count() > 0 && m_citta->itemText(0) != QStringLiteral("-"))
        m_citta->setCurrentIndex(0);
    else
        m_citta->setEditText(QString());
    // Reloading with the new id selects the new client's row.
    ricarica(c.id);
    if (m_vaiAlVeicolo->isChecked()) {
        // the number the insert returned: the highest one may be another desk's subscriber
        m_idCliente = c.id;
        aggiungiVeicolo();
    }
    m_nome->setFocus();
}

void Nuovo_cliente_ana::aggiungiVeicolo() {
    // When m_idCliente matches no loaded client (0, or a client since deleted), no dialog opens.
    const auto c = std::find_if(m_clienti->righe().begin(), m_clienti->righe().end(),
                                [this](const Cliente& r) { return r.id == m_idCliente; });
    if (c == m_clienti->righe().end()) return;
    const qint64 id = c->id;
    Veicoli finestra(m_programma, m_ricevute, id, c->nome, this);
    // Only an accepted dialog reloads. The reload keeps the client selected, and the tab label
    // switches to the total vehicle count.
    if (finestra.exec() != QDialog::Accepted) return;
    ricarica(id);
    aggiornaDidascalie(false);
}

void Nuovo_cliente_ana::eliminaCliente() {
    // 0 means no current client.
    if (!m_idCliente) return;
    if (m_programma.messaggi.chiedi(
            QStringLiteral("Garage"),
            QStringLiteral("SEI SICURO DI VOLERLO ELIMINARE? I VEICOLI AD ESSO LEGATI SARANNO "
                           "ELIMINATI!!! PROCEDERE?"),
            ServizioMessaggi::Icona::Errore) != ServizioMessaggi::Risposta::Si)
        return;
    // The list is reloaded even after an error, so it shows what is stored, with the first row
    // selected.
    try {
        anagrafica_abbonati::eliminaCliente(m_programma.archivio, m_idCliente);
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
    }
    ricarica();
    aggiornaDidascalie(false);
}

void Nuovo_cliente_ana::mostraVeicoli() {
    std::vector<Mezzo> righe;
    QString nome;
    try {
        // An unknown client (id 0 or deleted) or an archive error leaves both the title and the
        // grid empty.
        if (const auto c = clienti_sql::cliente(m_programma.archivio, m_idCliente)) {
            nome = c->nome;
            righe = abbonamenti_sql::diCliente(m_programma.archivio, m_idCliente);
        }
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
    }
    m_titoloVeicoli->setText(nome);
    m_veicoli->imposta(std::move(righe));
}

void Nuovo_cliente_ana::eliminaVeicolo(int riga) {
    // riga is a model row; the context menu already mapped it through the proxy.
    const Mezzo* m = m_veicoli->riga(riga);
    if (!m) return;
    if (m_programma.messaggi.chiedi(QStringLiteral("Garage"),
                                    QStringLiteral("SEI SICURO DI VOLERLO ELIMINARE  ? "),
                                    ServizioMessaggi::Icona::Errore) != ServizioMessaggi::Risposta::Si)
        return;
    try {
        anagrafica_abbonati::eliminaMezzo(m_programma.archivio, m->id);
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
    }
    // Reloads the client list, whose first column shows vehicles, keeps the same client selected
    // and returns to that tab; the vehicle grid reloads when its tab is shown again.
    ricarica(m_idCliente);
    aggiornaDidascalie(false);
    m_schede->setCurrentIndex(0);
}

void Nuovo_cliente_ana::pagamentiVeicolo(int riga) {
    const Mezzo* m = m_veicoli->riga(riga);
    if (!m) return;
    Pagamenti_rette finestra(m_programma, m_ricevute, m->id, m_fatturazione, this);
    finestra.exec();
    // Whatever the dialog returned, the rows are reread from the archive.
    mostraVeicoli();
}

void Nuovo_cliente_ana::modificaTipo(int riga) {
    const Mezzo* m = m_veicoli->riga(riga);
    if (!m) return;
    // The copy keeps the argument from pointing into the grid's rows, which mostraVeicoli
    // replaces.
    const Mezzo prima = *m;
    // refused or not, the rows then show what is stored
    if (correzione_mezzo::modificaTipo(m_programma, prima, this)) mostraVeicoli();
}

void Nuovo_cliente_ana::abilitaModifiche(bool clienti, bool veicoli) {
    // setChecked emits toggled when the state changes, which reaches the models the same way the
    // operator's click does.
    m_modificaClienti->setChecked(clienti);
    m_modificaVeicoli->setChecked(veicoli);
}

void Nuovo_cliente_ana::menuClienti(const QPoint& dove) {
    const QModelIndex indice = m_grigliaClienti->indexAt(dove);
    // The lookup runs before the validity test. An invalid index maps to row -1 and a null row, so
    // both tests fail together.
    const Cliente* c = m_clienti->riga(rigaModello(m_grigliaClienti, indice.row()));
    if (!indice.isValid() || !c) return;
    // The menu actions take no argument and act on m_idCliente, so it is pointed at the clicked
    // row first.
    m_idCliente = c->id;
    QMenu menu(this);
    menu.addAction(QStringLiteral("Aggiungi Veicolo a.... ") + c->nome, this,
                   &Nuovo_cliente_ana::aggiungiVeicolo);
    menu.addAction(QStringLiteral("Cancella .... ") + c->nome, this, &Nuovo_cliente_ana::eliminaCliente);
    menu.exec(m_grigliaClienti->viewport()->mapToGlobal(dove));
}

void Nuovo_cliente_ana::menuVeicoli(const QPoint& dove) {
    const QModelIndex indice = m_grigliaVeicoli->indexAt(dove);
    // The captured model row is used after the menu closes; the rows are not reloaded while it is
    // open.
    const int riga = rigaModello(m_grigliaVeicoli, indice.row());
    const Mezzo* m = m_veicoli->riga(riga);
    if (!indice.isValid() || !m) return;
    QMenu menu(this);
    menu.addAction(QStringLiteral("Lista Pagamenti"), this, [this, riga] { pagamentiVeicolo(riga); });
    menu.addAction(QStringLiteral("Modifica Tipo abbonamento"), this, [this, riga] { modificaTipo(riga); });
    menu.addSeparator();
    // The whole label, including make, model and plate, is upper-cased.
    menu.addAction(QStringLiteral("Cancella .... %1 %2 (%3)").arg(m->marca, m->modello, m->targa).toUpper(),
                   this, [this, riga] { eliminaVeicolo(riga); });
    menu.exec(m_grigliaVeicoli->viewport()->mapToGlobal(dove));
}

void Nuovo_cliente_ana::mostraIncassi(bool mostra) {
    if (!mostra) {
        m_incassi->hide();
        return;
    }
    // The counts are read from the archive again on each press.
    clienti_sql::Conteggi conti;
    try {
        conti = clienti_sql::conteggi(m_programma.archivio);
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
        return;
    }
    // With no vehicles at all, an information message is shown and the panel stays hidden; after
    // an archive error it stays hidden too.
    if (conti.veicoli == 0) {
        m_programma.messaggi.avvisa(m_programma.titolo(), QStringLiteral("NESSUNA RECORD TROVATO!"),
                                    ServizioMessaggi::Icona::Informazione);
        return;
    }
    // The first amount is the prices of active vehicles and the second the prices of all vehicles,
    // both formatted as currency.
    m_testoIncassi->setText(
        QStringLiteral("-------------------[ I N C A S S I ]--------------------\n"
                       "Veicoli in Essere: %1\nVeicoli Totali:    %2")
            .arg(conti.prezziInEssere.formatoValuta(), conti.prezziTotali.formatoValuta()));
    m_incassi->show();
}
