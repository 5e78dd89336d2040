/*
 * Builds one of the two subscription-fee tabs, paid or unpaid, chosen by the Genere given at
 * construction, which also sets the widget object names, the date column header, the default
 * period and whether a receipt-roll checkbox exists. A period is held in m_dal/m_al and shown
 * read-only in two boxes that only the date picker can change. cerca reads the matching rows from
 * the archive into the table model and recomputes the count and total label. stampaLista prints
 * whatever cerca last loaded, so cerca must run first for the print to hold any rows.
 */
#include "subscribers/SchedaRette.h"

#include "archivio/archivi_lavoro.h"
#include "archivio/errore_archivio.h"
#include "common/ModelloTabella.h"
#include "common/SceltaData.h"
#include "common/date_italiane.h"
#include "common/etichette.h"
#include "common/larghezze_colonne.h"
#include "common/messaggi.h"
#include "common/orologio.h"
#include "printing/ServizioRicevute.h"
#include "printing/StampaReport.h"
#include "printing/ricevute_abbonati.h"
#include "shell/programma.h"
#include "subscribers/stile_ricevute_abbonati.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

using pagamenti_rette_sql::RigaLista;
const auto kDestra = Qt::AlignRight | Qt::AlignVCenter;

// An invalid date, such as a missing payment day, gives an empty string, so cells and report
// fields stay blank instead of showing an error text.
QString testoData(const QDate& d) {
    return d.isValid() ? date_italiane::formatoData(d) : QString();
}

}  // namespace

