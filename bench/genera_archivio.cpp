// Builds a database full of history for benchmarks and for trying the program:
//   genera_archivio FILE [soggiorni] [abbonamenti]
// FILE may be "pg:host:port:user:database": that database is dropped and made anew.
#include "archivio/database.h"
#include "archivio/sql.h"
#include "archivio_indicato.h"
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
    const ParametriConnessione p = bench::parametriArchivio(a.at(1));
    if (p.motore == Motore::PostgreSQL) bench::preparaDatabasePostgres(p, true);
    DimensioniArchivio dim;
    if (a.size() > 2) dim.soggiorni = a.at(2).toInt();
    if (a.size() > 3) dim.abbonamenti = a.at(3).toInt();
    try {
        auto archivio = Database::crea(p);
        generaStorico(*archivio, dim);
        // as the server's autovacuum leaves a settled table: statistics, pages marked visible
        if (p.motore == Motore::PostgreSQL) sql::esegui(*archivio, QStringLiteral("VACUUM ANALYZE"));
    } catch (const ErroreArchivio& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.testoCompleto()));
        return 1;
    }
    return 0;
}
