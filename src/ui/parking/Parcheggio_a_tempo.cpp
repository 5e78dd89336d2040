/*
 * The timed-parking window: entry and tariff panels on the left, and on the right the board of
 * stays with day filters, counters, command buttons and the board tools. A registered entry
 * reloads the day list and the board; choosing a row loads that stay's prices into PannelloTariffe
 * through caricaPannello, and exits go through esciSoggiorno to GestoreUscita, which reads the
 * same tariff panel. Archive calls are wrapped so that an ErroreArchivio is shown through
 * Programma and the window stays usable. A five-second timer refreshes the clock and, on networked
 * desks, the board, and each window activation reloads prices and may ask the holiday question
 * once a day.
 */
#include "parking/Parcheggio_a_tempo.h"

#include "common/MenuDiRiga.h"
#include "common/etichette.h"
#include "common/larghezze_colonne.h"
#include "common/motivo.h"
#include "parking/convenzioni_sql.h"
#include "parking/correzioni_soste.h"
#include "parking/modifiche_soste.h"
#include "photos/ScattoIngresso.h"
#include "photos/Scorri_foto.h"

#include "archivio/database.h"
#include "cash/cassa_sql.h"
#include "common/CasellaImporto.h"
#include "common/date_italiane.h"
#include "common/messaggi.h"
#include "common/orologio.h"
#include "config/impostazioni.h"
#include "fatturapa/Fattura_Elettronica.h"
#include "parking/Anagrafica_proprietario.h"
#include "parking/Ancora_dentro.h"
#include "parking/Birilli_form.h"
#include "parking/Dettaglio_Veicolo.h"
#include "parking/DialogoCercaTarga.h"
#include "parking/GestoreUscita.h"
#include "parking/Lista_birilli.h"
#include "parking/ModelloTabellone.h"
#include "parking/PannelloIngresso.h"
#include "parking/PannelloTariffe.h"
#include "parking/Scegli_Convenzione.h"
#include "parking/Simula_Tariffa.h"
#include "parking/StrumentiTabellone.h"
#include "parking/birilli_sql.h"
#include "parking/convenzioni.h"
#include "parking/ingresso.h"
#include "parking/parcheggio_sql.h"
#include "parking/prezzi_ricalcolati.h"
#include "parking/resoconti.h"
#include "parking/soggiorni_sql.h"
#include "parking/uscite_sql.h"
#include "settings/impostazioni_tariffe_sql.h"
#include "shell/programma.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

