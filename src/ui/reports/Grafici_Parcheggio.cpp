/*
 * Builds a three-tab dialog of parking counts read from the archive. The first tab is filled in
 * the constructor and by its button: the month's and year's counts per kind go into two box groups
 * and a bar chart. Opening the second tab runs mostraTorta as a background job, which fills the
 * year boxes again, draws the year's pie and lists the hour bands of the whole archive. Opening
 * the third tab, or changing its month tab or year, reloads that month's bands. The first tab's
 * year combo drives both the year boxes and the pie, and m_mese and m_anno keep the last counts
 * for the accessors.
 */
#include "reports/Grafici_Parcheggio.h"

#include "archivio/errore_archivio.h"
#include "common/LavoroLungo.h"
#include "common/ModelloTabella.h"
#include "common/etichette.h"
#include "common/griglia.h"
#include "common/orologio.h"
#include "reports/colori_grafici.h"
#include "reports/prospetti_sql.h"
#include "shell/programma.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <numeric>

namespace {

using prospetto::FasciaOraria;

// Calendar order, so a combo index i stands for month i + 1.
const char* kMesi[] = {"Gennaio", "Febbraio", "Marzo",     "Aprile",  "Maggio",   "Giugno",
                       "Luglio",  "Agosto",   "Settembre", "Ottobre", "Novembre", "Dicembre"};

// The pie's own labels and colours.
struct Fetta {
    const char* etichetta;
    QColor colore;
};
// Read by kind number in mostraTorta, so entry i must belong to prospetto::Tipologia(i); the
// labels are the pie's own short forms, not prospetto::nome.
const Fetta kFette[] = {{"Orario", QColor(0xFF, 0xFF, 0xFF)},    {"Notturno", QColor(0x00, 0x00, 0xC0)},
                        {"Giornalie", QColor(0x00, 0xFF, 0xFF)}, {"In Conv.", QColor(0xFF, 0xFF, 0x00)},
                        {"Personal.", QColor(0xC0, 0xC0, 0xC0)}, {"Speciale", QColor(0xC0, 0x40, 0x00)}};

// A sunken, right-aligned number box that starts at "0"; its object name lets it be found by name.
QLabel* casella(const QString& nome) {
    auto* l = new QLabel(QStringLiteral("0"));
    l->setObjectName(nome);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(70);
    return l;
}

// All counts of one period added up; a period with no stays gives 0.
int somma(const std::array<int, prospetto::kTipologieContate>& conteggi) {
    return std::accumulate(conteggi.begin(), conteggi.end(), 0);
}

// Six boxes, one per kind, and their total.
QGroupBox* riquadroConteggi(const QString& titolo, const char* prefisso,
                            std::array<QLabel*, prospetto::kTipologieContate>& caselle, QLabel*& totale) {
    auto* riquadro = new QGroupBox(titolo);
    auto* g = new QGridLayout(riquadro);
    for (int i = 0; i < prospetto::kTipologieContate; ++i) {
        // Boxes are named prefix plus kind number, e.g. "mese0", "mese1", and the label's buddy
        // points at each box.
        caselle[size_t(i)] = casella(QStringLiteral("%1%2").arg(QString::fromLatin1(prefisso)).arg(i));
        auto* e = new QLabel(prospetto::nome(prospetto::Tipologia(i)));
        e->setBuddy(caselle[size_t(i)]);
        g->addWidget(e, i, 0);
        g->addWidget(caselle[size_t(i)], i, 1);
    }
    // The bold total row sits just below the last kind's row, e.g. "meseTotale" or "annoTotale".
    totale = casella(QStringLiteral("%1Totale").arg(QString::fromLatin1(prefisso)));
    QFont f = totale->font();
    f.setBold(true);
    totale->setFont(f);
    auto* e = new QLabel(QStringLiteral("Totale"));
    e->setFont(f);
    e->setBuddy(totale);
    g->addWidget(e, prospetto::kTipologieContate, 0);
    g->addWidget(totale, prospetto::kTipologieContate, 1);
    return riquadro;
}

}  // namespace

