// The entry, the exit and the board on a PostgreSQL archive of a million stays, beside
// the very same statements with the same values sent through bare libpq on a
// connection of its own (BEGIN and COMMIT around the writes, as the program's
// transaction). The ratios are printed at the end with their targets; the exit code
// is not zero when one is missed.
//   AUTORIMESSA_BENCH_PG=host:port:user[:database]   (database: autorimessa_bench)
//   AUTORIMESSA_BENCH_PG_SOGGIORNI=1000000           (the stays written on first use)
// Measure against a server with fsync on: the writes' cost is the point.
#include "archivio/database.h"
#include "archivio_indicato.h"
#include "archivio/risultato_postgres.h"
#include "archivio/sql.h"
#include "generatore.h"
#include "parking/parcheggio_scritture.h"
#include "parking/soggiorni_sql.h"
#include "parking/uscite_scritture.h"
#include "reports/prospetti_sql.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <QCoreApplication>
#include <QDateTime>
#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <vector>

namespace {

const QDate kOggi(2026, 12, 13);
Database* gArchivio = nullptr;
PGconn* gNudo = nullptr;

Database& archivio() {
    return *gArchivio;
}

struct Istruzione {
    QString testo;
    QVariantList valori;
};

// The statements a store operation runs, with their values.
std::vector<Istruzione> istruzioniDi(const std::function<void()>& operazione) {
    std::vector<Istruzione> fatte;
    archivio().osservaIstruzioniConValori(
        [&fatte](const QString& testo, const QVariantList& valori) { fatte.push_back({testo, valori}); });
    operazione();
    archivio().osservaIstruzioniConValori({});
    return fatte;
}

// A statement ready for PQexecParams: "$n" placeholders and text values.
struct Nuda {
    QByteArray testo;
    std::vector<QByteArray> valori;
    std::vector<bool> nulli;

    explicit Nuda(const Istruzione& i) {
        testo = RisultatoPostgres::segnaposti(i.testo).toUtf8();
        for (const QVariant& v : i.valori) {
            nulli.push_back(v.isNull());
            if (v.typeId() == QMetaType::Bool)
                valori.push_back(v.toBool() ? "true" : "false");
            else if (v.typeId() == QMetaType::QDate)
                valori.push_back(v.toDate().toString(Qt::ISODate).toLatin1());
            else
                valori.push_back(v.toString().toUtf8());
        }
    }

    void esegui() const {
        std::vector<const char*> p(valori.size());
        for (size_t i = 0; i < valori.size(); ++i) p[i] = nulli[i] ? nullptr : valori[i].constData();
        PGresult* r = PQexecParams(gNudo, testo.constData(), int(p.size()), nullptr, p.data(), nullptr,
                                   nullptr, 0);
        const ExecStatusType s = PQresultStatus(r);
        if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK) {
            std::fprintf(stderr, "libpq: %s\n", PQresultErrorMessage(r));
            std::abort();
        }
        // the rows are taken as they came: no conversion
        for (int riga = 0; riga < PQntuples(r); ++riga)
            for (int c = 0; c < PQnfields(r); ++c) benchmark::DoNotOptimize(PQgetvalue(r, riga, c));
        PQclear(r);
    }
};

void comando(const char* testo) {
    PGresult* r = PQexec(gNudo, testo);
    if (PQresultStatus(r) != PGRES_COMMAND_OK) {
        std::fprintf(stderr, "libpq: %s\n", PQresultErrorMessage(r));
        std::abort();
    }
    PQclear(r);
}

// The statements of `operazione` run again and again on the bare connection.
void ripeti(benchmark::State& stato, const std::function<void()>& operazione, bool scrittura) {
    std::vector<Nuda> nude;
    for (const Istruzione& i : istruzioniDi(operazione)) nude.emplace_back(i);
    for (auto _ : stato) {
        if (scrittura) comando("BEGIN");
        for (const Nuda& n : nude) n.esegui();
        if (scrittura) comando("COMMIT");
    }
    stato.counters["istruzioni"] = double(nude.size());
}