// The tariff panel is created first because the entry panel and GestoreUscita both keep a
// reference to it; m_lineaCassa and m_cassaAperta are created inside creaComandiTabellone, which
// runs before the first ricaricaTabellone (reached through ricaricaGiorni near the end), since the
// reload uses both.
Parcheggio_a_tempo::Parcheggio_a_tempo(Programma& programma, ServizioRicevute& ricevute, QWidget* genitore)
    : QWidget(genitore), m_programma(programma) {
    setWindowTitle(QStringLiteral("Parcheggio"));
    setObjectName(QStringLiteral("Parcheggio_a_tempo"));
    impostaComportamentoCaselle(this);
    m_tariffe = new PannelloTariffe;
    m_ingresso = new PannelloIngresso(programma, ricevute, *m_tariffe);
    m_modello = new ModelloTabellone(this);
    m_vistaTabellone = new QTableView;
    m_vistaTabellone->setObjectName(QStringLiteral("grigliaTabellone"));
    m_vistaTabellone->setModel(m_modello);
    m_vistaTabellone->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_vistaTabellone->setSelectionMode(QAbstractItemView::SingleSelection);
    m_vistaTabellone->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_vistaTabellone->verticalHeader()->hide();
    // Widths come from larghezze_colonne, then the vehicle column stretches over the remaining
    // space; the Id column stays in the model but is hidden.
    larghezze_colonne::dalCampione(m_vistaTabellone);
    m_vistaTabellone->horizontalHeader()->setSectionResizeMode(ModelloTabellone::Veicolo,
                                                               QHeaderView::Stretch);
    m_vistaTabellone->setColumnHidden(ModelloTabellone::Id, true);
    m_contatori = new QLabel;
    m_contatori->setObjectName(QStringLiteral("contatori"));
    m_contatori->setWordWrap(true);

    auto* sinistra = new QVBoxLayout;
    sinistra->addWidget(m_ingresso);
    sinistra->addWidget(m_tariffe);
    sinistra->addStretch();
    m_uscite = new GestoreUscita(programma, ricevute, *m_tariffe, this);
    auto* filtri = new QHBoxLayout;
    m_filtroData = new QComboBox;
    m_filtroData->setObjectName(QStringLiteral("filtroData"));
    m_filtroData->setFocusPolicy(Qt::ClickFocus);
    m_setteGiorni = new QCheckBox(QStringLiteral("Ultimi 7 Giorni"));
    m_setteGiorni->setObjectName(QStringLiteral("setteGiorni"));
    m_setteGiorni->setChecked(true);
    m_setteGiorni->setFocusPolicy(Qt::ClickFocus);
    m_ancheInGarage =
        new QCheckBox(QStringLiteral("Mostra Veicoli ancora in garage, entrati prima di oggi.."));
    m_ancheInGarage->setObjectName(QStringLiteral("ancheInGarage"));
    // The older-vehicles tick starts from the settings; toggling it later only reloads the board.
    m_ancheInGarage->setChecked(programma.impostazioni.leggi(chiavi::Mostra_Vecchi_Veicoli));
    m_ancheInGarage->setFocusPolicy(Qt::ClickFocus);
    filtri->addWidget(etichettaPer(QStringLiteral("Giorno"), m_filtroData));
    filtri->addWidget(m_filtroData);
    filtri->addWidget(m_setteGiorni);
    filtri->addStretch();
    // the long ticks on a line of their own, so that the window fits a laptop's screen
    auto* altriFiltri = new QHBoxLayout;
    altriFiltri->addWidget(m_ancheInGarage);
    m_vistaCassa = new QCheckBox(QStringLiteral("Mostra solo i Veicoli Usciti dell'Utente Corrente"));
    m_vistaCassa->setObjectName(QStringLiteral("vistaCassa"));
    m_vistaCassa->setFocusPolicy(Qt::ClickFocus);
    // Shown only while a cash period is open; ricaricaTabellone sets this visibility again on
    // every reload.
    m_vistaCassa->setVisible(false);
    altriFiltri->addWidget(m_vistaCassa);
    altriFiltri->addStretch();
    auto* destra = new QVBoxLayout;
    destra->addLayout(filtri);
    destra->addLayout(altriFiltri);
    destra->addWidget(m_contatori);
    destra->addWidget(m_vistaTabellone, 1);
    destra->addWidget(creaComandiTabellone());
    // The tools get a callback rather than a date, so each use reads the filter's day at that
    // moment, or today when none is chosen.
    m_strumenti = new StrumentiTabellone(programma, ricevute, [this] { return giornoFiltro(); });
    destra->addWidget(m_strumenti);
    connect(m_strumenti, &StrumentiTabellone::tabelloneDaRicaricare, this,
            &Parcheggio_a_tempo::ricaricaGiorni);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(sinistra, 0);
    layout->addLayout(destra, 1);

    // After an entry: the webcam shot is saved under the new stay number when a shot object
    // exists, the day list is rebuilt (which reloads the board with no selection), and the board
    // is reloaded once more with the new stay selected.
    connect(m_ingresso, &PannelloIngresso::ingressoRegistrato, this, [this](qint64 conta) {
        // told without stopping the desk: the stay is registered anyway
        if (m_scatto && m_scatto->salvaImmagine(conta) == ScattoIngresso::Esito::Errore)
            m_programma.messaggi.notifica(
                QStringLiteral("Attenzione!! Si è verificato un errore con la webCam"));
        ricaricaGiorni();
        ricaricaTabellone(conta);
        // a custom stay has its amount typed at once
        try {
            // The new stay is read back from the archive to learn its kind; if it can't be found
            // nothing more happens.
            const auto s = uscite_sql::soggiorno(m_programma.archivio, conta);
            if (s && s->tipoSosta.genere == GenereSosta::Personalizzato) esciSoggiorno(conta);
        } catch (const ErroreArchivio& e) {
            m_programma.mostraErrore(e);
        }
    });
    // Opens the owner record of the selected stay modally; with no row selected a double-click
    // does nothing.
    connect(m_vistaTabellone, &QTableView::doubleClicked, this, [this] {
        if (const auto s = soggiornoSelezionato()) {
            Anagrafica_proprietario scheda(m_programma.archivio, m_programma.messaggi, s->conta, this);
            scheda.exec();
        }
    });
    connect(m_ingresso, &PannelloIngresso::uscitaRichiesta, this, &Parcheggio_a_tempo::cercaPerUscita);
    // The automatic cash line reported by GestoreUscita goes to the label under the board.
    connect(m_uscite, &GestoreUscita::lineaCassaAutomatica, this,
            [this](const QString& linea) { m_lineaCassa->setText(linea); });
    connect(m_uscite, &GestoreUscita::soggiornoCambiato, this,
            [this](qint64 conta) { ricaricaTabellone(conta); });
    m_vistaTabellone->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_vistaTabellone, &QTableView::customContextMenuRequested, this,
            &Parcheggio_a_tempo::menuTabellone);
    offriMenuDiRiga(m_vistaTabellone, QStringLiteral("tabellone"));
    // the kind buttons choose the kind of the next entry
    connect(m_tariffe, &PannelloTariffe::tipoScelto, m_ingresso, &PannelloIngresso::selezionaTipo);
    // Each change of current row reloads the tariff panel from that stay, including the row
    // selected by ricaricaTabellone itself.
    connect(m_vistaTabellone->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &Parcheggio_a_tempo::rigaSelezionata);

    connect(m_setteGiorni, &QCheckBox::toggled, this, [this](bool sette) {
        // The tick's label names the scope in use, and the day list is rebuilt from the archive
        // for that scope.
        m_setteGiorni->setText(sette ? QStringLiteral("Ultimi 7 Giorni") : QStringLiteral("Tutti i Giorni"));
        ricaricaGiorni();
    });
    connect(m_ancheInGarage, &QCheckBox::toggled, this, [this] { ricaricaTabellone(); });
    connect(m_vistaCassa, &QCheckBox::toggled, this, &Parcheggio_a_tempo::cambiaVistaCassa);
    // activated is emitted only on the operator's choice, not on the clear and setCurrentIndex
    // inside ricaricaGiorni, so the takings are refreshed only when a day is picked by hand.
    connect(m_filtroData, &QComboBox::activated, this, [this] {
        ricaricaTabellone();
        m_strumenti->aggiornaIncasso();
    });
    // The board model receives its tariff before the first fill.
    caricaPrezziDelTabellone();
    ricaricaGiorni();

    creaScorciatoie();
    // Every five seconds; aggiornaOrologio stops and restarts the timer around the networked
    // reload.
    m_orologio = new QTimer(this);
    connect(m_orologio, &QTimer::timeout, this, &Parcheggio_a_tempo::aggiornaOrologio);
    m_orologio->start(5000);
    m_ingresso->focusSullaTarga();
}

// Falls back to today when the combo is empty or its item holds no valid date, as after a failed
// ricaricaGiorni.
QDate Parcheggio_a_tempo::giornoFiltro() const {
    const QDate scelto = m_filtroData->currentData().toDate();
    return scelto.isValid() ? scelto : m_programma.orologio.oggi();
}

