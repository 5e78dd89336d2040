/*
 * Lists extra charges over a date range, for either non-subscriber or subscriber customers,
 * filtered by all, paid or unpaid. cerca queries pagamenti_rette_sql::extra with m_dal, m_al, the
 * radio choice and the combo index, then fills the totals label and the model. The context menu
 * flips the paid state through impostaPagato, and the admin-only Cancella button removes a row
 * through elimina; both run cerca again afterwards. stampaLista sends the rows currently shown to
 * a report preview. The constructor sets the period to the current month but runs no search.
 */
#include "subscribers/SchedaExtra.h"

#include "archivio/archivi_lavoro.h"
#include "archivio/errore_archivio.h"
#include "common/MenuDiRiga.h"
#include "common/ModelloTabella.h"
#include "common/SceltaData.h"
#include "common/date_italiane.h"
#include "common/etichette.h"
#include "common/messaggi.h"
#include "common/orologio.h"
#include "printing/ServizioRicevute.h"
#include "printing/StampaReport.h"
#include "printing/ricevute_abbonati.h"
#include "shell/consenso_amministratore.h"
#include "shell/programma.h"
#include "subscribers/abbonamenti_sql.h"
#include "subscribers/extra_abbonati.h"
#include "subscribers/stile_ricevute_abbonati.h"

#include <QBrush>
#include <QColor>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

using pagamenti_rette_sql::RigaExtra;

// A null or invalid QDate gives an empty string.
QString testoData(const QDate& d) {
    return d.isValid() ? date_italiane::formatoData(d) : QString();
}

}  // namespace

