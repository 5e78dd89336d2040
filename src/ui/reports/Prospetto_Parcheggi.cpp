/*
 * Lists paid parking stays from the archive in one grid, driven by four search tabs. The tabs
 * cover a day and operator, a date period with payment and motorcycle filters, a week (drawn as a
 * chart dialog, not in the grid) and an agreement over two dates. Each list search reads on a
 * background job through leggi, then records which page filled the grid and its date bounds. For
 * day and period searches it also stores a query in m_ricerca that the Excel export replays. Two
 * table models share the grid: each mostra fills one, empties the other and recomputes the totals,
 * which printing and export then use.
 */
#include "reports/Prospetto_Parcheggi.h"

#include "archivio/errore_archivio.h"
#include "common/cartella_excel.h"
#include "common/LavoroLungo.h"
#include "common/MenuDiRiga.h"
#include "common/ModelloTabella.h"
#include "common/SceltaData.h"
#include "common/esportazione_xlsx.h"
#include "common/etichette.h"
#include "common/griglia.h"
#include "common/larghezze_colonne.h"
#include "common/messaggi.h"
#include "common/orologio.h"
#include "config/impostazioni.h"
#include "parking/convenzioni_sql.h"
#include "printing/ServizioRicevute.h"
#include "printing/StampaReport.h"
#include "reports/Grafico_Settimana.h"
#include "reports/Scelta_Stampa.h"
#include "reports/foglio_prospetto.h"
#include "reports/prospetti_sql.h"
#include "reports/stampe_prospetto.h"
#include "shell/programma.h"
#include "shell/routine_archivio.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <iterator>
#include <tuple>

namespace {

using prospetto::Riga;
using prospetto::RigaConvenzione;
using prospetto::Tipologia;

const auto kDestra = Qt::AlignRight | Qt::AlignVCenter;
const QString kGiorno = QStringLiteral("dd/MM/yyyy");

// An invalid date gives an empty string; a day search that leaves the day out therefore prints an
// empty date.
QString giorno(const QDate& d) {
    return d.isValid() ? d.toString(kGiorno) : QString();
}

// Dots become colons and only the first five characters are kept: "12.35.00" becomes "12:35".
QString ora(const QString& testo) {
    return QString(testo).replace(QLatin1Char('.'), QLatin1Char(':')).left(5);
}

// The kind's cell: background and text of its colour, none for kinds not listed.
QVariant colore(const QString& tipoAssistenza, int ruolo) {
    // Roles other than background and foreground get no value, so the view keeps its defaults. An
    // unlisted kind (Altra) returns nothing for both roles.
    if (ruolo != Qt::BackgroundRole && ruolo != Qt::ForegroundRole) return {};
    QColor sfondo;
    QColor testo = Qt::black;
    switch (prospetto::tipologia(tipoAssistenza)) {
        case Tipologia::Orario:
            sfondo = QColor(Qt::white);
            break;
        case Tipologia::Notturno:
            sfondo = QColor(0x00, 0x00, 0xC0);
            testo = Qt::white;
            break;
        case Tipologia::Giornaliero:
            sfondo = QColor(0x80, 0xFF, 0xFF);
            break;
        case Tipologia::InConvenzione:
            sfondo = QColor(0xFF, 0xFF, 0x00);
            break;
        case Tipologia::Personalizzato:
            sfondo = QColor(0xE0, 0xE0, 0xE0);
            break;
        case Tipologia::Speciale:
            sfondo = QColor(0xFF, 0x80, 0x00);
            break;
        case Tipologia::Ztl:
            sfondo = QColor(0xFF, 0x80, 0x80);
            break;
        case Tipologia::Altra:
            return {};
    }
    return ruolo == Qt::BackgroundRole ? QVariant(sfondo) : QVariant(testo);
}

// A date box showing dd/MM/yyyy, named for lookup by object name.
QDateEdit* casellaData(const char* nome, const QDate& giorno) {
    auto* c = new QDateEdit(giorno);
    c->setObjectName(QString::fromLatin1(nome));
    c->setDisplayFormat(kGiorno);
    return c;
}

// A date box with the calendar button beside it.
QHBoxLayout* conCalendario(QDateEdit* casella, const QDate& oggi, QWidget* finestra) {
    auto* calendario = new QToolButton;
    calendario->setText(QStringLiteral("..."));
    calendario->setToolTip(QStringLiteral("Scegli la data"));
    // The box and today are captured by value. The calendar opens on the box's date, and a
    // cancelled choice leaves the box unchanged.
    QObject::connect(calendario, &QToolButton::clicked, finestra, [casella, oggi, finestra] {
        if (const auto scelta = SceltaData::scegli(finestra, casella->date(), oggi))
            casella->setDate(*scelta);
    });
    auto* riga = new QHBoxLayout;
    riga->addWidget(casella);
    riga->addWidget(calendario);
    return riga;
}

// autoDefault is off so that Enter in the dialog does not press a search button.
QPushButton* pulsanteCerca(const char* nome) {
    auto* p = new QPushButton(QStringLiteral("&Cerca"));
    p->setObjectName(QString::fromLatin1(nome));
    p->setAutoDefault(false);
    return p;
}

// Each week item reads "Lunedì" followed by its Monday's date.
QString settimanaDi(const QDate& lunedi) {
    return QStringLiteral("Lunedì %1").arg(giorno(lunedi));
}

}  // namespace

