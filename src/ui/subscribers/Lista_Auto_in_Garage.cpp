/*
 * Lists subscription vehicles found by a field, by an expiry range or as all contracts, in an
 * editable grid whose edits go back through correzione_mezzo. cerca runs the current search and
 * mostra loads the rows, keeping the selection by vehicle id in m_idSelezionato. seleziona and
 * aggiornaSelezione then update the heading labels, the overdue box and the two buttons laid over
 * the selected row. The row actions work on selezionata(), and most of them run cerca afterwards
 * so the grid shows what is stored. The footer sends a preview of the listed rows to the report
 * service.
 */
#include "subscribers/Lista_Auto_in_Garage.h"

#include "archivio/errore_archivio.h"
#include "common/FinestraTesto.h"
#include "common/MenuDiRiga.h"
#include "common/PulsantiDialogo.h"
#include "common/SceltaData.h"
#include "common/date_italiane.h"
#include "common/etichette.h"
#include "common/larghezze_colonne.h"
#include "common/messaggi.h"
#include "common/orologio.h"
#include "config/impostazioni.h"
#include "printing/ServizioRicevute.h"
#include "printing/StampaReport.h"
#include "shell/programma.h"
#include "shell/routine_archivio.h"
#include "shell/routine_condivise.h"
#include "subscribers/DelegatiAbbonati.h"
#include "subscribers/Extra_form.h"
#include "subscribers/Memo_form.h"
#include "subscribers/ModelloModificabile.h"
#include "subscribers/Pagamenti_rette.h"
#include "subscribers/abbonamenti_sql.h"
#include "subscribers/anagrafica_abbonati.h"
#include "subscribers/celle_mezzo.h"
#include "subscribers/correzione_mezzo.h"
#include "subscribers/incasso_retta.h"
#include "subscribers/pagamenti_rette_sql.h"
#include "subscribers/scadenze_sql.h"
#include "subscribers/sollecito.h"

#include <QBrush>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

using lista_abbonamenti_sql::Campo;
using Riga = Lista_Auto_in_Garage::Riga;

// Column numbers of the model; they must follow the order of the colonne vector in
// costruisciGriglia, because these values are used as model columns.
enum Colonna {
    Segno = 0,
    Cliente,
    Telefono,
    TipoMezzo,
    Marca,
    Modello,
    Tipologia,
    Targa,
    Dovuto,
    Inizio,
    Scadenza,
    InEssere,
    Id,
    Ubicazione,
    Extra,
};

// An invalid, unset date shows as an empty cell instead of a formatted text.
QString testoData(const QDate& d) {
    return d.isValid() ? date_italiane::formatoData(d) : QString();
}

// Turns an editor reading for a Mezzo into one for a whole row: only r.mezzo is written, and the
// reading's bool result is passed on.
std::function<bool(Riga&, const QString&)> suMezzo(celle_mezzo::Lettura lettura) {
    return [lettura](Riga& r, const QString& testo) { return lettura(r.mezzo, testo); };
}

// Side of the pay button in pixels; DelegatoScadenza also adds this width to the expiry column.
constexpr int kLatoConferma = 22;

// The expiry cell leaves room at its right for the "Conferma pagamento" button.
class DelegatoScadenza final : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Widens the expiry hint by the button plus 4 pixels, so a column sized from hints has room
    // for the button beside the date.
    QSize sizeHint(const QStyleOptionViewItem& opzioni, const QModelIndex& indice) const override {
        const QSize base = QStyledItemDelegate::sizeHint(opzioni, indice);
        return {base.width() + kLatoConferma + 4, base.height()};
    }
};

}  // namespace

