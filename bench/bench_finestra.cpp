// Opens the timed-parking window offscreen on an archive and tells how long it took
// and how much resident memory it added:
//   bench_finestra ARCHIVIO [aperture]
// One process measures one archive: the first opening is the one a desk sees, and
// the memory of one archive does not linger into the other's figures (bench/finestra.sh
// runs it on the million-stay archive and on an empty one).
#include "ambiente_finestre.h"
#include "archivio/database.h"
#include "archivio/sql.h"
#include "config/impostazioni.h"
#include "parking/Parcheggio_a_tempo.h"
#include "shell/programma.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using bench::memoriaResidente;

// Constructed, shown and painted; milliseconds.
double apri(Programma& programma, ServizioRicevute& ricevute, std::unique_ptr<Parcheggio_a_tempo>& finestra) {
    QElapsedTimer tempo;
    tempo.start();
    finestra = std::make_unique<Parcheggio_a_tempo>(programma, ricevute);
    finestra->resize(1400, 800);
    finestra->show();
    finestra->activateWindow();
    while (!finestra->windowHandle() || !finestra->windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QCoreApplication::processEvents();
    return static_cast<double>(tempo.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList argomenti = QCoreApplication::arguments();
    if (argomenti.size() < 2 || !QFileInfo(argomenti.at(1)).isFile()) {
        std::fprintf(stderr, "uso: bench_finestra ARCHIVIO [aperture]\n");
        return 2;
    }
    const QString file = QFileInfo(argomenti.at(1)).absoluteFilePath();
    const int aperture = argomenti.size() > 2 ? std::max(1, argomenti.at(2).toInt()) : 5;
    try {
        ParametriConnessione p;
        p.fileSqlite = file;
        auto db = Database::apri(p);
        bench::MessaggiDelBenchmark messaggi;
        bench::Banco banco(*db, messaggi, QFileInfo(file).absolutePath());
        Programma& programma = banco.programma;
        ServizioRicevute& ricevute = banco.ricevute;

        const long prima = memoriaResidente();
        std::unique_ptr<Parcheggio_a_tempo> finestra;
        const double primaApertura = apri(programma, ricevute, finestra);
        const long conFinestra = memoriaResidente();
        std::vector<double> successive;
        for (int i = 1; i < aperture; ++i) {
            finestra.reset();
            QCoreApplication::processEvents();
            successive.push_back(apri(programma, ricevute, finestra));
        }
        finestra.reset();
        std::sort(successive.begin(), successive.end());
        std::printf("archivio=%s soggiorni=%lld prima_apertura_ms=%.1f", qPrintable(file),
                    static_cast<long long>(banco.soggiorni), primaApertura);
        if (!successive.empty())
            std::printf(" successive_mediana_ms=%.1f (di %zu)", successive[successive.size() / 2],
                        successive.size());
        std::printf(" rss_prima_mb=%.1f rss_con_finestra_mb=%.1f crescita_mb=%.1f\n", prima / 1024.0,
                    conFinestra / 1024.0, (conFinestra - prima) / 1024.0);
    } catch (const ErroreArchivio& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.testoCompleto()));
        return 1;
    }
    return 0;
}
