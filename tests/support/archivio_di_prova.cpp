/*
 * Gives each test a throwaway database. For SQLite it is a file in a temporary folder. For
 * PostgreSQL it is a uniquely named database on the server given in AUTORIMESSA_TEST_PG, created
 * and dropped over a separate maintenance connection. SuEntrambiIMotori builds one per test case,
 * after checking that a PostgreSQL server is there when that engine is asked for.
 * riportaAllaVersione takes later migrations out of an archive so that the next opening runs them
 * again.
 */
#include "support/archivio_di_prova.h"

#include "archivio/sql.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace {

struct ServerDiProva {
    QString host;
    int porta = 5432;
    QString utente;
};

std::optional<ServerDiProva> server() {
    // The value is read as "host:port:user", and an unset or empty variable means no server.
    // Missing parts take defaults: "db1" gives port 5432 and user postgres. A port that is not a
    // number becomes 0 through toInt.
    const QString valore = qEnvironmentVariable("AUTORIMESSA_TEST_PG");
    if (valore.isEmpty()) return std::nullopt;
    const QStringList parti = valore.split(QLatin1Char(':'));
    ServerDiProva s;
    s.host = parti.value(0);
    s.porta = parti.value(1, QStringLiteral("5432")).toInt();
    s.utente = parti.value(2, QStringLiteral("postgres"));
    return s;
}

}  // namespace

QVariant ArchivioDiProva::amministra(const QString& sql) {
    // s is dereferenced without a check, so callers must first make sure postgresDisponibile() is
    // true.
    const auto s = server();
    const QString nome = QStringLiteral("amministrazione_prove");
    {
        // The named connection is added once and reused by later calls. Host, port and user are
        // set again each time, and it stays open between calls.
        QSqlDatabase db = QSqlDatabase::contains(nome)
                              ? QSqlDatabase::database(nome)
                              : QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nome);
        db.setHostName(s->host);
        db.setPort(s->porta);
        db.setUserName(s->utente);
        // The maintenance database is used because PostgreSQL cannot create or drop a database
        // from a session connected to that same database.
        db.setDatabaseName(QStringLiteral("postgres"));
        if (!db.isOpen() && !db.open()) throw std::runtime_error(db.lastError().text().toStdString());
        QSqlQuery q(db);
        if (!q.exec(sql)) throw std::runtime_error(q.lastError().text().toStdString());
        // Returns the first column of the first row, or an invalid QVariant when the statement
        // returns no rows.
        return q.next() ? q.value(0) : QVariant();
    }
}

bool ArchivioDiProva::postgresDisponibile() {
    return server().has_value();
}

ParametriConnessione ArchivioDiProva::nuovoDatabasePostgres() {
    const auto s = server();
    ParametriConnessione p;
    p.motore = Motore::PostgreSQL;
    p.server = s->host;
    p.porta = s->porta;
    p.utente = s->utente;
    // The name is "prova_" plus the first 16 of a fresh UUID's 32 lowercase hex digits. It can
    // therefore go unquoted into CREATE DATABASE, and parallel tests are unlikely to collide.
    p.nomeArchivio = QStringLiteral("prova_") + QUuid::createUuid().toString(QUuid::Id128).left(16);
    amministra(QStringLiteral("CREATE DATABASE ") + p.nomeArchivio);
    return p;
}

void ArchivioDiProva::eliminaDatabasePostgres(const QString& nome) {
    // FORCE ends any sessions still attached so the drop goes through, and IF EXISTS makes a
    // second drop of the same name harmless.
    amministra(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(nome));
}

ArchivioDiProva::ArchivioDiProva(Motore motore) {
    // The trailing slash lets file names be appended directly.
    m_cartellaPath = m_temporanea.path() + QLatin1Char('/');
    if (motore == Motore::SQLite) {
        m_parametri.fileSqlite = m_cartellaPath + QStringLiteral("db_stalvo.mdb");
    } else {
        m_parametri = nuovoDatabasePostgres();
    }
    m_archivio = Database::crea(m_parametri);
}

ArchivioDiProva::~ArchivioDiProva() {
    // The program's own connection is closed before the drop. The temporary folder goes
    // afterwards, when m_temporanea is destroyed.
    m_archivio.reset();
    if (m_parametri.motore == Motore::PostgreSQL) eliminaDatabasePostgres(m_parametri.nomeArchivio);
}