Lista_Auto_in_Garage::Lista_Auto_in_Garage(Programma& programma, Servizi servizi, QWidget* genitore)
    : QWidget(genitore), m_programma(programma), m_servizi(std::move(servizi)) {
    setWindowTitle(QStringLiteral("Lista Veicoli Abbonamento"));
    const QDate oggi = programma.orologio.oggi();
    // From the 1st of the current month to its last day: adding a month and taking one day away
    // lands on the 28th, 29th, 30th or 31st as the month requires.
    m_dal = QDate(oggi.year(), oggi.month(), 1);
    m_al = m_dal.addMonths(1).addDays(-1);

    auto* layout = new QVBoxLayout(this);
    auto* testa = new QHBoxLayout;

    m_ricerche = new QTabWidget;
    m_ricerche->setObjectName(QStringLiteral("ricerche"));
    auto* perElemento = new QWidget;
    auto* righeElemento = new QHBoxLayout(perElemento);
    m_campoRicerca = new QComboBox;
    m_campoRicerca->setObjectName(QStringLiteral("campoRicerca"));
    // Each field carries its Campo as item data, which the Cerca button reads back.
    m_campoRicerca->addItem(QStringLiteral("Cliente"), int(Campo::Cliente));
    m_campoRicerca->addItem(QStringLiteral("Targa"), int(Campo::Targa));
    m_campoRicerca->addItem(QStringLiteral("Marca"), int(Campo::Marca));
    m_elemento = new QLineEdit;
    m_elemento->setObjectName(QStringLiteral("elementoDaCercare"));
    m_elemento->setMinimumWidth(220);
    auto* cercaElemento = pulsante(QStringLiteral("&Cerca"), "cercaElemento");
    righeElemento->addWidget(etichettaPer(QStringLiteral("Campo di &Ricerca"), m_campoRicerca));
    righeElemento->addWidget(m_campoRicerca);
    righeElemento->addWidget(etichettaPer(QStringLiteral("&Elemento da cercare"), m_elemento));
    righeElemento->addWidget(m_elemento);
    righeElemento->addWidget(cercaElemento);
    righeElemento->addStretch();
    m_ricerche->addTab(perElemento, QStringLiteral("Ricerca per Elemento"));

    auto* perScadenza = new QWidget;
    auto* righeScadenza = new QHBoxLayout(perScadenza);
    m_casellaDal = new QLineEdit(testoData(m_dal));
    m_casellaDal->setObjectName(QStringLiteral("daData"));
    m_casellaAl = new QLineEdit(testoData(m_al));
    m_casellaAl->setObjectName(QStringLiteral("aData"));
    auto* sceltaDal = pulsante(QStringLiteral("..."), "sceltaDaData");
    auto* sceltaAl = pulsante(QStringLiteral("..."), "sceltaAData");
    auto* cercaScadenze = pulsante(QStringLiteral("C&erca"), "cercaScadenze");
    // Both range boxes are read-only; their dates change only through the "..." buttons.
    for (QLineEdit* c : {m_casellaDal, m_casellaAl}) {
        c->setReadOnly(true);
        c->setMaximumWidth(110);
    }
    righeScadenza->addWidget(etichettaPer(QStringLiteral("Da data"), m_casellaDal));
    righeScadenza->addWidget(m_casellaDal);
    righeScadenza->addWidget(sceltaDal);
    righeScadenza->addWidget(etichettaPer(QStringLiteral("a data"), m_casellaAl));
    righeScadenza->addWidget(m_casellaAl);
    righeScadenza->addWidget(sceltaAl);
    righeScadenza->addWidget(cercaScadenze);
    righeScadenza->addStretch();
    m_ricerche->addTab(perScadenza, QStringLiteral("Ricerca Scadenze"));
    testa->addWidget(m_ricerche, 1);

    auto* selezione = new QVBoxLayout;
    m_periodo = new QLabel;
    m_periodo->setObjectName(QStringLiteral("periodo"));
    QFont grassetto = m_periodo->font();
    grassetto.setBold(true);
    grassetto.setPointSize(grassetto.pointSize() + 4);
    m_periodo->setFont(grassetto);
    m_extra = new QLabel;
    m_extra->setObjectName(QStringLiteral("extraSelezionato"));
    m_abilitaModifiche = new QCheckBox(QStringLiteral("Abilita &Modifiche"));
    m_abilitaModifiche->setObjectName(QStringLiteral("abilitaModifiche"));
    selezione->addWidget(m_periodo, 0, Qt::AlignRight);
    selezione->addWidget(m_extra, 0, Qt::AlignRight);
    selezione->addWidget(m_abilitaModifiche, 0, Qt::AlignRight);
    testa->addLayout(selezione);

    m_sollecito = new QGroupBox(QStringLiteral("Sollecito Pagamento"));
    m_sollecito->setObjectName(QStringLiteral("sollecitoPagamento"));
    auto* righeSollecito = new QVBoxLayout(m_sollecito);
    m_giorniRitardo = new QLabel;
    m_giorniRitardo->setObjectName(QStringLiteral("giorniRitardo"));
    auto* clicca = pulsante(QStringLiteral("Clicca"), "sollecitoDiPagamento");
    clicca->setToolTip(QStringLiteral("Sollecito di pagamento"));
    righeSollecito->addWidget(new QLabel(QStringLiteral("Giorni di ritardo sul pagamento:")));
    righeSollecito->addWidget(m_giorniRitardo);
    righeSollecito->addWidget(clicca);
    // aggiornaSelezione shows this box only when the selected vehicle is overdue.
    m_sollecito->hide();
    testa->addWidget(m_sollecito);
    layout->addLayout(testa);

    // costruisciGriglia creates m_griglia, so it must run before the grid is laid out and given
    // its row menu.
    costruisciGriglia();
    layout->addWidget(m_griglia, 1);
    offriMenuDiRiga(m_griglia, QStringLiteral("abbonamenti"));

    auto* piede = new QHBoxLayout;
    m_totaleVeicoli = new QLabel;
    m_totaleVeicoli->setObjectName(QStringLiteral("totaleVeicoli"));
    piede->addWidget(m_totaleVeicoli);
    auto* opzioni = new QGridLayout;
    m_stampaRicevuta = new QCheckBox(QStringLiteral("Stampa Ricevuta"));
    m_stampaRicevuta->setObjectName(QStringLiteral("stampaRicevuta"));
    m_stampaRicevuta->setChecked(true);
    m_contratti = new QCheckBox(QStringLiteral("Contratti Attivi"));
    m_contratti->setObjectName(QStringLiteral("contrattiAttivi"));
    m_listaSingola = new QCheckBox(QStringLiteral("Lista Singola"));
    m_listaSingola->setObjectName(QStringLiteral("listaSingola"));
    m_listaSingola->setChecked(true);
    m_senzaTotale = new QCheckBox(QStringLiteral("Senza Totale"));
    m_senzaTotale->setObjectName(QStringLiteral("senzaTotale"));
    opzioni->addWidget(m_stampaRicevuta, 0, 0);
    opzioni->addWidget(m_contratti, 1, 0);
    opzioni->addWidget(m_listaSingola, 0, 1);
    opzioni->addWidget(m_senzaTotale, 1, 1);
    piede->addSpacing(20);
    piede->addLayout(opzioni);
    piede->addStretch();
    auto* stampante = new QGroupBox(QStringLiteral("Stampante"));
    auto* righeStampante = new QGridLayout(stampante);
    m_nomeStampante = new QLabel;
    m_nomeStampante->setObjectName(QStringLiteral("nomeStampante"));
    m_formatoStampa = new QLabel;
    m_formatoStampa->setObjectName(QStringLiteral("formatoStampa"));
    auto* scegli = pulsante(QStringLiteral("Scegli Stampante"), "scegliStampante");
    // Without a printer-choice service the button stays disabled.
    scegli->setEnabled(bool(m_servizi.scegliStampante));
    righeStampante->addWidget(new QLabel(QStringLiteral("Stampante Predefinita")), 0, 0);
    righeStampante->addWidget(m_nomeStampante, 0, 1);
    righeStampante->addWidget(new QLabel(QStringLiteral("Stampa Su:")), 1, 0);
    righeStampante->addWidget(m_formatoStampa, 1, 1);
    righeStampante->addWidget(scegli, 0, 2, 2, 1);
    piede->addWidget(stampante);
    auto* anteprima = pulsante(QStringLiteral("&Anteprima Lista"), "anteprimaLista");
    auto* chiudi = pulsante(QStringLiteral("C&hiudi"), "chiudi");
    piede->addWidget(anteprima);
    piede->addWidget(chiudi);
    layout->addLayout(piede);

    // Shared by both date buttons. The chooser starts from the current day, then the chosen day is
    // written to the field and to its box; a cancelled chooser changes nothing.
    const auto scegliData = [this](QLineEdit* casella, QDate* giorno) {
        if (const auto d = SceltaData::scegli(this, *giorno, m_programma.orologio.oggi())) {
            *giorno = *d;
            casella->setText(testoData(*d));
        }
    };
    // Picking "Da data" also moves "a data" to the end of that month, even when the chooser was
    // cancelled.
    connect(sceltaDal, &QPushButton::clicked, this, [this, scegliData] {
        scegliData(m_casellaDal, &m_dal);
        // "a data" follows to the end of the chosen month
        m_al = QDate(m_dal.year(), m_dal.month(), 1).addMonths(1).addDays(-1);
        m_casellaAl->setText(testoData(m_al));
    });
    // "a data" changes on its own, without touching "Da data".
    connect(sceltaAl, &QPushButton::clicked, this, [this, scegliData] { scegliData(m_casellaAl, &m_al); });
    connect(cercaElemento, &QPushButton::clicked, this,
            [this] { cercaPerElemento(Campo(m_campoRicerca->currentData().toInt()), m_elemento->text()); });
    // Enter in the search text presses Cerca.
    connect(m_elemento, &QLineEdit::returnPressed, cercaElemento, &QPushButton::click);
    connect(cercaScadenze, &QPushButton::clicked, this, [this] { cercaPerScadenza(m_dal, m_al); });
    connect(clicca, &QPushButton::clicked, this, &Lista_Auto_in_Garage::sollecito);
    // The checkbox only lets or stops edits in the model; the rows stay.
    connect(m_abilitaModifiche, &QCheckBox::toggled, this,
            [this](bool si) { m_modello->consentiModifiche(si); });
    // When checked, every contract is listed regardless of the search; when unchecked, the list
    // goes back to the field search, not to an expiry search.
    connect(m_contratti, &QCheckBox::toggled, this, [this](bool tutti) {
        m_contratti->setText(tutti ? QStringLiteral("Tutti Contratti") : QStringLiteral("Contratti Attivi"));
        m_ricerca = tutti ? Ricerca::Tutti : Ricerca::Elemento;
        cerca();
    });
    connect(scegli, &QPushButton::clicked, this, [this] {
        m_servizi.scegliStampante();
        // The printer labels are read again after the choice, since the current printer may now be
        // a different one.
        aggiornaStampante();
        // the choice is made over the main window: the list comes back in front
        raise();
        activateWindow();
    });
    connect(anteprima, &QPushButton::clicked, this, &Lista_Auto_in_Garage::anteprimaLista);
    connect(chiudi, &QPushButton::clicked, this, &QWidget::close);

    // The labels are filled and the first search runs once the grid exists.
    aggiornaStampante();
    cerca();
}