SchedaExtra::SchedaExtra(Programma& programma, ServizioRicevute& ricevute, StampaReport* report,
                         QWidget* genitore)
    : QWidget(genitore), m_programma(programma), m_ricevute(ricevute), m_report(report) {
    auto* layout = new QVBoxLayout(this);
    auto* filtri = new QHBoxLayout;
    m_casellaDal = new QLineEdit;
    m_casellaDal->setObjectName(QStringLiteral("dalExtra"));
    m_casellaAl = new QLineEdit;
    m_casellaAl->setObjectName(QStringLiteral("alExtra"));
    // The date boxes are read-only, so m_dal and m_al change only through the "..." buttons or
    // impostaPeriodo, and the text stays in step with them.
    for (QLineEdit* c : {m_casellaDal, m_casellaAl}) {
        c->setReadOnly(true);
        c->setMaximumWidth(110);
    }
    auto* sceltaDal = new QPushButton(QStringLiteral("..."));
    auto* sceltaAl = new QPushButton(QStringLiteral("..."));
    m_filtro = new QComboBox;
    m_filtro->setObjectName(QStringLiteral("filtroExtra"));
    // cerca casts the combo index straight to FiltroExtra, so this order (0, 1, 2) must match that
    // enum.
    m_filtro->addItems({QStringLiteral("Tutti"), QStringLiteral("Pagati"), QStringLiteral("Non Pagati")});
    auto* cercaPulsante = new QPushButton(QStringLiteral("Cerca"));
    cercaPulsante->setObjectName(QStringLiteral("cercaExtra"));
    auto* stampa = new QPushButton(QStringLiteral("Stampa Lista"));
    stampa->setObjectName(QStringLiteral("stampaListaExtra"));
    m_cancella = new QPushButton(QStringLiteral("Cancella"));
    m_cancella->setObjectName(QStringLiteral("cancellaExtra"));
    m_cancella->setToolTip(QStringLiteral("Cancella Elemento lista"));
    // Enabled only for an administrator session at construction. elimina checks the same flag
    // again.
    m_cancella->setEnabled(programma.sessione.amministratore);
    // Keeps these buttons from becoming the default button when they get focus.
    for (QPushButton* p : {sceltaDal, sceltaAl, cercaPulsante, stampa, m_cancella}) p->setAutoDefault(false);
    filtri->addWidget(etichettaPer(QStringLiteral("Dal"), m_casellaDal));
    filtri->addWidget(m_casellaDal);
    filtri->addWidget(sceltaDal);
    filtri->addWidget(etichettaPer(QStringLiteral("al"), m_casellaAl));
    filtri->addWidget(m_casellaAl);
    filtri->addWidget(sceltaAl);
    filtri->addWidget(m_filtro);
    filtri->addWidget(cercaPulsante);
    filtri->addWidget(stampa);
    filtri->addWidget(m_cancella);
    filtri->addStretch();
    layout->addLayout(filtri);
    auto* opzioni = new QHBoxLayout;
    m_liberi = new QRadioButton(QStringLiteral("Extra sui clienti NON abbonati"));
    m_liberi->setObjectName(QStringLiteral("extraLiberi"));
    m_abbonati = new QRadioButton(QStringLiteral("Extra sui clienti abbonati"));
    m_abbonati->setObjectName(QStringLiteral("extraAbbonati"));
    // Checked before toggled is connected, so construction does not trigger a search.
    m_liberi->setChecked(true);
    opzioni->addWidget(m_liberi);
    opzioni->addWidget(m_abbonati);
    opzioni->addStretch();
    layout->addLayout(opzioni);

    m_modello = new ModelloTabella<RigaExtra>(
        {{QStringLiteral("Cliente"), [](const RigaExtra& r) { return QVariant(r.cliente); }},
         {QStringLiteral("Telefono"), [](const RigaExtra& r) { return QVariant(r.telefono); }},
         {QStringLiteral("Marca"), [](const RigaExtra& r) { return QVariant(r.marca); }},
         {QStringLiteral("Modello"), [](const RigaExtra& r) { return QVariant(r.modello); }},
         {QStringLiteral("Targa"), [](const RigaExtra& r) { return QVariant(r.targa); }},
         {QStringLiteral("Descrizione"), [](const RigaExtra& r) { return QVariant(r.extra.descrizione); }},
         {QStringLiteral("Data"), [](const RigaExtra& r) { return QVariant(testoData(r.extra.data)); }},
         {QStringLiteral("Importo"),
          [](const RigaExtra& r) { return QVariant(r.extra.importo.formatoValuta()); },
          Qt::AlignRight | Qt::AlignVCenter,
          [](const RigaExtra& r, int ruolo) -> QVariant {
              if (ruolo != Qt::BackgroundRole) return {};
              // Green when paid, pink when not, in the Importo column only.
              return QBrush(r.extra.pagato ? QColor(200, 255, 200) : QColor(255, 192, 203));
          }},
         {QStringLiteral("Pagato"),
          [](const RigaExtra& r) {
              return QVariant(r.extra.pagato ? QStringLiteral("Si") : QStringLiteral("No"));
          },
          Qt::AlignCenter}},
        this);
    m_griglia = new QTableView;
    m_griglia->setObjectName(QStringLiteral("grigliaExtra"));
    m_griglia->setModel(m_modello);
    m_griglia->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_griglia->setSelectionMode(QAbstractItemView::SingleSelection);
    m_griglia->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_griglia->setContextMenuPolicy(Qt::CustomContextMenu);
    m_griglia->verticalHeader()->hide();
    m_griglia->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_griglia->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(m_griglia, 1);
    m_totali = new QLabel;
    m_totali->setObjectName(QStringLiteral("totaliExtra"));
    layout->addWidget(m_totali);

    // The picker opens on the current value, with today passed as well. Only when a date comes
    // back are both the QDate member and the box text updated; cancelling leaves both unchanged.
    const auto scegli = [this](QLineEdit* casella, QDate* giorno) {
        if (const auto d = SceltaData::scegli(this, *giorno, m_programma.orologio.oggi())) {
            *giorno = *d;
            casella->setText(testoData(*d));
        }
    };
    connect(sceltaDal, &QPushButton::clicked, this, [this, scegli] { scegli(m_casellaDal, &m_dal); });
    connect(sceltaAl, &QPushButton::clicked, this, [this, scegli] { scegli(m_casellaAl, &m_al); });
    connect(cercaPulsante, &QPushButton::clicked, this, &SchedaExtra::cerca);
    connect(stampa, &QPushButton::clicked, this, &SchedaExtra::stampaLista);
    // toggled fires when m_abbonati is checked or unchecked, so a change in either direction
    // searches once.
    connect(m_abbonati, &QRadioButton::toggled, this, &SchedaExtra::cerca);
    connect(m_griglia, &QTableView::customContextMenuRequested, this, &SchedaExtra::menu);
    offriMenuDiRiga(m_griglia, QStringLiteral("importi extra"));
    // With no current row the index is -1, riga gives null and elimina returns.
    connect(m_cancella, &QPushButton::clicked, this, [this] { elimina(m_griglia->currentIndex().row()); });

    const QDate oggi = programma.orologio.oggi();
    // The default period runs from day 1 to the day before the first of next month, so in a 30-day
    // month it covers days 1 to 30.
    const QDate primo(oggi.year(), oggi.month(), 1);
    impostaPeriodo(primo, primo.addMonths(1).addDays(-1));
}

