/*
 * Shows the preview of a price change: a summary label gives the count of recent stays and the
 * totals then, now and their difference, above a grid of the largest differences with one row per
 * stay. The static calcola computes the Esito off the window's thread through LavoroLungo, and the
 * dialog is then built from that result. riepilogo and righe read back the label text and the
 * grid's row count.
 */
#include "settings/Anteprima_Listino.h"

#include "common/LavoroLungo.h"
#include "common/ModelloTabella.h"
#include "common/date_italiane.h"
#include "common/larghezze_colonne.h"
#include "common/orologio.h"
#include "shell/programma.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using anteprima_listino::Differenza;

Anteprima_Listino::Anteprima_Listino(const anteprima_listino::Esito& e, QWidget* genitore)
    : QDialog(genitore) {
    setWindowTitle(QStringLiteral("Anteprima della modifica dei prezzi"));
    auto* layout = new QVBoxLayout(this);
    // The three amounts go into one arg call, so a '%' sequence inside one amount's text cannot be
    // taken for a later placeholder. The days and the count fill %1 and %2 first.
    m_riepilogo = new QLabel(QStringLiteral("Soste uscite negli ultimi %1 giorni: %2\n"
                                            "Totale allora: %3\n"
                                            "Totale con i nuovi prezzi: %4\n"
                                            "Differenza: %5")
                                 .arg(anteprima_listino::kGiorni)
                                 .arg(e.soste)
                                 .arg(e.totalePrima.formatoValuta(), e.totaleDopo.formatoValuta(),
                                      e.differenza().formatoValuta()));
    m_riepilogo->setObjectName(QStringLiteral("riepilogoAnteprima"));
    m_riepilogo->setStyleSheet(QStringLiteral("QLabel { font-size: 11pt; }"));
    layout->addWidget(m_riepilogo);
    layout->addWidget(
        new QLabel(QStringLiteral("Le %1 differenze maggiori:").arg(anteprima_listino::kMaggiori)));
    // Times and amounts are right-aligned; date, vehicle and kind are given no alignment.
    const Qt::Alignment destra = Qt::AlignRight | Qt::AlignVCenter;
    using M = ModelloTabella<Differenza>;
    m_maggiori = new M(
        {{QStringLiteral("Data"),
          [](const Differenza& d) { return date_italiane::formatoData(d.soggiorno.data); }},
         {QStringLiteral("Veicolo"), [](const Differenza& d) { return d.soggiorno.veicolo(); }},
         {QStringLiteral("Tipologia"), [](const Differenza& d) { return d.soggiorno.tipoSosta.testo(); }},
         {QStringLiteral("Entrata"), [](const Differenza& d) { return d.soggiorno.oraEntrata; }, destra},
         {QStringLiteral("Uscita"), [](const Differenza& d) { return d.soggiorno.oraUscita; }, destra},
         {QStringLiteral("Allora"), [](const Differenza& d) { return d.prima.formatoMigliaia(); }, destra},
         {QStringLiteral("Ora"), [](const Differenza& d) { return d.dopo.formatoMigliaia(); }, destra},
         {QStringLiteral("Differenza"), [](const Differenza& d) { return d.differenza().formatoMigliaia(); },
          destra}},
        this);
    m_maggiori->imposta(e.maggiori);
    auto* vista = new QTableView;
    vista->setObjectName(QStringLiteral("grigliaDifferenze"));
    vista->setModel(m_maggiori);
    vista->verticalHeader()->hide();
    larghezze_colonne::dalCampione(vista);
    vista->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(vista, 1);
    auto* chiudi = new QPushButton(QStringLiteral("Chiudi"));
    connect(chiudi, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(chiudi, 0, Qt::AlignRight);
    resize(820, 420);
}

std::optional<anteprima_listino::Esito> Anteprima_Listino::calcola(Programma& programma,
                                                                   const ricalcolo::Tariffario& nuovo,
                                                                   QWidget* genitore) {
    // esito and oggi are captured by reference: the job fills esito, and it is read only after
    // esegui has returned.
    std::optional<anteprima_listino::Esito> esito;
    const QDate oggi = programma.orologio.oggi();
    LavoroLungo lavoro(genitore, programma.archivio, QStringLiteral("Anteprima della modifica dei prezzi"));
    const LavoroLungo::Esito fine = lavoro.esegui([&](Database& propria, Avanzamento& avanzamento) {
        esito = anteprima_listino::calcola(propria, nuovo, oggi, &avanzamento);
    });
    // A failure kept by the job is rethrown here, on the caller's thread. It is tested before
    // riuscito, so an archive error is not reported as a cancel.
    if (fine.errore) throw *fine.errore;
    // Stopped by the operator: the caller gets no result.
    if (!fine.riuscito()) return std::nullopt;
    return esito;
}

QString Anteprima_Listino::riepilogo() const {
    return m_riepilogo->text();
}

int Anteprima_Listino::righe() const {
    return m_maggiori->rowCount();
}
