// A million-row report into an .xlsx workbook: the time, and the memory the
// writer adds on top of the rows it is given (peak resident size after the
// export minus the size before it).
#include "common/esportazione_xlsx.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <sys/resource.h>

namespace {

double piccoMegabyte() {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return double(uso.ru_maxrss) / 1024.0;
}

// Rows shaped like the period report's: plate, day, entry, exit, kind, amount.
foglio_calcolo::Foglio prospetto(int righe) {
    foglio_calcolo::Foglio f;
    f.nome = QStringLiteral("Prospetto");
    f.colonne = {{QStringLiteral("Targa"), 12},  {QStringLiteral("Data"), 11},
                 {QStringLiteral("Entrata"), 8}, {QStringLiteral("Uscita"), 8},
                 {QStringLiteral("Tipo"), 14},   {QStringLiteral("Costo"), 12, true}};
    f.righe.reserve(size_t(righe));
    const QDate primo(2024, 1, 1);
    for (int i = 0; i < righe; ++i)
        f.righe.push_back({QStringLiteral("AB%1CD").arg(i % 1000, 3, 10, QLatin1Char('0')), primo.addDays(i / 300),
                           QTime(7, 0).addSecs((i % 300) * 120), QTime(9, 0).addSecs((i % 300) * 120),
                           QStringLiteral("Orario"), Importo::daCentesimi(150 + i % 2000)});
    return f;
}

void EsportaUnMilioneDiRighe(benchmark::State& stato) {
    const foglio_calcolo::Foglio foglio = prospetto(1'000'000);
    QTemporaryDir cartella;
    const QString file = cartella.filePath(QStringLiteral("prospetto.xlsx"));
    const double prima = piccoMegabyte();
    for (auto _ : stato) {
        const QString errore = esportaXlsx(foglio, file);
        if (!errore.isEmpty()) return stato.SkipWithError(errore.toStdString().c_str());
    }
    stato.counters["MB_righe"] = prima;
    stato.counters["MB_scrittura"] = piccoMegabyte() - prima;
}
BENCHMARK(EsportaUnMilioneDiRighe)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
