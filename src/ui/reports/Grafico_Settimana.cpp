/*
 * Builds a modal chart of one week's paid stays from a prospetto::Settimana that is already read.
 * Each kind is one bar set holding seven values, Monday to Sunday. The day labels put each weekday
 * name above its date, and the value axis runs from 0 to the scale worked out from the week's
 * peak, which scala() exposes. A week with no stays still shows the empty chart, with a note under
 * it.
 */
#include "reports/Grafico_Settimana.h"

#include "reports/colori_grafici.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValueAxis>

Grafico_Settimana::Grafico_Settimana(const prospetto::Settimana& s, QWidget* genitore) : QDialog(genitore) {
    setWindowTitle(QStringLiteral("Grafico Settimanale"));
    setObjectName(QStringLiteral("Grafico_Settimana"));
    // The trailing spaces on the names are trimmed away before use.
    const char* giorni[] = {"Lunedì ",  "Martedì ", "Mercoledì ", "Giovedì ",
                            "Venerdì ", "Sabato ",  "Domenica "};
    QStringList etichette;
    for (int g = 0; g < 7; ++g)
        // the day under its name: on one line the axis cuts both short
        etichette << QString::fromUtf8(giorni[g]).trimmed() + QStringLiteral("<br>") +
                         s.lunedi.addDays(g).toString(QStringLiteral("dd/MM"));

    auto* serie = new QBarSeries;
    for (int t = 0; t < prospetto::kTipologieContate; ++t) {
        auto* insieme = new QBarSet(prospetto::nome(prospetto::Tipologia(t)));
        insieme->setColor(coloreGrafico(t));
        insieme->setBorderColor(Qt::darkGray);
        // s.conteggi is indexed by day first and kind second, so each set takes column t across
        // the seven days.
        for (int g = 0; g < 7; ++g) *insieme << s.conteggi[size_t(g)][size_t(t)];
        serie->append(insieme);
    }
    // the scale from the very counts drawn
    m_scala = prospetto::scalaSettimana(s.picco());
    auto* grafico = new QChart;
    grafico->addSeries(serie);
    // The title covers Monday to Monday + 6, e.g. from 06/05/2024 to 12/05/2024.
    grafico->setTitle(QStringLiteral("Parcheggi dal %1 al %2")
                          .arg(s.lunedi.toString(QStringLiteral("dd/MM/yyyy")),
                               s.lunedi.addDays(6).toString(QStringLiteral("dd/MM/yyyy"))));
    auto* asseX = new QBarCategoryAxis;
    asseX->append(etichette);
    grafico->addAxis(asseX, Qt::AlignBottom);
    serie->attachAxis(asseX);
    auto* asseY = new QValueAxis;
    asseY->setObjectName(QStringLiteral("asseParcheggi"));
    // The Y axis stays fixed at m_scala, so bars are drawn against the computed scale rather than
    // Qt's own range.
    asseY->setRange(0, m_scala);
    asseY->setLabelFormat(QStringLiteral("%d"));
    grafico->addAxis(asseY, Qt::AlignLeft);
    serie->attachAxis(asseY);
    grafico->legend()->setAlignment(Qt::AlignRight);
    auto* vista = new QChartView(grafico);
    vista->setObjectName(QStringLiteral("graficoSettimana"));
    vista->setRenderHint(QPainter::Antialiasing);

    auto* chiudi = new QPushButton(QStringLiteral("&Chiudi"));
    connect(chiudi, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(vista, 1);
    // A peak of 0 means no kind had a stay on any day, so a note explains the empty bars.
    if (s.picco() == 0)
        layout->addWidget(new QLabel(QStringLiteral("Nessun parcheggio pagato in questa settimana.")));
    layout->addWidget(chiudi, 0, Qt::AlignRight);
    resize(1000, 600);
}