Grafici_Parcheggio::Grafici_Parcheggio(Programma& programma, QWidget* genitore)
    : QDialog(genitore), m_programma(programma) {
    setWindowTitle(QStringLiteral("Grafici Parcheggio"));
    setObjectName(QStringLiteral("Grafici_Parcheggio"));
    // All pages are built before currentChanged is connected. Adding the first tab makes it
    // current, and that must not trigger a load; the lambda also needs m_mesi to exist.
    m_pagine = new QTabWidget;
    m_pagine->setObjectName(QStringLiteral("pagine"));
    m_pagine->addTab(paginaGrafico(), QStringLiteral("Mese e Anno"));
    m_pagine->addTab(paginaTorta(), QStringLiteral("Anno e Fasce Orarie"));
    m_pagine->addTab(paginaMesi(), QStringLiteral("Fasce Orarie per Mese"));
    // Every visit to a tab reloads it: index 1 is the pie page, index 2 the month bands at the
    // month tab now chosen.
    connect(m_pagine, &QTabWidget::currentChanged, this, [this](int pagina) {
        if (pagina == 1) mostraTorta();
        if (pagina == 2) mostraMese(m_mesi->currentIndex() + 1);
    });
    auto* chiudi = new QPushButton(QStringLiteral("C&hiudi"));
    chiudi->setAutoDefault(false);
    connect(chiudi, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pagine, 1);
    layout->addWidget(chiudi, 0, Qt::AlignRight);
    resize(1100, 700);
    // Only the first tab is filled at once; the other two wait until they are opened.
    mostraGrafico();
}

QWidget* Grafici_Parcheggio::paginaGrafico() {
    auto* pagina = new QWidget;
    const QDate oggi = m_programma.orologio.oggi();
    m_annoScelto = new QComboBox;
    m_annoScelto->setObjectName(QStringLiteral("anno"));
    // Years 2018 to 2068. If today's year is not in the list, setCurrentText finds no item and the
    // first year stays chosen.
    for (int a = 2018; a <= 2068; ++a) m_annoScelto->addItem(QString::number(a), a);
    m_annoScelto->setCurrentText(QString::number(oggi.year()));
    m_meseScelto = new QComboBox;
    m_meseScelto->setObjectName(QStringLiteral("mese"));
    for (const char* m : kMesi) m_meseScelto->addItem(QString::fromUtf8(m));
    // Month numbers run 1 to 12 and combo indexes 0 to 11.
    m_meseScelto->setCurrentIndex(oggi.month() - 1);
    auto* mostra = new QPushButton(QStringLiteral("&Mostra Grafico"));
    mostra->setObjectName(QStringLiteral("mostraGrafico"));
    // The default button, so Enter in the dialog runs mostraGrafico.
    mostra->setDefault(true);
    connect(mostra, &QPushButton::clicked, this, &Grafici_Parcheggio::mostraGrafico);

    auto* scelta = new QHBoxLayout;
    scelta->addWidget(etichettaPer(QStringLiteral("&Anno"), m_annoScelto));
    scelta->addWidget(m_annoScelto);
    scelta->addWidget(etichettaPer(QStringLiteral("M&ese"), m_meseScelto));
    scelta->addWidget(m_meseScelto);
    scelta->addWidget(mostra);
    scelta->addStretch();

    // riquadroConteggi fills m_caselleMese and m_totaleMese through its reference parameters; the
    // year group does the same for its members.
    m_riquadroMese = riquadroConteggi(QStringLiteral("Mese"), "mese", m_caselleMese, m_totaleMese);
    m_riquadroMese->setObjectName(QStringLiteral("riquadroMese"));
    m_riquadroAnno = riquadroConteggi(QStringLiteral("Anno"), "anno", m_caselleAnno, m_totaleAnno);
    m_riquadroAnno->setObjectName(QStringLiteral("riquadroAnno"));
    m_barre = new QChartView;
    m_barre->setObjectName(QStringLiteral("graficoMese"));
    m_barre->setRenderHint(QPainter::Antialiasing);

    auto* caselle = new QVBoxLayout;
    caselle->addWidget(m_riquadroMese);
    caselle->addWidget(m_riquadroAnno);
    caselle->addStretch();
    auto* corpo = new QHBoxLayout;
    corpo->addLayout(caselle);
    corpo->addWidget(m_barre, 1);
    auto* layout = new QVBoxLayout(pagina);
    layout->addLayout(scelta);
    layout->addLayout(corpo, 1);
    return pagina;
}

