// The subscriber registry and a fee payment on a generated archive with 50,000
// subscriptions. The database is AUTORIMESSA_BENCH_ABBONATI_DB, or
// /tmp/autorimessa-bench-abbonati-50k.mdb built on the first run.
#include "archivio/database.h"
#include "generatore.h"
#include "subscribers/abbonamenti_sql.h"
#include "subscribers/clienti_sql.h"
#include "subscribers/pagamenti_rette.h"
#include "subscribers/pagamenti_rette_sql.h"
#include "subscribers/scadenze_sql.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QFile>
#include <memory>

namespace {

const QDate kOggi(2026, 12, 13);
Database* gArchivio = nullptr;

Database& archivio() {
    return *gArchivio;
}

// The registry's first tab: every subscriber with the number of its vehicles.
void ElencoClienti(benchmark::State& stato) {
    size_t righe = 0;
    for (auto _ : stato) righe = clienti_sql::elenco(archivio()).size();
    stato.counters["righe"] = static_cast<double>(righe);
}
BENCHMARK(ElencoClienti)->Unit(benchmark::kMillisecond);

// Choosing a subscriber: its vehicles, and the payments of one of them.
void VeicoliEPagamentiDiUnCliente(benchmark::State& stato) {
    const qint64 cliente = clienti_sql::elenco(archivio()).at(2500).id;
    for (auto _ : stato) {
        const auto veicoli = abbonamenti_sql::diCliente(archivio(), cliente);
        benchmark::DoNotOptimize(pagamenti_rette_sql::diMezzo(archivio(), veicoli.at(0).id));
    }
}
BENCHMARK(VeicoliEPagamentiDiUnCliente)->Unit(benchmark::kMillisecond);

void PagatiDiUnMese(benchmark::State& stato) {
    size_t righe = 0;
    for (auto _ : stato)
        righe = pagamenti_rette_sql::pagati(archivio(), QDate(2026, 11, 1), QDate(2026, 11, 30)).size();
    stato.counters["righe"] = static_cast<double>(righe);
}
BENCHMARK(PagatiDiUnMese)->Unit(benchmark::kMillisecond);

void NonPagatiDelMese(benchmark::State& stato) {
    size_t righe = 0;
    for (auto _ : stato)
        righe = pagamenti_rette_sql::nonPagati(archivio(), QDate(2026, 12, 1), QDate(2026, 12, 31)).size();
    stato.counters["righe"] = static_cast<double>(righe);
}
BENCHMARK(NonPagatiDelMese)->Unit(benchmark::kMillisecond);

// The expirations window: the fees due around today, and those taken this month.
void ScadenzeDovute(benchmark::State& stato) {
    size_t righe = 0;
    for (auto _ : stato) righe = scadenze_sql::dovute(archivio(), kOggi).size();
    stato.counters["righe"] = static_cast<double>(righe);
}
BENCHMARK(ScadenzeDovute)->Unit(benchmark::kMillisecond);

void ScadenzeEspletateDelMese(benchmark::State& stato) {
    size_t righe = 0;
    for (auto _ : stato) righe = scadenze_sql::espletate(archivio(), QDate(2026, 12, 1), QDate(2026, 12, 31)).size();
    stato.counters["righe"] = static_cast<double>(righe);
}
BENCHMARK(ScadenzeEspletateDelMese)->Unit(benchmark::kMillisecond);

// A fee taken (one transaction: fee, extras, expiry, cash period, journal) and taken
// back, so that every round starts from the same expiry.
void PagamentoEAnnullamento(benchmark::State& stato) {
    const qint64 cliente = clienti_sql::elenco(archivio()).at(1234).id;
    const qint64 mezzo = abbonamenti_sql::diCliente(archivio(), cliente).at(0).id;
    for (auto _ : stato) {
        const QDate scadenza = abbonamenti_sql::mezzo(archivio(), mezzo)->scadenza;
        const auto esito =
            pagamenti_rette::registra(archivio(), mezzo, scadenza, QDateTime(kOggi, QTime(10, 0)));
        if (!esito.registrato) stato.SkipWithError("pagamento rifiutato");
        benchmark::DoNotOptimize(
            pagamenti_rette::annullaUltimo(archivio(), mezzo, esito.registrato->nuovaScadenza));
    }
}
BENCHMARK(PagamentoEAnnullamento)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    DimensioniArchivio dim;
    dim.soggiorni = 100'000;  // the stays do not take part here
    dim.abbonamenti = 50'000;
    dim.anniDiAbbonamenti = 10;  // a registry grown over ten years
    dim.ultimoGiorno = kOggi;
    auto db = archivioDiBenchmark(
        fileDiBenchmark("AUTORIMESSA_BENCH_ABBONATI_DB", QStringLiteral("/tmp/autorimessa-bench-abbonati-50k.mdb")), dim);
    db->impostaAutore(QStringLiteral("BENCH"), QStringLiteral("BENCH"));
    gArchivio = db.get();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