SchedaRette::SchedaRette(Programma& programma, ServizioRicevute& ricevute, StampaReport* report,
                         Genere genere, QWidget* genitore)
    : QWidget(genitore), m_programma(programma), m_ricevute(ricevute), m_report(report), m_genere(genere) {
    // The name suffix keeps object names distinct when both tabs exist at once, for example
    // "cercaPagati" and "cercaNonPagati".
    const bool pagati = genere == Genere::Pagati;
    const QString nome = pagati ? QStringLiteral("Pagati") : QStringLiteral("NonPagati");
    auto* layout = new QVBoxLayout(this);
    auto* filtri = new QHBoxLayout;
    m_casellaDal = new QLineEdit;
    m_casellaDal->setObjectName(QStringLiteral("dal") + nome);
    m_casellaAl = new QLineEdit;
    m_casellaAl->setObjectName(QStringLiteral("al") + nome);
    auto* sceltaDal = new QPushButton(QStringLiteral("..."));
    sceltaDal->setToolTip(QStringLiteral("Scegli il primo giorno"));
    auto* sceltaAl = new QPushButton(QStringLiteral("..."));
    sceltaAl->setToolTip(QStringLiteral("Scegli l'ultimo giorno"));
    filtri->addWidget(etichettaPer(QStringLiteral("Dal"), m_casellaDal));
    filtri->addWidget(m_casellaDal);
    filtri->addWidget(sceltaDal);
    filtri->addWidget(etichettaPer(QStringLiteral("al"), m_casellaAl));
    filtri->addWidget(m_casellaAl);
    filtri->addWidget(sceltaAl);
    // The boxes are read-only, so m_dal and m_al change only through impostaPeriodo or the picker
    // buttons and always match the text shown.
    for (QLineEdit* c : {m_casellaDal, m_casellaAl}) {
        c->setReadOnly(true);
        c->setMaximumWidth(110);
    }
    auto* cercaPulsante = new QPushButton(QStringLiteral("Cerca"));
    cercaPulsante->setObjectName(QStringLiteral("cerca") + nome);
    auto* stampa = new QPushButton(QStringLiteral("Stampa Lista"));
    stampa->setObjectName(QStringLiteral("stampaLista") + nome);
    filtri->addWidget(cercaPulsante);
    filtri->addWidget(stampa);
    if (pagati) {
        // Only the paid tab creates this box; on the unpaid tab m_termica stays null.
        m_termica = new QCheckBox(QStringLiteral("Stama su Termica"));
        m_termica->setObjectName(QStringLiteral("stampaSuTermica"));
        filtri->addWidget(m_termica);
    }
    filtri->addStretch();
    // Without this, Enter pressed in the enclosing dialog could press one of these buttons.
    for (QPushButton* p : {sceltaDal, sceltaAl, cercaPulsante, stampa}) p->setAutoDefault(false);
    layout->addLayout(filtri);

    // The first column has no header and always yields an empty value.
    m_modello = new ModelloTabella<RigaLista>(
        {{QString(), [](const RigaLista&) { return QVariant(); }},
         {QStringLiteral("Cliente"), [](const RigaLista& r) { return QVariant(r.cliente); }},
         {QStringLiteral("Telefono"), [](const RigaLista& r) { return QVariant(r.telefono); }},
         {QStringLiteral("Veicolo"), [](const RigaLista& r) { return QVariant(r.tipoMezzo); }},
         {QStringLiteral("Marca"), [](const RigaLista& r) { return QVariant(r.marca); }},
         {QStringLiteral("Modello"), [](const RigaLista& r) { return QVariant(r.modello); }},
         {QStringLiteral("Targa"), [](const RigaLista& r) { return QVariant(r.targa); }},
         {QStringLiteral("Retta"), [](const RigaLista& r) { return QVariant(r.importo.formatoSemplice()); },
          kDestra},
         {pagati ? QStringLiteral("Data Pagam.") : QStringLiteral("Data Scade."),
          [](const RigaLista& r) { return QVariant(testoData(r.data)); }},
         {QStringLiteral("Ubicazione"), [](const RigaLista& r) { return QVariant(r.ubicazione); }},
         {QStringLiteral("Pagato"),
          [](const RigaLista& r) {
              // An absent pagato value leaves the cell empty; a present one shows "Si" or "No".
              return r.pagato ? QVariant(*r.pagato ? QStringLiteral("Si") : QStringLiteral("No"))
                              : QVariant();
          },
          Qt::AlignCenter}},
        this);
    auto* ordine = new QSortFilterProxyModel(this);
    ordine->setSourceModel(m_modello);
    m_griglia = new QTableView;
    m_griglia->setObjectName(QStringLiteral("griglia") + nome);
    m_griglia->setModel(ordine);
    m_griglia->setSortingEnabled(true);
    // Sort column -1 leaves the proxy unsorted, so rows appear in archive order until a header is
    // clicked.
    m_griglia->sortByColumn(-1, Qt::AscendingOrder);
    m_griglia->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_griglia->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_griglia->verticalHeader()->hide();
    larghezze_colonne::dalCampione(m_griglia);
    m_griglia->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(m_griglia, 1);
    m_totali = new QLabel;
    m_totali->setObjectName(QStringLiteral("totali") + nome);
    layout->addWidget(m_totali);

    // The lambdas pass the member dates by reference, so a date picked here becomes the period
    // used by the next cerca and print.
    connect(sceltaDal, &QPushButton::clicked, this, [this] { scegliData(m_casellaDal, m_dal); });
    connect(sceltaAl, &QPushButton::clicked, this, [this] { scegliData(m_casellaAl, m_al); });
    connect(cercaPulsante, &QPushButton::clicked, this, &SchedaRette::cerca);
    connect(stampa, &QPushButton::clicked, this, &SchedaRette::stampaLista);

    const QDate oggi = programma.orologio.oggi();
    const QDate primo(oggi.year(), oggi.month(), 1);
    // The paid tab defaults from the 1st of the month to today. The unpaid tab runs to the month's
    // last day: the 1st of next month minus one day, for example the 30th in a 30-day month.
    impostaPeriodo(primo, pagati ? oggi : primo.addMonths(1).addDays(-1));
}

// The vector is in the model's own order, not the order a header click sorts the grid into.
const std::vector<RigaLista>& SchedaRette::righe() const {
    return m_modello->righe();
}

void SchedaRette::impostaPeriodo(const QDate& dal, const QDate& al) {
    m_dal = dal;
    m_al = al;
    m_casellaDal->setText(testoData(dal));
    m_casellaAl->setText(testoData(al));
}