QWidget* Grafici_Parcheggio::paginaTorta() {
    auto* pagina = new QWidget;
    m_torta = new QChartView;
    m_torta->setObjectName(QStringLiteral("tortaAnno"));
    m_torta->setRenderHint(QPainter::Antialiasing);
    m_tortaVuota = new QLabel;
    m_tortaVuota->setObjectName(QStringLiteral("tortaVuota"));
    m_tortaVuota->setAlignment(Qt::AlignCenter);
    m_annoTorta = new QLabel;
    m_annoTorta->setObjectName(QStringLiteral("annoTorta"));
    auto* sinistra = new QVBoxLayout;
    sinistra->addWidget(m_annoTorta);
    sinistra->addWidget(m_torta, 1);
    // The notice under the pie, shown by mostraTorta only for a year without stays.
    sinistra->addWidget(m_tortaVuota);
    auto* destra = new QWidget;
    // The right half lists the hour bands over the whole archive, under the object name
    // "fasceOrarie".
    m_fasce = nuovaPaginaFasce(destra, "fasceOrarie");
    auto* layout = new QHBoxLayout(pagina);
    layout->addLayout(sinistra, 1);
    layout->addWidget(destra);
    return pagina;
}

QWidget* Grafici_Parcheggio::paginaMesi() {
    auto* pagina = new QWidget;
    m_annoMesi = new QComboBox;
    m_annoMesi->setObjectName(QStringLiteral("annoMesi"));
    // A separate and narrower year list, 2020 to 2050, which only the month tabs use.
    for (int a = 2020; a <= 2050; ++a) m_annoMesi->addItem(QString::number(a), a);
    m_annoMesi->setCurrentText(QString::number(m_programma.orologio.oggi().year()));
    m_mesi = new QTabWidget;
    m_mesi->setObjectName(QStringLiteral("mesi"));
    // Each month gets its own grid, model and extremes label. For m = 3 the tab reads "03" and the
    // grid is named "fasceMese3".
    for (int m = 1; m <= 12; ++m) {
        auto* p = new QWidget;
        m_fasceMesi[size_t(m - 1)] =
            nuovaPaginaFasce(p, QStringLiteral("fasceMese%1").arg(m).toLatin1().constData());
        m_mesi->addTab(p, QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
    }
    // Tab i shows month i + 1; a change of year reloads only the month tab that is now open.
    connect(m_mesi, &QTabWidget::currentChanged, this, [this](int i) { mostraMese(i + 1); });
    connect(m_annoMesi, &QComboBox::currentIndexChanged, this,
            [this] { mostraMese(m_mesi->currentIndex() + 1); });
    auto* scelta = new QHBoxLayout;
    scelta->addWidget(etichettaPer(QStringLiteral("Ann&o"), m_annoMesi));
    scelta->addWidget(m_annoMesi);
    scelta->addStretch();
    auto* layout = new QVBoxLayout(pagina);
    layout->addLayout(scelta);
    layout->addWidget(m_mesi, 1);
    return pagina;
}

Grafici_Parcheggio::PaginaFasce Grafici_Parcheggio::nuovaPaginaFasce(QWidget* genitore, const char* nome) {
    PaginaFasce p;
    // Two columns: the band's label and its count, right-aligned. The model belongs to the page
    // widget `genitore`.
    p.modello = new ModelloTabella<FasciaOraria>(
        {{QStringLiteral("Fascia Oraria "), [](const FasciaOraria& f) { return QVariant(f.etichetta()); }},
         {QStringLiteral("Numero Parcheggi"), [](const FasciaOraria& f) { return QVariant(f.parcheggi); },
          Qt::AlignRight | Qt::AlignVCenter}},
        genitore);
    p.griglia = grigliaDiLettura(p.modello, nome, 1);
    p.griglia->setMinimumWidth(260);
    p.estremi = new QLabel;
    // The label's name is the grid's name plus "Estremi", e.g. "fasceMese3Estremi".
    p.estremi->setObjectName(QString::fromLatin1(nome) + QStringLiteral("Estremi"));
    auto* layout = new QVBoxLayout(genitore);
    layout->addWidget(p.griglia, 1);
    layout->addWidget(p.estremi);
    return p;
}

// Puts the bands into the page's model, then marks the busiest band and reports the extremes.
void Grafici_Parcheggio::mostraFasce(PaginaFasce& pagina, const std::vector<FasciaOraria>& fasce) {
    pagina.modello->imposta(fasce);
    const prospetto::EstremiFasce e = prospetto::estremi(fasce);
    // A negative index means no stay was counted, so the label says so and no row is selected.
    if (e.piuAffollata < 0) {
        pagina.estremi->setText(QStringLiteral("Nessun parcheggio."));
        return;
    }
    // The busiest band's row is selected. The label then reads e.g. "Massimo: 40   Minimo: 2",
    // with that band's label on the second line.
    pagina.griglia->selectRow(e.piuAffollata);
    pagina.estremi->setText(QStringLiteral("Massimo: %1   Minimo: %2\nFascia più affollata: %3")
                                .arg(e.massimo)
                                .arg(e.minimo)
                                .arg(fasce[size_t(e.piuAffollata)].etichetta()));
}

// Counts 1 January to 31 December of the first tab's year on the window's thread. Archive errors
// are left to the caller.
void Grafici_Parcheggio::contaAnno() {
    const int anno = m_annoScelto->currentData().toInt();
    mostraAnno(prospetti_sql::perTipologia(m_programma.archivio, QDate(anno, 1, 1), QDate(anno, 12, 31)));
}

void Grafici_Parcheggio::mostraAnno(const std::array<int, prospetto::kTipologieContate>& conteggi) {
    const int anno = m_annoScelto->currentData().toInt();
    // m_anno is kept before the boxes are written, because the pie reads m_anno rather than the
    // boxes. Both the year group's title and the pie's label name the year.
    m_anno = conteggi;
    for (size_t i = 0; i < m_anno.size(); ++i) m_caselleAnno[i]->setText(QString::number(m_anno[i]));
    m_totaleAnno->setText(QString::number(somma(m_anno)));
    m_riquadroAnno->setTitle(QStringLiteral("Anno %1").arg(anno));
    m_annoTorta->setText(QStringLiteral("Anno %1").arg(anno));
}

void Grafici_Parcheggio::mostraGrafico() {
    const int anno = m_annoScelto->currentData().toInt();
    const int mese = m_meseScelto->currentIndex() + 1;
    // The month and the year are read in one try: an archive failure shows the error and returns
    // before any box or chart changes.
    try {
        m_mese = prospetti_sql::perTipologia(m_programma.archivio, prospetto::primoDelMese(anno, mese),
                                             prospetto::ultimoDelMese(anno, mese));
        contaAnno();
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
        return;
    }
    for (size_t i = 0; i < m_mese.size(); ++i) m_caselleMese[i]->setText(QString::number(m_mese[i]));
    m_totaleMese->setText(QString::number(somma(m_mese)));
    m_riquadroMese->setTitle(QStringLiteral("%1 %2").arg(m_meseScelto->currentText()).arg(anno));

    // One bar set named after the month, with one bar per kind in kind order, matching the
    // category labels built alongside.
    auto* insieme = new QBarSet(m_meseScelto->currentText());
    QStringList nomi;
    for (int i = 0; i < prospetto::kTipologieContate; ++i) {
        *insieme << m_mese[size_t(i)];
        nomi << prospetto::nome(prospetto::Tipologia(i));
    }
    insieme->setColor(QColor(0x40, 0x70, 0xC0));
    auto* serie = new QBarSeries;
    serie->append(insieme);
    serie->setLabelsVisible(true);
    auto* grafico = new QChart;
    grafico->addSeries(serie);
    grafico->setTitle(QStringLiteral("%1 %2").arg(m_meseScelto->currentText()).arg(anno));
    auto* asseX = new QBarCategoryAxis;
    asseX->append(nomi);
    grafico->addAxis(asseX, Qt::AlignBottom);
    serie->attachAxis(asseX);
    auto* asseY = new QValueAxis;
    asseY->setLabelFormat(QStringLiteral("%d"));
    // The scale has a floor of 10, so a quiet month is not stretched to full height. A peak of 3
    // gives 0 to 10; a peak of 47 gives 0 to 47, which applyNiceNumbers then widens to round
    // bounds.
    asseY->setRange(0, std::max(10, *std::max_element(m_mese.begin(), m_mese.end())));
    asseY->applyNiceNumbers();
    grafico->addAxis(asseY, Qt::AlignLeft);
    serie->attachAxis(asseY);
    grafico->legend()->hide();
    // setChart releases the previous chart without deleting it, so it is deleted here once the new
    // one is in place.
    QChart* vecchio = m_barre->chart();
    m_barre->setChart(grafico);
    delete vecchio;
}

void Grafici_Parcheggio::mostraTorta() {
    // the hour bands read the whole archive: off the window's thread, shown only when whole
    const int anno = m_annoScelto->currentData().toInt();
    // Locals filled by the background job; the window is touched only after the job has succeeded.
    std::array<int, prospetto::kTipologieContate> conteggi{};
    std::vector<FasciaOraria> fasce;
    LavoroLungo lavoro(this, m_programma.archivio, windowTitle());
    const LavoroLungo::Esito esito = lavoro.esegui([&](Database& propria, Avanzamento& a) {
        a.fase(QStringLiteral("Conteggio dei parcheggi dell'anno %1…").arg(anno));
        conteggi = prospetti_sql::perTipologia(propria, QDate(anno, 1, 1), QDate(anno, 12, 31));
        // Empty dates ask for the whole archive, and the progress object lets the job report and
        // be cancelled.
        fasce = prospetti_sql::fasceOrarie(propria, {}, {}, &a);
    });
    // An error is shown; an error or a cancellation returns before anything changes, so the
    // previous pie and bands stay.
    if (esito.errore) m_programma.mostraErrore(*esito.errore);
    if (!esito.riuscito()) return;
    // mostraAnno also refreshes the first tab's year boxes with the same counts.
    mostraAnno(conteggi);
    mostraFasce(m_fasce, fasce);
    auto* grafico = new QChart;
    grafico->setTitle(QStringLiteral("Percentuali tipologia parcheggi su base annua"));
    // The total comes from m_anno, which mostraAnno has just set from this job's counts.
    const int totale = somma(m_anno);
    // shares of nothing are no picture: say so instead
    m_tortaVuota->setText(
        totale == 0 ? QStringLiteral("Nessun parcheggio nell'anno %1: nessuna percentuale da mostrare.")
                          .arg(m_annoScelto->currentText())
                    : QString());
    m_tortaVuota->setVisible(totale == 0);
    if (totale > 0) {
        auto* serie = new QPieSeries;
        for (int i = 0; i < prospetto::kTipologieContate; ++i) {
            const int n = m_anno[size_t(i)];
            // Each slice's size is its count and its label carries the share to one decimal: 30 of
            // 120 stays reads "Orario 25.0%".
            QPieSlice* fetta = serie->append(QStringLiteral("%1 %2%")
                                                 .arg(QString::fromUtf8(kFette[i].etichetta))
                                                 .arg(100.0 * n / totale, 0, 'f', 1),
                                             n);
            fetta->setColor(kFette[i].colore);
            fetta->setBorderColor(Qt::darkGray);
        }
        grafico->addSeries(serie);
    }
    // The legend is set up even on an empty chart, where there is nothing to list.
    grafico->legend()->setAlignment(Qt::AlignRight);
    grafico->legend()->setVisible(true);
    QChart* vecchio = m_torta->chart();
    m_torta->setChart(grafico);
    delete vecchio;
}

void Grafici_Parcheggio::mostraMese(int mese) {
    // Ignores anything outside 1 to 12, such as the 0 that comes from a tab index of -1.
    if (mese < 1 || mese > 12) return;
    const int anno = m_annoMesi->currentData().toInt();
    try {
        // Runs on the window's thread, unlike mostraTorta. A failure shows the error and leaves
        // the month's grid as it was.
        mostraFasce(m_fasceMesi[size_t(mese - 1)],
                    prospetti_sql::fasceOrarie(m_programma.archivio, prospetto::primoDelMese(anno, mese),
                                               prospetto::ultimoDelMese(anno, mese)));
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
    }
}
