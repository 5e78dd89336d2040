// The queries of the parking board and the cash register, on a database of a million stays.
// The database is AUTORIMESSA_BENCH_DB, or /tmp/autorimessa-bench.mdb built on
// the first run (a minute or so). Beside the board and the entry, the same statements
// through the bare SQLite C API on the same file; the ratios are printed at the end.
#include "archivio/database.h"
#include "archivio/sql.h"
#include "cash/cassa_sql.h"
#include "common/avanzamento.h"
#include "common/esportazione_xlsx.h"
#include "generatore.h"
#include "parking/parcheggio_scritture.h"
#include "parking/parcheggio_sql.h"
#include "parking/soggiorni_scritture.h"
#include "parking/soggiorni_sql.h"
#include "parking/uscite_scritture.h"
#include "parking/uscite_sql.h"
#include "reports/esportazione_prospetto.h"
#include "reports/prospetti_sql.h"
#include "sqlite_nudo.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace {

const QDate kOggi(2026, 12, 13);
Database* gArchivio = nullptr;
SqliteNudo* gNudo = nullptr;

Database& archivio() {
    return *gArchivio;
}

SqliteNudo& nudo() {
    return *gNudo;
}

// The statements a store operation runs, as it runs them.
QStringList istruzioniDi(const std::function<void()>& operazione) {
    QStringList testi;
    archivio().osservaIstruzioni([&testi](const QString& testo) { testi << testo; });
    operazione();
    archivio().osservaIstruzioni({});
    return testi;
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
    const Soggiorno s = ingressoDiProva(QStringLiteral("BE123NC"));
    for (auto _ : stato) benchmark::DoNotOptimize(soggiorni_sql::inserisci(archivio(), s));
    sql::esegui(archivio(), QStringLiteral("DELETE FROM Auto WHERE Targa = ?"), {s.targa});
}
BENCHMARK(RegistraIngresso)->Unit(benchmark::kMillisecond);

// The same insert through the bare API: the store's statement text, prepared once,
// with the values the store bound (read back from the row it wrote), committed alone.
void RegistraIngresso_SQLite(benchmark::State& stato) {
    const Soggiorno s = ingressoDiProva(QStringLiteral("BE123NC"));
    qint64 conta = 0;
    const QStringList istruzioni = istruzioniDi([&] { conta = soggiorni_sql::inserisci(archivio(), s); });
    if (istruzioni.size() != 1) return stato.SkipWithError("l'ingresso non è una sola istruzione");
    // INSERT INTO Auto (columns) VALUES (?, ...) RETURNING conta
    const QString& inserimento = istruzioni.front();
    const QString colonne = inserimento.section(QLatin1Char('('), 1, 1).section(QLatin1Char(')'), 0, 0);
    sqlite3_stmt* riga = nudo().prepara(QStringLiteral("SELECT %1 FROM Auto WHERE conta = ?").arg(colonne));
    sqlite3_bind_int64(riga, 1, conta);
    nudo().verifica(sqlite3_step(riga), SQLITE_ROW);
    std::vector<sqlite3_value*> valori;
    for (int i = 0; i < sqlite3_column_count(riga); ++i)
        valori.push_back(sqlite3_value_dup(sqlite3_column_value(riga, i)));
    sqlite3_reset(riga);

    sqlite3_stmt* q = nudo().prepara(inserimento);
    if (sqlite3_bind_parameter_count(q) != static_cast<int>(valori.size()))
        return stato.SkipWithError("colonne e valori dell'ingresso non corrispondono");
    for (auto _ : stato) {
        for (size_t i = 0; i < valori.size(); ++i) sqlite3_bind_value(q, static_cast<int>(i) + 1, valori[i]);
        nudo().verifica(sqlite3_step(q), SQLITE_ROW);
        benchmark::DoNotOptimize(sqlite3_column_int64(q, 0));
        // the autocommit transaction ends with the statement
        nudo().verifica(sqlite3_step(q), SQLITE_DONE);
        sqlite3_reset(q);
    }
    for (sqlite3_value* v : valori) sqlite3_value_free(v);
    sql::esegui(archivio(), QStringLiteral("DELETE FROM Auto WHERE Targa = ?"), {s.targa});
}
BENCHMARK(RegistraIngresso_SQLite)->Unit(benchmark::kMillisecond);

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

