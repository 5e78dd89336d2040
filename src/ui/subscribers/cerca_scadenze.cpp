/*
 * Builds the "Quote in Scadenza" dialog: a first tab of subscriptions due on `m_dal`, each with a
 * tick, and a second tab of fees already taken between `m_dal` and `m_al`, both held in
 * `ModelloTabella` models. `cerca` reloads both lists, clears every tick and takes the reprint
 * button off the grid. `scegli` and `selezionaTutti` change ticks by copying all rows, changing
 * the copy and handing it back through `imposta`; both need an administrator session, as does
 * `ristampa`. `conferma` works on the current tab: on the first it records each ticked row as its
 * own payment, then reloads and ticks again the rows that were refused; on the second it prints
 * the list.
 */
#include "subscribers/cerca_scadenze.h"

#include "archivio/errore_archivio.h"
#include "common/ModelloTabella.h"
#include "common/PulsantiDialogo.h"
#include "common/SceltaData.h"
#include "common/date_italiane.h"
#include "common/etichette.h"
#include "common/larghezze_colonne.h"
#include "common/messaggi.h"
#include "common/orologio.h"
#include "printing/ServizioRicevute.h"
#include "printing/ricevute_abbonati.h"
#include "shell/programma.h"
#include "subscribers/pagamenti_rette.h"
#include "subscribers/ricevute_abbonamento.h"

#include <QBrush>
#include <QCheckBox>
#include <QColor>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QShortcut>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

namespace {

using Riga = cerca_scadenze::Riga;
using Espletata = scadenze_sql::Espletata;
using Icona = ServizioMessaggi::Icona;
// Right-aligned and vertically centred, for the money and ID columns.
const auto kDestra = Qt::AlignRight | Qt::AlignVCenter;

// An invalid or null date shows as empty text, both in the date boxes and in the grid cells.
QString testoData(const QDate& d) {
    return d.isValid() ? date_italiane::formatoData(d) : QString();
}

// A blank or whitespace-only plate shows as "." (for example "  " becomes "."); `scegli` ignores
// such rows, so "." marks a row that cannot be ticked one at a time.
QString targa(const QString& t) {
    return t.trimmed().isEmpty() ? QStringLiteral(".") : t;
}

// Setup shared by both grids: whole rows, one at a time, and no typing in cells, since a row
// changes only through its tick. The last column stretches after `larghezze_colonne::dalCampione`
// has set the widths.
QTableView* griglia(QAbstractItemModel* modello, const char* nome) {
    auto* g = new QTableView;
    g->setObjectName(QString::fromLatin1(nome));
    g->setModel(modello);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    larghezze_colonne::dalCampione(g);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// Space on the grid ticks the row, as the double click does.
class TastoSpazio final : public QObject {
  public:
    // Parented to the grid, so the filter is deleted along with it.
    TastoSpazio(QTableView* griglia, std::function<void(int)> azione)
        : QObject(griglia), m_griglia(griglia), m_azione(std::move(azione)) {
        griglia->installEventFilter(this);
    }
    // Only Space key presses are consumed; returning true keeps them from the grid. Every other
    // event goes on unchanged. The row passed on is that of the grid's current index, which Qt
    // gives as -1 when no cell is current.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->key() != Qt::Key_Space) return false;
        m_azione(m_griglia->currentIndex().row());
        return true;
    }

  private:
    QTableView* m_griglia;
    std::function<void(int)> m_azione;
};

}  // namespace