void Lista_Auto_in_Garage::showEvent(QShowEvent* evento) {
    QWidget::showEvent(evento);
    // the desk opens this list to look someone up: typing goes straight into the search
    // (set here, not when built: turning the child into a window drops the focus)
    if (!evento->spontaneous()) m_elemento->setFocus();
}

// Builds the columns with their display, edit and colour functions, the view, the delegates and
// the two buttons that float over the viewport. Today is read once here, so the colours keep the
// day the grid was built.
void Lista_Auto_in_Garage::costruisciGriglia() {
    const QDate oggi = m_programma.orologio.oggi();
    const auto segno = [oggi](const Riga& r, int ruolo) -> QVariant {
        // The first memo day counts only when some memo is active; segnoMemo then picks none, past
        // or coming.
        const auto primo = r.memoAttivi > 0 ? std::optional<QDate>(r.primoMemo) : std::nullopt;
        switch (scadenze::segnoMemo(primo, oggi)) {
            case scadenze::SegnoMemo::Nessuno:
                // Each case answers only the background and foreground roles; for example, a past
                // memo paints the sign cell red with white text.
                return ruolo == Qt::BackgroundRole ? QVariant(QBrush(Qt::white)) : QVariant();
            case scadenze::SegnoMemo::Passato:
                if (ruolo == Qt::BackgroundRole) return QBrush(Qt::red);
                return ruolo == Qt::ForegroundRole ? QVariant(QBrush(Qt::white)) : QVariant();
            case scadenze::SegnoMemo::InArrivo:
                if (ruolo == Qt::BackgroundRole) return QBrush(QColor(0, 0, 128));
                return ruolo == Qt::ForegroundRole ? QVariant(QBrush(Qt::red)) : QVariant();
        }
        return {};
    };
    const auto dovuto = [](const Riga& r, int ruolo) -> QVariant {
        // A row with no extras keeps the plain look; with extras the due cell is tinted and bold,
        // because the amount due then differs from the fee.
        if (r.extra == Importo()) return {};
        if (ruolo == Qt::BackgroundRole) return QBrush(QColor(255, 200, 120));
        if (ruolo == Qt::FontRole) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    };
    const auto scadenza = [oggi](const Riga& r, int ruolo) -> QVariant {
        // An overdue expiry shows white on red. It is the same test that puts the * in the first
        // column and shows the pay button.
        const bool ritardo = abbonati::inRitardo(r.mezzo.scadenza, oggi);
        if (ruolo == Qt::BackgroundRole) return QBrush(ritardo ? QColor(Qt::red) : QColor(Qt::white));
        if (ruolo == Qt::ForegroundRole) return QBrush(ritardo ? QColor(Qt::white) : QColor(Qt::black));
        return {};
    };
    using Col = ModelloModificabile<Riga>::Colonna;
    const auto destra = Qt::AlignRight | Qt::AlignVCenter;
    // The entries must stay in the order of the Colonna enum, because its values index them.
    std::vector<Col> colonne = {
        {QString(),
         [oggi](const Riga& r) {
             // The star marks an overdue contract, while the colours of this cell come from the
             // memo state.
             return QVariant(abbonati::inRitardo(r.mezzo.scadenza, oggi) ? QStringLiteral("*") : QString());
         },
         {},
         false,
         Qt::AlignCenter,
         segno},
        {QStringLiteral("Cliente"), [](const Riga& r) { return QVariant(r.cliente); }},
        {QStringLiteral("Telefono"), [](const Riga& r) { return QVariant(r.telefono); }},
        {QStringLiteral("Veicolo"), [](const Riga& r) { return QVariant(r.mezzo.tipoMezzo.trimmed()); },
         suMezzo(celle_mezzo::testo(&abbonati::Mezzo::tipoMezzo, 50, false))},
        {QStringLiteral("Marca"), [](const Riga& r) { return QVariant(r.mezzo.marca); },
         suMezzo(celle_mezzo::testo(&abbonati::Mezzo::marca, 25, true))},
        {QStringLiteral("Modello"), [](const Riga& r) { return QVariant(r.mezzo.modello.toUpper()); },
         suMezzo(celle_mezzo::testo(&abbonati::Mezzo::modello, 25, true))},
        {QStringLiteral("Tipologia"),
         [](const Riga& r) { return QVariant(descrivi_tipologia(r.mezzo.tipologia)); },
         suMezzo(celle_mezzo::tipologia()), true},
        {QStringLiteral("Targa"),
         [this](const Riga& r) {
             // In the all-contracts list an empty plate shows as "."; m_ricerca is read each time
             // the cell is painted, so it follows the current search mode.
             const QString targa = r.mezzo.targa.toUpper();
             return QVariant(targa.isEmpty() && m_ricerca == Ricerca::Tutti ? QStringLiteral(".") : targa);
         },
         suMezzo(celle_mezzo::testo(&abbonati::Mezzo::targa, 9, true))},
        // the amount due is shown; the editor opens on the fee alone, so extras never become fee
        {QStringLiteral("Dovuto"), [](const Riga& r) { return QVariant(r.dovuto().formatoSemplice()); },
         suMezzo(celle_mezzo::prezzo()), false, destra, dovuto,
         [](const Riga& r) { return QVariant(r.mezzo.prezzo.formatoSemplice()); }},
        {QStringLiteral("Inizio"), [](const Riga& r) { return QVariant(testoData(r.mezzo.inizio)); },
         suMezzo(celle_mezzo::data(&abbonati::Mezzo::inizio)), true},
        {QStringLiteral("Scadenza"),
         [](const Riga& r) { return QVariant(testoData(r.mezzo.scadenza)); },
         {},
         false,
         Qt::AlignLeft | Qt::AlignVCenter,
         scadenza},
        {QStringLiteral("Attivo"),
         [](const Riga& r) {
             return QVariant(r.mezzo.inEssere ? QStringLiteral("Si") : QStringLiteral("No"));
         },
         {},
         false,
         Qt::AlignCenter},
        {QStringLiteral("ID"), [](const Riga& r) { return QVariant(r.mezzo.id); }},
        {QStringLiteral("Ubicazione"), [](const Riga& r) { return QVariant(r.mezzo.ubicazione); }},
        {QStringLiteral("Extra"),
         [](const Riga& r) { return QVariant(r.extra.formatoSemplice()); },
         {},
         false,
         destra},
    };
    // Edits are passed to salva with the edited row; the second function shows "VALORE NON VALIDO"
    // when the model calls it.
    m_modello = new ModelloModificabile<Riga>(
        std::move(colonne), [this](const Riga& r) { return salva(r); },
        [this] {
            m_programma.messaggi.avvisa(m_programma.titolo(), QStringLiteral("VALORE NON VALIDO"),
                                        ServizioMessaggi::Icona::Avviso);
        },
        this);
    m_griglia = new QTableView;
    m_griglia->setObjectName(QStringLiteral("grigliaAbbonamenti"));
    m_griglia->setModel(m_modello);
    m_griglia->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_griglia->setSelectionMode(QAbstractItemView::SingleSelection);
    // Editing opens only on a double click or the edit key; doppioClic also receives the double
    // click and does nothing more for editable cells.
    m_griglia->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    m_griglia->setContextMenuPolicy(Qt::CustomContextMenu);
    m_griglia->verticalHeader()->hide();
    larghezze_colonne::dalCampione(m_griglia);
    // Only the customer column stretches; the other widths come from larghezze_colonne.
    m_griglia->horizontalHeader()->setSectionResizeMode(Colonna::Cliente, QHeaderView::Stretch);
    m_griglia->setColumnHidden(Id, true);
    // Scadenza gets the wider hint for the pay button, Tipologia picks from the fixed type texts,
    // and Inizio edits through the date chooser.
    m_griglia->setItemDelegateForColumn(Scadenza, new DelegatoScadenza(this));
    m_griglia->setItemDelegateForColumn(Tipologia, new DelegatoLista(abbonati::testiTipologia(), this));
    m_griglia->setItemDelegateForColumn(
        Inizio, new DelegatoData([this] { return m_programma.orologio.oggi(); }, this));

    // Both buttons are children of the viewport, so they are placed from visualRect and must be
    // moved again on every scroll.
    m_cancellaNota = new QToolButton(m_griglia->viewport());
    m_cancellaNota->setObjectName(QStringLiteral("cancellaNota"));
    m_cancellaNota->setText(QStringLiteral("X"));
    m_cancellaNota->setToolTip(QStringLiteral("Cancella Nota"));
    m_cancellaNota->setAccessibleName(QStringLiteral("Cancella Nota"));
    m_cancellaNota->hide();
    m_conferma = new QToolButton(m_griglia->viewport());
    m_conferma->setObjectName(QStringLiteral("confermaPagamento"));
    m_conferma->setText(QStringLiteral("€"));
    m_conferma->setToolTip(QStringLiteral("Conferma pagamento"));
    m_conferma->setAccessibleName(QStringLiteral("Conferma pagamento"));
    m_conferma->setStyleSheet(QStringLiteral("background-color: #40c040; color: white; font-weight: bold;"));
    m_conferma->hide();

    connect(m_cancellaNota, &QToolButton::clicked, this, &Lista_Auto_in_Garage::cancellaNota);
    connect(m_conferma, &QToolButton::clicked, this, &Lista_Auto_in_Garage::confermaPagamento);
    // Selection changes go through seleziona, which records the vehicle id.
    connect(m_griglia->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& i) { seleziona(i.row()); });
    // Any press on a row that has memos shows the first memo as a tooltip.
    connect(m_griglia, &QTableView::pressed, this, &Lista_Auto_in_Garage::mostraNota);
    connect(m_griglia, &QTableView::doubleClicked, this, &Lista_Auto_in_Garage::doppioClic);
    connect(m_griglia, &QTableView::customContextMenuRequested, this, &Lista_Auto_in_Garage::menu);
    // Rows move under either scroll bar, so both move the buttons.
    connect(m_griglia->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &Lista_Auto_in_Garage::posizionaConferma);
    connect(m_griglia->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            &Lista_Auto_in_Garage::posizionaConferma);
}

