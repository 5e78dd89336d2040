/*
 * Lets the user pick an operator from the names in the archive and a date range, lists that
 * operator's closed cash periods, and on a click loads everything booked to the chosen period. The
 * stays, subscription payments and cash movements go into three tabs, with their totals and an
 * eighteen-line report frame. mostraPeriodo is the hub: it fills m_scelto, a copy of the chosen
 * period, and m_totali, and every print action reads those two. Printing therefore always follows
 * the last period shown. The constructor ends by calling mostraPeriodo with no row. cerca then
 * shows the first row of each new result, and each print method returns at once while no period is
 * chosen.
 */
#include "cash/Movimenti_cassa.h"

#include "archivio/errore_archivio.h"
#include "cash/Chiudi_Cassa.h"
#include "cash/ModelloPeriodi.h"
#include "cash/Riepilogo_Giornaliero.h"
#include "cash/firma_registro.h"
#include "common/MenuDiRiga.h"
#include "common/date_italiane.h"
#include "common/griglia.h"
#include "common/messaggi.h"
#include "common/orologio.h"
#include "config/cartella_dati.h"
#include "parking/ingresso.h"
#include "parking/soggiorni_sql.h"
#include "printing/ServizioRicevute.h"
#include "shell/programma.h"
#include "shell/routine_archivio.h"

#include <QBrush>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

using Pagamento = cassa_sql::PagamentoDelPeriodo;
// Right alignment, shared by the columns that hold times and amounts.
const auto kDestra = Qt::AlignRight | Qt::AlignVCenter;

// The kind cell of a stay, coloured as on the board.
QVariant coloreTipo(const Soggiorno& s, int ruolo) {
    // Only the two colour roles are answered; any other role gets an empty QVariant, and so does
    // an hourly stay, which keeps the grid's default colours. The text is black on every kind
    // except the night stay, which is white on dark blue.
    if (ruolo != Qt::BackgroundRole && ruolo != Qt::ForegroundRole) return {};
    QColor sfondo;
    QColor testo = Qt::black;
    switch (s.tipoSosta.genere) {
        case GenereSosta::Notturno:
            sfondo = QColor(0x00, 0x00, 0xc0);
            testo = Qt::white;
            break;
        case GenereSosta::Giornaliero:
            sfondo = QColor(0x80, 0xff, 0xff);
            break;
        case GenereSosta::Convenzione:
            sfondo = Qt::yellow;
            break;
        case GenereSosta::Personalizzato:
            sfondo = QColor(0xe0, 0xe0, 0xe0);
            break;
        case GenereSosta::Speciale:
            sfondo = QColor(0xff, 0x80, 0x00);
            break;
        case GenereSosta::Orario:
            return {};
    }
    // One switch serves both roles: the background colour for BackgroundRole, the text colour for
    // ForegroundRole.
    return QBrush(ruolo == Qt::BackgroundRole ? sfondo : testo);
}

QTableView* griglia(QAbstractItemModel* modello, const char* nome) {
    return grigliaDiLettura(modello, nome, -1, true);
}

}  // namespace