// Both ends of the range start at today, so the first search looks at what is due today.
cerca_scadenze::cerca_scadenze(Programma& programma, ServizioRicevute& ricevute, QWidget* genitore)
    : QDialog(genitore),
      m_programma(programma),
      m_ricevute(ricevute),
      m_dal(programma.orologio.oggi()),
      m_al(programma.orologio.oggi()) {
    setWindowTitle(QStringLiteral("Quote in Scadenza"));
    auto* layout = new QVBoxLayout(this);

    // The date boxes are read-only, so their text changes only through `scegliData`, and the
    // `QDate` members it writes stay the values the search uses.
    auto* date = new QHBoxLayout;
    m_casellaDal = new QLineEdit(testoData(m_dal));
    m_casellaDal->setObjectName(QStringLiteral("daData"));
    m_casellaAl = new QLineEdit(testoData(m_al));
    m_casellaAl->setObjectName(QStringLiteral("aData"));
    auto* sceltaDal = pulsante(QStringLiteral("..."), "sceltaDaData");
    sceltaDal->setToolTip(QStringLiteral("Scegli la data"));
    auto* sceltaAl = pulsante(QStringLiteral("..."), "sceltaAData");
    sceltaAl->setToolTip(QStringLiteral("Scegli la data"));
    for (QLineEdit* c : {m_casellaDal, m_casellaAl}) {
        c->setReadOnly(true);
        c->setMaximumWidth(110);
    }
    for (QPushButton* p : {sceltaDal, sceltaAl}) p->setMaximumWidth(32);
    date->addWidget(etichettaPer(QStringLiteral("&Da data"), m_casellaDal));
    date->addWidget(m_casellaDal);
    date->addWidget(sceltaDal);
    // "a data" sits in its own widget so it can be hidden as a whole; only the second tab uses
    // `m_al`.
    m_rigaAl = new QWidget;
    m_rigaAl->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    auto* al = new QHBoxLayout(m_rigaAl);
    al->setContentsMargins(0, 0, 0, 0);
    al->addWidget(etichettaPer(QStringLiteral(" &a data"), m_casellaAl));
    al->addWidget(m_casellaAl);
    al->addWidget(sceltaAl);
    date->addWidget(m_rigaAl);
    auto* pulsanteCerca = pulsante(QStringLiteral("C&erca"), "cerca");
    date->addWidget(pulsanteCerca);
    date->addStretch();
    layout->addLayout(date);

    // Rows whose `extra` is zero keep the default look; any other amount turns the cell orange and
    // bold. It is used only for the "Prezzo" column.
    const auto arancio = [](const Riga& r, int ruolo) -> QVariant {
        if (r.dovuta.extra.zero()) return {};
        if (ruolo == Qt::BackgroundRole) return QBrush(QColor(255, 218, 170));
        if (ruolo == Qt::FontRole) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    };
    // Columns of the dues grid; `ModelloTabella` takes, for each column, a title, a value, an
    // optional alignment and an optional style per role.
    m_dovute = new ModelloTabella<Riga>(
        {{QStringLiteral(" "),
          [](const Riga& r) { return QVariant(r.scelta ? QStringLiteral("☑") : QStringLiteral("☐")); },
          Qt::AlignCenter,
          [](const Riga& r, int ruolo) -> QVariant {
              // A ticked row shows green in the tick column; an unticked one shows white.
              if (ruolo == Qt::BackgroundRole)
                  return QBrush(r.scelta ? QColor(144, 238, 144) : QColor(Qt::white));
              return {};
          }},
         {QStringLiteral("Cliente"), [](const Riga& r) { return QVariant(r.dovuta.cliente); }},
         {QStringLiteral("Telefono"), [](const Riga& r) { return QVariant(r.dovuta.telefono); }},
         {QStringLiteral("Tipo Veicolo"), [](const Riga& r) { return QVariant(r.dovuta.mezzo.tipoMezzo); }},
         {QStringLiteral("Marca"), [](const Riga& r) { return QVariant(r.dovuta.mezzo.marca); }},
         {QStringLiteral("Modello"),
          [](const Riga& r) { return QVariant(r.dovuta.mezzo.modello.toUpper()); }},
         {QStringLiteral("Tipologia"), [](const Riga&) { return QVariant(QString()); }},
         {QStringLiteral("Targa"), [](const Riga& r) { return QVariant(targa(r.dovuta.mezzo.targa)); }},
         {QStringLiteral("Prezzo"),
          [](const Riga& r) { return QVariant(r.dovuta.dovuto().formatoSemplice()); }, kDestra, arancio},
         {QStringLiteral("Data Arrivo"),
          [](const Riga& r) { return QVariant(testoData(r.dovuta.mezzo.inizio)); }},
         {QStringLiteral("Pross. Scad."),
          [](const Riga& r) { return QVariant(testoData(r.dovuta.mezzo.scadenza)); }},
         {QStringLiteral("Att."),
          [](const Riga& r) {
              return QVariant(r.dovuta.mezzo.inEssere ? QStringLiteral("Si") : QStringLiteral("No"));
          }},
         {QStringLiteral("ID"), [](const Riga& r) { return QVariant(r.dovuta.mezzo.id); }, kDestra},
         {QStringLiteral("Ubicazione"), [](const Riga& r) { return QVariant(r.dovuta.mezzo.ubicazione); }},
         {QString(),
          [](const Riga& r) {
              // The untitled last column stays blank when there is no extra.
              return QVariant(r.dovuta.extra.zero() ? QString() : r.dovuta.extra.formatoSemplice());
          },
          kDestra}},
        this);
    // The second tab shows the fees already taken, straight from `scadenze_sql::espletate`; its
    // rows have no tick.
    m_espletate = new ModelloTabella<Espletata>(
        {{QStringLiteral("Cliente"), [](const Espletata& r) { return QVariant(r.cliente); }},
         {QStringLiteral("Telefono"), [](const Espletata& r) { return QVariant(r.telefono); }},
         {QStringLiteral("Tipo Veicolo"), [](const Espletata& r) { return QVariant(r.tipoMezzo); }},
         {QStringLiteral("Marca"), [](const Espletata& r) { return QVariant(r.marca); }},
         {QStringLiteral("Modello"), [](const Espletata& r) { return QVariant(r.modello); }},
         {QStringLiteral("Targa"), [](const Espletata& r) { return QVariant(targa(r.targa)); }},
         {QStringLiteral("Prezzo"), [](const Espletata& r) { return QVariant(r.prezzo.formatoSemplice()); },
          kDestra},
         {QStringLiteral("Data Pagato"), [](const Espletata& r) { return QVariant(testoData(r.pagato)); }},
         {QStringLiteral("Data Pagam."), [](const Espletata& r) { return QVariant(testoData(r.scadenza)); }},
         {QStringLiteral("Pagato"), [](const Espletata& r) { return QVariant(r.importo.formatoSemplice()); },
          kDestra},
         {QStringLiteral("Ubicazione"), [](const Espletata& r) { return QVariant(r.ubicazione); }}},
        this);
    m_grigliaDovute = griglia(m_dovute, "grigliaScadenze");
    // Made once the dues grid exists: the per-row reprint button lives on that grid, which is why
    // the member is optional.
    m_ristampa.emplace(m_grigliaDovute, QStringLiteral("R"), QStringLiteral("ristampaRicevute"),
                       QStringLiteral("Stampa Ricevuta"), 28);
    m_grigliaEspletate = griglia(m_espletate, "grigliaEspletate");
    m_schede = new QTabWidget;
    m_schede->setObjectName(QStringLiteral("schede"));
    m_schede->addTab(m_grigliaDovute, QStringLiteral("Conferma Pagamento Quota"));
    m_schede->addTab(m_grigliaEspletate, QStringLiteral("Veicoli già Espletati"));
    // A stretch factor of 1 gives the tabs all the spare height of the dialog.
    layout->addWidget(m_schede, 1);

    auto* opzioni = new QHBoxLayout;
    m_stampaRicevuta = new QCheckBox(QStringLiteral("Stampa &Ricevuta alla conferma"));
    m_stampaRicevuta->setObjectName(QStringLiteral("stampaRicevutaAllaConferma"));
    // By default a receipt is printed for each confirmed payment.
    m_stampaRicevuta->setChecked(true);
    m_selezionaTutti = new QCheckBox(QStringLiteral("Seleziona &Tutti"));
    m_selezionaTutti->setObjectName(QStringLiteral("selezionaTutti"));
    m_totale = new QLabel;
    m_totale->setObjectName(QStringLiteral("totale"));
    QFont grassetto = m_totale->font();
    grassetto.setBold(true);
    m_totale->setFont(grassetto);
    opzioni->addWidget(m_stampaRicevuta);
    opzioni->addWidget(m_selezionaTutti);
    opzioni->addStretch();
    layout->addLayout(opzioni);

    auto* pulsanti = new QHBoxLayout;
    m_conferma = pulsante(QStringLiteral("Con&ferma Pagamento"), "conferma");
    auto* chiudi = pulsante(QStringLiteral("&Chiudi"), "chiudi");
    // The total takes the spare width of the button row, on the left of the buttons.
    pulsanti->addWidget(m_totale, 1);
    pulsanti->addWidget(m_conferma);
    pulsanti->addWidget(chiudi);
    layout->addLayout(pulsanti);

    // Each picker writes its own `QDate` member by reference; no search runs until "Cerca" is
    // pressed.
    connect(sceltaDal, &QPushButton::clicked, this, [this] { scegliData(m_casellaDal, m_dal); });
    connect(sceltaAl, &QPushButton::clicked, this, [this] { scegliData(m_casellaAl, m_al); });
    connect(pulsanteCerca, &QPushButton::clicked, this, &cerca_scadenze::cerca);
    connect(m_grigliaDovute, &QTableView::doubleClicked, this,
            [this](const QModelIndex& i) { scegli(i.row()); });
    // The Space filter is owned by the grid, so the raw `new` needs no delete.
    new TastoSpazio(m_grigliaDovute, [this](int riga) { scegli(riga); });
    // The reprint button follows the current row of the dues grid.
    connect(m_grigliaDovute->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &cerca_scadenze::spostaRistampa);
    connect(m_selezionaTutti, &QCheckBox::clicked, this, &cerca_scadenze::selezionaTutti);
    // Tab 1 (fees taken) shows the "a data" box and turns the button into printing; the total is
    // recomputed for whichever tab is now shown.
    connect(m_schede, &QTabWidget::currentChanged, this, [this](int scheda) {
        m_rigaAl->setVisible(scheda == 1);
        m_conferma->setText(scheda == 1 ? QStringLiteral("Conferma &Stampa")
                                        : QStringLiteral("Con&ferma Pagamento"));
        mostraTotale();
    });
    // Ctrl+Tab turns the page wherever the focus is (the grids keep Tab for themselves)
    auto* pagina = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), this);
    // The index wraps around: with two tabs, (1 + 1) % 2 takes the second tab back to the first.
    connect(pagina, &QShortcut::activated, this,
            [this] { m_schede->setCurrentIndex((m_schede->currentIndex() + 1) % m_schede->count()); });
    connect(m_conferma, &QPushButton::clicked, this, &cerca_scadenze::conferma);
    connect(chiudi, &QPushButton::clicked, this, &QDialog::reject);
    // Hidden at the start because tab 0 is shown first, and `currentChanged` is not emitted for
    // that initial tab.
    m_rigaAl->setVisible(false);
    resize(1100, 520);
    // The first load uses today as both ends of the range.
    cerca();
    m_grigliaDovute->setFocus();
}