const std::vector<Riga>& Lista_Auto_in_Garage::righe() const {
    return m_modello->righe();
}

// Looks up the row by vehicle id, not by row number, so the selection survives a reload or a
// re-sort; null when no row has that id, as when nothing is selected (id 0).
const Riga* Lista_Auto_in_Garage::selezionata() const {
    for (const Riga& r : m_modello->righe())
        if (r.mezzo.id == m_idSelezionato) return &r;
    return nullptr;
}

// Sets the search mode and its parameters, then runs it; cerca repeats these settings after every
// action.
void Lista_Auto_in_Garage::cercaPerElemento(Campo campo, const QString& testo) {
    m_ricerca = Ricerca::Elemento;
    m_campo = campo;
    m_testo = testo;
    cerca();
}

// Also writes the range into the two boxes, so a range passed in from outside shows as if it had
// been chosen there.
void Lista_Auto_in_Garage::cercaPerScadenza(const QDate& dal, const QDate& al) {
    m_ricerca = Ricerca::Scadenze;
    m_dal = dal;
    m_al = al;
    m_casellaDal->setText(testoData(dal));
    m_casellaAl->setText(testoData(al));
    cerca();
}

void Lista_Auto_in_Garage::cerca() {
    std::vector<Riga> righe;
    try {
        // A checked "Contratti" box overrides the stored search mode.
        switch (m_contratti->isChecked() ? Ricerca::Tutti : m_ricerca) {
            case Ricerca::Elemento:
                righe = lista_abbonamenti_sql::perCampo(m_programma.archivio, m_campo, m_testo);
                break;
            case Ricerca::Scadenze:
                righe = lista_abbonamenti_sql::perScadenza(m_programma.archivio, m_dal, m_al);
                break;
            case Ricerca::Tutti:
                righe = lista_abbonamenti_sql::tuttiIContratti(m_programma.archivio);
                break;
        }
    } catch (const ErroreArchivio&) {
        // On failure a notice is shown and the grid is emptied, because righe stays empty.
        m_programma.messaggi.avvisa(QStringLiteral("SCADENZE"),
                                    QStringLiteral("NESSUNA OPERAZIONE EFFETTUATA!"),
                                    ServizioMessaggi::Icona::Informazione);
    }
    mostra(std::move(righe));
}

