/*
 * Turns a benchmark's archive indication into connection parameters, and makes sure a PostgreSQL
 * server has the named database before the archive is opened on it.
 */
#include "archivio_indicato.h"

#include <libpq-fe.h>
#include <cstdio>

namespace bench {

bool suPostgres(const QString& indicazione) {
    return indicazione.startsWith(QStringLiteral("pg:"));
}

ParametriConnessione parametriArchivio(const QString& indicazione) {
    ParametriConnessione p;
    if (!suPostgres(indicazione)) {
        p.fileSqlite = indicazione;
        return p;
    }
    // The text after "pg:" splits on colons; missing parts take the defaults below, so "pg:db1"
    // gives server db1, port 5432, user postgres, database autorimessa_bench.
    const QStringList parti = indicazione.mid(3).split(QLatin1Char(':'));
    p.motore = Motore::PostgreSQL;
    p.server = parti.value(0, QStringLiteral("127.0.0.1"));
    // A port that is not a number becomes 0.
    p.porta = parti.value(1, QStringLiteral("5432")).toInt();
    p.utente = parti.value(2, QStringLiteral("postgres"));
    p.nomeArchivio = parti.value(3, QStringLiteral("autorimessa_bench"));
    p.sslmode = QStringLiteral("disable");
    return p;
}

void preparaDatabasePostgres(const ParametriConnessione& p, bool daCapo) {
    // Connects to the server's postgres database, because the benchmark's own database may not
    // exist yet.
    const QByteArray amministrazione = QStringLiteral("host=%1 port=%2 user=%3 dbname=postgres sslmode=disable")
                                           .arg(p.server)
                                           .arg(p.porta)
                                           .arg(p.utente)
                                           .toUtf8();
    PGconn* c = PQconnectdb(amministrazione.constData());
    if (PQstatus(c) != CONNECTION_OK) {
        std::fprintf(stderr, "libpq: %s\n", PQerrorMessage(c));
        PQfinish(c);
        return;
    }
    // a benchmark's own database name, quoted as an identifier
    char* nome = PQescapeIdentifier(c, p.nomeArchivio.toUtf8().constData(), size_t(p.nomeArchivio.toUtf8().size()));
    // Each result is cleared unread, so a failed drop or create prints nothing.
    if (daCapo) PQclear(PQexec(c, QByteArray("DROP DATABASE IF EXISTS ").append(nome).constData()));
    // fails harmlessly when it exists
    PQclear(PQexec(c, QByteArray("CREATE DATABASE ").append(nome).constData()));
    PQfreemem(nome);
    PQfinish(c);
}

}  // namespace bench
