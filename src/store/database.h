#pragma once

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <memory>
#include <stdexcept>

enum class Motore { SQLite, PostgreSQL };

struct ParametriConnessione {
    Motore motore = Motore::SQLite;
    QString fileSqlite;  // SQLite: the database file
    // PostgreSQL: the password comes from libpq (~/.pgpass or PGSERVICEFILE)
    QString server;
    int porta = 5432;
    QString nomeArchivio;
    QString utente;
};

// A failure of the database, already worded for the operator.
class ErroreArchivio : public std::runtime_error {
  public:
    explicit ErroreArchivio(const QString& messaggio, const QString& dettaglio = QString());
    const QString& messaggio() const { return m_messaggio; }
    const QString& dettaglio() const { return m_dettaglio; }
    QString testoCompleto() const;

  private:
    QString m_messaggio;
    QString m_dettaglio;
};

// The program's connection to its database, on either engine. Engine
// differences live here and in the schema; the rest of the store writes one SQL.
class Database {
  public:
    // Opens an existing database. SQLite: a missing, truncated or foreign file
    // is refused and left untouched. Throws ErroreArchivio.
    static std::unique_ptr<Database> apri(const ParametriConnessione& parametri);
    // Creates a new SQLite file (which must not exist) or fills an empty
    // PostgreSQL database, with the schema and the delivered rows.
    static std::unique_ptr<Database> crea(const ParametriConnessione& parametri);

    // A local SQLite file without the program's schema (the report work
    // databases): created when missing.
    static std::unique_ptr<Database> apriFileLocale(const QString& percorso);

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    Motore motore() const { return m_motore; }
    QSqlDatabase connessione() const;
    const QString& nomeConnessione() const { return m_nome; }

    // Prepares `sql` (positional "?" placeholders), binds `valori` and runs it.
    QSqlQuery esegui(const QString& sql, const QVariantList& valori = {});
    // As esegui, for an INSERT: returns the key the database assigned to `colonnaChiave`.
    qint64 inserisci(const QString& sql, const QVariantList& valori, const QString& colonnaChiave);
    // First column of the first row, or an invalid QVariant when there is none.
    QVariant valoreSingolo(const QString& sql, const QVariantList& valori = {});

    // Values bound as this engine stores them; NULL for an invalid date.
    QVariant data(const QDate& giorno) const;
    QVariant dataOra(const QDateTime& quando) const;
    static QDate leggiData(const QVariant& valore);
    static QDateTime leggiDataOra(const QVariant& valore);

    // "LIKE" or "ILIKE": case-insensitive matching on both engines.
    QString operatoreLike() const;
    // "%testo%" with the wildcards of `testo` escaped (use with ESCAPE '\').
    static QString contiene(const QString& testo);

    // Schema version stored in the database (0 when none).
    int versioneSchema();

  private:
    Database(Motore motore, QString nome);
    static std::unique_ptr<Database> connetti(const ParametriConnessione& parametri, bool creaFile);
    void verificaFileSqlite(const QString& percorso);

    Motore m_motore;
    QString m_nome;
};