const std::vector<RigaExtra>& SchedaExtra::righe() const {
    return m_modello->righe();
}

void SchedaExtra::impostaPeriodo(const QDate& dal, const QDate& al) {
    m_dal = dal;
    m_al = al;
    m_casellaDal->setText(testoData(dal));
    m_casellaAl->setText(testoData(al));
}

void SchedaExtra::sceltaAbbonati(bool abbonati) {
    (abbonati ? m_abbonati : m_liberi)->setChecked(true);
}

void SchedaExtra::cerca() {
    const auto filtro = static_cast<pagamenti_rette_sql::FiltroExtra>(m_filtro->currentIndex());
    std::vector<RigaExtra> righe;
    try {
        // On an archive error righe stays empty, so the totals show zero and the grid empties.
        righe =
            pagamenti_rette_sql::extra(m_programma.archivio, m_dal, m_al, m_abbonati->isChecked(), filtro);
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
    }
    // Example: paid rows of 10 and 20 and an unpaid row of 5 give a total of 35, paid 30 (2) and
    // not paid 5 (1). The two-string arg call fills %2 and %3 together.
    Importo totale, pagato, nonPagato;
    int quantiPagati = 0;
    for (const RigaExtra& r : righe) {
        totale += r.extra.importo;
        (r.extra.pagato ? pagato : nonPagato) += r.extra.importo;
        quantiPagati += r.extra.pagato ? 1 : 0;
    }
    m_totali->setText(
        QStringLiteral("N. Pagamenti: %1     Importo Totale: %2     Importo Pagato: %3 (%4)     "
                       "Importo NON Pagato: %5 (%6)")
            .arg(righe.size())
            .arg(totale.formatoMigliaia(), pagato.formatoMigliaia())
            .arg(quantiPagati)
            .arg(nonPagato.formatoMigliaia())
            .arg(int(righe.size()) - quantiPagati));
    m_modello->imposta(std::move(righe));
}

void SchedaExtra::menu(const QPoint& dove) {
    // A right click on empty space gives row -1, so no menu is shown.
    const int riga = m_griglia->indexAt(dove).row();
    const RigaExtra* r = m_modello->riga(riga);
    if (!r) return;
    QMenu menu(this);
    const bool pagato = r->extra.pagato;
    menu.addAction(pagato ? QStringLiteral("Imposta come NON Pagato") : QStringLiteral("Imposta come Pagato"),
                   this, [this, riga, pagato] { impostaPagato(riga, !pagato); });
    menu.exec(m_griglia->viewport()->mapToGlobal(dove));
}