// The board of a day with the vehicles of earlier days still inside: today (the last
// generated day is partly filled) and a whole day of some months ago.
void Tabellone(benchmark::State& stato, int giorniFa) {
    const QDate giorno = kOggi.addDays(-giorniFa);
    size_t righe = 0;
    for (auto _ : stato) righe = soggiorni_sql::perTabellone(archivio(), giorno, true).size();
    stato.counters["righe"] = static_cast<double>(righe);
}
BENCHMARK_CAPTURE(Tabellone, oggi, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Tabellone, 200_giorni_fa, 200)->Unit(benchmark::kMillisecond);

// The same board through the bare API: the store's statement text, prepared once,
// every column of every row read.
// Steps a bound statement to its end touching every column, as the program's
// reader does; returns the rows read and adds what was read to `somma`.
size_t passaRighe(sqlite3_stmt* q, qint64& somma) {
    size_t righe = 0;
    int esito;
    while ((esito = sqlite3_step(q)) == SQLITE_ROW) {
        ++righe;
        for (int c = 0; c < sqlite3_column_count(q); ++c) {
            if (sqlite3_column_type(q, c) == SQLITE_INTEGER) {
                somma += sqlite3_column_int64(q, c);
            } else {
                const unsigned char* testo = sqlite3_column_text(q, c);
                somma += sqlite3_column_bytes(q, c) + (testo ? testo[0] : 0);
            }
        }
    }
    nudo().verifica(esito, SQLITE_DONE);
    sqlite3_reset(q);
    return righe;
}

void Tabellone_SQLite(benchmark::State& stato, int giorniFa) {
    const QDate giorno = kOggi.addDays(-giorniFa);
    size_t righeProgramma = 0;
    const QStringList istruzioni =
        istruzioniDi([&] { righeProgramma = soggiorni_sql::perTabellone(archivio(), giorno, true).size(); });
    if (istruzioni.size() != 1) return stato.SkipWithError("il tabellone non è una sola istruzione");
    sqlite3_stmt* q = nudo().prepara(istruzioni.front());
    // the values the store binds: the day as it stores dates, and "not out"
    const QByteArray data = sql::data(archivio(), giorno).toString().toUtf8();
    size_t righe = 0;
    for (auto _ : stato) {
        sqlite3_bind_text(q, 1, data.constData(), static_cast<int>(data.size()), SQLITE_STATIC);
        sqlite3_bind_int(q, 2, 0);
        qint64 somma = 0;
        righe = passaRighe(q, somma);
        benchmark::DoNotOptimize(somma);
    }
    if (righe != righeProgramma) stato.SkipWithError("righe diverse da quelle del programma");
    stato.counters["righe"] = static_cast<double>(righe);
}
BENCHMARK_CAPTURE(Tabellone_SQLite, oggi, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Tabellone_SQLite, 200_giorni_fa, 200)->Unit(benchmark::kMillisecond);

// The plate box's completion while typing, on the archive of some 100,000 plates.
void TargheCheInizianoCon(benchmark::State& stato) {
    size_t righe = 0;
    for (auto _ : stato)
        righe = parcheggio_sql::targheCheInizianoCon(archivio(), QStringLiteral("AB1"), 30).size();
    stato.counters["righe"] = static_cast<double>(righe);
}
BENCHMARK(TargheCheInizianoCon)->Unit(benchmark::kMicrosecond);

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
    for (auto _ : stato) somma = cassa_sql::totali(archivio(), periodo).contantiAttesi();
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

// A whole month of payments some months back, as the report window lists it with its totals.
prospetti_sql::Periodo meseDiProva() {
    const QDate giorno = kOggi.addMonths(-3);
    return {giorno.addDays(1 - giorno.day()), giorno.addDays(giorno.daysInMonth() - giorno.day()), QString(),
            true, std::nullopt};
}

prospetti_sql::Periodo annoDiProva() {
    const int anno = kOggi.year() - 1;
    return {QDate(anno, 1, 1), QDate(anno, 12, 31), QString(), true, std::nullopt};
}

