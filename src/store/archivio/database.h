#pragma once

#include "archivio/errore_archivio.h"  // what its operations throw
#include "common/orologio_di_sistema.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

class QSqlError;
namespace sql {
class Istruzione;
class IstruzioniPreparate;
}

enum class Motore { SQLite, PostgreSQL };

struct ParametriConnessione {
    Motore motore = Motore::SQLite;
    QString fileSqlite;  // SQLite: the database file
    // PostgreSQL: the password comes from libpq (~/.pgpass or PGSERVICEFILE)
    QString server;
    int porta = 5432;
    QString nomeArchivio;
    QString utente;
    // libpq's sslmode: disable, allow, prefer, require, verify-ca or verify-full.
    QString sslmode = QStringLiteral("prefer");
};

// The program's connection to its database, on either engine. Engine
// differences live here, in archivio/sql.h and in the schema; the rest of the
// store writes one SQL. Queries are run only through archivio/sql.h, which
// the layers above the store cannot include.
//
// PostgreSQL: a connection the server has closed (a restart, a network cut) is
// opened again, with the same parameters, by the statement that finds it gone;
// archivio/sql.cpp and Transazione decide what that statement may still do.
class Database {
  public:
    // Opens an existing database of the program. SQLite: a missing, truncated or
    // foreign file, or one without the program's tables (empty included), is
    // refused and left untouched; PostgreSQL: so is a database without them.
    // Throws ErroreArchivio.
    static std::unique_ptr<Database> apri(const ParametriConnessione& parametri);
    // Creates a new SQLite file (which must not exist) or fills an empty
    // PostgreSQL database, with the schema and the delivered rows; a PostgreSQL
    // database of the program is opened and brought up to date.
    static std::unique_ptr<Database> crea(const ParametriConnessione& parametri);

    // A local SQLite file without the program's schema (the report work
    // databases): created when missing.
    static std::unique_ptr<Database> apriFileLocale(const QString& percorso);

    // A connection of its own to the same database, with the same author and clock,
    // for a long job on another thread (a connection serves the thread that opened it).
    std::unique_ptr<Database> altraConnessione() const;

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    Motore motore() const { return m_motore; }
    // What it was opened with (a backup of a shared archive reaches the server with them).
    const ParametriConnessione& parametri() const { return m_parametri; }
    const QString& nomeConnessione() const { return m_nome; }

    // Every statement run on this connection is shown to `osservatore` first
    // (tests count the reads of one operation). An empty function stops it.
    void osservaIstruzioni(std::function<void(const QString& sql)> osservatore) {
        m_osservatore = std::move(osservatore);
    }
    const std::function<void(const QString&)>& osservatore() const { return m_osservatore; }
    // As osservaIstruzioni, with the values bound to each (benchmarks replay them on
    // the bare engine).
    using OsservatoreConValori = std::function<void(const QString& sql, const QVariantList& valori)>;
    void osservaIstruzioniConValori(OsservatoreConValori osservatore) {
        m_osservatoreConValori = std::move(osservatore);
    }
    const OsservatoreConValori& osservatoreConValori() const { return m_osservatoreConValori; }

    // Schema version stored in the database (0 when none).
    int versioneSchema();

    // Who acts through this connection, and their clock: the journal of money
    // actions names them and the moment (the computer's clock when none is given).
    void impostaAutore(const QString& postazione, const QString& operatore, const Orologio* orologio = nullptr) {
        m_postazione = postazione;
        m_operatore = operatore;
        m_orologio = orologio;
    }
    const QString& postazione() const { return m_postazione; }
    const QString& operatore() const { return m_operatore; }
    QDateTime adesso() const { return m_orologio ? m_orologio->adesso() : OrologioDiSistema().adesso(); }

    // The archive's journal secret, once this desk holds it and it was recognised:
    // the journal entries written through this connection are then signed with it.
    void impostaSegretoRegistro(const QByteArray& segreto) { m_segretoRegistro = segreto; }
    const QByteArray& segretoRegistro() const { return m_segretoRegistro; }

  private:
    friend class Transazione;
    friend class sql::Istruzione;

    Database(Motore motore, QString nome);
    static std::unique_ptr<Database> connetti(const ParametriConnessione& parametri, bool creaFile,
                                              bool soloArchivioDelProgramma = false);
    void verificaFileSqlite(const QString& percorso);
    // PostgreSQL: what every new connection sets before it is used. Throws ErroreArchivio.
    void preparaSessione();

    // Before a statement on PostgreSQL: reopens a connection that an earlier failed attempt
    // left closed, and refuses to run anything of a transaction whose connection was lost.
    // Throws ErroreArchivio.
    void assicuraCollegamento();
    // After a statement failed: true when it failed because the server connection is gone.
    bool collegamentoPerso(const QSqlError& errore) const;
    // Closes and reopens the connection; throws ErroreArchivio (Irraggiungibile) when the
    // server cannot be reached. `forseSalvata` words that error for a write whose fate is unknown.
    void ricollega(bool forseSalvata);

    Motore m_motore;
    QString m_nome;
    ParametriConnessione m_parametri;
    std::function<void(const QString&)> m_osservatore;
    OsservatoreConValori m_osservatoreConValori;
    QString m_postazione;
    QString m_operatore;
    const Orologio* m_orologio = nullptr;
    QByteArray m_segretoRegistro;
    int m_transazioniAperte = 0;
    // The open transaction's connection was lost: the server has rolled it back.
    bool m_transazionePersa = false;
    // SQLite: the writes kept prepared (see sql::inserisci).
    std::unique_ptr<sql::IstruzioniPreparate> m_preparate;
};
