// The queries of the parking board and the cash register, on a database of a million stays.
// The database is AUTORIMESSA_BENCH_DB, or /tmp/autorimessa-bench.mdb built on
// the first run (a few minutes).
#include "archivio/database.h"
#include "archivio/sql.h"
#include "cash/cassa_sql.h"
#include "generatore.h"
#include "parking/parcheggio_sql.h"
#include "parking/soggiorni_sql.h"
#include "parking/uscite_sql.h"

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

void SoggiorniDelGiorno(benchmark::State& stato) {
    const QDate giorno = kOggi.addDays(-200);
    size_t righe = 0;
    for (auto _ : stato) righe = soggiorni_sql::delGiorno(archivio(), giorno).size();
    stato.counters["righe"] = static_cast<double>(righe);
}
BENCHMARK(SoggiorniDelGiorno)->Unit(benchmark::kMillisecond);

void SoggiorniInGarage(benchmark::State& stato) {
    size_t righe = 0;
    for (auto _ : stato) righe = soggiorni_sql::inGarage(archivio(), kOggi).size();
    stato.counters["righe"] = static_cast<double>(righe);
}
BENCHMARK(SoggiorniInGarage)->Unit(benchmark::kMillisecond);

void ContatoriPerTipo(benchmark::State& stato) {
    for (auto _ : stato) benchmark::DoNotOptimize(soggiorni_sql::contatoriPerTipo(archivio(), kOggi));
}
BENCHMARK(ContatoriPerTipo)->Unit(benchmark::kMillisecond);

void RegistraIngresso(benchmark::State& stato) {
    Soggiorno s;
    s.data = kOggi;
    s.tipoSosta = {GenereSosta::Orario};
    s.targa = QStringLiteral("BE123NC");
    s.tipo = QStringLiteral("P");
    s.oraEntrata = QStringLiteral("10:00");
    for (auto _ : stato) benchmark::DoNotOptimize(soggiorni_sql::inserisci(archivio(), s));
    sql::esegui(archivio(), QStringLiteral("DELETE FROM Auto WHERE Targa = ?"), {s.targa});
}
BENCHMARK(RegistraIngresso)->Unit(benchmark::kMillisecond);

// What the timed-parking window shows: today's board with the stays still
// inside from earlier days, and the counters.
void RicaricaFinestraParcheggio(benchmark::State& stato) {
    size_t righe = 0;
    for (auto _ : stato) {
        righe = soggiorni_sql::perTabellone(archivio(), kOggi, true).size();
        benchmark::DoNotOptimize(soggiorni_sql::contatoriInGarage(archivio()));
        benchmark::DoNotOptimize(parcheggio_sql::prossimoNumero(archivio()));
    }
    stato.counters["righe"] = static_cast<double>(righe);
}
BENCHMARK(RicaricaFinestraParcheggio)->Unit(benchmark::kMillisecond);

// An entry as the window makes it (in its own transaction), then the reload.
void IngressoERicarica(benchmark::State& stato) {
    Soggiorno s;
    s.data = kOggi;
    s.tipoSosta = {GenereSosta::Orario};
    s.targa = QStringLiteral("BE124NC");
    s.tipo = QStringLiteral("P");
    s.oraEntrata = QStringLiteral("10:00");
    for (auto _ : stato) {
        benchmark::DoNotOptimize(parcheggio_sql::registraIngresso(archivio(), s));
        benchmark::DoNotOptimize(soggiorni_sql::perTabellone(archivio(), kOggi, true));
    }
    sql::esegui(archivio(), QStringLiteral("DELETE FROM Auto WHERE Targa = ?"), {s.targa});
}
BENCHMARK(IngressoERicarica)->Unit(benchmark::kMillisecond);

// Writing an exit (price already computed), in its own transaction.
void ScriviUscita(benchmark::State& stato) {
    Soggiorno s;
    s.data = kOggi;
    s.tipoSosta = {GenereSosta::Orario};
    s.targa = QStringLiteral("BE125NC");
    s.conta = parcheggio_sql::registraIngresso(archivio(), s);
    // the write is conditional on the row as decided: a result that leaves the
    // row as it was (still inside, unpaid, same amount) can be written again and again
    uscita::Risultato r;
    r.oraUscita = QStringLiteral("11:30");
    r.tempo = QStringLiteral("1:30");
    r.costo = s.costo;
    r.uscita = false;
    r.pagato = false;
    for (auto _ : stato)
        if (!uscite_sql::scriviUscita(archivio(), s, r, QStringLiteral("C"), kOggi))
            stato.SkipWithError("uscita non scritta");
    sql::esegui(archivio(), QStringLiteral("DELETE FROM Auto WHERE conta = ?"), {s.conta});
}
BENCHMARK(ScriviUscita)->Unit(benchmark::kMillisecond);

// The board of a day with the vehicles of earlier days still inside.
void TabelloneConPrecedenti(benchmark::State& stato) {
    const QDate giorno = kOggi.addDays(-200);
    size_t righe = 0;
    for (auto _ : stato) righe = soggiorni_sql::perTabellone(archivio(), giorno, true).size();
    stato.counters["righe"] = static_cast<double>(righe);
}
BENCHMARK(TabelloneConPrecedenti)->Unit(benchmark::kMillisecond);

// A cash period of some months ago (one a day in the generated history).
qint64 periodoDiProva() {
    return sql::valoreSingolo(
               archivio(),
               QStringLiteral("SELECT ID_Cassa FROM cassa ORDER BY ID_Cassa DESC LIMIT 1 OFFSET 200"))
        .toLongLong();
}

// The three totals the closing proposes.
void TotaliDellaCassa(benchmark::State& stato) {
    const qint64 periodo = periodoDiProva();
    Importo somma;
    for (auto _ : stato) somma = cassa_sql::totali(archivio(), periodo).somma();
    stato.counters["euro"] = static_cast<double>(somma.decimillesimi() / Importo::Scala);
}
BENCHMARK(TotaliDellaCassa)->Unit(benchmark::kMillisecond);

// The movement window's detail of a period: its stays and its subscription payments.
void DettaglioDellaCassa(benchmark::State& stato) {
    const qint64 periodo = periodoDiProva();
    size_t righe = 0;
    for (auto _ : stato)
        righe = soggiorni_sql::dellaCassaPerPagamento(archivio(), periodo).size() +
                cassa_sql::pagamentiDelPeriodo(archivio(), periodo).size();
    stato.counters["righe"] = static_cast<double>(righe);
}
BENCHMARK(DettaglioDellaCassa)->Unit(benchmark::kMillisecond);

// A month of an operator's closed periods.
void PeriodiDiUnMese(benchmark::State& stato) {
    size_t righe = 0;
    for (auto _ : stato)
        righe = cassa_sql::chiusiDiOperatoreTra(archivio(), QStringLiteral("ADMINISTRATOR"),
                                                kOggi.addDays(-60), kOggi.addDays(-30))
                    .size();
    stato.counters["righe"] = static_cast<double>(righe);
}
BENCHMARK(PeriodiDiUnMese)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QString file = qEnvironmentVariable("AUTORIMESSA_BENCH_DB");
    if (file.isEmpty()) file = QStringLiteral("/tmp/autorimessa-bench.mdb");
    ParametriConnessione p;
    p.fileSqlite = file;
    std::unique_ptr<Database> db;
    if (QFile::exists(file)) {
        db = Database::apri(p);
    } else {
        db = Database::crea(p);
        DimensioniArchivio dim;
        dim.ultimoGiorno = kOggi;
        generaStorico(*db, dim);
    }
    gArchivio = db.get();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