// Hidden while whole: hiding lays the grid out again, and its colours are read from this window.
Prospetto_Parcheggi::~Prospetto_Parcheggi() {
    hide();
}

Prospetto_Parcheggi::Prospetto_Parcheggi(Programma& programma, ServizioRicevute& ricevute,
                                         StampaReport* report, QWidget* genitore)
    : QDialog(genitore), m_programma(programma), m_ricevute(ricevute), m_report(report) {
    setWindowTitle(QStringLiteral("Prospetto Parcheggi"));
    setObjectName(QStringLiteral("Prospetto_Parcheggi"));

    // The tabs are built first, because their widgets (m_giorno, m_dal, m_settimana, m_convDal)
    // are read by the lambdas and by cambiaPagina.
    m_pagine = new QTabWidget;
    m_pagine->setObjectName(QStringLiteral("pagine"));
    m_pagine->addTab(paginaGiorno(), QStringLiteral("&1 Giorno e Operatore"));
    m_pagine->addTab(paginaPeriodo(), QStringLiteral("&2 Periodo"));
    m_pagine->addTab(paginaSettimana(), QStringLiteral("&3 Settimana"));
    m_pagine->addTab(paginaConvenzioni(), QStringLiteral("&4 Convenzioni"));

    // The colour lambdas read m_colori at paint time. That box is created further down in this
    // constructor, before any row can be painted.
    const auto aspetto = [this](const Riga& r, int ruolo) {
        return m_colori->isChecked() ? colore(r.tipoAssistenza, ruolo) : QVariant();
    };
    // testo turns a field getter into a column reader that returns a QVariant.
    const auto testo = [](auto campo) { return [campo](const Riga& r) { return QVariant(campo(r)); }; };
    m_modello = new ModelloTabella<Riga>(
        {{QString(), [](const Riga&) { return QVariant(); }},
         {QStringLiteral("Tipo Parcheggio"),
          testo([](const Riga& r) { return prospetto::tipoBreve(r.tipoAssistenza); }),
          Qt::AlignLeft | Qt::AlignVCenter, aspetto},
         {QStringLiteral("Marca"), testo([](const Riga& r) { return r.marca; })},
         {QStringLiteral("Modello"), testo([](const Riga& r) {
              // A model that is blank or only spaces is shown as "-".
              return r.modello.trimmed().isEmpty() ? QStringLiteral("-") : r.modello;
          })},
         {QStringLiteral("Targa"), testo([](const Riga& r) { return r.targa; })},
         {QStringLiteral("Data Entrata"), testo([](const Riga& r) { return giorno(r.data); })},
         {QStringLiteral("Ora Entrata"), testo([](const Riga& r) { return ora(r.oraEntrata); })},
         {QStringLiteral("Data Pagamento"), testo([](const Riga& r) { return giorno(r.dataPagamento); })},
         {QStringLiteral("Ora Uscita"), testo([](const Riga& r) { return ora(r.oraUscita); })},
         {QStringLiteral("Tempo Perm."), testo([](const Riga& r) { return ora(r.tempo); })},
         {QStringLiteral("Costo"), testo([](const Riga& r) { return r.costo.formatoMigliaia(); }), kDestra},
         {QStringLiteral("ID"), testo([](const Riga& r) { return QString::number(r.conta); }), kDestra}},
        this);
    // conv does the same as testo for agreement rows.
    const auto conv = [](auto campo) {
        return [campo](const RigaConvenzione& r) { return QVariant(campo(r)); };
    };
    m_modelloConvenzioni = new ModelloTabella<RigaConvenzione>(
        {{QStringLiteral("Tipo Parcheggio"),
          conv([](const RigaConvenzione& r) { return prospetto::tipoBreve(r.tipoAssistenza); }),
          Qt::AlignLeft | Qt::AlignVCenter,
          [this](const RigaConvenzione& r, int ruolo) {
              return m_colori->isChecked() ? colore(r.tipoAssistenza, ruolo) : QVariant();
          }},
         {QStringLiteral("Nome Convenzione"),
          conv([](const RigaConvenzione& r) { return r.nomeConvenzione; })},
         {QStringLiteral("Importo Conv."),
          conv([](const RigaConvenzione& r) { return r.mioImporto.formatoMigliaia(); }), kDestra},
         {QStringLiteral("Data Pagamento"),
          conv([](const RigaConvenzione& r) { return giorno(r.dataPagamento); })},
         {QStringLiteral("Ora Entrata"), conv([](const RigaConvenzione& r) { return ora(r.oraEntrata); })},
         {QStringLiteral("Ora Uscita"), conv([](const RigaConvenzione& r) { return ora(r.oraUscita); })},
         {QStringLiteral("Tempo"), conv([](const RigaConvenzione& r) { return ora(r.tempo); })},
         {QStringLiteral("Targa"), conv([](const RigaConvenzione& r) { return r.targa; })}},
        this);
    // The grid starts on the stays model; mostra switches it to whichever model was filled last.
    m_griglia = grigliaDiLettura(m_modello, "grigliaProspetto", 3);
    m_griglia->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_griglia, &QWidget::customContextMenuRequested, this, &Prospetto_Parcheggi::menuGriglia);

    m_colori = new QCheckBox(QStringLiteral("Mostra co&lori Tipologia parcheggio"));
    m_colori->setObjectName(QStringLiteral("mostraColori"));
    m_colori->setChecked(true);
    // Toggling only repaints: the colour lambdas read the box on each paint, so the archive is not
    // read again.
    connect(m_colori, &QCheckBox::toggled, m_griglia->viewport(), qOverload<>(&QWidget::update));

    const auto cifra = [](const char* nome) {
        auto* l = new QLabel(QStringLiteral("0,00"));
        l->setObjectName(QString::fromLatin1(nome));
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setAlignment(kDestra);
        l->setMinimumWidth(100);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        return l;
    };
    m_entrate = cifra("totEntrate");
    m_veicoli = cifra("nVeicoli");
    m_iva = cifra("eventIva");
    auto* totali = new QHBoxLayout;
    totali->addWidget(m_colori);
    totali->addStretch();
    // Each caption is the buddy label of its figure box.
    for (auto [etichetta, casella] : {std::pair{"Tot. Entrate:", m_entrate},
                                      std::pair{"N. Veicoli:", m_veicoli}, std::pair{"Event. Iva:", m_iva}}) {
        auto* e = new QLabel(QString::fromUtf8(etichetta));
        e->setBuddy(casella);
        totali->addWidget(e);
        totali->addWidget(casella);
    }

    auto* stampa = new QPushButton(QStringLiteral("&Stampa/Esporta"));
    stampa->setObjectName(QStringLiteral("stampaEsporta"));
    stampa->setAutoDefault(false);
    connect(stampa, &QPushButton::clicked, this, &Prospetto_Parcheggi::sceltaStampa);
    // Kept so that cambiaPagina can disable it on the week tab.
    m_stampaEsporta = stampa;
    auto* esci = new QPushButton(QStringLiteral("&Esci"));
    esci->setAutoDefault(false);
    connect(esci, &QPushButton::clicked, this, &QDialog::reject);
    auto* pulsanti = new QVBoxLayout;
    pulsanti->addWidget(stampa);
    pulsanti->addWidget(esci);
    pulsanti->addStretch();

    auto* sopra = new QHBoxLayout;
    sopra->addWidget(m_pagine, 1);
    sopra->addWidget(riquadroDettagli());
    sopra->addLayout(pulsanti);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(sopra);
    layout->addWidget(m_griglia, 1);
    layout->addLayout(totali);
    offriMenuDiRiga(m_griglia, QStringLiteral("parcheggi"));

    // Connected before the opening page is chosen, so that choosing it runs cambiaPagina (when the
    // index changes) to set the checkbox, the button and the focus. The combo lists are loaded
    // afterwards.
    connect(m_pagine, &QTabWidget::currentChanged, this, &Prospetto_Parcheggi::cambiaPagina);
    m_pagine->setCurrentIndex(PaginaPeriodo);
    caricaElenchi();
    resize(1200, 750);
}