void SchedaRette::scegliData(QLineEdit* casella, QDate& giorno) {
    // An empty result means the picker was cancelled, and the date and its box keep their old
    // value.
    if (const auto scelto = SceltaData::scegli(this, giorno, m_programma.orologio.oggi())) {
        giorno = *scelto;
        casella->setText(testoData(giorno));
    }
}

void SchedaRette::cerca() {
    std::vector<RigaLista> righe;
    try {
        righe = m_genere == Genere::Pagati
                    ? pagamenti_rette_sql::pagati(m_programma.archivio, m_dal, m_al)
                    : pagamenti_rette_sql::nonPagati(m_programma.archivio, m_dal, m_al);
    } catch (const ErroreArchivio& e) {
        // After an archive error the rows stay empty, so the grid is cleared and the label shows 0
        // rows and a zero total.
        m_programma.mostraErrore(e);
    }
    Importo totale;
    for (const RigaLista& r : righe) totale += r.importo;
    // The total is summed from the same rows that go into the model, so the label always matches
    // the grid.
    m_totali->setText(QStringLiteral("N. Pagamenti: %1     Importo Totale: %2")
                          .arg(righe.size())
                          .arg(totale.formatoMigliaia()));
    m_modello->imposta(std::move(righe));
}

bool SchedaRette::stampaLista() {
    const bool pagati = m_genere == Genere::Pagati;
    // The pagati test comes first and short-circuits, so the unpaid tab, whose m_termica is null,
    // never reads the checkbox.
    if (pagati && m_termica->isChecked()) return stampaTermica();
    // With no report service the A4 list cannot be printed and the call reports failure.
    if (!m_report) return false;
    DatiReport dati;
    dati.fisso = {{QStringLiteral("Titolo"),
                   pagati ? QStringLiteral("RETTE PAGATE") : QStringLiteral("RETTE NON PAGATE")},
                  {QStringLiteral("Genere"), testoData(m_dal) + QStringLiteral(" - ") + testoData(m_al)}};
    // Rows come from the model in load order, so the printout ignores any sorting done in the
    // grid.
    for (const RigaLista& r : m_modello->righe())
        dati.righe.push_back({{QStringLiteral("Cliente"), r.cliente},
                              {QStringLiteral("Tel"), r.telefono},
                              {QStringLiteral("Veicolo"), r.tipoMezzo},
                              {QStringLiteral("Marca"), r.marca},
                              {QStringLiteral("Modello"), r.modello},
                              {QStringLiteral("Tipo"), r.targa},
                              {QStringLiteral("Targa"), r.importo.formatoSemplice()},
                              {QStringLiteral("Tada_Arrivo"), testoData(r.data)},
                              {QStringLiteral("Altro"), r.ubicazione}});
    // The report opens as a preview. The title and the "dal - al" line go in as fixed fields, and
    // the third value is PAGATO or NON PAGATO.
    return m_report->stampa({QStringLiteral("report_rette"), StampaReport::Destinazione::Anteprima,
                             pagati ? QStringLiteral("PAGATO") : QStringLiteral("NON PAGATO")},
                            dati, this);
}

bool SchedaRette::stampaTermica() {
    // Any answer other than Si cancels the print and returns false.
    if (m_programma.messaggi.chiedi(m_programma.titolo(), QStringLiteral("CONFERMI LA STAMPA SU TERMICA? "),
                                    ServizioMessaggi::Icona::Domanda) != ServizioMessaggi::Risposta::Si)
        return false;
    std::vector<ricevute_abbonati::RigaLista> righe;
    // The receipt-roll list carries only four values per row: client, plate, amount and date.
    for (const RigaLista& r : m_modello->righe()) righe.push_back({r.cliente, r.targa, r.importo, r.data});
    try {
        m_ricevute.stampa(ricevute_abbonati::listaTermica(stileRicevuteAbbonati(m_programma.archivio),
                                                          m_programma.orologio.oggi(), m_dal, m_al, righe));
    } catch (const ErroreArchivio& e) {
        // An archive error, for example while reading the receipt style, shows the message and
        // makes the print count as failed.
        m_programma.mostraErrore(e);
        return false;
    }
    return true;
}
