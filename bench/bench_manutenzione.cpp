// Deleting two years of stays from the million-stay archive and compacting it:
// the time of each step and the file's size before and after. Works on a copy
// of AUTORIMESSA_BENCH_DB (or /tmp/autorimessa-bench.mdb, built on the first run).
#include "archivio/database.h"
#include "generatore.h"
#include "manutenzione/cancellazione_scritture.h"
#include "manutenzione/cancellazione_sql.h"
#include "manutenzione/copie_archivio.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <chrono>

namespace {

// The fixed reference day, passed as ultimoGiorno so the generated history ends on it.
const QDate kOggi(2026, 12, 13);
QString gOriginale;

// Counts the main file plus its -wal companion; QFileInfo reports 0 for a file that is missing, so
// no wal adds nothing. Example: 1,572,864 bytes in all give 1.5.
double megabyte(const QString& file) {
    return double(QFileInfo(file).size() + QFileInfo(file + QStringLiteral("-wal")).size()) /
           (1024.0 * 1024.0);
}

void CancellaDueAnniECompatta(benchmark::State& stato) {
    const QString copia = gOriginale + QStringLiteral(".manutenzione");
    // Every iteration starts from a fresh copy taken with timing paused, so the original is never
    // changed and each run deletes the same rows.
    for (auto _ : stato) {
        stato.PauseTiming();
        QFile::remove(copia);
        QFile::copy(gOriginale, copia);
        ParametriConnessione p;
        p.fileSqlite = copia;
        auto db = Database::apri(p);
        db->impostaAutore(QStringLiteral("BENCH"), QStringLiteral("BENCH"));
        const auto giorni = cancellazione_sql::giorniDelleSoste(*db);
        // The last element of the list starts a two-year range, e.g. 2024-01-05 to 2026-01-04
        // after addYears(2).addDays(-1).
        const QDate primo = giorni.back();
        const double prima = megabyte(copia);
        stato.ResumeTiming();

        // Separate clocks split the timed section into deletion and compaction, reported as
        // counters beside the benchmark's own total.
        const auto t0 = std::chrono::steady_clock::now();
        const auto esito = cancellazione_sql::cancellaSoste(*db, primo, primo.addYears(2).addDays(-1));
        const auto t1 = std::chrono::steady_clock::now();
        copie_archivio::compatta(*db);
        const auto t2 = std::chrono::steady_clock::now();

        stato.PauseTiming();
        // The archive is closed before its size is read and its files are removed.
        db.reset();
        stato.counters["soste_cancellate"] = esito.soste;
        stato.counters["cancellazione_s"] = std::chrono::duration<double>(t1 - t0).count();
        stato.counters["compattazione_s"] = std::chrono::duration<double>(t2 - t1).count();
        stato.counters["MB_prima"] = prima;
        stato.counters["MB_dopo"] = megabyte(copia);
        QFile::remove(copia);
        // The -wal and -shm companions are removed too, so the next copy does not find stale ones
        // beside it.
        QFile::remove(copia + QStringLiteral("-wal"));
        QFile::remove(copia + QStringLiteral("-shm"));
        stato.ResumeTiming();
    }
}
// A single iteration, since each one copies and rewrites the whole archive.
BENCHMARK(CancellaDueAnniECompatta)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    DimensioniArchivio dim;
    dim.ultimoGiorno = kOggi;
    // An empty or unset AUTORIMESSA_BENCH_DB falls back to the file under /tmp.
    gOriginale = fileDiBenchmark("AUTORIMESSA_BENCH_DB", QStringLiteral("/tmp/autorimessa-bench.mdb"));
    // built (when missing) and closed again, so the copy taken is whole
    archivioDiBenchmark(gOriginale, dim).reset();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