std::string nomeMotore(const testing::TestParamInfo<Motore>& info) {
    return info.param == Motore::SQLite ? "SQLite" : "PostgreSQL";
}

void richiediPostgres() {
    if (ArchivioDiProva::postgresDisponibile()) return;
    // Under CI a missing server is a fatal failure. FAIL returns from this function, so the skip
    // below is reached only outside CI.
    if (!qEnvironmentVariableIsEmpty("CI"))
        FAIL() << "AUTORIMESSA_TEST_PG non impostata: in CI i test PostgreSQL devono girare";
    GTEST_SKIP() << "Nessun server PostgreSQL di prova (AUTORIMESSA_TEST_PG)";
}

void SuEntrambiIMotori::SetUp() {
    if (GetParam() == Motore::PostgreSQL) {
        richiediPostgres();
        // FAIL and GTEST_SKIP only leave richiediPostgres, so SetUp must check here and return
        // without building the archive.
        if (IsSkipped() || HasFatalFailure()) return;
    }
    m_prova = std::make_unique<ArchivioDiProva>(GetParam());
}

// The steps run from the newest migration down, and each one applies only when the target is
// older. For example, versione 7 drops the index of version 10, the two of version 9 and the
// tables and columns of version 8, while version 7's columns stay.
void riportaAllaVersione(Database& archivio, int versione) {
    const auto esegui = [&](const QString& testo) { sql::esegui(archivio, testo); };
    if (versione < 10)  // the counts by kind
        esegui(QStringLiteral("DROP INDEX ix_auto_tipo_pagamento"));
    if (versione < 9)  // the indexes of the subscriptions' lists
        for (const char* indice : {"ix_mezzo_in_essere_scadenza", "ix_pagamenti_data_pagamento"})
            esegui(QStringLiteral("DROP INDEX %1").arg(QString::fromLatin1(indice)));
    if (versione < 8) {  // the drawer counted at closing, cash movements, the keyed journal
        for (const char* tabella : {"Movimenti_Contanti", "Catena_Registro"})
            esegui(QStringLiteral("DROP TABLE %1").arg(QString::fromLatin1(tabella)));
        for (const char* colonna :
             {"Contanti_Attesi", "Differenza", "Tagli", "Nota_Conteggio", "Conteggio_Cieco", "Registro_Voci",
              "Registro_Ultima", "Registro_Impronta", "Registro_Firma"})
            esegui(QStringLiteral("ALTER TABLE cassa DROP COLUMN %1").arg(QString::fromLatin1(colonna)));
        esegui(QStringLiteral("ALTER TABLE Registro_Operazioni DROP COLUMN Firma"));
    }
    if (versione < 7) {  // the period and kind of the money rows
        for (const char* indice : {"ix_extra_cassa", "ix_extra_pagamento", "ix_ricariche_cassa"})
            esegui(QStringLiteral("DROP INDEX %1").arg(QString::fromLatin1(indice)));
        for (const auto& [tabella, colonna] :
             {std::pair{"Lista_Pagamenti", "Tipo_Pagamento"}, std::pair{"Lista_Pagamenti", "Fattura"},
              std::pair{"extra_relazione", "ID_Cassa"}, std::pair{"extra_relazione", "Tipo_Pagamento"},
              std::pair{"extra_relazione", "ID_Pagamento"}, std::pair{"Ricarica_Tessere_rel", "ID_Cassa"},
              std::pair{"Ricarica_Tessere_rel", "Tipo_Pagamento"}})
            esegui(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2")
                       .arg(QString::fromLatin1(tabella), QString::fromLatin1(colonna)));
    }
    if (versione < 6)  // the invoice counters
        for (const char* tabella : {"Contatori_Fatture", "Numeri_Fatture_Emessi"})
            esegui(QStringLiteral("DROP TABLE %1").arg(QString::fromLatin1(tabella)));
    if (versione < 5) {  // the indexes of the entry panel
        QStringList indici = {QStringLiteral("ix_traccia_auto_marca"),
                              QStringLiteral("ix_traccia_auto_modello")};
        // The targa index is dropped only on PostgreSQL.
        if (archivio.motore() == Motore::PostgreSQL) indici << QStringLiteral("ix_traccia_auto_targa_inizio");
        for (const QString& indice : indici) esegui(QStringLiteral("DROP INDEX %1").arg(indice));
    }
    // The version number is written last, after every drop has succeeded.
    sql::esegui(archivio, QStringLiteral("UPDATE versione_archivio SET versione = ?"), {versione});
}