void Lista_Auto_in_Garage::mostra(std::vector<Riga> righe) {
    // Saved before imposta, because a current-row change during the reset would go through
    // seleziona and overwrite m_idSelezionato.
    const qint64 prima = m_idSelezionato;
    m_modello->imposta(std::move(righe));
    m_totaleVeicoli->setText(QStringLiteral("Totale Veicoli: %1").arg(m_modello->righe().size()));
    int indice = -1;
    // For example, a vehicle at row 3 that sits at row 7 after the reload is selected again at row
    // 7; if it is gone, seleziona(-1) clears the selection.
    for (size_t i = 0; i < m_modello->righe().size(); ++i)
        if (m_modello->righe()[i].mezzo.id == prima) indice = int(i);
    if (indice >= 0)
        m_griglia->selectRow(indice);
    else
        seleziona(-1);
}

void Lista_Auto_in_Garage::seleziona(int indice) {
    const Riga* r = m_modello->riga(indice);
    m_idSelezionato = r ? r->mezzo.id : 0;
    // An out-of-range index gives null and id 0. selectRow runs only when the view is not already
    // on that row, since a new current row comes back here through currentRowChanged.
    if (r && m_griglia->currentIndex().row() != indice) m_griglia->selectRow(indice);
    aggiornaSelezione();
}

