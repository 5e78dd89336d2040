// The report of the whole million-stay archive exported to an .xlsx workbook as
// "Esporta in Excel" does it: read again from the archive and written a row at a
// time, with the progress a window would show. Prints the time, the rows and the
// process's peak resident memory (the whole program: archive, reader and writer).
// The archive is AUTORIMESSA_BENCH_DB, or /tmp/autorimessa-bench.mdb (see bench_archivio).
#include "archivio/database.h"
#include "common/avanzamento.h"
#include "generatore.h"
#include "reports/esportazione_prospetto.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

const QDate kOggi(2026, 12, 13);
Database* gArchivio = nullptr;

double piccoMegabyte() {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return double(uso.ru_maxrss) / 1024.0;
}

void EsportaIlProspettoDiTuttoLArchivio(benchmark::State& stato) {
    const prospetti_sql::Periodo tutto{QDate(1990, 1, 1), kOggi, QString(), true, std::nullopt};
    qint64 righe = 0;
    const esportazione_prospetto::Ricerca ricerca = [&](Database& db, const prospetti_sql::Visita& visita,
                                                        Avanzamento* a, const QString& fase) {
        prospetti_sql::delPeriodo(
            db, tutto,
            [&](const prospetto::Riga& r) {
                ++righe;
                return visita(r);
            },
            a, fase);
    };
    QTemporaryDir cartella;
    const QString file = cartella.filePath(QStringLiteral("prospetto.xlsx"));
    const double prima = piccoMegabyte();
    for (auto _ : stato) {
        righe = 0;
        Avanzamento avanzamento;
        const QString errore =
            esportazione_prospetto::esporta(*gArchivio, ricerca, file, true, {}, &avanzamento);
        if (!errore.isEmpty()) return stato.SkipWithError(errore.toStdString().c_str());
    }
    stato.counters["righe"] = double(righe);
    stato.counters["MB_picco"] = piccoMegabyte();
    stato.counters["MB_prima"] = prima;
    stato.counters["MB_file"] = double(QFileInfo(file).size()) / (1024.0 * 1024.0);
}
BENCHMARK(EsportaIlProspettoDiTuttoLArchivio)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString file =
        fileDiBenchmark("AUTORIMESSA_BENCH_DB", QStringLiteral("/tmp/autorimessa-bench.mdb"));
    DimensioniArchivio dim;
    dim.ultimoGiorno = kOggi;
    auto db = archivioDiBenchmark(file, dim);
    gArchivio = db.get();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