// The combo is cleared before reading, so on an archive error it stays empty and the board shows
// today through giornoFiltro.
void Parcheggio_a_tempo::ricaricaGiorni() {
    m_filtroData->clear();
    try {
        for (const QDate& giorno : soggiorni_sql::giorniDelTabellone(
                 m_programma.archivio, m_programma.orologio.oggi(), m_setteGiorni->isChecked()))
            m_filtroData->addItem(date_italiane::formatoData(giorno), giorno);
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
    }
    // The first listed day is selected whatever was chosen before, so after each entry or change
    // of scope the board returns to that day.
    m_filtroData->setCurrentIndex(0);
    ricaricaTabellone();
}

void Parcheggio_a_tempo::creaScorciatoie() {
    // Each of F2 to F12 tries to register an entry with that key; the boolean from
    // registraConTasto is not used here.
    const int tastiIngresso[] = {Qt::Key_F2, Qt::Key_F3, Qt::Key_F4,  Qt::Key_F5,  Qt::Key_F6, Qt::Key_F7,
                                 Qt::Key_F8, Qt::Key_F9, Qt::Key_F10, Qt::Key_F11, Qt::Key_F12};
    for (int tasto : tastiIngresso) {
        auto* scorciatoia = new QShortcut(QKeySequence(tasto), this);
        // WidgetWithChildrenShortcut makes these keys fire only while the focus is inside this
        // window, leaving other windows' function keys alone.
        scorciatoia->setContext(Qt::WidgetWithChildrenShortcut);
        connect(scorciatoia, &QShortcut::activated, this,
                [this, tasto] { m_ingresso->registraConTasto(tasto); });
    }
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    f1->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f1, &QShortcut::activated, this, [this] { cercaPerUscita(); });
    // every plain function key registers or searches: the simulator takes Ctrl+F1
    auto* simula = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F1), this);
    simula->setContext(Qt::WidgetWithChildrenShortcut);
    connect(simula, &QShortcut::activated, this, [this] { apriSimulaTariffa(); });
    // Escape moves the focus to the kind box instead of closing anything.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, this, [this] { m_ingresso->focusSulTipo(); });
}

// The simulator is given a loader rather than a tariff; each time it calls it, an archive error is
// shown and yields no tariff.
void Parcheggio_a_tempo::apriSimulaTariffa() {
    Simula_Tariffa simulatore(
        m_programma,
        [this]() -> std::optional<ricalcolo::Tariffario> {
            try {
                return prezzi_ricalcolati::tariffarioAttuale(m_programma);
            } catch (const ErroreArchivio& e) {
                m_programma.mostraErrore(e);
                return std::nullopt;
            }
        },
        this);
    simulatore.exec();
}

// Runs at construction and on every window activation, so price changes saved elsewhere reach the
// board model.
void Parcheggio_a_tempo::caricaPrezziDelTabellone() {
    try {
        m_modello->impostaTariffario(prezzi_ricalcolati::tariffarioAttuale(m_programma));
    } catch (const ErroreArchivio&) {
        // the tooltip goes without; the reload of the board or of the entry panel's
        // prices, which reads the same archive right after or before, tells the operator
        m_modello->impostaTariffario(std::nullopt);
    }
}

// Every tick refreshes the entry panel's clock; the board is reloaded only when In_Rete is set.
void Parcheggio_a_tempo::aggiornaOrologio() {
    m_ingresso->aggiornaOrologio();
    // several desks on one database: what the others did shows up here
    if (m_programma.impostazioni.leggi(chiavi::In_Rete)) {
        // No tick while a failure of this reload waits for the operator: with the server
        // down, each tick would open one more message over the last.
        m_orologio->stop();
        const auto s = soggiornoSelezionato();
        // The selected stay is kept; 0 means none, and the reload then selects the first row.
        ricaricaTabellone(s ? s->conta : 0);
        m_orologio->start();
    }
}