const std::vector<Riga>& cerca_scadenze::dovute() const {
    return m_dovute->righe();
}

const std::vector<Espletata>& cerca_scadenze::espletate() const {
    return m_espletate->righe();
}

// The picker opens on the current value, with today passed as well; a cancelled choice leaves both
// the date and the box unchanged.
void cerca_scadenze::scegliData(QLineEdit* casella, QDate& data) {
    if (const auto giorno = SceltaData::scegli(this, data, m_programma.orologio.oggi())) {
        data = *giorno;
        casella->setText(testoData(data));
    }
}

// If the archive fails, the message is shown and the grids get whatever was gathered before the
// failure. For example, when `espletate` throws, the dues are still shown and the second tab is
// empty. Ticks always start cleared, because every row is loaded with `scelta` false.
void cerca_scadenze::cerca() {
    std::vector<Riga> dovute;
    std::vector<Espletata> espletate;
    try {
        for (auto& d : scadenze_sql::dovute(m_programma.archivio, m_dal))
            dovute.push_back({std::move(d), false});
        espletate = scadenze_sql::espletate(m_programma.archivio, m_dal, m_al);
    } catch (const ErroreArchivio& e) {
        m_programma.messaggi.avvisa(QStringLiteral("SCADENZE"),
                                    QStringLiteral("NESSUNA OPERAZIONE EFFETTUATA!\n") + e.testoCompleto(),
                                    Icona::Errore);
    }
    // The reprint button is removed before the rows are replaced, so it is not left on a row of
    // the old list.
    m_ristampa->togli();
    m_dovute->imposta(std::move(dovute));
    m_espletate->imposta(std::move(espletate));
    mostraTotale();
}

