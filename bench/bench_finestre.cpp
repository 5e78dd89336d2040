// Opens one of the main windows offscreen on an archive and tells the CPU time and
// the wall time its opening took and the resident memory it added:
//   bench_finestre ARCHIVIO FINESTRA      (bench_finestre --elenco lists the windows)
// ARCHIVIO is a SQLite file or "pg:host:port:user:database".
// One process measures one window on one archive, as a desk opens it the first time;
// bench/finestre.sh runs every window on the million-stay archive and on an empty one.
// Before the window a small one with a grid is shown and closed: fonts and style are
// loaded once a desk shows its main window, not by each window it opens.
#include "agenda/Calendario.h"
#include "ambiente_finestre.h"
#include "archivio_indicato.h"
#include "archivio/database.h"
#include "archivio/errore_archivio.h"
#include "archivio/sql.h"
#include "cards/Tessere.h"
#include "cash/Scelta_Cassa.h"
#include "cash/Vedi_Cassa.h"
#include "config/impostazioni.h"
#include "fatturapa/Fattura_Elettronica.h"
#include "parking/Lista_targhe.h"
#include "parking/Parcheggio_a_tempo.h"
#include "registro/Registro_Operazioni.h"
#include "reports/Grafici_Parcheggio.h"
#include "reports/Prospetto_Parcheggi.h"
#include "shell/FinestraUtenti.h"
#include "shell/programma.h"
#include "subscribers/Lista_Auto_in_Garage.h"
#include "subscribers/Nuovo_cliente_ana.h"
#include "subscribers/cerca_scadenze.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWindow>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>

namespace {

using Apri = std::function<std::unique_ptr<QWidget>(Programma&, ServizioRicevute&)>;

struct Finestra {
    const char* nome;
    Apri apri;
};

template <typename W, typename... Altri>
Apri finestra(Altri... altri) {
    return [=](Programma& p, ServizioRicevute& r) -> std::unique_ptr<QWidget> {
        if constexpr (std::is_constructible_v<W, Programma&, ServizioRicevute&, Altri...>)
            return std::make_unique<W>(p, r, altri...);
        else
            return std::make_unique<W>(p, altri...);
    };
}

// What the main window's tool bar and menus open.
const std::vector<Finestra>& finestre() {
    static const std::vector<Finestra> tutte = {
        {"parcheggio", finestra<Parcheggio_a_tempo>()},
        {"targhe", finestra<Lista_targhe>()},
        {"clienti", finestra<Nuovo_cliente_ana>(static_cast<StampaReport*>(nullptr))},
        {"abbonamenti",
         [](Programma& p, ServizioRicevute& r) -> std::unique_ptr<QWidget> {
             return std::make_unique<Lista_Auto_in_Garage>(p, Lista_Auto_in_Garage::Servizi{r});
         }},
        {"scadenze", finestra<cerca_scadenze>()},
        {"tessere", finestra<Tessere>()},
        {"prospetto", finestra<Prospetto_Parcheggi>(static_cast<StampaReport*>(nullptr))},
        {"grafici", finestra<Grafici_Parcheggio>()},
        {"scelta_cassa", finestra<Scelta_Cassa>()},
        {"vedi_cassa", finestra<Vedi_Cassa>()},
        {"registro", finestra<Registro_Operazioni>()},
        {"calendario", finestra<Calendario>(static_cast<StampaReport*>(nullptr))},
        {"fatturazione", finestra<Fattura_Elettronica>()},
        {"utenti", finestra<FinestraUtenti>()},
    };
    return tutte;
}

double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

void mostraEAttendi(QWidget& w) {
    w.resize(1400, 800);
    w.show();
    w.activateWindow();
    while (!w.windowHandle() || !w.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QCoreApplication::processEvents();
}

// A window with a grid shown and closed: what the desk's main window has loaded already.
void scaldaIlToolkit() {
    QStandardItemModel modello(20, 4);
    for (int r = 0; r < 20; ++r)
        for (int c = 0; c < 4; ++c) modello.setItem(r, c, new QStandardItem(QStringLiteral("%1").arg(r * c)));
    QWidget w;
    auto* layout = new QVBoxLayout(&w);
    layout->addWidget(new QLabel(QStringLiteral("Autorimessa")));
    auto* griglia = new QTableView;
    griglia->setModel(&modello);
    layout->addWidget(griglia);
    mostraEAttendi(w);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList argomenti = QCoreApplication::arguments();
    if (argomenti.size() == 2 && argomenti.at(1) == QStringLiteral("--elenco")) {
        for (const Finestra& f : finestre()) std::printf("%s\n", f.nome);
        return 0;
    }
    const Finestra* scelta = nullptr;
    if (argomenti.size() == 3)
        for (const Finestra& f : finestre())
            if (argomenti.at(2) == QString::fromLatin1(f.nome)) scelta = &f;
    const bool postgres = argomenti.size() == 3 && bench::suPostgres(argomenti.at(1));
    if (!scelta || (!postgres && !QFileInfo(argomenti.at(1)).isFile())) {
        std::fprintf(stderr,
                     "uso: bench_finestre ARCHIVIO FINESTRA  (ARCHIVIO: file o pg:server:porta:utente:archivio; "
                     "bench_finestre --elenco)\n");
        return 2;
    }
    const QString archivio = postgres ? argomenti.at(1) : QFileInfo(argomenti.at(1)).absoluteFilePath();
    QTemporaryDir cartellaDati;
    const QString cartella = postgres ? cartellaDati.path() : QFileInfo(archivio).absolutePath();
    try {
        auto db = Database::apri(bench::parametriArchivio(archivio));
        bench::MessaggiDelBenchmark messaggi;
        bench::Banco banco(*db, messaggi, cartella);
        db->impostaAutore(QStringLiteral("BANCO DI PROVA"), banco.programma.sessione.utente, &banco.orologio);
        scaldaIlToolkit();

        const long prima = bench::memoriaResidente();
        QElapsedTimer tempo;
        tempo.start();
        const double cpuPrima = cpuMs();
        std::unique_ptr<QWidget> w = scelta->apri(banco.programma, banco.ricevute);
        mostraEAttendi(*w);
        const double cpu = cpuMs() - cpuPrima;
        const double ms = double(tempo.nsecsElapsed()) / 1e6;
        const long conFinestra = bench::memoriaResidente();
        std::printf(
            "finestra=%s archivio=%s soggiorni=%lld cpu_ms=%.1f tempo_ms=%.1f rss_prima_mb=%.1f "
            "rss_con_finestra_mb=%.1f crescita_mb=%.1f\n",
            scelta->nome, qPrintable(archivio), static_cast<long long>(banco.soggiorni), cpu, ms, prima / 1024.0,
            conFinestra / 1024.0, (conFinestra - prima) / 1024.0);
        w->hide();
    } catch (const ErroreArchivio& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.testoCompleto()));
        return 1;
    }
    return 0;
}