// Reloads the board for the filter day: open cash period, colours and cash view, model rows, then
// counters. On an archive error it shows it and returns before touching the selection; otherwise
// it selects the row of daSelezionare, and a zero stay number or a negative row from rigaDi falls
// back to the first row.
void Parcheggio_a_tempo::ricaricaTabellone(qint64 daSelezionare) {
    const QDate giorno = giornoFiltro();
    const Impostazioni& imp = m_programma.impostazioni;
    try {
        const auto periodo = cassa_sql::aperto(m_programma.archivio);
        m_vistaCassa->setVisible(periodo.has_value());
        m_cassaAperta->setVisible(periodo.has_value());
        if (periodo)
            m_cassaAperta->setText(QStringLiteral("Cassa Aperta ") + periodo->cifraApertura.formatoValuta());
        // With no open period a checked cash view is unchecked under a signal blocker, so
        // cambiaVistaCassa is not re-entered from inside this reload with its notice and a second
        // reload.
        if (!periodo && m_vistaCassa->isChecked()) {
            const QSignalBlocker blocco(m_vistaCassa);
            m_vistaCassa->setChecked(false);
        }
        const bool vistaCassa = m_vistaCassa->isChecked();
        const auto sfondo = coloreRgb(imp.leggi(chiavi::Colore_fondos));
        // In the cash view both the yes/no colours and the background are dropped; an unset
        // background setting or a cash view gives an invalid QColor, meaning no background.
        m_modello->impostaColori(imp.leggi(chiavi::colori_si_no) && !vistaCassa,
                                 sfondo && !vistaCassa ? QColor(QRgb(*sfondo)) : QColor());
        m_modello->impostaVistaCassa(vistaCassa);
        // the cash-period view only shows: working needs it off
        m_vistaTabellone->setEnabled(!vistaCassa);
        // The cash view lists the stays of the open period regardless of the day; otherwise the
        // filter day's stays, plus older ones still inside when that tick is set.
        m_modello->imposta(
            vistaCassa && periodo
                ? soggiorni_sql::dellaCassa(m_programma.archivio, periodo->id)
                : soggiorni_sql::perTabellone(m_programma.archivio, giorno, m_ancheInGarage->isChecked()),
            giorno, imp.leggi(chiavi::SI_Birillo));
        // The counters count vehicles inside by kind, independent of the rows shown. Example:
        // counts {Orario 3, Notturno 1, another kind 2} give "In Gar. 6", "Orar. 3", "Nott. 1",
        // and the other kind appears only in the total; "Tot. Veic" is the board's row count.
        const auto contatori = soggiorni_sql::contatoriInGarage(m_programma.archivio);
        int totale = 0;
        for (const auto& [tipo, numero] : contatori) totale += numero;
        // A kind missing from the map counts 0; find does not insert it.
        const auto conta = [&contatori](const QString& tipo) {
            const auto it = contatori.find(tipo);
            return it == contatori.end() ? 0 : it->second;
        };
        m_contatori->setText(
            QStringLiteral(
                "Veicoli In Garage:  Tot. Veic %1   In Gar. %2   Orar. %3   Nott. %4   Gior. %5   In Conv. %6"
                "   Person. %7   Speciale %8")
                .arg(m_modello->rowCount())
                .arg(totale)
                .arg(conta(ingresso::kOrario))
                .arg(conta(ingresso::kNotturno))
                .arg(conta(ingresso::kGiornaliero))
                .arg(conta(ingresso::kInConvenzione))
                .arg(conta(ingresso::kPersonalizzato))
                .arg(conta(ingresso::kSpeciale)));
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
        return;
    }
    const int riga = daSelezionare ? m_modello->rigaDi(daSelezionare) : 0;
    if (m_modello->rowCount() > 0) m_vistaTabellone->selectRow(std::max(0, riga));
}

// Two command rows: F1, Uscita, Ristampa and Cancella plus the receipt format on the first, the
// receipt ticks, the cash-period button, the automatic cash line and Chiudi on the second. The
// buttons take no focus, so clicking them leaves the keyboard focus where it was.
QWidget* Parcheggio_a_tempo::creaComandiTabellone() {
    auto* comandi = new QWidget;
    auto* righe = new QVBoxLayout(comandi);
    righe->setContentsMargins(0, 0, 0, 0);
    auto* riga = new QHBoxLayout;
    auto* secondaRiga = new QHBoxLayout;
    righe->addLayout(riga);
    righe->addLayout(secondaRiga);
    auto* f1 = new QPushButton(QStringLiteral("F1"));
    f1->setObjectName(QStringLiteral("pulsanteF1"));
    m_pulsanteUscita = new QPushButton(QStringLiteral("Uscita"));
    m_pulsanteUscita->setObjectName(QStringLiteral("pulsanteUscita"));
    auto* ristampa = new QPushButton(QStringLiteral("Ristampa"));
    ristampa->setObjectName(QStringLiteral("pulsanteRistampa"));
    m_pulsanteCancella = new QPushButton(QStringLiteral("Cancella"));
    m_pulsanteCancella->setObjectName(QStringLiteral("pulsanteCancella"));
    // Enabled only for an administrator session; the click handler checks the session again.
    m_pulsanteCancella->setEnabled(m_programma.sessione.amministratore);
    m_stampaAutomatica = new QCheckBox(QStringLiteral("Stampa Autom."));
    m_stampaAutomatica->setObjectName(QStringLiteral("stampaAutomatica"));
    // Automatic printing starts ticked when the configured number of exit receipts is not zero.
    m_stampaAutomatica->setChecked(m_programma.impostazioni.leggi(chiavi::N_Ricevute_Uscita) != 0);
    m_tagliaRicevuta = new QCheckBox(QStringLiteral("Taglia Ricevuta"));
    m_tagliaRicevuta->setObjectName(QStringLiteral("tagliaRicevuta"));
    auto* formato =
        new QLabel(m_programma.impostazioni.leggi(chiavi::A6) ? QStringLiteral("Formato A6")
                                                              : QStringLiteral("Termica 80 col."));
    formato->setObjectName(QStringLiteral("formatoRicevute"));
    m_lineaCassa = new QLabel;
    m_lineaCassa->setObjectName(QStringLiteral("lineaCassaAutomatica"));
    for (QPushButton* p : {f1, m_pulsanteUscita, ristampa, m_pulsanteCancella}) {
        p->setFocusPolicy(Qt::NoFocus);
        riga->addWidget(p);
    }
    riga->addWidget(formato);
    riga->addStretch();
    // the receipt ticks, the period and the way out on the second line
    for (QCheckBox* c : {m_stampaAutomatica, m_tagliaRicevuta}) {
        c->setFocusPolicy(Qt::NoFocus);
        secondaRiga->addWidget(c);
    }
    // while a period is open: the float, and the way to the closing (the program's exit check)
    m_cassaAperta = new QPushButton;
    m_cassaAperta->setObjectName(QStringLiteral("cassaAperta"));
    m_cassaAperta->setFocusPolicy(Qt::NoFocus);
    m_cassaAperta->setVisible(false);
    m_cassaAperta->setStyleSheet(QStringLiteral("font-weight: bold; color: darkgreen"));
    // The button only emits uscitaProgrammaRichiesta; whoever listens decides how the period is
    // closed.
    connect(m_cassaAperta, &QPushButton::clicked, this, &Parcheggio_a_tempo::uscitaProgrammaRichiesta);
    secondaRiga->addStretch();
    secondaRiga->addWidget(m_cassaAperta);
    secondaRiga->addWidget(m_lineaCassa);
    auto* chiudi = new QPushButton(QStringLiteral("Chiudi"));
    chiudi->setObjectName(QStringLiteral("pulsanteChiudi"));
    chiudi->setFocusPolicy(Qt::NoFocus);
    secondaRiga->addWidget(chiudi);
    connect(chiudi, &QPushButton::clicked, this, &QWidget::close);
    connect(f1, &QPushButton::clicked, this, [this] { cercaPerUscita(); });
    connect(m_pulsanteUscita, &QPushButton::clicked, this, [this] {
        if (const auto s = soggiornoSelezionato()) esciSoggiorno(s->conta);
    });
    connect(ristampa, &QPushButton::clicked, this, [this] {
        if (const auto s = soggiornoSelezionato()) m_uscite->ristampa(s->conta, opzioniStampa());
    });
    // Deletion needs a selected row, an administrator, a Yes to the question (No is the default)
    // and, for a paid stay, a written reason; cancelling the reason stops it. A refusal text from
    // eliminaSoggiorno is shown as a warning, and the board reloads even after an error.
    connect(m_pulsanteCancella, &QPushButton::clicked, this, [this] {
        const auto s = soggiornoSelezionato();
        if (!s || !m_programma.sessione.amministratore) return;
        if (m_programma.messaggi.chiedi(QString::fromLatin1(cartella_dati::kDidascaliaProdotto),
                                        QStringLiteral("CONFERMI LA CANCELLAZIONE? \n"),
                                        ServizioMessaggi::Icona::Domanda,
                                        ServizioMessaggi::Risposta::No) != ServizioMessaggi::Risposta::Si)
            return;
        QString motivo;
        if (s->pagato) {
            const auto scritto = chiediMotivo(m_programma.messaggi, QStringLiteral("CANCELLAZIONE"));
            if (!scritto) return;
            motivo = *scritto;
        }
        try {
            const auto esito = correzioni_soste::eliminaSoggiorno(m_programma.archivio, s->conta, motivo);
            if (!esito.rifiuto.isEmpty())
                m_programma.messaggi.avvisa(m_programma.titolo(), esito.rifiuto,
                                            ServizioMessaggi::Icona::Avviso);
        } catch (const ErroreArchivio& e) {
            m_programma.mostraErrore(e);
        }
        ricaricaTabellone();
    });
    return comandi;
}