// Tab 1 shows the count and the sum of `importo`; for example, two rows of 30 and 45 show 2 and 75
// in currency format. Tab 0 counts every due row, ticked or not.
void cerca_scadenze::mostraTotale() {
    if (m_schede->currentIndex() == 1) {
        Importo somma;
        for (const Espletata& r : m_espletate->righe()) somma += r.importo;
        m_totale->setText(QStringLiteral("Totale abbonamenti in Scadenza: %1   %2")
                              .arg(m_espletate->righe().size())
                              .arg(somma.formatoValuta()));
    } else {
        m_totale->setText(QStringLiteral("Totale abbonamenti in Scadenza: %1").arg(m_dovute->righe().size()));
    }
}

// On refusal the operator is told why, and the caller does nothing.
bool cerca_scadenze::amministratore() {
    if (m_programma.sessione.amministratore) return true;
    m_programma.messaggi.avvisa(QStringLiteral("Controllo Diritti"),
                                QStringLiteral("ATTENZIONE!! NON HAI I DIRITTI DI AMMINISTRATORE \n"
                                               "QUINDI NON PUOI ESEGUIRE QUESTA OPERAZIONE!!!"),
                                Icona::Errore);
    return false;
}

// A row that does not exist, or one with a blank plate, is ignored without a word, before the
// administrator check. Once `riga` has returned a row, `indice` is a valid position for the copy.
// The row is selected again after the rows are replaced, so the tick and the selection stay
// together.
void cerca_scadenze::scegli(int indice) {
    const Riga* r = m_dovute->riga(indice);
    if (!r || r->dovuta.mezzo.targa.trimmed().isEmpty()) return;
    if (!amministratore()) return;
    std::vector<Riga> righe = m_dovute->righe();
    righe[size_t(indice)].scelta = !righe[size_t(indice)].scelta;
    m_ristampa->togli();
    m_dovute->imposta(std::move(righe));
    m_grigliaDovute->selectRow(indice);
}

