// Importing an old garage's Access file of 100,000 and 1,000,000 stays with
// 5,000 subscriptions into a new SQLite archive: the time, and the process's
// peak memory after each size (equal peaks: the rows stream, no table is held).
// The file is made up row by row as it is read, so nothing is kept on this side.
#include "archivio/database.h"
#include "importazione/importazione_access.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <sys/resource.h>

using namespace importazione;

namespace {

using T = TipoAccess;

// Reads the peak resident set of the whole process so far; on Linux ru_maxrss is in kilobytes, so
// dividing by 1024 gives megabytes. The peak never goes down, so a size measured after a larger
// one would only repeat the larger one's peak.
double piccoMegabyte() {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return double(uso.ru_maxrss) / 1024.0;
}

// One table whose rows are computed from their number.
class TabellaGenerata : public TabellaAccess {
  public:
    using Riga = std::function<void(qint64, std::vector<ValoreAccess>&)>;
    // Holds no rows, only the column list, the row count and the function that builds a row from
    // its number, so its memory does not grow with the number of rows.
    TabellaGenerata(std::vector<ColonnaAccess> colonne, qint64 righe, Riga riga)
        : m_colonne(std::move(colonne)), m_righe(righe), m_riga(std::move(riga)) {}
    const std::vector<ColonnaAccess>& colonne() const override { return m_colonne; }
    // Gives rows 0, 1, 2… in order and returns false once m_n reaches m_righe; a table of zero
    // rows ends at the first call. The vector is sized to the column count before the generator
    // fills it.
    bool prossima(std::vector<ValoreAccess>& riga) override {
        if (m_n >= m_righe) return false;
        riga.resize(m_colonne.size());
        m_riga(m_n++, riga);
        return true;
    }

  private:
    std::vector<ColonnaAccess> m_colonne;
    qint64 m_righe;
    Riga m_riga;
    // Number of the next row to build; it only moves forward, so a table can be read once.
    qint64 m_n = 0;
};

// Six tables whose rows are computed on request: Cassa and Auto grow with the number of stays,
// while Cliente, Mezzo and the payments grow with the number of subscriptions.
class ArchivioGenerato : public SorgenteAccess {
  public:
    ArchivioGenerato(qint64 soste, qint64 abbonamenti) : m_soste(soste), m_abbonamenti(abbonamenti) {}
    QString formato() const override { return QStringLiteral("Jet 4 (Access 2000-2003)"); }
    QStringList tabelle() const override {
        return {QStringLiteral("Password"), QStringLiteral("Cassa"), QStringLiteral("Auto"),
                QStringLiteral("Cliente"), QStringLiteral("Mezzo"), QStringLiteral("Lista_Pagamenti")};
    }
    // Any name not matched below falls through to the payment table.
    std::unique_ptr<TabellaAccess> apri(const QString& nome) override {
        // For example, 1,000,000 stays give 3,333 + 1 = 3,334 days, enough for stay 999,999 on day
        // 3,333; with fewer than 300 stays there is still one day.
        const qint64 giorni = m_soste / 300 + 1;  // a busy garage: 300 stays a day
        if (nome == QStringLiteral("Password"))
            return tabella({{"ID_Utente", T::Intero}, {"Nome_Utente", T::Testo}, {"Password", T::Testo}}, 1,
                           [](qint64, auto& r) {
                               r = {qint64(1), QStringLiteral("administrator"), QStringLiteral("vecchia")};
                           });
        if (nome == QStringLiteral("Cassa"))
            return tabella({{"ID_Cassa", T::Intero},
                            {"Campo_Relazione", T::Intero},
                            {"Operatore", T::Testo},
                            {"Data_Apertura", T::DataOra},
                            {"Cifra_Apertura", T::Valuta},
                            {"Chiusa", T::Intero},
                            {"Data_Chiusura", T::DataOra}},
                           giorni, [giorni](qint64 n, auto& r) {
                               const QDate g = giorno(n);
                               // Only the last day is left open, with 0 and no closing time; every
                               // earlier day gets -1 and closes at 20:00.
                               const bool ultima = n == giorni - 1;
                               r = {n + 1,
                                    qint64(1),
                                    QStringLiteral("ADMINISTRATOR"),
                                    DataOraAccess{g, QTime(8, 0)},
                                    Importo::daCentesimi(10000),
                                    qint64(ultima ? 0 : -1),
                                    ultima ? ValoreAccess{} : DataOraAccess{g, QTime(20, 0)}};
                           });
        if (nome == QStringLiteral("Auto"))
            return tabella({{"Conta", T::Intero},
                            {"data", T::DataOra},
                            {"Tipo_assistenza", T::Testo},
                            {"TARGA", T::Testo},
                            {"Marca", T::Testo},
                            {"Data_Entrata", T::Testo},
                            {"Data_Uscita", T::Testo},
                            {"Costo", T::Testo},
                            {"pagato", T::Intero},
                            {"Uscita", T::Intero},
                            {"Data_Pagamento", T::DataOra},
                            {"ID_Utente", T::Intero},
                            {"Tipo_Pagamento", T::Testo}},
                           m_soste, [](qint64 n, auto& r) {
                               // Stay n falls on day n / 300 and enters at 07:00 plus two minutes
                               // for each place in that day; it leaves 95 minutes later. For n =
                               // 301 that is day 1 from 07:02 to 08:37. For the day's last stay,
                               // 299, it is 16:58 to 18:33.
                               const QDate g = giorno(n / 300);
                               const int minuti = 7 * 60 + int(n % 300) * 2;
                               // The plate repeats every 1,000 stays (AB000CD to AB999CD). The
                               // ID_Utente value n / 300 + 1 is the same number as that day's
                               // ID_Cassa.
                               r = {n + 1,
                                    DataOraAccess{g, QTime(0, 0)},
                                    QStringLiteral("Orario"),
                                    QStringLiteral("AB%1CD").arg(n % 1000, 3, 10, QLatin1Char('0')),
                                    QStringLiteral("FIAT"),
                                    QTime(0, 0).addSecs(minuti * 60).toString(QStringLiteral("hh:mm")),
                                    QTime(0, 0).addSecs((minuti + 95) * 60).toString(QStringLiteral("hh:mm")),
                                    QStringLiteral("€ 4,50"),
                                    qint64(-1),
                                    qint64(-1),
                                    DataOraAccess{g, QTime(0, 0)},
                                    n / 300 + 1,
                                    QStringLiteral("C")};
                           });
        if (nome == QStringLiteral("Cliente"))
            return tabella({{"ID_Cliente", T::Intero}, {"Cliente", T::Testo}, {"Via", T::Testo}},
                           m_abbonamenti, [](qint64 n, auto& r) {
                               // Clients are numbered from 1, matching the relazione of the Mezzo
                               // row with the same n.
                               r = {n + 1, QStringLiteral("Cliente %1").arg(n + 1), QStringLiteral("Via Roma 1")};
                           });
        if (nome == QStringLiteral("Mezzo"))
            return tabella({{"ID_Mezzo", T::Intero},
                            {"relazione", T::Intero},
                            {"Targa", T::Testo},
                            {"Prezzo", T::Valuta},
                            {"Data_Inizio", T::DataOra},
                            {"Data_Scadenza", T::DataOra},
                            {"Tipo_Abbonamento", T::Testo},
                            {"In_Essere", T::SiNo}},
                           m_abbonamenti, [](qint64 n, auto& r) {
                               // Vehicle n belongs to client n + 1; its plate has four digits
                               // padded with zeros, for example AB0042XY for n = 42.
                               r = {n + 1,
                                    n + 1,
                                    QStringLiteral("AB%1XY").arg(n, 4, 10, QLatin1Char('0')),
                                    Importo::daCentesimi(8000),
                                    DataOraAccess{QDate(2020, 1, 1), QTime(0, 0)},
                                    DataOraAccess{QDate(2025, 1, 1), QTime(0, 0)},
                                    QStringLiteral("0"),
                                    true};
                           });
        // twelve monthly payments a subscription
        return tabella({{"ID", T::Intero},
                        {"ID_Relazione_Pagamenti", T::Intero},
                        {"Data_Pagato", T::DataOra},
                        {"Data_Pagamento", T::DataOra},
                        {"Importo", T::Valuta},
                        {"Pagato", T::SiNo},
                        {"ID_Utente", T::Intero}},
                       m_abbonamenti * 12, [](qint64 n, auto& r) {
                           // Payment n belongs to subscription n / 12 + 1 and falls in month n %
                           // 12 of 2024: n = 13 is subscription 2, February 2024.
                           const QDate mese = QDate(2024, 1, 1).addMonths(int(n % 12));
                           r = {n + 1,          n / 12 + 1, DataOraAccess{mese, QTime(9, 0)},
                                DataOraAccess{mese, QTime(0, 0)}, Importo::daCentesimi(8000), true, qint64(1)};
                       });
    }