QWidget* Prospetto_Parcheggi::paginaGiorno() {
    auto* pagina = new QWidget;
    m_giorno = new QComboBox;
    m_giorno->setObjectName(QStringLiteral("dataDiRicerca"));
    m_operatore = new QComboBox;
    m_operatore->setObjectName(QStringLiteral("operatore"));
    m_soloOperatore = new QCheckBox(QStringLiteral("Escludi data, cerca solo per &Operatore"));
    m_soloOperatore->setObjectName(QStringLiteral("soloOperatore"));
    auto* cerca = pulsanteCerca("cercaGiorno");
    connect(cerca, &QPushButton::clicked, this, &Prospetto_Parcheggi::cercaGiorno);
    auto* g = new QGridLayout(pagina);
    g->addWidget(etichettaPer(QStringLiteral("&Data di Ricerca"), m_giorno), 0, 0);
    g->addWidget(etichettaPer(QStringLiteral("O&peratore"), m_operatore), 0, 1);
    g->addWidget(m_giorno, 1, 0);
    g->addWidget(m_operatore, 1, 1);
    g->addWidget(cerca, 1, 2);
    g->addWidget(m_soloOperatore, 2, 0, 1, 2);
    g->setRowStretch(3, 1);
    g->setColumnStretch(3, 1);
    return pagina;
}