// Refused, the box is unticked again, since the click has already ticked it. Allowed, every row
// takes the box's state, rows with a blank plate included.
void cerca_scadenze::selezionaTutti(bool attivo) {
    if (!amministratore()) {
        m_selezionaTutti->setChecked(false);
        return;
    }
    std::vector<Riga> righe = m_dovute->righe();
    for (Riga& r : righe) r.scelta = attivo;
    m_ristampa->togli();
    m_dovute->imposta(std::move(righe));
}

// The button goes in the row's last column; a button returned by `sposta` is connected to
// `ristampa`, and a null one leaves nothing to connect.
void cerca_scadenze::spostaRistampa() {
    const int riga = m_grigliaDovute->currentIndex().row();
    // in the last column, so that the tick stays in sight
    if (QPushButton* p = m_ristampa->sposta(m_dovute->index(riga, m_dovute->columnCount() - 1)))
        connect(p, &QPushButton::clicked, this, &cerca_scadenze::ristampa);
}

// The receipts are built from the client and vehicle held in the ticked rows, as the grid shows
// them, not from a new read of the archive.
void cerca_scadenze::ristampa() {
    if (!amministratore()) return;
    std::vector<ricevute_abbonamento::RigaMostrata> righe;
    for (const Riga& r : m_dovute->righe())
        if (r.scelta) righe.push_back({r.dovuta.cliente, r.dovuta.mezzo});
    ricevute_abbonamento::ristampaRicevuteScadenze(m_programma, m_ricevute, righe);
}

// Tab 1 prints the list of fees taken; any other tab records the ticked payments.
void cerca_scadenze::conferma() {
    if (m_schede->currentIndex() == 1)
        stampaEspletate();
    else
        confermaPagamenti();
}