  private:
    // Day 0 is 1 January 2018; the stays and the cash days count their days from it.
    static QDate giorno(qint64 n) { return QDate(2018, 1, 1).addDays(n); }
    static std::unique_ptr<TabellaAccess> tabella(std::vector<ColonnaAccess> colonne, qint64 righe,
                                                  TabellaGenerata::Riga riga) {
        return std::make_unique<TabellaGenerata>(std::move(colonne), righe, std::move(riga));
    }
    qint64 m_soste;
    qint64 m_abbonamenti;
};

// Only the call to importa is timed. Creating the empty archive and closing it run with the timer
// paused.
void Importazione(benchmark::State& stato) {
    const qint64 soste = stato.range(0);
    for (auto _ : stato) {
        stato.PauseTiming();
        QTemporaryDir cartella;
        ParametriConnessione p;
        p.fileSqlite = cartella.filePath(QStringLiteral("db_stalvo.mdb"));
        auto db = Database::crea(p);
        db->impostaAutore(QStringLiteral("BENCH"), QStringLiteral("BENCH"));
        // Every size has 5,000 subscriptions, so only the stays and the cash days change between
        // the two runs.
        ArchivioGenerato vecchio(soste, 5'000);
        stato.ResumeTiming();

        const auto esito = importazione_access::importa(*db, vecchio, QStringLiteral("db_stalvo.mdb"), false);

        stato.PauseTiming();
        // A failed import marks the run as an error, but the peak is still recorded.
        if (!esito.riuscita) stato.SkipWithError(esito.testo().toStdString().c_str());
        stato.counters["MB_picco"] = piccoMegabyte();
        // The archive is closed while the timer is paused, before the temporary folder is removed
        // at the end of the iteration.
        db.reset();
        stato.ResumeTiming();
    }
}
// the smaller first: a flat import peaks at about the same height for both
BENCHMARK(Importazione)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

// The Qt application object exists for the whole run, before any benchmark builds an archive.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
