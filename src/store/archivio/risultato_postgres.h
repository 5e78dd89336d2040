#pragma once

#include <QSqlResult>
#include <QStringList>
#include <string_view>

class QSqlQuery;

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

    // The result behind `query` when it is one of these, for reading long results
    // without a variant per cell; nullptr otherwise.
    static const RisultatoPostgres* di(const QSqlQuery& query);
    // What a column holds, as far as reading it raw goes.
    enum class Genere { Testo, Intero, Giorno, Altro };
    Genere genere(int colonna) const;
    // The current row's value as the server sent it (text form; "yyyy-mm-dd" for a
    // day); null data for NULL. Valid until the next statement.
    std::string_view grezzo(int colonna) const;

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
