#pragma once

#include <QSqlResult>
#include <QStringList>

struct pg_conn;
struct pg_result;

// A statement with bound values sent to PostgreSQL in one round trip (libpq's
// PQexecParams on the connection Qt's driver opened). Qt's driver prepares each
// such statement by name, executes it and deallocates it: three round trips, which
// took a stay's exit to eight times the engine's own time. The rows are read as
// the driver would hand them (bool, integers, dates and moments typed; the rest text).
class RisultatoPostgres final : public QSqlResult {
  public:
    RisultatoPostgres(const QSqlDriver* driver, pg_conn* connessione);
    ~RisultatoPostgres() override;

    // The statement with "?" placeholders turned into PostgreSQL's "$1", "$2"...
    // (a "?" inside quotes is left alone).
    static QString segnaposti(const QString& testo);

    // True when the connection was already gone before the statement was sent:
    // nothing of it ran.
    bool nonInviata() const { return m_nonInviata; }

  protected:
    bool prepare(const QString& testo) override;
    bool exec() override;
    bool reset(const QString& testo) override;
    QVariant data(int colonna) override;
    bool isNull(int colonna) override;
    bool fetch(int riga) override;
    bool fetchFirst() override;
    bool fetchLast() override;
    int size() override;
    int numRowsAffected() override;
    QSqlRecord record() const override;
    void detachFromResultSet() override;
    QVariant handle() const override;

  private:
    bool esegui(const QString& testo, const QVariantList& valori);
    void libera();

    pg_conn* m_connessione;
    pg_result* m_risultato = nullptr;
    QByteArray m_testo;
    bool m_nonInviata = false;
};