// The rows are copied first, because `cerca` replaces the model's rows in the middle of this
// method. With nothing ticked it returns without a word.
void cerca_scadenze::confermaPagamenti() {
    const std::vector<Riga> righe = m_dovute->righe();
    if (std::none_of(righe.begin(), righe.end(), [](const Riga& r) { return r.scelta; })) return;
    const bool stampa = m_stampaRicevuta->isChecked();
    // A printer problem is reported before the question is asked, so no payment is recorded
    // without a receipt that can be printed; it is checked only when receipts are wanted.
    if (const QString problema = stampa ? m_ricevute.problemaStampante() : QString(); !problema.isEmpty()) {
        m_programma.messaggi.avvisa(m_programma.titolo(), problema, Icona::Avviso);
        return;
    }
    if (m_programma.messaggi.chiedi(m_programma.titolo(),
                                    QStringLiteral("CONFERMI IL PAGAMENTO DEL/I CLIENTI SELEZIONATI? \n"),
                                    Icona::Domanda) != ServizioMessaggi::Risposta::Si)
        return;
    // Holds the IDs of the refused vehicles, so they can be ticked again after the reload.
    QSet<qint64> falliti;
    QStringList motivi;
    for (const Riga& r : righe) {
        if (!r.scelta) continue;
        const abbonati::Mezzo& m = r.dovuta.mezzo;
        pagamenti_rette::Esito esito;
        // each row its own transaction: one refused leaves the others recorded
        try {
            // Each payment is recorded against the expiry the operator saw, `m.scadenza`, at the
            // current time.
            esito = pagamenti_rette::registra(m_programma.archivio, m.id, m.scadenza,
                                              m_programma.orologio.adesso());
        } catch (const ErroreArchivio& e) {
            // An archive error becomes this row's refusal, so the loop goes on with the rows after
            // it.
            esito.rifiuto = e.testoCompleto();
        }
        if (!esito.registrato) {
            falliti.insert(m.id);
            // Each reason reads as client, " - ", vehicle description, a new line, then the
            // refusal text.
            motivi << r.dovuta.cliente + QStringLiteral(" - ") + m.descrizione() + QStringLiteral(":\n") +
                          esito.rifiuto;
            continue;
        }
        // The receipt prints what the payment wrote, not the row as it was shown.
        if (stampa) ricevute_abbonamento::stampaRicevutaScadenza(m_programma, m_ricevute, *esito.registrato);
    }
    // The reload clears every tick and shows the new expiries; only failures go on past this
    // point.
    cerca();
    if (falliti.isEmpty()) return;
    std::vector<Riga> dopo = m_dovute->righe();
    // Ticks are set again by vehicle ID. For example, with 5, 7 and 9 ticked and 7 refused, only 7
    // is ticked after the reload. A refused vehicle that no longer appears after the reload gets
    // no tick.
    for (Riga& r : dopo) r.scelta = falliti.contains(r.dovuta.mezzo.id);
    m_ristampa->togli();
    m_dovute->imposta(std::move(dopo));
    m_programma.messaggi.avvisa(m_programma.titolo(),
                                QStringLiteral("ATTENZIONE!! QUESTI PAGAMENTI NON SONO STATI REGISTRATI "
                                               "E SONO RIMASTI SELEZIONATI:\n\n") +
                                    motivi.join(QStringLiteral("\n\n")),
                                Icona::Avviso);
}

// The whole second tab is printed, with today's date and the range, even when it has no rows.
void cerca_scadenze::stampaEspletate() {
    if (m_programma.messaggi.chiedi(m_programma.titolo(), QStringLiteral("CONFERMI LA STAMPA? "),
                                    Icona::Domanda) != ServizioMessaggi::Risposta::Si)
        return;
    std::vector<ricevute_abbonati::RigaEspletata> righe;
    for (const Espletata& r : m_espletate->righe())
        righe.push_back({r.cliente, r.marca, r.modello, r.targa, r.importo, r.pagato});
    m_ricevute.stampa(ricevute_abbonati::listaEspletate(m_programma.orologio.oggi(), m_dal, m_al, righe));
}