void SchedaExtra::impostaPagato(int riga, bool pagato) {
    const RigaExtra* r = m_modello->riga(riga);
    if (!r) return;
    // Copied so that the values used below do not rely on the model's row pointer across the
    // dialogs and archive calls.
    const RigaExtra extra = *r;
    // Only marking a charge as unpaid needs administrator consent; marking it paid does not.
    if (!pagato && !consensoAmministratore(m_programma, QStringLiteral("Extra %1 (%2) non pagato")
                                                            .arg(extra.extra.id)
                                                            .arg(extra.extra.descrizione.trimmed())))
        return;
    try {
        const auto esito = extra_abbonati::impostaPagato(m_programma.archivio, extra.extra.id, pagato,
                                                         m_programma.sessione.utente);
        if (!esito.rifiuto.isEmpty())
            m_programma.messaggi.avvisa(m_programma.titolo(), esito.rifiuto, ServizioMessaggi::Icona::Avviso);
        // A receipt is offered only when marking as paid and only when the result carries the
        // updated extra.
        if (esito.extra && pagato &&
            m_programma.messaggi.chiedi(m_programma.titolo(),
                                        QStringLiteral("CONFERMI LA STAMPA DELLA RICEVUTA? "),
                                        ServizioMessaggi::Icona::Domanda) == ServizioMessaggi::Risposta::Si) {
            // A vehicle is looked up only when tipo is 1; otherwise the receipt is printed with no
            // vehicle.
            const auto mezzo = extra.extra.tipo == 1
                                   ? abbonamenti_sql::mezzo(m_programma.archivio, extra.extra.idMezzo)
                                   : std::nullopt;
            abbonati::Extra stampato = extra.extra;
            // The printed copy takes the customer name from the list row.
            stampato.cliente = extra.cliente;
            m_ricevute.stampa(ricevute_abbonati::extra(stileRicevuteAbbonati(m_programma.archivio),
                                                       m_programma.orologio.oggi(), stampato,
                                                       mezzo ? &*mezzo : nullptr));
        }
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
    }
    // Searches again even after a refusal, a cancelled receipt or an error, so the grid matches
    // the archive.
    cerca();
}

void SchedaExtra::elimina(int riga) {
    const RigaExtra* r = m_modello->riga(riga);
    // Non-administrator sessions return here as well, whatever the button's state.
    if (!r || !m_programma.sessione.amministratore) return;
    if (m_programma.messaggi.chiedi(m_programma.titolo(),
                                    r->cliente.toUpper() + QStringLiteral("CONFERMI LA CANCELLAZIONE DI? \n"),
                                    ServizioMessaggi::Icona::Domanda) != ServizioMessaggi::Risposta::Si)
        return;
    try {
        if (const auto esito = extra_abbonati::elimina(m_programma.archivio, r->extra.id);
            !esito.rifiuto.isEmpty())
            m_programma.messaggi.avvisa(m_programma.titolo(), esito.rifiuto, ServizioMessaggi::Icona::Avviso);
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
    }
    cerca();
}

// Returns false when there is no report service; otherwise it returns the result of the report's
// stampa. The rows come from the last search, and the archive is not queried again.
bool SchedaExtra::stampaLista() {
    if (!m_report) return false;
    DatiReport dati;
    dati.fisso = {
        {QStringLiteral("Titolo"), m_abbonati->isChecked() ? QStringLiteral("PAGAMENTI EXTRA ABBONATI")
                                                           : QStringLiteral("PAGAMENTI EXTRA LIBERI")},
        {QStringLiteral("Genere"), testoData(m_dal) + QStringLiteral(" - ") + testoData(m_al)}};
    for (const RigaExtra& r : m_modello->righe())
        dati.righe.push_back(
            {{QStringLiteral("Cliente"), r.cliente},
             {QStringLiteral("Tel"), r.telefono},
             {QStringLiteral("Veicolo"), r.extra.descrizione},
             {QStringLiteral("Marca"), r.marca},
             {QStringLiteral("Modello"), r.modello},
             {QStringLiteral("Tipo"), r.targa},
             {QStringLiteral("Targa"), r.extra.importo.formatoSemplice()},
             {QStringLiteral("Tada_Arrivo"), testoData(r.extra.data)},
             {QStringLiteral("Altro"), r.extra.pagato ? QStringLiteral("Si") : QStringLiteral("No")}});
    // Opens the "report_rette_extra" layout in preview.
    return m_report->stampa({QStringLiteral("report_rette_extra"), StampaReport::Destinazione::Anteprima,
                             QStringLiteral("PAGAMENTI EXTRA")},
                            dati, this);
}