// Refreshes the heading from the selected row: the period name, the extras total, and the overdue
// box with the days late. With no selection all of these are emptied or hidden.
void Lista_Auto_in_Garage::aggiornaSelezione() {
    const Riga* r = selezionata();
    const QDate oggi = m_programma.orologio.oggi();
    const bool ritardo = r && abbonati::inRitardo(r->mezzo.scadenza, oggi);
    // A contract with no period leaves the label empty.
    const auto periodo = r ? r->mezzo.periodo() : std::nullopt;
    m_periodo->setText(periodo ? periodi::nome(*periodo) : QString());
    m_extra->setText(r ? QStringLiteral("Extra: ") + r->extra.formatoValuta() : QString());
    m_sollecito->setVisible(ritardo);
    m_giorniRitardo->setText(ritardo ? QString::number(abbonati::giorniDallaScadenza(r->mezzo.scadenza, oggi))
                                     : QString());
    posizionaConferma();
}

// Places the memo-delete button over the sign cell and the pay button at the right end of the
// expiry cell of the current row.
void Lista_Auto_in_Garage::posizionaConferma() {
    const Riga* r = selezionata();
    const QModelIndex i = m_griglia->currentIndex();
    if (!r || !i.isValid()) {
        m_conferma->hide();
        m_cancellaNota->hide();
        return;
    }
    const QRect segno = m_griglia->visualRect(m_modello->index(i.row(), Segno));
    const QRect scadenza = m_griglia->visualRect(m_modello->index(i.row(), Scadenza));
    // The side is at most 22 and shrinks with short rows: a 20-pixel row gives 18.
    const int lato = std::min(kLatoConferma, scadenza.height() - 2);
    m_cancellaNota->setGeometry(segno);
    // The delete button shows only with exactly one active memo; that is the same case in which
    // the Memo menu entry is disabled.
    m_cancellaNota->setVisible(r->memoAttivi == 1);
    // beside the expiry it settles
    m_conferma->setGeometry(scadenza.right() - lato - 1, scadenza.center().y() - lato / 2, lato, lato);
    // The pay button shows only for an overdue contract.
    m_conferma->setVisible(abbonati::inRitardo(r->mezzo.scadenza, m_programma.orologio.oggi()));
}

// Shows the first active memo as an HTML tooltip at the cursor; the time and the text are escaped
// so they appear as typed.
void Lista_Auto_in_Garage::mostraNota(const QModelIndex& indice) {
    const Riga* r = m_modello->riga(indice.row());
    if (!r || r->memoAttivi == 0) return;
    try {
        const auto memo = scadenze_sql::memoAttivi(m_programma.archivio, r->mezzo.id);
        if (memo.empty()) return;
        const scadenze::Memo* nota = &memo.front();
        QString testo = QStringLiteral("<b>Informazione</b><br>Data: ") + testoData(nota->giorno) +
                        QStringLiteral("<br>Ora:  ") + nota->ora.toHtmlEscaped();
        // A memo day before today is marked expired; an invalid day never is.
        if (nota->giorno.isValid() && nota->giorno < m_programma.orologio.oggi())
            testo += QStringLiteral("<br>*********Scaduto**********");
        testo += QStringLiteral("<br>----------------<br>") + nota->nota.toHtmlEscaped();
        QToolTip::showText(QCursor::pos(), testo, m_griglia);
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
    }
}