QWidget* Prospetto_Parcheggi::paginaPeriodo() {
    auto* pagina = new QWidget;
    const QDate oggi = m_programma.orologio.oggi();
    // The first of the current month: on the 17th, addDays(-16) gives the 1st.
    m_dal = casellaData("daData", oggi.addDays(1 - oggi.day()));
    m_al = casellaData("aData", oggi);
    m_pagamentoScelto = new QLabel(QStringLiteral("Tutti"));
    m_pagamentoScelto->setObjectName(QStringLiteral("pagamentoScelto"));
    auto* gruppo = new QButtonGroup(pagina);
    auto* pagamenti = new QHBoxLayout;
    // Each tuple holds the button text, the payment code sent to the query, the text shown beside
    // the buttons, and the object name.
    for (auto [testo, tipo, scelto, nome] :
         {std::tuple{"Contante", "C", "Contante", "soloContante"},
          std::tuple{"Carta", "B", "Carte", "soloCarte"},
          std::tuple{"Tutti i Pagamenti", "", "Tutti", "tuttiIPagamenti"}}) {
        auto* b = new QToolButton;
        b->setObjectName(QString::fromLatin1(nome));
        b->setText(QString::fromUtf8(testo));
        b->setToolTip(QString::fromUtf8(testo));
        b->setCheckable(true);
        gruppo->addButton(b);
        pagamenti->addWidget(b);
        const QString codice = QString::fromLatin1(tipo);
        const QString mostrato = QString::fromLatin1(scelto);
        // A click stores the code ("C", "B", or empty for all payments) and shows which choice is
        // active.
        connect(b, &QToolButton::clicked, this, [this, codice, mostrato] {
            m_tipoPagamento = codice;
            m_pagamentoScelto->setText(mostrato);
        });
        // Only the empty-code button starts checked. setChecked emits no clicked, so
        // m_tipoPagamento changes only on a user's click.
        b->setChecked(codice.isEmpty());
    }
    pagamenti->addWidget(m_pagamentoScelto);
    pagamenti->addStretch();
    m_motocicli = new QCheckBox(QStringLiteral("Includi &Motocicli e Ciclomotori"));
    m_motocicli->setObjectName(QStringLiteral("includiMotocicli"));
    m_motocicli->setChecked(true);
    auto* cerca = pulsanteCerca("cercaPeriodo");
    connect(cerca, &QPushButton::clicked, this, &Prospetto_Parcheggi::cercaPeriodo);
    auto* g = new QGridLayout(pagina);
    g->addWidget(etichettaPer(QStringLiteral("Da d&ata"), m_dal), 0, 0);
    g->addWidget(etichettaPer(QStringLiteral("a  da&ta"), m_al), 0, 1);
    g->addLayout(conCalendario(m_dal, oggi, this), 1, 0);
    g->addLayout(conCalendario(m_al, oggi, this), 1, 1);
    g->addWidget(cerca, 1, 2);
    g->addLayout(pagamenti, 2, 0, 1, 3);
    g->addWidget(m_motocicli, 3, 0, 1, 3);
    g->setRowStretch(4, 1);
    g->setColumnStretch(3, 1);
    return pagina;
}

QWidget* Prospetto_Parcheggi::paginaSettimana() {
    auto* pagina = new QWidget;
    m_settimana = new QComboBox;
    m_settimana->setObjectName(QStringLiteral("settimana"));
    const QDate oggi = m_programma.orologio.oggi();
    // Monday of this week: dayOfWeek runs from 1 (Monday) to 7, so a Thursday (4) moves back 3
    // days.
    const QDate lunedi = oggi.addDays(1 - oggi.dayOfWeek());
    // 104 Mondays, newest first, each item carrying its date as data.
    for (int i = 0; i < 104; ++i)
        m_settimana->addItem(settimanaDi(lunedi.addDays(-7 * i)), lunedi.addDays(-7 * i));
    m_domenica = new QLabel;
    m_domenica->setObjectName(QStringLiteral("domenica"));
    const auto aggiorna = [this] {
        m_domenica->setText(
            QStringLiteral("Domenica %1").arg(giorno(m_settimana->currentData().toDate().addDays(6))));
    };
    connect(m_settimana, &QComboBox::currentIndexChanged, this, aggiorna);
    // Called once so that the Sunday label is filled before any change of week.
    aggiorna();
    auto* cerca = pulsanteCerca("cercaSettimana");
    connect(cerca, &QPushButton::clicked, this, &Prospetto_Parcheggi::cercaSettimana);
    auto* g = new QGridLayout(pagina);
    g->addWidget(etichettaPer(QStringLiteral("&Da Lunedì"), m_settimana), 0, 0);
    g->addWidget(new QLabel(QStringLiteral("a Domenica")), 0, 1);
    g->addWidget(m_settimana, 1, 0);
    g->addWidget(m_domenica, 1, 1);
    g->addWidget(cerca, 1, 2);
    g->setRowStretch(2, 1);
    g->setColumnStretch(3, 1);
    return pagina;
}