Soggiorno ingressoDiProva(const QString& targa) {
    Soggiorno s;
    s.data = kOggi;
    s.tipoSosta = {GenereSosta::Orario};
    s.targa = targa;
    s.tipo = QStringLiteral("P");
    s.oraEntrata = QStringLiteral("10:00");
    return s;
}

void togli(const QString& targa) {
    sql::esegui(archivio(), QStringLiteral("DELETE FROM Auto WHERE Targa = ?"), {targa});
}

// An entry as the window writes it: its own transaction.
void Ingresso(benchmark::State& stato) {
    const Soggiorno s = ingressoDiProva(QStringLiteral("PG123IN"));
    for (auto _ : stato) benchmark::DoNotOptimize(parcheggio_sql::registraIngresso(archivio(), s));
    togli(s.targa);
}
BENCHMARK(Ingresso)->Unit(benchmark::kMillisecond);

void Ingresso_libpq(benchmark::State& stato) {
    const Soggiorno s = ingressoDiProva(QStringLiteral("PG123IN"));
    ripeti(stato, [&] { parcheggio_sql::registraIngresso(archivio(), s); }, true);
    togli(s.targa);
}
BENCHMARK(Ingresso_libpq)->Unit(benchmark::kMillisecond);

// Writing an exit (price already computed), in its own transaction; the result
// leaves the row as it was, so it can be written again and again.
struct UscitaDiProva {
    Soggiorno s = ingressoDiProva(QStringLiteral("PG125US"));
    uscita::Risultato r;
    UscitaDiProva() {
        s.conta = parcheggio_sql::registraIngresso(archivio(), s);
        r.oraUscita = QStringLiteral("11:30");
        r.tempo = QStringLiteral("1:30");
        r.costo = s.costo;
        r.uscita = false;
        r.pagato = false;
    }
    ~UscitaDiProva() { togli(s.targa); }
    void scrivi() {
        if (!uscite_sql::scriviUscita(archivio(), s, r, QStringLiteral("C"), kOggi)) std::abort();
    }
};

void Uscita(benchmark::State& stato) {
    UscitaDiProva u;
    for (auto _ : stato) u.scrivi();
}
BENCHMARK(Uscita)->Unit(benchmark::kMillisecond);

void Uscita_libpq(benchmark::State& stato) {
    UscitaDiProva u;
    ripeti(stato, [&] { u.scrivi(); }, true);
}
BENCHMARK(Uscita_libpq)->Unit(benchmark::kMillisecond);

// Today's board with the vehicles still inside from earlier days.
void Tabellone(benchmark::State& stato) {
    size_t righe = 0;
    for (auto _ : stato) righe = soggiorni_sql::perTabellone(archivio(), kOggi, true).size();
    stato.counters["righe"] = double(righe);
}
BENCHMARK(Tabellone)->Unit(benchmark::kMillisecond);

void Tabellone_libpq(benchmark::State& stato) {
    ripeti(stato, [] { soggiorni_sql::perTabellone(archivio(), kOggi, true); }, false);
}
BENCHMARK(Tabellone_libpq)->Unit(benchmark::kMillisecond);

// The report of last month: every stay and further payment taken in it.
const prospetti_sql::Periodo kMese{QDate(kOggi.year(), kOggi.month(), 1).addMonths(-1),
                                   QDate(kOggi.year(), kOggi.month(), 1).addDays(-1), QString(), true,
                                   std::nullopt};

void ProspettoDelMese(benchmark::State& stato) {
    size_t righe = 0;
    for (auto _ : stato) righe = prospetti_sql::delPeriodo(archivio(), kMese).size();
    stato.counters["righe"] = double(righe);
}
BENCHMARK(ProspettoDelMese)->Unit(benchmark::kMillisecond);

void ProspettoDelMese_libpq(benchmark::State& stato) {
    ripeti(stato, [] { prospetti_sql::delPeriodo(archivio(), kMese); }, false);
}
BENCHMARK(ProspettoDelMese_libpq)->Unit(benchmark::kMillisecond);