// Returns a copy of the stay in the current row, not a pointer into the model, so callers can keep
// it while the model is refilled.
std::optional<Soggiorno> Parcheggio_a_tempo::soggiornoSelezionato() const {
    const Soggiorno* s = m_modello->soggiorno(m_vistaTabellone->currentIndex().row());
    return s ? std::optional<Soggiorno>(*s) : std::nullopt;
}

// Every row of the board goes to the photo strip; when the strip is accepted with a chosen stay,
// that stay goes to the exit.
void Parcheggio_a_tempo::mostraFotoVeicoli() {
    std::vector<Soggiorno> righe;
    for (int r = 0; r < m_modello->rowCount(); ++r)
        if (const Soggiorno* s = m_modello->soggiorno(r)) righe.push_back(*s);
    Scorri_foto striscia(m_programma.cartellaDati, righe, this);
    if (QWidget* principale = parentWidget())  // at the main window's lower left
        striscia.move(principale->geometry().bottomLeft() - QPoint(0, striscia.height() + 10));
    if (striscia.exec() == QDialog::Accepted && striscia.uscitaScelta())
        esciSoggiorno(*striscia.uscitaScelta());
}

// The menu is built for the selected row, not the row under the click, which only sets where it
// opens; every action captures that stay's number or a copy, so it acts on that stay.
void Parcheggio_a_tempo::menuTabellone(const QPoint& dove) {
    const auto s = soggiornoSelezionato();
    if (!s) return;
    QMenu menu(this);
    connect(menu.addAction(QStringLiteral("Mostra Foto Autoveicoli")), &QAction::triggered, this,
            &Parcheggio_a_tempo::mostraFotoVeicoli);
    connect(menu.addAction(QStringLiteral("Annulla Uscita")), &QAction::triggered, this,
            &Parcheggio_a_tempo::annullaUscitaSelezionata);
    QMenu* pagamento = menu.addMenu(QStringLiteral("Cambia tipo di Pagamento"));
    connect(pagamento->addAction(QStringLiteral("Cambia in Contante")), &QAction::triggered, this,
            [this] { cambiaPagamentoSelezionato(QStringLiteral("C")); });
    connect(pagamento->addAction(QStringLiteral("Cambia in Carta")), &QAction::triggered, this,
            [this] { cambiaPagamentoSelezionato(QStringLiteral("B")); });
    menu.addSeparator();
    const std::pair<const char*, GenereSosta> tipi[] = {
        {"Parcheggio Orario", GenereSosta::Orario},
        {"Parcheggio Giornaliero", GenereSosta::Giornaliero},
        {"Parcheggio Notturno", GenereSosta::Notturno},
        {"Parcheggio Personalizzato", GenereSosta::Personalizzato},
        {"Parcheggio Speciale", GenereSosta::Speciale}};
    // The special kind is offered only when the setting is on.
    const bool speciale = m_programma.impostazioni.leggi(chiavi::Speciale_attivo);
    for (const auto& [testo, tipo] : tipi) {
        if (tipo == GenereSosta::Speciale && !speciale) continue;
        QAction* voce = menu.addAction(QString::fromLatin1(testo));
        voce->setEnabled(s->tipoSosta.genere != tipo);  // the row's own kind
        // The convention entry is slotted in right after Notturno, as a separate action that is
        // never disabled.
        if (tipo == GenereSosta::Notturno)
            connect(menu.addAction(QStringLiteral("Parcheggio in Convenzione")), &QAction::triggered, this,
                    [this, conta = s->conta] { mettiInConvenzione(conta); });
        connect(voce, &QAction::triggered, this, [this, conta = s->conta, tipo] {
            try {
                if (modifiche_soste::cambiaTipo(m_programma.archivio, conta, TipoSosta{tipo}))
                    m_programma.messaggi.avvisa(QStringLiteral("Cambio Tipo Parcheggio"),
                                                ingresso::kAvvisoCambioDaConvenzione,
                                                ServizioMessaggi::Icona::Informazione);
            } catch (const ErroreArchivio& e) {
                m_programma.mostraErrore(e);
            }
            // The board reloads with this stay selected, also after an error.
            ricaricaTabellone(conta);
        });
    }
    QMenu* categorie = menu.addMenu(QStringLiteral("Cambia Tipo Veicolo"));
    const std::pair<const char*, const char*> voci[] = {{"Piccola", "P"}, {"Media", "M"},
                                                        {"Grande", "G"},  {"Molto grande", "X"},
                                                        {"Scooter", "S"}, {"Moto", "C"}};
    for (const auto& [testo, lettera] : voci) {
        connect(categorie->addAction(QString::fromLatin1(testo)), &QAction::triggered, this,
                [this, conta = s->conta, l = QString::fromLatin1(lettera)] {
                    try {
                        modifiche_soste::cambiaCategoria(m_programma.archivio, conta, l);
                    } catch (const ErroreArchivio& e) {
                        m_programma.mostraErrore(e);
                    }
                    ricaricaTabellone(conta);
                });
    }
    QMenu* dettagli = menu.addMenu(QStringLiteral("Dettagli Veicolo"));
    connect(dettagli->addAction(QStringLiteral("Dettaglio di questo Veicolo")), &QAction::triggered, this,
            [this, soggiorno = *s] {
                QString errore;
                const auto pannello = m_tariffe->leggi(&errore);
                Dettaglio_Veicolo dettaglio(m_programma, soggiorno, pannello.value_or(tariffe::Pannello{}),
                                            this);
                dettaglio.exec();
            });
    connect(menu.addAction(QStringLiteral("Veicoli ancora in Garage")), &QAction::triggered, this, [this] {
        Ancora_dentro conteggio(m_programma, this);
        conteggio.exec();
    });
    if (m_programma.impostazioni.leggi(chiavi::SI_Birillo)) {
        menu.addSeparator();
        connect(menu.addAction(QStringLiteral("Assegna Birillo Numerato")), &QAction::triggered, this,
                [this, conta = s->conta] { assegnaBirillo(conta); });
        connect(menu.addAction(QStringLiteral("Gestione Birilli")), &QAction::triggered, this,
                &Parcheggio_a_tempo::rigeneraBirilli);
    }
    menu.addSeparator();
    // a settled stay has nothing left to pay
    QAction* tessera = menu.addAction(QStringLiteral("Paga Con Tessera"));
    tessera->setEnabled(!(s->uscito && s->pagato));
    // Card payment runs the exit with conTessera set, then gives the plate box the focus back.
    connect(tessera, &QAction::triggered, this, [this, conta = s->conta] {
        esciSoggiorno(conta, true);
        m_ingresso->focusSullaTarga();
    });
    QMenu* fattura = menu.addMenu(QStringLiteral("Stampa Fattura"));
    connect(fattura->addAction(QStringLiteral("Fattura Cartacea")), &QAction::triggered, this,
            [this, soggiorno = *s] { emit fatturaCartaceaRichiesta(soggiorno); });
    connect(fattura->addAction(QStringLiteral("Fattura Elettronica")), &QAction::triggered, this,
            [this, soggiorno = *s] { fatturaElettronicaDaSosta(m_programma, soggiorno, this); });
    menu.exec(m_vistaTabellone->viewport()->mapToGlobal(dove));
}