QWidget* Prospetto_Parcheggi::paginaConvenzioni() {
    auto* pagina = new QWidget;
    const QDate oggi = m_programma.orologio.oggi();
    m_convDal = casellaData("convDaData", oggi.addDays(1 - oggi.day()));
    m_convAl = casellaData("convAData", oggi);
    m_convenzione = new QComboBox;
    m_convenzione->setObjectName(QStringLiteral("convenzione"));
    m_convenzione->setMinimumContentsLength(24);
    // activated fires only on a user's pick, which searches at once; setCurrentIndex(-1) in
    // caricaElenchi does not trigger it.
    connect(m_convenzione, &QComboBox::activated, this, &Prospetto_Parcheggi::cercaConvenzione);
    auto* cerca = pulsanteCerca("cercaConvenzione");
    connect(cerca, &QPushButton::clicked, this, &Prospetto_Parcheggi::cercaConvenzione);
    auto* g = new QGridLayout(pagina);
    g->addWidget(etichettaPer(QStringLiteral("Da d&ata"), m_convDal), 0, 0);
    g->addWidget(etichettaPer(QStringLiteral("a  da&ta"), m_convAl), 0, 1);
    g->addWidget(etichettaPer(QStringLiteral("Con&venzioni"), m_convenzione), 0, 2);
    g->addLayout(conCalendario(m_convDal, oggi, this), 1, 0);
    g->addLayout(conCalendario(m_convAl, oggi, this), 1, 1);
    g->addWidget(m_convenzione, 1, 2);
    g->addWidget(cerca, 1, 3);
    g->setRowStretch(2, 1);
    g->setColumnStretch(4, 1);
    return pagina;
}

QWidget* Prospetto_Parcheggi::riquadroDettagli() {
    auto* riquadro = new QGroupBox(QStringLiteral("[Dettagli]"));
    riquadro->setObjectName(QStringLiteral("dettagli"));
    auto* g = new QGridLayout(riquadro);
    // Short labels in kind order, used by the details box only.
    const char* nomi[] = {"Orario", "Notturno", "Giornaliero", "In Convenz.", "Personaliz.", "Speciale"};
    for (int i = 0; i < prospetto::kTipologieContate; ++i) {
        auto* conteggio = new QLabel(QStringLiteral("0"));
        conteggio->setObjectName(QStringLiteral("conteggio%1").arg(i));
        conteggio->setAlignment(kDestra);
        auto* importo = new QLabel(QStringLiteral("0,00"));
        importo->setObjectName(QStringLiteral("importo%1").arg(i));
        importo->setAlignment(kDestra);
        importo->setMinimumWidth(80);
        auto* nome = new QLabel(QString::fromUtf8(nomi[i]));
        nome->setBuddy(conteggio);
        // the kind's own colour beside its counter, as in the grid
        auto* campione = new QLabel;
        campione->setFixedSize(14, 14);
        // The swatch takes the grid's own colour: the kind's name goes through colore, which reads
        // the kind back from that name.
        const QColor c = colore(prospetto::nome(Tipologia(i)), Qt::BackgroundRole).value<QColor>();
        campione->setStyleSheet(QStringLiteral("background: %1; border: 1px solid gray;").arg(c.name()));
        g->addWidget(campione, i, 0);
        g->addWidget(nome, i, 1);
        g->addWidget(conteggio, i, 2);
        g->addWidget(importo, i, 3);
        // Kept per kind so that mostraTotali can fill counts and amounts by index.
        m_conteggi[size_t(i)] = conteggio;
        m_importi[size_t(i)] = importo;
    }
    return riquadro;
}

void Prospetto_Parcheggi::caricaElenchi() {
    // The first archive failure shows its error and leaves any remaining lists empty.
    try {
        for (const QDate& d : prospetti_sql::giorni(m_programma.archivio)) m_giorno->addItem(giorno(d), d);
        m_operatore->addItems(prospetti_sql::operatori(m_programma.archivio));
        // Preset to the logged-in user when that name is in the list.
        m_operatore->setCurrentText(m_programma.sessione.utente);
        for (const Convenzione& c : convenzioni_sql::attive(m_programma.archivio))
            m_convenzione->addItem(c.nome, c.id);
        // No agreement is chosen at first, so cercaConvenzione asks for one before searching.
        m_convenzione->setCurrentIndex(-1);
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
    }
}

bool Prospetto_Parcheggi::suConvenzioni() const {
    // This follows the search that filled the grid, not the tab that is visible now.
    return m_paginaGriglia == PaginaConvenzioni;
}

const std::vector<Riga>& Prospetto_Parcheggi::righe() const {
    return m_modello->righe();
}

const std::vector<RigaConvenzione>& Prospetto_Parcheggi::righeConvenzione() const {
    return m_modelloConvenzioni->righe();
}

void Prospetto_Parcheggi::cambiaPagina(int pagina) {
    m_soloOperatore->setVisible(pagina == PaginaGiorno);
    m_stampaEsporta->setEnabled(pagina != PaginaSettimana);  // the week is a chart, not a list
    // a page opened (or chosen by its Alt number) is typed into at once; arrows on the
    // tabs themselves keep the focus there to go on moving
    if (m_pagine->tabBar()->hasFocus()) return;
    QWidget* const prima[] = {m_giorno, m_dal, m_settimana, m_convDal};
    // prima lists the first field of each tab in tab order; an index outside it sets no focus.
    if (pagina >= 0 && pagina < int(std::size(prima))) prima[pagina]->setFocus();
}