Movimenti_cassa::Movimenti_cassa(Programma& programma, ServizioRicevute& stampa, QWidget* genitore)
    : QDialog(genitore), m_programma(programma), m_stampa(stampa) {
    setWindowTitle(QStringLiteral("Filtro Cassa"));
    setFixedSize(1180, 760);
    auto* layout = new QVBoxLayout(this);

    auto* filtro = new QHBoxLayout;
    m_utente = new QComboBox;
    m_utente->setObjectName(QStringLiteral("utente"));
    m_utente->setMinimumWidth(180);
    // If the operator names can't be read, the error is shown and the dialog is still built, with
    // an empty operator list.
    try {
        m_utente->addItems(cassa_sql::utenti(programma.archivio));
    } catch (const ErroreArchivio& e) {
        programma.mostraErrore(e);
    }
    // Both ends of the range start at today's date from the program's clock, so a first search
    // covers one day.
    const QDate oggi = programma.orologio.oggi();
    m_da = new QDateEdit(oggi);
    m_a = new QDateEdit(oggi);
    m_da->setObjectName(QStringLiteral("daData"));
    m_a->setObjectName(QStringLiteral("aData"));
    for (QDateEdit* d : {m_da, m_a}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    auto* cerca = new QPushButton(QStringLiteral("Cerca"));
    cerca->setObjectName(QStringLiteral("cerca"));
    auto* chiudi = new QPushButton(QStringLiteral("Chiudi"));
    // Keeps Chiudi from becoming the default button when it has focus, so Enter doesn't close the
    // dialog through it.
    chiudi->setAutoDefault(false);
    filtro->addWidget(new QLabel(QStringLiteral("Utente")));
    filtro->addWidget(m_utente);
    filtro->addWidget(new QLabel(QStringLiteral("da data")));
    filtro->addWidget(m_da);
    filtro->addWidget(new QLabel(QStringLiteral("a data")));
    filtro->addWidget(m_a);
    filtro->addWidget(cerca);
    filtro->addStretch();
    filtro->addWidget(chiudi);
    layout->addLayout(filtro);

    // The Movimenti view makes the Incasso column show the difference as it is, with no floor at
    // zero. The row-number column is hidden, and the Note column takes the spare width instead of
    // the last one.
    m_periodi = new ModelloPeriodi(ModelloPeriodi::Vista::Movimenti, this);
    m_grigliaPeriodi = griglia(m_periodi, "grigliaPeriodi");
    m_grigliaPeriodi->setColumnHidden(ModelloPeriodi::Numero, true);
    m_grigliaPeriodi->horizontalHeader()->setStretchLastSection(false);
    m_grigliaPeriodi->horizontalHeader()->setSectionResizeMode(ModelloPeriodi::Note, QHeaderView::Stretch);
    // The custom policy is needed for the print menu connected below to receive right-clicks.
    m_grigliaPeriodi->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(m_grigliaPeriodi, 2);

    // The first column of each tab has an empty header and no value. In the stays grid only the
    // Parcheggio column gets coloreTipo for its colours.
    m_soste = new ModelloTabella<Soggiorno>(
        {{QStringLiteral(" "), [](const Soggiorno&) { return QVariant(); }},
         {QStringLiteral("Nome Utente"), [](const Soggiorno& s) { return QVariant(s.utente.trimmed()); }},
         {QStringLiteral("Data"),
          [](const Soggiorno& s) { return QVariant(date_italiane::formatoData(s.data)); }},
         {QStringLiteral("Parcheggio"), [](const Soggiorno& s) { return QVariant(s.tipoSosta.nome()); },
          Qt::AlignLeft | Qt::AlignVCenter, coloreTipo},
         {QStringLiteral("Targa"), [](const Soggiorno& s) { return QVariant(s.targa); }},
         {QStringLiteral("Entrata"),
          [](const Soggiorno& s) { return QVariant(stampe_cassa::oraConPunto(s.oraEntrata)); }, kDestra},
         {QStringLiteral("Uscita"),
          [](const Soggiorno& s) { return QVariant(stampe_cassa::oraConPunto(s.oraUscita)); }, kDestra},
         {QStringLiteral("Tempo"), [](const Soggiorno& s) { return QVariant(s.tempo); }, kDestra},
         {QStringLiteral("Costo"), [](const Soggiorno& s) { return QVariant(s.costo.formatoMigliaia()); },
          kDestra}},
        this);
    // Brand and model are joined with one space into one column, for example "Fiat Panda".
    m_pagamenti = new ModelloTabella<Pagamento>(
        {{QStringLiteral(" "), [](const Pagamento&) { return QVariant(); }},
         {QStringLiteral("Cliente"), [](const Pagamento& p) { return QVariant(p.cliente); }},
         {QStringLiteral("Marca"),
          [](const Pagamento& p) { return QVariant(p.marca + QLatin1Char(' ') + p.modello); }},
         {QStringLiteral("Targa"), [](const Pagamento& p) { return QVariant(p.targa); }},
         {QStringLiteral("Importo"), [](const Pagamento& p) { return QVariant(p.importo.formatoValuta()); },
          kDestra},
         {QStringLiteral("Data/Ora Pagamento"),
          [](const Pagamento& p) {
              return QVariant(p.quando.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
          },
          kDestra}},
        this);
    using Movimento = movimenti_contanti_sql::Movimento;
    // The Importo column shows the movement's effetto() rather than the stored amount, formatted
    // with thousands separators.
    m_movimenti = new ModelloTabella<Movimento>(
        {{QStringLiteral("Data/Ora"),
          [](const Movimento& m) {
              return QVariant(m.quando.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
          }},
         {QStringLiteral("Movimento"),
          [](const Movimento& m) { return QVariant(movimenti_contanti_sql::nome(m.tipo)); }},
         {QStringLiteral("Importo"),
          [](const Movimento& m) { return QVariant(m.effetto().formatoMigliaia()); }, kDestra},
         {QStringLiteral("Motivo"), [](const Movimento& m) { return QVariant(m.motivo); }},
         {QStringLiteral("Operatore"), [](const Movimento& m) { return QVariant(m.operatore); }}},
        this);

    auto* dettaglio = new QHBoxLayout;
    m_schede = new QTabWidget;
    // a tab: the grid and its total under it
    const auto scheda = [this](QAbstractItemModel* modello, const char* nomeGriglia, const char* nomeTotale,
                               const QString& titolo, QTableView** vista, QLabel** totale) {
        // Builds one tab page and hands the new grid and total label back through the two
        // out-pointers. The three calls below therefore fill m_grigliaSoste/m_totaleSoste,
        // m_grigliaPagamenti/m_totalePagamenti and m_grigliaMovimenti/m_totaleMovimenti.
        auto* pagina = new QWidget;
        auto* colonna = new QVBoxLayout(pagina);
        *vista = griglia(modello, nomeGriglia);
        colonna->addWidget(*vista);
        *totale = new QLabel;
        (*totale)->setObjectName(QString::fromLatin1(nomeTotale));
        (*totale)->setMinimumWidth(140);
        (*totale)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        colonna->addWidget(*totale, 0, Qt::AlignRight);
        m_schede->addTab(pagina, titolo);
    };
    // The tabs are added in this order, and mostraPeriodo renames them by the indexes 0, 1 and 2.
    // Changing the order here needs the same change there.
    scheda(m_soste, "grigliaSoste", "totaleSoste", QStringLiteral("Parcheggi: (0)"), &m_grigliaSoste,
           &m_totaleSoste);
    scheda(m_pagamenti, "grigliaPagamenti", "totalePagamenti", QStringLiteral("Abbonamenti: (0)"),
           &m_grigliaPagamenti, &m_totalePagamenti);
    scheda(m_movimenti, "grigliaMovimenti", "totaleMovimenti", QStringLiteral("Versamenti/Prelievi: (0)"),
           &m_grigliaMovimenti, &m_totaleMovimenti);
    auto* sinistra = new QVBoxLayout;
    sinistra->addWidget(m_schede, 1);
    // The grand total label is bold and three points larger than the default font.
    m_totale = new QLabel;
    m_totale->setObjectName(QStringLiteral("totaleIncasso"));
    QFont grande = m_totale->font();
    grande.setBold(true);
    grande.setPointSize(grande.pointSize() + 3);
    m_totale->setFont(grande);
    sinistra->addWidget(m_totale);
    m_nonPagati = new QLabel;
    m_nonPagati->setObjectName(QStringLiteral("nonPagati"));
    sinistra->addWidget(m_nonPagati);
    dettaglio->addLayout(sinistra, 3);
    // The report frame takes one part of the width and the tabs take three.
    dettaglio->addWidget(creaRapporto(), 1);
    layout->addLayout(dettaglio, 3);

    connect(cerca, &QPushButton::clicked, this, &Movimenti_cassa::cerca);
    connect(chiudi, &QPushButton::clicked, this, &QDialog::reject);
    // The cast expects griglia to put a QSortFilterProxyModel between the view and m_periodi. Each
    // clicked index is mapped back to the source row, so a view sorted by any column still opens
    // the period that was clicked.
    const auto* ordine = static_cast<QSortFilterProxyModel*>(m_grigliaPeriodi->model());
    connect(m_grigliaPeriodi, &QTableView::clicked, this,
            [this, ordine](const QModelIndex& i) { mostraPeriodo(ordine->mapToSource(i).row()); });
    // The menu is built on the stack for each right-click, and exec blocks until it closes. The
    // click point is in viewport coordinates, so it is mapped from the viewport to place the menu
    // under the cursor.
    connect(m_grigliaPeriodi, &QWidget::customContextMenuRequested, this, [this](const QPoint& dove) {
        QMenu menu(this);
        connect(menu.addAction(QStringLiteral("Stampa Parcheggi")), &QAction::triggered, this,
                [this] { stampaLista(stampe_cassa::Lista::Parcheggi); });
        connect(menu.addAction(QStringLiteral("Stampa Abbonamenti")), &QAction::triggered, this,
                [this] { stampaLista(stampe_cassa::Lista::Abbonamenti); });
        connect(menu.addAction(QStringLiteral("Stampa Parcheggi + Abbonamenti")), &QAction::triggered, this,
                [this] { stampaLista(stampe_cassa::Lista::Entrambi); });
        menu.exec(m_grigliaPeriodi->viewport()->mapToGlobal(dove));
    });
    offriMenuDiRiga(m_grigliaPeriodi, QStringLiteral("periodi di cassa"));
    // The -1 stands for no row. It gives the tab titles their zero counts and the totals and
    // report their empty state before any search.
    mostraPeriodo(-1);
}

// The eighteen labels are stored in m_rapporto in this order, which must match the order of the
// values built in mostraPeriodo. Each object name is "rapporto" plus the label with spaces and
// slashes removed: "Data Apertura" gives rapportoDataApertura and "Versamenti/Prelievi" gives
// rapportoVersamentiPrelievi.
QWidget* Movimenti_cassa::creaRapporto() {
    auto* riquadro = new QGroupBox(QStringLiteral("[Rapporto di Stampa]"));
    auto* campi = new QFormLayout(riquadro);
    for (const char* etichetta :
         {"Operatore", "Data Apertura", "Ora Apertura", "Cifra Apertura", "Data Chiusura", "Ora Chiusura",
          "Cifra Chiusura", "Differenza", "Note", "Esito", "Parcheggi", "Abbonamenti", "Totale",
          "Contanti Attesi", "Versamenti/Prelievi", "Conteggio", "Nota Conteggio", "Registro"}) {
        auto* valore = new QLabel;
        valore->setObjectName(QStringLiteral("rapporto") +
                              QString::fromLatin1(etichetta).remove(u' ').remove(u'/'));
        valore->setWordWrap(true);
        campi->addRow(QString::fromLatin1(etichetta), valore);
        m_rapporto.push_back(valore);
    }
    auto* stampa = new QPushButton(QStringLiteral("Stampa Chiusura"));
    stampa->setObjectName(QStringLiteral("stampaChiusura"));
    stampa->setAutoDefault(false);
    auto* stampaA4 = new QPushButton(QStringLiteral("Stampa Chiusura A4"));
    stampaA4->setObjectName(QStringLiteral("stampaChiusuraA4"));
    stampaA4->setAutoDefault(false);
    // the whole day's cash, whatever period is chosen
    auto* riepilogo = new QPushButton(QStringLiteral("&Riepilogo giornaliero"));
    riepilogo->setObjectName(QStringLiteral("riepilogoGiornaliero"));
    riepilogo->setAutoDefault(false);
    auto* stampe = new QHBoxLayout;
    stampe->addWidget(stampa);
    stampe->addWidget(stampaA4);
    campi->addRow(stampe);
    campi->addRow(riepilogo);
    connect(stampa, &QPushButton::clicked, this, &Movimenti_cassa::stampaChiusura);
    connect(stampaA4, &QPushButton::clicked, this, &Movimenti_cassa::stampaChiusuraA4);
    // The daily summary opens as a modal dialog on the stack each time, independent of the chosen
    // period.
    connect(riepilogo, &QPushButton::clicked, this, [this] {
        Riepilogo_Giornaliero finestra(m_programma, m_stampa, this);
        finestra.exec();
    });
    return riquadro;
}

// On an archive error the grid keeps its previous rows and the error is shown.
void Movimenti_cassa::cerca() {
    try {
        m_periodi->imposta(cassa_sql::chiusiDiOperatoreTra(m_programma.archivio, m_utente->currentText(),
                                                           m_da->date(), m_a->date()));
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
    }
    // Column widths are refitted to each new result.
    m_grigliaPeriodi->resizeColumnsToContents();
    if (m_periodi->rowCount() == 0) return;  // the detail keeps what it showed
    m_grigliaPeriodi->selectRow(0);
    // The first row of the view may not be the model's first row once the user has sorted, so the
    // view's row 0 is mapped back to its source row.
    const auto* ordine = static_cast<QSortFilterProxyModel*>(m_grigliaPeriodi->model());
    mostraPeriodo(ordine->mapToSource(ordine->index(0, 0)).row());
}

// The period is copied into m_scelto, so printing does not depend on the model's rows staying the
// same. m_totali is reset before the reads, and the totals are assigned last. If any read throws,
// the totals stay zero, the lists read before the failure are kept, and the rest stay empty.
// m_scelto is still set in that case.
void Movimenti_cassa::mostraPeriodo(int riga) {
    const cassa_sql::Periodo* p = m_periodi->periodo(riga);
    m_scelto = p ? std::optional(*p) : std::nullopt;
    std::vector<Soggiorno> soste;
    std::vector<Pagamento> pagamenti;
    std::vector<movimenti_contanti_sql::Movimento> movimenti;
    m_totali = {};
    if (p) {
        try {
            soste = soggiorni_sql::dellaCassaPerPagamento(m_programma.archivio, p->id);
            pagamenti = cassa_sql::pagamentiDelPeriodo(m_programma.archivio, p->id);
            movimenti = movimenti_contanti_sql::delPeriodo(m_programma.archivio, p->id);
            m_totali = cassa_sql::totaliDeiMovimenti(m_programma.archivio, p->id);
        } catch (const ErroreArchivio& e) {
            m_programma.mostraErrore(e);
        }
    }
    // Tab titles carry the row counts, for example "Parcheggi: (12)".
    m_schede->setTabText(0, QStringLiteral("Parcheggi: (%1)").arg(soste.size()));
    m_schede->setTabText(1, QStringLiteral("Abbonamenti: (%1)").arg(pagamenti.size()));
    m_schede->setTabText(2, QStringLiteral("Versamenti/Prelievi: (%1)").arg(movimenti.size()));
    // The movements total comes from m_totali.movimenti, not from summing the rows shown.
    m_movimenti->imposta(std::move(movimenti));
    m_grigliaMovimenti->resizeColumnsToContents();
    m_totaleMovimenti->setText(m_totali.movimenti.formatoMigliaia());
    m_soste->imposta(std::move(soste));
    m_pagamenti->imposta(std::move(pagamenti));
    for (auto* vista : {m_grigliaSoste, m_grigliaPagamenti}) vista->resizeColumnsToContents();
    m_totaleSoste->setText(m_totali.parcheggi().formatoMigliaia());
    m_totalePagamenti->setText(m_totali.abbonamenti().formatoMigliaia());
    // The grand total is the sum of the period's incassi, and the report's "Totale" line reuses
    // it.
    const Importo totale = m_totali.incassi.totale();
    m_totale->setText(QStringLiteral("Totale Incasso: ") + totale.formatoValuta());
    // listed in the grids but not in the drawer
    m_nonPagati->setText(QStringLiteral("Non Pagati: ") + m_totali.nonPagati().formatoValuta());

    QStringList valori;
    // The values follow the label order of creaRapporto. "Differenza" takes the Incasso column's
    // text, which this view shows as it is. "Conteggio" shows the counted amount and the
    // difference only for a blind-count period. "Registro" is filled only when the period has at
    // least one register entry. With no period the list stays empty.
    if (p) {
        const auto cella = [&](ModelloPeriodi::Colonna colonna) { return m_periodi->testo(*p, colonna); };
        valori = {
            cella(ModelloPeriodi::Operatore),
            cella(ModelloPeriodi::DataAp),
            cella(ModelloPeriodi::OraAp),
            cella(ModelloPeriodi::CifraAp),
            cella(ModelloPeriodi::DataCh),
            cella(ModelloPeriodi::OraCh),
            cella(ModelloPeriodi::CifraCh),
            cella(ModelloPeriodi::Incasso),
            p->note,
            p->chiusa ? QStringLiteral("Chiusa") : QStringLiteral("Aperta"),
            m_totali.parcheggi().formatoValuta(),
            m_totali.abbonamenti().formatoValuta(),
            totale.formatoValuta(),
            m_totali.contantiAttesi().formatoValuta(),
            m_totali.movimenti.formatoValuta(),
            p->conteggioCieco ? QStringLiteral("contati %1, %2")
                                    .arg(p->cifraChiusura.formatoMigliaia(),
                                         conteggio_cassa::testoDifferenza(p->differenza))
                              : QStringLiteral("senza conteggio"),
            p->notaConteggio,
            p->ancora.voci > 0 ? firma_registro::rigaAncora(p->ancora.voci, p->ancora.impronta) : QString()};
    }
    // Any label past the end of the values is blanked, so with no period every report line is
    // cleared.
    for (size_t k = 0; k < m_rapporto.size(); ++k)
        m_rapporto[k]->setText(k < size_t(valori.size()) ? valori[qsizetype(k)] : QString());
}

// The question is shown below a blank line, with No as the default answer. Only an explicit Si
// returns true, so closing the box counts as no.
bool Movimenti_cassa::chiedi(const QString& domanda) {
    return m_programma.messaggi.chiedi(QString::fromLatin1(cartella_dati::kDidascaliaProdotto),
                                       QLatin1Char('\n') + domanda, ServizioMessaggi::Icona::Informazione,
                                       ServizioMessaggi::Risposta::No) == ServizioMessaggi::Risposta::Si;
}

// Nothing is printed until a period has been shown.
void Movimenti_cassa::stampaChiusura() {
    if (!m_scelto) return;
    // printed again as it closed: the count is the one stored, never a new one
    stampaChiusuraSeVoluta(m_programma, m_stampa, datiDiChiusura(*m_scelto, m_totali));
}

void Movimenti_cassa::stampaChiusuraA4() {
    if (!m_scelto || !chiedi(QStringLiteral("VUOI STAMPARE IL RESOCONTO SU FOGLIO A4? "))) return;
    // The A4 report is built from the same stored period and totals as the roll printout. Only the
    // company line is added, and it is read from the first company row.
    stampe_cassa::Chiusura c = datiDiChiusura(*m_scelto, m_totali);
    try {
        c.intestazione = leggi_riga_ditta(m_programma.archivio, 1);
    } catch (const ErroreArchivio&) {
        // the report goes without the company line
    }
    m_stampa.stampa(stampe_cassa::chiusuraA4(c));
}

// Precondition: m_scelto must be set, since it is dereferenced without a check; stampaLista checks
// it first. The lists are taken from the rows currently in the two grids, so the printout matches
// what is on screen. "altriIncassi" sums the Extra and Tessere sources.
stampe_cassa::Movimenti Movimenti_cassa::movimenti() const {
    stampe_cassa::Movimenti m;
    const cassa_sql::Periodo& p = *m_scelto;
    m.operatore = p.operatore;
    m.apertura = p.apertura;
    m.cifraApertura = p.cifraApertura;
    m.chiusura = p.chiusura;
    m.cifraChiusura = p.cifraChiusura;
    for (const Soggiorno& s : m_soste->righe())
        m.soste.push_back(
            {s.data, s.tipoSosta.testo(), s.targa, s.oraEntrata, s.oraUscita, s.tempo, s.costo});
    m.totaleSoste = m_totali.parcheggi();
    for (const Pagamento& pg : m_pagamenti->righe())
        m.pagamenti.push_back(
            {pg.cliente, pg.marca + QLatin1Char(' ') + pg.modello, pg.targa, pg.importo, pg.quando});
    m.totalePagamenti = m_totali.abbonamenti();
    m.altriIncassi =
        m_totali.incassi.diFonte(incassi::Fonte::Extra) + m_totali.incassi.diFonte(incassi::Fonte::Tessere);
    m.nonPagatiSoste = m_totali.nonPagatiSoste;
    m.nonPagatiPagamenti = m_totali.nonPagatiPagamenti;
    return m;
}

void Movimenti_cassa::stampaLista(stampe_cassa::Lista lista) {
    if (!m_scelto) return;
    // The questions are indexed by the list kind's integer value, in the order Parcheggi,
    // Abbonamenti, Entrambi, the same as the menu entries. A new or reordered kind needs a
    // matching question here.
    static const QString kDomande[] = {QStringLiteral("CONFERMI LA STAMPA DELLA LISTA DEI PARCHEGGI? "),
                                       QStringLiteral("CONFERMI LA STAMPA DEGLI ABBONAMENTI? "),
                                       QStringLiteral("CONFERMI LA STAMPA DEI PARCHEGGI ED ABBONAMENTI? ")};
    if (!chiedi(kDomande[int(lista)])) return;
    m_stampa.stampa(stampe_cassa::listaMovimenti(movimenti(), lista));
}