// Offers the free cones; nothing changes when the list is cancelled or no number is chosen. An
// archive error, from the list or the assignment, shows the no-operation notice instead of the
// error, and the board reloads either way.
void Parcheggio_a_tempo::assegnaBirillo(qint64 conta) {
    try {
        Lista_birilli lista(birilli_sql::liberi(m_programma.archivio), this);
        if (lista.exec() != QDialog::Accepted || !lista.numeroScelto()) return;
        modifiche_soste::assegnaBirillo(m_programma.archivio, conta, *lista.numeroScelto());
    } catch (const ErroreArchivio&) {
        m_programma.messaggi.avvisa(QStringLiteral("SCADENZE"),
                                    QStringLiteral("NESSUNA OPERAZIONE EFFETTUATA!"),
                                    ServizioMessaggi::Icona::Informazione);
    }
    ricaricaTabellone(conta);
}

void Parcheggio_a_tempo::rigeneraBirilli() {
    assegnaBirilli(m_programma, this);
}

// With no active convention an error notice stops here; otherwise the chosen convention's id
// becomes the stay's kind through TipoSosta::convenzione.
void Parcheggio_a_tempo::mettiInConvenzione(qint64 conta) {
    try {
        auto convenzioni = convenzioni_sql::attive(m_programma.archivio);
        if (convenzioni.empty()) {
            m_programma.messaggi.avvisa(QStringLiteral("Controllo Convenzioni"),
                                        QStringLiteral("ATTENZIONE!! NESSUNA CONVENZIONE ATTIVA!"),
                                        ServizioMessaggi::Icona::Errore);
            return;
        }
        Scegli_Convenzione scelta(std::move(convenzioni), this);
        if (scelta.exec() != QDialog::Accepted || !scelta.scelta()) return;
        modifiche_soste::cambiaTipo(m_programma.archivio, conta, TipoSosta::convenzione(scelta.scelta()->id));
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
    }
    ricaricaTabellone(conta);
}