void Prospetto_Parcheggi::cercaGiorno() {
    const bool soloOperatore = m_soloOperatore->isChecked();
    // nothing to search without a day, unless the day is left out
    if (!soloOperatore && m_giorno->currentIndex() < 0) return;
    std::optional<QDate> d;
    // Left empty, the day is dropped and delGiorno searches by operator only.
    if (!soloOperatore) d = m_giorno->currentData().toDate();
    const QString operatore = m_operatore->currentText();
    std::vector<Riga> righe;
    if (!leggi([&](Database& propria, Avanzamento& a) {
            righe = prospetti_sql::delGiorno(propria, d, operatore, &a);
        }))
        return;
    // Page state is recorded only after a successful read, so a failed or cancelled search keeps
    // the previous list's bounds and query.
    m_paginaGriglia = PaginaGiorno;
    // Both bounds are the searched day, or an invalid date when the day was left out.
    m_grigliaDal = m_grigliaAl = d.value_or(QDate());
    // The same query is kept in m_ricerca so that the Excel export can read it again row by row.
    m_ricerca = [d, operatore](Database& db, const prospetti_sql::Visita& visita, Avanzamento* a,
                               const QString& fase) {
        prospetti_sql::delGiorno(db, d, operatore, visita, a, fase);
    };
    mostra(std::move(righe));
}

void Prospetto_Parcheggi::cercaPeriodo() {
    cercaPeriodoPer(std::nullopt);
}

void Prospetto_Parcheggi::cercaPeriodoPer(std::optional<Tipologia> tipologia) {
    // A start date after the end date is refused, and the focus goes back to the start.
    if (m_dal->date() > m_al->date()) {
        m_programma.messaggi.avvisa(windowTitle(),
                                    QStringLiteral("LA DATA INIZIALE E' SUCCESSIVA A QUELLA FINALE"),
                                    ServizioMessaggi::Icona::Avviso);
        m_dal->setFocus();
        return;
    }
    prospetti_sql::Periodo p;
    p.dal = m_dal->date();
    p.al = m_al->date();
    p.tipoPagamento = m_tipoPagamento;
    p.motocicli = m_motocicli->isChecked();
    // An empty kind means all kinds; raggruppaPer passes one kind to narrow the period.
    p.tipologia = tipologia;
    std::vector<Riga> righe;
    if (!leggi([&](Database& propria, Avanzamento& a) { righe = prospetti_sql::delPeriodo(propria, p, &a); }))
        return;
    m_paginaGriglia = PaginaPeriodo;
    m_grigliaDal = p.dal;
    m_grigliaAl = p.al;
    m_ricerca = [p](Database& db, const prospetti_sql::Visita& visita, Avanzamento* a, const QString& fase) {
        prospetti_sql::delPeriodo(db, p, visita, a, fase);
    };
    mostra(std::move(righe));
}

void Prospetto_Parcheggi::raggruppaPer(int riga) {
    const Riga* r = m_modello->riga(riga);
    // No row under the cursor, or a grid showing agreements, does nothing.
    if (!r || suConvenzioni()) return;
    const Tipologia t = prospetto::tipologia(r->tipoAssistenza);
    // Kinds numbered at or past kTipologieContate have no filter of their own and are ignored.
    if (int(t) >= prospetto::kTipologieContate) return;
    // A fresh period search, taken from the page's current fields with only this kind kept.
    cercaPeriodoPer(t);
}

void Prospetto_Parcheggi::mostraTutti() {
    cercaPeriodoPer(std::nullopt);
}

void Prospetto_Parcheggi::menuGriglia(const QPoint& dove) {
    // The menu appears only after a period search, since grouping re-runs that search.
    if (m_paginaGriglia != PaginaPeriodo) return;
    const int riga = m_griglia->indexAt(dove).row();
    QMenu menu(this);
    QAction* raggruppa = menu.addAction(QStringLiteral("Raggruppa per .."));
    // indexAt gives row -1 away from any row, which disables grouping but still offers "Mostra
    // Tutti".
    raggruppa->setEnabled(riga >= 0);
    QAction* tutti = menu.addAction(QStringLiteral("Mostra Tutti"));
    // exec blocks until a choice is made and returns null if the menu is dismissed.
    QAction* scelta = menu.exec(m_griglia->viewport()->mapToGlobal(dove));
    if (scelta == raggruppa) raggruppaPer(riga);
    if (scelta == tutti) mostraTutti();
}

void Prospetto_Parcheggi::cercaSettimana() {
    const QDate lunedi = m_settimana->currentData().toDate();
    try {
        // The week is read on the window's thread and shown in a modal chart; the grid is left
        // untouched.
        const prospetto::Settimana s = prospetti_sql::settimana(m_programma.archivio, lunedi);
        Grafico_Settimana grafico(s, this);
        grafico.exec();
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
    }
}

