// Builds a database full of history for benchmarks and for trying the program:
//   genera_archivio FILE [soggiorni] [abbonamenti]
#include "archivio/database.h"
#include "generatore.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = QCoreApplication::arguments();
    if (a.size() < 2) {
        std::fprintf(stderr, "uso: genera_archivio FILE [soggiorni] [abbonamenti]\n");
        return 2;
    }
    ParametriConnessione p;
    p.fileSqlite = a.at(1);
    DimensioniArchivio dim;
    if (a.size() > 2) dim.soggiorni = a.at(2).toInt();
    if (a.size() > 3) dim.abbonamenti = a.at(3).toInt();
    try {
        auto archivio = Database::crea(p);
        generaStorico(*archivio, dim);
    } catch (const ErroreArchivio& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.testoCompleto()));
        return 1;
    }
    return 0;
}