// Finds the stored row by vehicle id so that the Mezzo before and after the edit can be passed on;
// false tells the model the edit did not take.
bool Lista_Auto_in_Garage::salva(const Riga& dopo) {
    const Riga* prima = nullptr;
    for (const Riga& r : m_modello->righe())
        if (r.mezzo.id == dopo.mezzo.id) prima = &r;
    if (!prima) return false;
    if (correzione_mezzo::scrivi(m_programma, prima->mezzo, dopo.mezzo)) return true;
    // the row shows what is stored, not what failed
    QMetaObject::invokeMethod(this, &Lista_Auto_in_Garage::cerca, Qt::QueuedConnection);
    return false;
}

// A double click on Scadenza changes the contract type, and on an editable cell the editor handles
// it. Elsewhere it opens the subscriber's extras, when edits are off and extras are enabled in the
// settings.
void Lista_Auto_in_Garage::doppioClic(const QModelIndex& indice) {
    if (!m_modello->riga(indice.row())) return;
    seleziona(indice.row());
    if (indice.column() == Scadenza) {
        modificaTipo();
        return;
    }
    if (m_modello->flags(indice) & Qt::ItemIsEditable) return;  // its editor opens
    if (!m_abilitaModifiche->isChecked() && m_programma.impostazioni.leggi(chiavi::Extra_Si_no))
        apriExtra(true);
}

void Lista_Auto_in_Garage::menu(const QPoint& dove) {
    const QModelIndex indice = m_griglia->indexAt(dove);
    if (!m_modello->riga(indice.row())) return;
    seleziona(indice.row());
    // The row is copied because several actions reload the model, which would leave a pointer
    // dangling.
    const Riga r = *selezionata();
    bool pagamenti = false;
    try {
        // "Lista Pagamenti" is enabled only when the vehicle has payments; a read error leaves it
        // disabled.
        pagamenti = !pagamenti_rette_sql::diMezzo(m_programma.archivio, r.mezzo.id).empty();
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
    }
    const bool extra = m_programma.impostazioni.leggi(chiavi::Extra_Si_no);
    QMenu menu(this);
    menu.addAction(QStringLiteral("Memo"), this,
                   [this, id = r.mezzo.id] {
                       Memo_form finestra(m_programma, id, this);
                       finestra.exec();
                       cerca();
                   })
        ->setEnabled(r.memoAttivi != 1);
    menu.addAction(QStringLiteral("Lista Pagamenti"), this,
                   [this, id = r.mezzo.id] {
                       Pagamenti_rette finestra(m_programma, m_servizi.ricevute, id, {}, this);
                       finestra.exec();
                       cerca();
                   })
        ->setEnabled(pagamenti);
    QMenu* garage = menu.addMenu(QStringLiteral("Veicolo non più in Garage"));
    garage->addAction(QStringLiteral("Disattiva Veicolo"), this, [this] { impostaInEssere(false); })
        ->setEnabled(r.mezzo.inEssere);
    garage->addAction(QStringLiteral("Attiva Veicolo"), this, [this] { impostaInEssere(true); })
        ->setEnabled(!r.mezzo.inEssere);
    QMenu* inserimento = menu.addMenu(QStringLiteral("Inserimento Extra"));
    inserimento->addAction(QStringLiteral("Extra del Cliente"), this, [this] { apriExtra(true); })
        ->setEnabled(extra);
    inserimento->addAction(QStringLiteral("Extra No Cliente"), this, [this] { apriExtra(false); })
        ->setEnabled(extra);
    menu.addAction(QStringLiteral("Sollecito di pagamento"), this, &Lista_Auto_in_Garage::sollecito)
        ->setEnabled(abbonati::inRitardo(r.mezzo.scadenza, m_programma.orologio.oggi()));
    // These two entries are always enabled; the actions check the selection and the archive state
    // themselves.
    menu.addAction(QStringLiteral("Conferma Pagamento"), this, &Lista_Auto_in_Garage::confermaPagamento);
    menu.addAction(QStringLiteral("Annulla Pagamento"), this, &Lista_Auto_in_Garage::annullaPagamento);
    menu.exec(m_griglia->viewport()->mapToGlobal(dove));
}

void Lista_Auto_in_Garage::confermaPagamento() {
    const Riga* r = selezionata();
    if (!r) return;
    // The selected row is copied, and the payment is recorded with the shown expiry and the
    // receipt checkbox; the list reloads only when incasso_retta reports success.
    const Riga riga = *r;
    if (incasso_retta::conferma(m_programma, m_servizi.ricevute, m_programma.titolo(), riga.cliente,
                                riga.mezzo.id, riga.mezzo.scadenza, m_stampaRicevuta->isChecked()))
        cerca();
}

void Lista_Auto_in_Garage::annullaPagamento() {
    const Riga* r = selezionata();
    if (!r) return;
    const Riga riga = *r;
    // The list reloads only when the cancellation is reported done.
    if (incasso_retta::annulla(m_programma, riga.mezzo.id, riga.mezzo.scadenza)) cerca();
}

void Lista_Auto_in_Garage::impostaInEssere(bool inEssere) {
    const Riga* r = selezionata();
    if (!r) return;
    try {
        // A false result means the vehicle was not updated, and the changed-elsewhere notice is
        // shown; the list reloads in every case.
        if (!anagrafica_abbonati::impostaInEssere(m_programma.archivio, r->mezzo.id, inEssere))
            correzione_mezzo::avvisaCambiato(m_programma);
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
    }
    cerca();
}