void Prospetto_Parcheggi::cercaConvenzione() {
    if (m_convenzione->currentIndex() < 0) {
        m_programma.messaggi.avvisa(windowTitle(), QStringLiteral("SCEGLIERE UNA CONVENZIONE"),
                                    ServizioMessaggi::Icona::Informazione);
        m_convenzione->setFocus();
        return;
    }
    // The agreement's id is stored as the combo item's data.
    const qint64 convenzione = m_convenzione->currentData().toLongLong();
    const QDate dal = m_convDal->date();
    const QDate al = m_convAl->date();
    std::vector<RigaConvenzione> righe;
    if (!leggi([&](Database& propria, Avanzamento& a) {
            righe = prospetti_sql::dellaConvenzione(propria, convenzione, dal, al, &a);
        }))
        return;
    m_paginaGriglia = PaginaConvenzioni;
    // No replay query is kept, since esportaInExcel refuses agreement lists.
    m_ricerca = {};
    m_grigliaDal = dal;
    m_grigliaAl = al;
    mostra(std::move(righe));
}

bool Prospetto_Parcheggi::leggi(const std::function<void(Database&, Avanzamento&)>& lettura) {
    // a read over years takes seconds: off the window's thread, and a cancelled one shows nothing
    LavoroLungo lavoro(this, m_programma.archivio, windowTitle());
    // The reading function runs on the job's own connection and writes only into the caller's
    // captured locals.
    const LavoroLungo::Esito esito = lavoro.esegui(lettura);
    if (esito.errore) m_programma.mostraErrore(*esito.errore);
    // Returns false on error or cancellation, so callers leave the grid and page state as they
    // were.
    return esito.riuscito();
}

void Prospetto_Parcheggi::mostra(std::vector<Riga> righe) {
    // Totals are computed before the rows are moved into the model.
    m_totali = prospetto::totali(righe);
    m_modello->imposta(std::move(righe));
    // The other model is emptied so that righe() and righeConvenzione() describe only the list on
    // show.
    m_modelloConvenzioni->imposta({});
    // The model is set only when switching lists; otherwise the same model just takes new rows.
    if (m_griglia->model() != m_modello) m_griglia->setModel(m_modello);
    larghezze_colonne::dalCampione(m_griglia);
    m_griglia->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);  // the model
    mostraTotali();
}

void Prospetto_Parcheggi::mostra(std::vector<RigaConvenzione> righe) {
    m_totali = prospetto::totali(righe);
    m_modelloConvenzioni->imposta(std::move(righe));
    m_modello->imposta({});
    if (m_griglia->model() != m_modelloConvenzioni) m_griglia->setModel(m_modelloConvenzioni);
    larghezze_colonne::dalCampione(m_griglia);
    // The agreement name column takes the spare width.
    m_griglia->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    mostraTotali();
}

void Prospetto_Parcheggi::mostraTotali() {
    m_entrate->setText(m_totali.entrate.formatoMigliaia());
    m_veicoli->setText(QString::number(m_totali.veicoli));
    m_iva->setText(m_totali.iva.formatoMigliaia());
    for (size_t i = 0; i < m_conteggi.size(); ++i) {
        m_conteggi[i]->setText(QString::number(m_totali.dettagli.conteggi[i]));
        m_importi[i]->setText(m_totali.dettagli.importi[i].formatoMigliaia());
    }
}

void Prospetto_Parcheggi::sceltaStampa() {
    // A second guard besides the button being disabled on the week tab.
    if (m_pagine->currentIndex() == PaginaSettimana) return;  // the week is a chart
    // The choice dialog is told whether the grid holds agreement rows.
    Scelta_Stampa scelta(suConvenzioni(), this);
    if (scelta.exec() != QDialog::Accepted) return;
    switch (scelta.scelta()) {
        case Scelta_Stampa::A4:
            stampaA4();
            break;
        case Scelta_Stampa::Colonne80:
            stampa80Colonne();
            break;
        case Scelta_Stampa::Excel:
            esportaInExcel(scelta.conImporti());
            break;
    }
}