// Medians of each benchmark, and each program/bare ratio against its target.
class ConConfronti : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (!r.error_occurred && r.run_type == Run::RT_Iteration)
                m_tempi[r.run_name.str()].push_back(r.GetAdjustedRealTime());  // in ms, the unit of each
    }

    bool stampaConfronti() const {
        struct Confronto {
            const char* programma;
            const char* nudo;
            double obiettivo;
        };
        static const Confronto kConfronti[] = {
            {"Ingresso", "Ingresso_libpq", 2.0},
            {"Uscita", "Uscita_libpq", 2.0},
            {"Tabellone", "Tabellone_libpq", 2.0},
            {"ProspettoDelMese", "ProspettoDelMese_libpq", 1.5},
        };
        bool raggiunti = true;
        std::printf("\nProgramma / libpq nudo, stesso server, stessa esecuzione (tempo reale):\n");
        for (const Confronto& c : kConfronti) {
            const auto p = mediana(c.programma);
            const auto n = mediana(c.nudo);
            if (!p || !n) {
                std::printf("  %-16s non misurato\n", c.programma);
                raggiunti = false;
                continue;
            }
            const double rapporto = *p / *n;
            raggiunti = raggiunti && rapporto <= c.obiettivo;
            std::printf("  %-16s %8.3f ms / %8.3f ms = %5.2fx  obiettivo <= %.1fx: %s\n", c.programma, *p,
                        *n, rapporto, c.obiettivo, rapporto <= c.obiettivo ? "raggiunto" : "NON RAGGIUNTO");
        }
        return raggiunti;
    }

  private:
    std::optional<double> mediana(const std::string& nome) const {
        const auto t = m_tempi.find(nome);
        if (t == m_tempi.end() || t->second.empty()) return std::nullopt;
        std::vector<double> v = t->second;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }
    std::map<std::string, std::vector<double>> m_tempi;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString server = qEnvironmentVariable("AUTORIMESSA_BENCH_PG");
    if (server.count(QLatin1Char(':')) < 2) {
        std::fprintf(stderr, "AUTORIMESSA_BENCH_PG=host:porta:utente[:archivio] non impostata\n");
        return 2;
    }
    const ParametriConnessione p = bench::parametriArchivio(QStringLiteral("pg:") + server);
    const QByteArray info = QStringLiteral("host=%1 port=%2 user=%3 dbname=%4 sslmode=disable")
                                .arg(p.server)
                                .arg(p.porta)
                                .arg(p.utente, p.nomeArchivio)
                                .toUtf8();
    bench::preparaDatabasePostgres(p, false);
    auto db = Database::crea(p);
    gArchivio = db.get();
    if (sql::valoreSingolo(archivio(), QStringLiteral("SELECT count(*) FROM Auto")).toLongLong() == 0) {
        DimensioniArchivio dim;
        dim.ultimoGiorno = kOggi;
        dim.soggiorni = qEnvironmentVariableIntValue("AUTORIMESSA_BENCH_PG_SOGGIORNI");
        if (dim.soggiorni <= 0) dim.soggiorni = 1'000'000;
        generaStorico(archivio(), dim);
        // as the server's autovacuum leaves a settled table: statistics, pages marked visible
        sql::esegui(archivio(), QStringLiteral("VACUUM ANALYZE"));
    }
    gNudo = PQconnectdb(info.constData());
    if (PQstatus(gNudo) != CONNECTION_OK) {
        std::fprintf(stderr, "libpq: %s\n", PQerrorMessage(gNudo));
        return 2;
    }
    benchmark::Initialize(&argc, argv);
    ConConfronti rapporto;
    benchmark::RunSpecifiedBenchmarks(&rapporto);
    const bool raggiunti = rapporto.stampaConfronti();
    benchmark::Shutdown();
    PQfinish(gNudo);
    return raggiunti ? 0 : 1;
}