// Turning the view on shows the view-only notice, reloads, then shows the parking takings of the
// open period, or zero when no period is open; turning it off only reloads.
void Parcheggio_a_tempo::cambiaVistaCassa(bool vista) {
    if (vista)
        m_programma.messaggi.avvisa(
            QStringLiteral("Filtro Utente"),
            QStringLiteral("Questa Opzione mostra i Veicoli Usciti e che hanno Pagato\n"
                           "appartenenti all'utente che ha aperto la cassa!!!\n\n"
                           "ATTENZIONE QUESTA E' SOLO MODALITA' VISUALIZZAZIONE!!!\n"
                           "PER LAVORARE BISOGNERA' RIMUOVERLA"),
            ServizioMessaggi::Icona::Informazione);
    ricaricaTabellone();
    if (!vista) return;
    try {
        const auto periodo = cassa_sql::aperto(m_programma.archivio);
        const Importo totale =
            periodo ? cassa_sql::incassi(m_programma.archivio, periodo->id).diFonte(incassi::Fonte::Parcheggi)
                    : Importo();
        m_programma.messaggi.avvisa(
            m_programma.titolo(),
            QStringLiteral("TOTALE INCASSO VEICOLI PER QUESTA CASSA ") + totale.formatoValuta(),
            ServizioMessaggi::Icona::Nessuna);
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
    }
}

// Keys forwarded from the toolbar: F8 works as Conferma, F1 searches for an exit, F5 reloads the
// entry lists and returns to the plate, Escape goes to the kind box; any other key gives false so
// the caller can use it.
bool Parcheggio_a_tempo::tastoDallaBarra(int tasto) {
    switch (tasto) {
        case Qt::Key_F8:
            m_ingresso->registraConConferma();
            return true;
        case Qt::Key_F1:
            cercaPerUscita();
            return true;
        case Qt::Key_F5:
            m_ingresso->ricarica();
            m_ingresso->focusSullaTarga();
            return true;
        case Qt::Key_Escape:
            m_ingresso->focusSulTipo();
            return true;
        default:
            return false;
    }
}

void Parcheggio_a_tempo::annullaUscitaSelezionata() {
    if (const auto s = soggiornoSelezionato()) annullaUscita(s->conta);
}

void Parcheggio_a_tempo::annullaUscita(qint64 conta) {
    m_uscite->annulla(conta);
}

void Parcheggio_a_tempo::cambiaPagamentoSelezionato(const QString& tipo) {
    if (const auto s = soggiornoSelezionato()) m_uscite->cambiaPagamento(s->conta, tipo);
}

// The search dialog calls the callback with each code; the callback returns whether it names a
// stay and writes that stay's number into trovato, which outlives the dialog.
void Parcheggio_a_tempo::cercaPerUscita(const QString& testo) {
    const bool progressiva = m_programma.impostazioni.leggi(chiavi::Dettaglio);
    qint64 trovato = 0;
    DialogoCercaTarga ricerca(
        m_programma.messaggi, progressiva,
        [this, progressiva, &trovato](const QString& codice) {
            try {
                bool numerico = false;
                const qint64 numero = codice.toLongLong(&numerico);
                // with cones, one or two digits are a cone number
                if (m_programma.impostazioni.leggi(chiavi::SI_Birillo) && codice.size() < 3) {
                    // Example with cones on: "7" looks up cone 7, while "AB" is refused because it
                    // is not a number.
                    if (!numerico) return false;
                    const auto conta = birilli_sql::soggiornoConBirillo(m_programma.archivio, int(numero));
                    if (!conta) return false;
                    trovato = *conta;
                    return true;
                }
                // a bare number shorter than the stay numbers is no plate: nothing to look up
                const qint64 massimo = parcheggio_sql::prossimoNumero(m_programma.archivio) - 1;
                if (!progressiva && numerico && codice.size() <= QString::number(massimo).size())
                    return false;
                const auto s = uscite_sql::daFarUscire(m_programma.archivio, codice);
                if (!s) return false;
                trovato = s->conta;
                return true;
            } catch (const ErroreArchivio& e) {
                m_programma.mostraErrore(e);
                return false;
            }
        },
        this);
    // Prefilled when a plate is passed in, as from the entry panel's uscitaRichiesta.
    if (!testo.isEmpty()) ricerca.impostaTesto(testo);
    // Nothing happens when the dialog is cancelled or no stay was found.
    if (ricerca.exec() != QDialog::Accepted || !trovato) return;
    esciSoggiorno(trovato, ricerca.pagaConTessera());
    m_ingresso->focusSullaTarga();
}

GestoreUscita::OpzioniStampa Parcheggio_a_tempo::opzioniStampa() const {
    return {m_stampaAutomatica->isChecked(), m_tagliaRicevuta->isChecked()};
}

// One exit: read the stay, let GestoreUscita check a change to daily against the kind now chosen
// on the entry panel, read the stay again, reload the tariff panel when needed, then hand over to
// m_uscite->esci with the print options. Returns false when the stay is missing or the archive
// fails.
bool Parcheggio_a_tempo::esciSoggiorno(qint64 conta, bool conTessera) {
    std::optional<Soggiorno> s;
    try {
        s = uscite_sql::soggiorno(m_programma.archivio, conta);
        if (!s) return false;
        m_uscite->controllaCambioInGiornaliero(*s, m_ingresso->tipoSelezionato());
        const TipoSosta tipoPrima = s->tipoSosta;
        // Read again because the comparison below must see a kind changed in the archive by
        // controllaCambioInGiornaliero; tipoPrima comes from the first read.
        s = uscite_sql::soggiorno(m_programma.archivio, conta);
        if (!s) return false;
        // the panel keeps what the operator typed for the selected stay, unless its kind just changed
        const auto selezionato = soggiornoSelezionato();
        if (!selezionato || selezionato->conta != conta || s->tipoSosta != tipoPrima) {
            const int riga = m_modello->rigaDi(conta);
            // A stay not on the board still gets its prices loaded into the panel; only the row
            // selection is skipped.
            if (riga >= 0) m_vistaTabellone->selectRow(riga);
            caricaPannello(*s);
        }
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
        return false;
    }
    return m_uscite->esci(conta, opzioniStampa(), conTessera);
}

