#pragma once

#include "archivio/database.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <memory>
#include <string>

// A fresh database for one test, on the engine the test is run for.
// PostgreSQL is reached through AUTORIMESSA_TEST_PG="host:port:user" (the
// server that .ci/run starts); each test gets a database of its own.
class ArchivioDiProva {
  public:
    explicit ArchivioDiProva(Motore motore);
    ~ArchivioDiProva();

    Database& db() { return *m_archivio; }
    const QString& cartella() const { return m_cartellaPath; }
    ParametriConnessione parametri() const { return m_parametri; }
    // Closes the connection (to reopen the same database with Database::apri).
    void chiudi() { m_archivio.reset(); }

    // True when PostgreSQL tests can run here.
    static bool postgresDisponibile();
    // Connection to a new empty PostgreSQL database (dropped by the destructor of the
    // ArchivioDiProva that made it, or by eliminaDatabasePostgres).
    static ParametriConnessione nuovoDatabasePostgres();
    static void eliminaDatabasePostgres(const QString& nome);
    // Runs one statement on the test server's maintenance database, on a connection of its
    // own; returns the first value it reads. Throws std::runtime_error.
    static QVariant amministra(const QString& sql);

  private:
    QTemporaryDir m_temporanea;
    QString m_cartellaPath;
    ParametriConnessione m_parametri;
    std::unique_ptr<Database> m_archivio;
};

std::string nomeMotore(const testing::TestParamInfo<Motore>& info);

// An archive as an earlier program left it: the tables, columns and indexes of the
// migrations after `versione` are taken away and the version written back, so that
// the next opening runs them again (from version 4 on).
void riportaAllaVersione(Database& archivio, int versione);

// Without a PostgreSQL server the current test skips with a notice, except under CI,
// where it fails. The caller returns when IsSkipped() or HasFatalFailure().
void richiediPostgres();

// Engine-parameterised fixture: every store test runs on SQLite and PostgreSQL.
// Without a PostgreSQL server the PostgreSQL cases skip with a notice, except
// under CI, where they fail.
class SuEntrambiIMotori : public testing::TestWithParam<Motore> {
  protected:
    void SetUp() override;
    Database& db() { return m_prova->db(); }
    ArchivioDiProva& prova() { return *m_prova; }

    std::unique_ptr<ArchivioDiProva> m_prova;
};

#define SU_ENTRAMBI_I_MOTORI(Suite) \
    INSTANTIATE_TEST_SUITE_P(Motori, Suite, testing::Values(Motore::SQLite, Motore::PostgreSQL), nomeMotore)