bool Prospetto_Parcheggi::stampaA4() {
    if (suConvenzioni()) {
        // Asks with "Sì" as the default answer; any other answer prints nothing and returns false.
        if (m_programma.messaggi.chiedi(windowTitle(), QStringLiteral("CONFERMI LA STAMPA SU FOGLIO A4? "),
                                        ServizioMessaggi::Icona::Domanda,
                                        ServizioMessaggi::Risposta::Si) != ServizioMessaggi::Risposta::Si)
            return false;
        m_ricevute.stampa(
            stampe_prospetto::convenzioneA4({m_convenzione->currentText(), m_grigliaDal, m_grigliaAl,
                                             m_programma.orologio.oggi(), righeConvenzione()}));
        return true;
    }
    // Without a report printer, A4 stays lists cannot be printed.
    if (!m_report) return false;
    DatiReport dati;
    // After a day search, the "to" field carries the operator name, cut to 25 characters, instead
    // of a second date.
    if (m_paginaGriglia == PaginaGiorno)
        dati.fisso = {{QStringLiteral("data_Giorno_da"), giorno(m_grigliaDal)},
                      {QStringLiteral("data_Giorno_a"), m_operatore->currentText().left(25)}};
    else
        dati.fisso = {{QStringLiteral("data_Giorno_da"), giorno(m_grigliaDal)},
                      {QStringLiteral("data_Giorno_a"), giorno(m_grigliaAl)}};
    for (const Riga& r : righe())
        dati.righe.push_back({{QStringLiteral("Tipologia"), prospetto::tipoBreve(r.tipoAssistenza)},
                              {QStringLiteral("Veicolo"),
                               QStringLiteral("%1 %2 %3").arg(r.marca, r.modello, r.targa).left(45)},
                              {QStringLiteral("Data"), giorno(r.data)},
                              {QStringLiteral("entrata"), ora(r.oraEntrata)},
                              {QStringLiteral("uscita"), ora(r.oraUscita)},
                              {QStringLiteral("Tempo"), ora(r.tempo)},
                              {QStringLiteral("Altro1"), giorno(r.dataPagamento).left(30)},
                              {QStringLiteral("Costo"), r.costo.formatoSemplice()}});
    // The colour box chooses between the two journal templates.
    const QString modello = m_colori->isChecked() ? QStringLiteral("lista_parcheggio_prospetto_gruppo")
                                                  : QStringLiteral("lista_parcheggio_prospetto");
    return m_report->stampa({modello, StampaReport::Destinazione::Anteprima, windowTitle(), 1}, dati, this);
}

bool Prospetto_Parcheggi::stampa80Colonne() {
    const QString domanda = suConvenzioni() ? QStringLiteral("CONFERMI LA STAMPA SU CARTA TERMICA? ")
                                            : QStringLiteral("CONFERMI LA STAMPA? ");
    if (m_programma.messaggi.chiedi(windowTitle(), domanda, ServizioMessaggi::Icona::Domanda,
                                    ServizioMessaggi::Risposta::Si) != ServizioMessaggi::Risposta::Si)
        return false;
    if (suConvenzioni()) {
        m_ricevute.stampa(
            stampe_prospetto::convenzioneTermica({m_convenzione->currentText(), m_grigliaDal, m_grigliaAl,
                                                  m_programma.orologio.oggi(), righeConvenzione()}));
        return true;
    }
    m_colori->setChecked(true);
    QString ditta;
    try {
        // If the firm line cannot be read, the error is shown but the receipt still prints with
        // that line empty.
        ditta = leggi_riga_ditta(m_programma.archivio, 1);
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
    }
    // The thermal summary uses the totals in m_totali, not the rows.
    m_ricevute.stampa(stampe_prospetto::riepilogoTermico(
        {m_programma.impostazioni.leggi(chiavi::Font_mio), ditta, m_grigliaDal, m_grigliaAl, m_totali}));
    return true;
}

QString Prospetto_Parcheggi::esportaInExcel(bool conImporti) {
    // Agreement lists have no workbook export; an empty string means nothing was written.
    if (suConvenzioni()) return QString();
    const auto cartella = cartellaExcel(m_programma.impostazioni, m_programma.messaggi);
    if (!cartella) return QString();
    std::array<QString, 4> ditta;
    try {
        for (int i = 0; i < 4; ++i) ditta[size_t(i)] = leggi_riga_ditta(m_programma.archivio, i + 1);
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
        return QString();
    }
    // A file name not yet in use in the folder, built from the current time.
    const QString percorso = foglio_prospetto::fileLibero(*cartella, m_programma.orologio.adesso());
    // read again from the archive on the job's own connection, each row written as read
    QString errore;
    LavoroLungo lavoro(this, m_programma.archivio, QStringLiteral("File Excel"));
    const LavoroLungo::Esito esito = lavoro.esegui([&](Database& propria, Avanzamento& a) {
        // The export replays m_ricerca on the job's connection instead of reading the grid, and
        // returns an error text that is empty on success.
        errore = esportazione_prospetto::esporta(propria, m_ricerca, percorso, conImporti, ditta, &a);
    });
    // Outcomes are checked in order: archive error, then cancellation, then the export's own
    // error; each returns an empty path.
    if (esito.errore) {
        m_programma.mostraErrore(*esito.errore);
        return QString();
    }
    if (esito.annullato()) {
        m_programma.messaggi.notifica(QStringLiteral("ESPORTAZIONE INTERROTTA: NESSUN FILE SCRITTO."));
        return QString();
    }
    if (!errore.isEmpty()) {
        m_programma.messaggi.avvisa(QStringLiteral("File Excel"), errore, ServizioMessaggi::Icona::Errore);
        return QString();
    }
    m_programma.messaggi.notifica(
        QStringLiteral("Prospetto esportato in %1").arg(QDir::toNativeSeparators(percorso)));
    // The written path is returned only on success.
    return percorso;
}