// The current row's stay fills the tariff panel; with Ballone on and older vehicles hidden, a
// tooltip lists for 20 seconds the stays of other days still open.
void Parcheggio_a_tempo::rigaSelezionata() {
    const auto s = soggiornoSelezionato();
    if (!s) return;
    caricaPannello(*s);
    // the stays of other days left open, as a reminder
    if (m_programma.impostazioni.leggi(chiavi::Ballone) && !m_ancheInGarage->isChecked()) {
        try {
            const QString testo = resoconti::testoNonEspletati(
                soggiorni_sql::nonEspletatiAltriGiorni(m_programma.archivio, giornoFiltro()));
            // The text is HTML-escaped inside pre, so plates and spacing show as written.
            if (!testo.isEmpty())
                QToolTip::showText(
                    m_vistaTabellone->mapToGlobal(QPoint(0, 0)),
                    QStringLiteral("<b>ATTENZIONE!!!</b><pre>%1</pre>").arg(testo.toHtmlEscaped()),
                    m_vistaTabellone, {}, 20000);
        } catch (const ErroreArchivio&) {
            // only a reminder: the board itself reports database errors
        }
    }
}

// Fills the tariff panel for one stay from the price table and auxiliary tariffs, chosen by the
// vehicle letter and the stay's kind, with the convention amount when there is one, then the
// convention panel with times up to now. An empty price table returns early and leaves both panels
// as they were.
void Parcheggio_a_tempo::caricaPannello(const Soggiorno& riga) {
    const Soggiorno* s = &riga;
    try {
        const auto listino = parcheggio_sql::listino(m_programma.archivio);
        if (!listino) return;  // an empty price table leaves the panel as it was
        std::optional<Convenzione> convenzione;
        // An idConvenzione of 0 means the stay has no convention.
        if (const qint64 id = s->tipoSosta.idConvenzione)
            convenzione = convenzioni_sql::una(m_programma.archivio, id);
        const tariffe::Pannello pannello =
            pannelloPer(*listino, parcheggio_sql::tariffeAusiliarie(m_programma.archivio), s->tipo,
                        s->tipoSosta.genere, m_programma.impostazioni.leggi(chiavi::Uguale),
                        convenzione ? std::optional(convenzione->importo) : std::nullopt);
        m_tariffe->mostra(pannello, s->tipo);
        // the convention panel: elapsed, free and residual time as of now
        std::optional<PannelloTariffe::DatiConvenzione> dati;
        if (convenzione) {
            const QDateTime entrata = s->entrata();
            // The tolerance used is the one from the price set just shown, not any value the
            // operator may type in the box afterwards.
            if (const auto e = convenzioni::prezzo(entrata, m_programma.orologio.adesso(), convenzione->tempo,
                                                   convenzione->importo, convenzione->sforamento,
                                                   pannello.tolleranzaMinuti))
                dati = PannelloTariffe::DatiConvenzione{
                    convenzione->nome, QStringLiteral("1"),     e->trascorso,  e->libero,
                    e->residuo,        convenzione->sforamento, e->entroTempo, e->importo};
        }
        // Without a convention, or when convenzioni::prezzo gives nothing, the panel is hidden.
        m_tariffe->mostraConvenzione(dati);
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
    }
}

// Returns true when the question was asked or the archive failed, so the caller returns the focus
// to the plate; false when already asked today, when holidays are off, or when domandaFestivo has
// nothing to ask. The day is marked before asking, so a failure also counts as asked.
bool Parcheggio_a_tempo::controllaFestivo() {
    const QDate oggi = m_programma.orologio.oggi();
    // once a day for the program, however often the window is opened
    if (m_programma.festivoChiestoIl == oggi || !m_programma.impostazioni.leggi(chiavi::Festivi_SI_NO))
        return false;
    m_programma.festivoChiestoIl = oggi;
    QString domanda;
    try {
        const auto listino = parcheggio_sql::listino(m_programma.archivio);
        domanda =
            tariffe::domandaFestivo(oggi, impostazioni_tariffe_sql::festivita(m_programma.archivio),
                                    listino ? listino->festivo.formatoMigliaia() : QStringLiteral("0,00"));
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
        return true;
    }
    if (domanda.isEmpty()) return false;
    if (m_programma.messaggi.chiedi(m_programma.titolo(), domanda, ServizioMessaggi::Icona::Errore,
                                    ServizioMessaggi::Risposta::No) == ServizioMessaggi::Risposta::Si)
        m_tariffe->impostaTariffaFestiva(true);
    return true;
}

// On each activation the entry prices, the board tariff and the holiday check run in that order;
// on Show the plate box gets the focus. Every event is still passed on to QWidget.
bool Parcheggio_a_tempo::event(QEvent* evento) {
    if (evento->type() == QEvent::WindowActivate) {
        m_ingresso->ricaricaTariffe();
        caricaPrezziDelTabellone();
        // the question took the focus: the operator types the plate next
        if (controllaFestivo()) m_ingresso->focusSullaTarga();
    }
    if (evento->type() == QEvent::Show) m_ingresso->focusSullaTarga();
    return QWidget::event(evento);
}
