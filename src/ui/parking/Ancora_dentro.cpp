/*
 * Builds a read-only dialog that lists how many vehicles are inside for each kind of stay, busiest
 * kind first. The constructor reads the counters once from the archive. If that read fails, the
 * failure is reported and the table stays empty, but the dialog still opens with its close button.
 */
#include "parking/Ancora_dentro.h"

#include "archivio/errore_archivio.h"
#include "common/ModelloTabella.h"
#include "parking/griglie_targhe.h"
#include "parking/soggiorni_sql.h"
#include "shell/programma.h"

#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

using griglie_targhe::errore;
using griglie_targhe::griglia;
using griglie_targhe::kDestra;

Ancora_dentro::Ancora_dentro(Programma& programma, QWidget* genitore) : QDialog(genitore) {
    setWindowTitle(QStringLiteral("Conteggio Auto ancora in Garage"));
    using Riga = std::pair<QString, int>;
    auto* modello = new ModelloTabella<Riga>(
        {{QStringLiteral("Tipo Parcheggio"), [](const Riga& r) { return r.first; }},
         {QStringLiteral("N. Veicoli "), [](const Riga& r) { return r.second; }, kDestra}},
        this);
    try {
        const auto contatori = soggiorni_sql::contatoriInGarage(programma.archivio);
        std::vector<Riga> righe(contatori.begin(), contatori.end());
        // stable_sort orders by count, highest first, and keeps the archive's order among kinds
        // with equal counts. For example, counts 3, 7, 3 become 7, 3, 3, with the two 3s in their
        // first order.
        std::stable_sort(righe.begin(), righe.end(),
                         [](const Riga& a, const Riga& b) { return a.second > b.second; });
        modello->imposta(std::move(righe));
    } catch (const ErroreArchivio& e) {
        errore(programma, e);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(griglia(modello, "grigliaInGarage"));
    auto* chiudi = new QPushButton(QStringLiteral("Chiudi"));
    connect(chiudi, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(chiudi, 0, Qt::AlignRight);
}