void Lista_Auto_in_Garage::apriExtra(bool delCliente) {
    const Riga* r = selezionata();
    // A vehicle's extras need a selection. Free-standing ones open with id 0 and no name, which
    // Extra_form shows as "ASSEGNAZIONE LIBERA".
    if (delCliente && !r) return;
    Extra_form finestra(m_programma, m_servizi.ricevute, delCliente ? r->mezzo.id : 0,
                        delCliente ? r->cliente.toUpper() : QString(), this);
    finestra.exec();
    // its amounts due change with the subscriber's extras
    if (delCliente) cerca();
}

void Lista_Auto_in_Garage::sollecito() {
    const Riga* r = selezionata();
    if (!r) return;
    QString ditta;
    try {
        // A read error leaves the company line empty, and the letter still opens.
        ditta = leggi_riga_ditta(m_programma.archivio, 1);
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
    }
    // The letter is built from the row, its amount due with extras, and today's date, and is shown
    // in a text window that can print through the receipt service.
    FinestraTesto lettera(
        QStringLiteral("Sollecito di pagamento"),
        ::sollecito::lettera(r->cliente, r->mezzo, r->dovuto(), m_programma.orologio.oggi(), ditta),
        m_servizi.ricevute, this);
    lettera.exec();
}

void Lista_Auto_in_Garage::modificaTipo() {
    const Riga* r = selezionata();
    if (!r) return;
    // The Mezzo is copied before the dialog; the list reloads only when the change was written.
    const abbonati::Mezzo prima = r->mezzo;
    if (correzione_mezzo::modificaTipo(m_programma, prima, this)) cerca();
}

void Lista_Auto_in_Garage::cancellaNota() {
    const Riga* r = selezionata();
    if (!r) return;
    // Deletes the vehicle's memo after a confirmation; the list reloads in every case so the sign
    // cell and the delete button update.
    if (m_programma.messaggi.chiedi(m_programma.titolo(),
                                    QStringLiteral("SEI SICURO DI VOLERLO ELIMINARE IL MEMO ? "),
                                    ServizioMessaggi::Icona::Errore) != ServizioMessaggi::Risposta::Si)
        return;
    try {
        anagrafica_abbonati::eliminaMemo(m_programma.archivio, r->mezzo.id);
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
    }
    cerca();
}

void Lista_Auto_in_Garage::aggiornaStampante() {
    // With no printer service, or an empty name, the label shows the system default; the format
    // label follows the A6 setting.
    const QString nome = m_servizi.stampanteCorrente ? m_servizi.stampanteCorrente() : QString();
    m_nomeStampante->setText(nome.isEmpty() ? QStringLiteral("(predefinita di sistema)") : nome);
    m_formatoStampa->setText(m_programma.impostazioni.leggi(chiavi::A6) ? QStringLiteral("Formato A6")
                                                                        : QStringLiteral("Termica 80 col."));
}

// Turns the listed vehicles into report rows and opens the preview. Returns false when the preview
// is refused or there is no report service; otherwise it returns the report's own result.
bool Lista_Auto_in_Garage::anteprimaLista() {
    const QString stampante = m_servizi.stampanteCorrente ? m_servizi.stampanteCorrente() : QString();
    // A current printer whose name starts with this prefix is treated as the thermal one, and the
    // preview is refused with a warning.
    if (stampante.startsWith(QStringLiteral("Wincor Nixdorf"))) {
        m_programma.messaggi.avvisa(m_programma.titolo(),
                                    QStringLiteral("Attenzione!! E' impostata la Stampante Termica. "),
                                    ServizioMessaggi::Icona::Avviso);
        return false;
    }
    if (!m_servizi.report) return false;
    DatiReport dati;
    for (const Riga& r : m_modello->righe()) {
        // In the all-contracts list the plain fee is printed; otherwise the amount due with
        // extras.
        const Importo dovuto = m_contratti->isChecked() ? r.mezzo.prezzo : r.dovuto();
        dati.righe.push_back({{QStringLiteral("Cliente"), r.cliente},
                              {QStringLiteral("Tel"), r.telefono},
                              {QStringLiteral("Veicolo"), r.mezzo.tipoMezzo.trimmed()},
                              {QStringLiteral("Marca"), r.mezzo.marca},
                              {QStringLiteral("Modello"), r.mezzo.modello.toUpper()},
                              {QStringLiteral("Tipo"), descrivi_tipologia(r.mezzo.tipologia)},
                              {QStringLiteral("Targa"), r.mezzo.targa.toUpper()},
                              {QStringLiteral("Altro"), dovuto.formatoSemplice()},
                              {QStringLiteral("Tada_Arrivo"), testoData(r.mezzo.scadenza)}});
    }
    // "Senza Totale" wins and picks report3; otherwise "Lista Singola" picks report1, and with
    // neither checked report2 is used.
    const int numero = m_senzaTotale->isChecked() ? 3 : m_listaSingola->isChecked() ? 1 : 2;
    return m_servizi.report->stampa({QStringLiteral("report%1").arg(numero),
                                     StampaReport::Destinazione::Anteprima, QStringLiteral("ANTEPRIMA")},
                                    dati, this);
}