// Bytes the program holds from malloc now.
double megabyteTenuti() {
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

// A period's report as the window reads it (counted for its bar, then read), with its
// totals; the memory the rows hold while shown.
void Prospetto(benchmark::State& stato, const prospetti_sql::Periodo& periodo) {
    const auto leggi = [&] {
        Avanzamento avanzamento;
        auto elenco = prospetti_sql::delPeriodo(archivio(), periodo, &avanzamento);
        benchmark::DoNotOptimize(prospetto::totali(elenco));
        return elenco;
    };
    size_t righe = 0;
    for (auto _ : stato) righe = leggi().size();
    stato.counters["righe"] = static_cast<double>(righe);
    // measured once more, out of the times: asking malloc costs as much as a read
    const double prima = megabyteTenuti();
    const auto tenute = leggi();
    stato.counters["MB_tenuti"] = megabyteTenuti() - prima;
}

void ProspettoDelMese(benchmark::State& stato) {
    Prospetto(stato, meseDiProva());
}
BENCHMARK(ProspettoDelMese)->Unit(benchmark::kMillisecond);

void ProspettoDellAnno(benchmark::State& stato) {
    Prospetto(stato, annoDiProva());
}
BENCHMARK(ProspettoDellAnno)->Unit(benchmark::kMillisecond)->Iterations(3);

// The statements of a store read run through the bare API with the same two
// days bound, every column of every row read; the rows read.
size_t righeNude(const std::vector<sqlite3_stmt*>& istruzioni, const QByteArray& dal, const QByteArray& al) {
    size_t righe = 0;
    qint64 somma = 0;
    for (sqlite3_stmt* q : istruzioni) {
        // the periods come in pairs: first day, last day (the report repeats them for its two parts)
        for (int i = 1; i <= sqlite3_bind_parameter_count(q); ++i) {
            const QByteArray& giorno = i % 2 ? dal : al;
            sqlite3_bind_text(q, i, giorno.constData(), static_cast<int>(giorno.size()), SQLITE_STATIC);
        }
        righe += passaRighe(q, somma);
    }
    benchmark::DoNotOptimize(somma);
    return righe;
}

// A period read through the bare API: the store's statements, prepared once.
// `contaRighe`: the program's result has a row for each row read (not so for counts by
// kind); the count a watched read runs first gives one row more.
void LetturaNuda(benchmark::State& stato, const std::function<size_t()>& programma, const QDate& dal,
                 const QDate& al, const char* nome, bool contaRighe) {
    size_t righeProgramma = 0;
    const QStringList testi = istruzioniDi([&] { righeProgramma = programma(); });
    if (testi.isEmpty()) return stato.SkipWithError((std::string(nome) + ": nessuna istruzione").c_str());
    std::vector<sqlite3_stmt*> istruzioni;
    for (const QString& t : testi) istruzioni.push_back(nudo().prepara(t));
    const QByteArray primo = sql::data(archivio(), dal).toString().toUtf8();
    const QByteArray ultimo = sql::data(archivio(), al).toString().toUtf8();
    const auto conteggi = size_t(testi.filter(QStringLiteral("SELECT count(*) FROM (")).size());
    size_t righe = 0;
    for (auto _ : stato) righe = righeNude(istruzioni, primo, ultimo);
    stato.counters["righe"] = static_cast<double>(righe);
    if (contaRighe && righe != righeProgramma + conteggi)
        stato.SkipWithError("righe diverse da quelle del programma");
}

void ProspettoNudo(benchmark::State& stato, const prospetti_sql::Periodo& periodo) {
    LetturaNuda(
        stato,
        [&] {
            Avanzamento avanzamento;
            return prospetti_sql::delPeriodo(archivio(), periodo, &avanzamento).size();
        },
        periodo.dal, periodo.al, "prospetto", true);
}

void ProspettoDelMese_SQLite(benchmark::State& stato) {
    ProspettoNudo(stato, meseDiProva());
}
BENCHMARK(ProspettoDelMese_SQLite)->Unit(benchmark::kMillisecond);

void ProspettoDellAnno_SQLite(benchmark::State& stato) {
    ProspettoNudo(stato, annoDiProva());
}
BENCHMARK(ProspettoDellAnno_SQLite)->Unit(benchmark::kMillisecond)->Iterations(3);

// The boxes of a year: the stays paid in it by kind.
void ConteggiDellAnno(benchmark::State& stato) {
    const int anno = kOggi.year() - 1;
    for (auto _ : stato)
        benchmark::DoNotOptimize(
            prospetti_sql::perTipologia(archivio(), QDate(anno, 1, 1), QDate(anno, 12, 31)));
}
BENCHMARK(ConteggiDellAnno)->Unit(benchmark::kMillisecond);

void ConteggiDellAnno_SQLite(benchmark::State& stato) {
    const QDate dal(kOggi.year() - 1, 1, 1), al(kOggi.year() - 1, 12, 31);
    LetturaNuda(
        stato, [&] { return prospetti_sql::perTipologia(archivio(), dal, al).size(); }, dal, al, "conteggi",
        false);
}
BENCHMARK(ConteggiDellAnno_SQLite)->Unit(benchmark::kMillisecond);

// Everything the charts window reads for a year: the month and year boxes, the
// pie, the hour bands of the whole archive and of each of the twelve months.
void GraficiDellAnno(benchmark::State& stato) {
    const int anno = kOggi.year() - 1;
    for (auto _ : stato) {
        benchmark::DoNotOptimize(
            prospetti_sql::perTipologia(archivio(), QDate(anno, 6, 1), QDate(anno, 6, 30)));
        benchmark::DoNotOptimize(
            prospetti_sql::perTipologia(archivio(), QDate(anno, 1, 1), QDate(anno, 12, 31)));
        benchmark::DoNotOptimize(prospetti_sql::fasceOrarie(archivio()));
        for (int mese = 1; mese <= 12; ++mese)
            benchmark::DoNotOptimize(prospetti_sql::fasceOrarie(
                archivio(), prospetto::primoDelMese(anno, mese), prospetto::ultimoDelMese(anno, mese)));
    }
}
BENCHMARK(GraficiDellAnno)->Unit(benchmark::kMillisecond);

// The week chart's counts.
void SettimanaDelGrafico(benchmark::State& stato) {
    const QDate giorno = kOggi.addDays(-200);
    for (auto _ : stato)
        benchmark::DoNotOptimize(
            prospetti_sql::settimana(archivio(), giorno.addDays(1 - giorno.dayOfWeek())));
}
BENCHMARK(SettimanaDelGrafico)->Unit(benchmark::kMillisecond);

// 100,000 rows of the report into an .xlsx workbook, as "Esporta in Excel" writes
// them: read from the archive and written one at a time.
void Esporta100000Righe(benchmark::State& stato) {
    const prospetti_sql::Periodo periodo{kOggi.addDays(-500), kOggi, QString(), true, std::nullopt};
    const esportazione_prospetto::Ricerca centomila = [&](Database& db, const prospetti_sql::Visita& visita,
                                                          Avanzamento* a, const QString& fase) {
        qint64 lette = 0;
        prospetti_sql::delPeriodo(
            db, periodo, [&](const prospetto::Riga& r) { return visita(r) && ++lette < 100'000; }, a, fase);
    };
    const QString file = QStringLiteral("/tmp/autorimessa-bench-prospetto.xlsx");
    for (auto _ : stato) {
        const QString errore = esportazione_prospetto::esporta(archivio(), centomila, file, true, {}, nullptr,
                                                               SeEsiste::Sostituisci);
        if (!errore.isEmpty()) return stato.SkipWithError(errore.toStdString().c_str());
    }
    QFile::remove(file);
}
BENCHMARK(Esporta100000Righe)->Unit(benchmark::kMillisecond)->Iterations(3);

// Each program benchmark, its bare-SQLite twin, and the most the program may take.
// Reports are judged on CPU time: their reads are long enough for a loaded machine's
// waits to blur the wall-clock ratio.
enum class Misura { Reale, Cpu };
struct Confronto {
    const char* programma;
    const char* nudo;
    double obiettivo;
    Misura misura = Misura::Reale;
};
const Confronto kConfronti[] = {
    {"Tabellone/oggi", "Tabellone_SQLite/oggi", 2.0},
    {"Tabellone/200_giorni_fa", "Tabellone_SQLite/200_giorni_fa", 2.0},
    {"RegistraIngresso", "RegistraIngresso_SQLite", 1.5},
    {"ProspettoDelMese", "ProspettoDelMese_SQLite", 1.5, Misura::Cpu},
    {"ProspettoDellAnno/iterations:3", "ProspettoDellAnno_SQLite/iterations:3", 1.5, Misura::Cpu},
    {"ConteggiDellAnno", "ConteggiDellAnno_SQLite", 2.0},
};

// The console table as usual, and the times kept for the ratios printed at the end.
class ConConfronti final : public benchmark::ConsoleReporter {
  public:
    // colours only on a terminal, as the library's own console table
    ConConfronti() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            const double secondo = benchmark::GetTimeUnitMultiplier(r.time_unit);
            const Tempo t{r.GetAdjustedRealTime() / secondo, r.GetAdjustedCPUTime() / secondo};
            // with --benchmark_report_aggregates_only only the aggregates come here
            if (r.run_type == Run::RT_Iteration) m_tempi[r.run_name.str()].push_back(t);
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                m_mediane[r.run_name.str()] = t;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // false when a ratio measured misses its target
    bool stampaConfronti() const {
        // nothing to compare when the filter left out every pair (as when only building the archive)
        if (std::none_of(std::begin(kConfronti), std::end(kConfronti),
                         [this](const Confronto& c) { return mediana(c.programma) || mediana(c.nudo); }))
            return true;
        bool raggiunti = true;
        std::printf(
            "\nProgramma / SQLite nudo, stesso file, stessa esecuzione (tempo reale; CPU tra parentesi):\n");
        for (const Confronto& c : kConfronti) {
            const auto p = mediana(c.programma);
            const auto n = mediana(c.nudo);
            if (!p || !n) {
                std::printf("  %-26s non misurato\n", c.programma);
                continue;
            }
            const bool cpu = c.misura == Misura::Cpu;
            const double rapporto = cpu ? p->cpu / n->cpu : p->reale / n->reale;
            raggiunti = raggiunti && rapporto <= c.obiettivo;
            std::printf(
                "  %-30s %9.3f ms / %9.3f ms = %5.2fx (CPU %9.3f / %9.3f ms = %5.2fx)  obiettivo %s <= "
                "%.1fx: "
                "%s\n",
                c.programma, p->reale * 1e3, n->reale * 1e3, p->reale / n->reale, p->cpu * 1e3, n->cpu * 1e3,
                p->cpu / n->cpu, cpu ? "CPU" : "reale", c.obiettivo,
                rapporto <= c.obiettivo ? "raggiunto" : "NON RAGGIUNTO");
        }
        return raggiunti;
    }

  private:
    struct Tempo {
        double reale;
        double cpu;
    };
    // the median over repetitions (--benchmark_repetitions), in seconds
    std::optional<Tempo> mediana(const std::string& nome) const {
        if (const auto m = m_mediane.find(nome); m != m_mediane.end()) return m->second;
        const auto trovato = m_tempi.find(nome);
        if (trovato == m_tempi.end() || trovato->second.empty()) return std::nullopt;
        std::vector<Tempo> t = trovato->second;
        std::sort(t.begin(), t.end(), [](const Tempo& a, const Tempo& b) { return a.reale < b.reale; });
        return t[t.size() / 2];
    }
    std::map<std::string, std::vector<Tempo>> m_tempi;
    std::map<std::string, Tempo> m_mediane;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString file =
        fileDiBenchmark("AUTORIMESSA_BENCH_DB", QStringLiteral("/tmp/autorimessa-bench.mdb"));
    DimensioniArchivio dim;
    dim.ultimoGiorno = kOggi;
    auto db = archivioDiBenchmark(file, dim);
    gArchivio = db.get();
    SqliteNudo nudo(file);
    gNudo = &nudo;
    benchmark::Initialize(&argc, argv);
    ConConfronti rapporto;
    benchmark::RunSpecifiedBenchmarks(&rapporto);
    const bool raggiunti = rapporto.stampaConfronti();
    benchmark::Shutdown();
    return raggiunti ? 0 : 1;
}
