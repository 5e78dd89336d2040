// The preview of a price change on a million-stay archive as busy as 3,000 stays a
// day: the stays that left in the last 30 days (about 90,000) priced again with new
// prices. Target: under 2 s.
// The database is AUTORIMESSA_BENCH_DB_FITTO, or /tmp/autorimessa-bench-fitto.mdb
// built on the first run (about a minute).
#include "archivio/database.h"
#include "common/fuso_di_sistema.h"
#include "generatore.h"
#include "parking/anteprima_listino.h"
#include "parking/convenzioni_sql.h"
#include "parking/parcheggio_sql.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>

namespace {

const QDate kOggi(2026, 12, 13);
Database* gArchivio = nullptr;

ricalcolo::Tariffario nuoviPrezzi() {
    ricalcolo::Tariffario t;
    t.listino = parcheggio_sql::listino(*gArchivio).value_or(Listino{});
    for (auto& [lettera, prezzi] : t.listino.categorie) {
        prezzi.primaOra += Importo::daCentesimi(50);
        prezzi.giorno += Importo::daEuro(1);
    }
    t.ausiliarie = parcheggio_sql::tariffeAusiliarie(*gArchivio);
    for (Convenzione& c : convenzioni_sql::tutte(*gArchivio)) t.convenzioni[c.id] = c;
    t.oreMassime = 2;
    return t;
}

void AnteprimaTrentaGiorni(benchmark::State& stato) {
    const ricalcolo::Tariffario t = nuoviPrezzi();
    anteprima_listino::Esito esito;
    for (auto _ : stato)
        esito = anteprima_listino::calcola(*gArchivio, t, kOggi);
    stato.counters["soste"] = esito.soste;
    stato.counters["differenza_euro"] = double(esito.differenza().decimillesimi()) / 10000.0;
}
BENCHMARK(AnteprimaTrentaGiorni)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    fuso_di_sistema::fissa();  // as the program does
    QCoreApplication app(argc, argv);
    const QString file =
        fileDiBenchmark("AUTORIMESSA_BENCH_DB_FITTO", QStringLiteral("/tmp/autorimessa-bench-fitto.mdb"));
    DimensioniArchivio dim;
    dim.soggiorniAlGiorno = 3'000;
    dim.ultimoGiorno = kOggi;
    auto db = archivioDiBenchmark(file, dim);
    gArchivio = db.get();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
