// The journal's check at start-up on a million entries: the incremental check
// (from the last point found sound, the latest closing's anchor, what was added
// since) against the walk of the whole chain. Keyed with a secret, as on a desk
// with a keyring. Works on AUTORIMESSA_BENCH_REGISTRO (or
// /tmp/autorimessa-bench-registro.mdb), built on the first run.
#include "archivio/database.h"
#include "archivio/transazione.h"
#include "cash/cassa_scritture.h"
#include "config/portachiavi.h"
#include "registro/controllo_registro.h"
#include "registro/registro_scritture.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QFile>
#include <algorithm>
#include <cstdio>

namespace {

constexpr qint64 kVoci = 1000000;
QString gFile;
PortachiaviInMemoria gPortachiavi(true);  // holds the secret for the whole run

std::unique_ptr<Database> apri() {
    ParametriConnessione p;
    p.fileSqlite = gFile;
    auto db = QFile::exists(gFile) ? Database::apri(p) : Database::crea(p);
    db->impostaAutore(QStringLiteral("BENCH"), QStringLiteral("BENCH"));
    return db;
}

void aggiungi(Database& db, qint64 quante) {
    Transazione t(db);
    for (qint64 i = 0; i < quante; ++i)
        registro_sql::annota(
            db,
            {registro_sql::Azione::MovimentoContanti, QStringLiteral("Movimento %1").arg(i), QString(),
             QStringLiteral("Versamento 10,00"), Importo::daEuro(10), QStringLiteral("banca"), qint64(1)});
    t.conferma();
}

// A million entries ending with a closing, whose anchor the check reads; the
// point found sound left at the head.
void prepara() {
    QFile::remove(gFile);
    auto db = apri();
    controllo_registro::preparaFirma(*db, gPortachiavi);
    const qint64 cassa =
        *cassa_sql::apri(*db, 1, QStringLiteral("BENCH"), QDateTime(QDate(2026, 1, 1), QTime(8, 0)),
                         Importo::daEuro(100), QString(), nullptr);
    for (qint64 fatte = 1; fatte < kVoci - 1; fatte += 50000)
        aggiungi(*db, std::min<qint64>(50000, kVoci - 1 - fatte));
    cassa_sql::chiudi(*db, cassa, QDateTime(QDate(2026, 1, 1), QTime(20, 0)), Importo::daEuro(100));
    std::fprintf(stderr, "registro: %lld voci\n", registro_sql::testa(*db).voci);
}

// Start-up after a day's work: 200 entries added since the last check.
void ControlloIncrementale(benchmark::State& stato) {
    auto db = apri();
    controllo_registro::preparaFirma(*db, gPortachiavi);
    controllo_registro::controlla(*db, false);  // the point at the head
    for (auto _ : stato) {
        stato.PauseTiming();
        aggiungi(*db, 200);
        stato.ResumeTiming();
        const auto esito = controllo_registro::controlla(*db, true);
        if (esito.rottura || esito.controllate != 200) stato.SkipWithError("controllo sbagliato");
    }
    stato.counters["voci"] = double(registro_sql::testa(*db).voci);
}
BENCHMARK(ControlloIncrementale)->Unit(benchmark::kMillisecond)->Iterations(20);

// The whole chain, as the journal window's check does it.
void ControlloCompleto(benchmark::State& stato) {
    auto db = apri();
    controllo_registro::preparaFirma(*db, gPortachiavi);
    for (auto _ : stato) {
        const auto esito = controllo_registro::controlla(*db, false);
        if (esito.rottura || !esito.firmata) stato.SkipWithError("controllo sbagliato");
        stato.counters["voci"] = double(esito.controllate);
    }
}
BENCHMARK(ControlloCompleto)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    gFile = qEnvironmentVariable("AUTORIMESSA_BENCH_REGISTRO",
                                 QStringLiteral("/tmp/autorimessa-bench-registro.mdb"));
    // the secret lives in this run's keyring only: the archive is built again each run
    prepara();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
