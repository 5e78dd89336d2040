#include "archivio/database.h"

#include "archivio/istruzioni_preparate.h"
#include "archivio/schema.h"
#include "archivio/scrittura_archivio.h"
#include "archivio/sql.h"

#include <QAtomicInteger>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlRecord>
#include <QStringList>

namespace {

QString nuovoNomeConnessione() {
    static QAtomicInteger<int> contatore = 0;
    return QStringLiteral("archivio_%1").arg(++contatore);
}

QString testoErrore(const QSqlError& errore) {
    QString t = errore.databaseText().trimmed();
    if (t.isEmpty()) t = errore.driverText().trimmed();
    return t;
}

}  // namespace

Database::Database(Motore motore, QString nome) : m_motore(motore), m_nome(std::move(nome)) {}

Database::~Database() {
    // its statements first: SQLite would not close the connection under them
    m_preparate.reset();
    {
        QSqlDatabase db = QSqlDatabase::database(m_nome, false);
        if (db.isOpen()) db.close();
    }
    QSqlDatabase::removeDatabase(m_nome);
}

std::unique_ptr<Database> Database::connetti(const ParametriConnessione& p, bool creaFile,
                                             bool soloArchivioDelProgramma) {
    const QString nome = nuovoNomeConnessione();
    std::unique_ptr<Database> archivio(new Database(p.motore, nome));
    archivio->m_parametri = p;
    if (p.motore == Motore::SQLite) {
        const QFileInfo info(p.fileSqlite);
        if (!creaFile && !info.exists())
            throw ErroreArchivio(QStringLiteral("ARCHIVIO NON TROVATO: %1").arg(p.fileSqlite));
        if (creaFile && info.exists())
            throw ErroreArchivio(QStringLiteral("ESISTE GIA' UN ARCHIVIO: %1").arg(p.fileSqlite));
        if (info.exists() && !info.isFile())
            throw ErroreArchivio(
                QStringLiteral("IL PERCORSO DELL'ARCHIVIO NON E' UN FILE: %1").arg(p.fileSqlite));
        if (const QString motivo = scrittura_archivio::motivoSolaLettura(p.fileSqlite); !motivo.isEmpty())
            throw ErroreArchivio(QStringLiteral("L'ARCHIVIO %1 NON SI PUO' SCRIVERE.").arg(p.fileSqlite),
                                 motivo);
        if (creaFile) {
            // Created empty with its mode before SQLite opens it (its journal files
            // take the same mode): the archive is the operator's alone.
            QFile nuovo(p.fileSqlite);
            if (!nuovo.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner))
                throw ErroreArchivio(QStringLiteral("IMPOSSIBILE CREARE L'ARCHIVIO %1").arg(p.fileSqlite),
                                     nuovo.errorString());
        }
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
        db.setDatabaseName(p.fileSqlite);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
        if (!db.open())
            throw ErroreArchivio(QStringLiteral("IMPOSSIBILE APRIRE L'ARCHIVIO %1").arg(p.fileSqlite),
                                 testoErrore(db.lastError()));
        if (!creaFile) archivio->verificaFileSqlite(p.fileSqlite);
        // Checked before the journal mode is set, which would rewrite the header:
        // a file without the program's tables is someone else's, or an accident.
        if (soloArchivioDelProgramma && schema::versioneInstallata(*archivio) == 0)
            throw ErroreArchivio(
                QStringLiteral("IL FILE %1 NON E' UN ARCHIVIO DI QUESTO PROGRAMMA: NON VERRA' MODIFICATO.")
                    .arg(p.fileSqlite),
                QStringLiteral("Un archivio nuovo si crea solo con l'installazione."));
        // WAL lets the other desks read while one writes; FULL makes a commit
        // survive a power cut. Both are set before any transaction.
        const QString modo =
            sql::valoreSingolo(*archivio, QStringLiteral("PRAGMA journal_mode = WAL")).toString();
        if (modo.compare(QStringLiteral("wal"), Qt::CaseInsensitive) != 0)
            throw ErroreArchivio(QStringLiteral("IMPOSSIBILE APRIRE L'ARCHIVIO %1").arg(p.fileSqlite),
                                 QStringLiteral("Modo del giornale non accettato: %1").arg(modo));
        sql::esegui(*archivio, QStringLiteral("PRAGMA synchronous = FULL"));
        sql::esegui(*archivio, QStringLiteral("PRAGMA foreign_keys = ON"));
        // 64 MB of pages instead of 2: the registry and the reports read the same
        // pages again and again, and a desk has the memory
        sql::esegui(*archivio, QStringLiteral("PRAGMA cache_size = -65536"));
    } else {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nome);
        if (!p.server.isEmpty()) db.setHostName(p.server);
        if (p.porta > 0) db.setPort(p.porta);
        db.setDatabaseName(p.nomeArchivio);
        if (!p.utente.isEmpty()) db.setUserName(p.utente);
        // Only a known mode is passed: the text goes into libpq's option string.
        static const QStringList modiSsl = {QStringLiteral("disable"),   QStringLiteral("allow"),
                                            QStringLiteral("prefer"),    QStringLiteral("require"),
                                            QStringLiteral("verify-ca"), QStringLiteral("verify-full")};
        const QString sslmode = p.sslmode.isEmpty() ? QStringLiteral("prefer") : p.sslmode;
        if (!modiSsl.contains(sslmode))
            throw ErroreArchivio(
                QStringLiteral("IMPOSTAZIONE sslmode NON VALIDA: \"%1\"").arg(sslmode),
                QStringLiteral("Valori ammessi: %1.").arg(modiSsl.join(QStringLiteral(", "))));
        db.setConnectOptions(QStringLiteral("connect_timeout=10;application_name=autorimessa;sslmode=") +
                             sslmode);
        if (!db.open())
            throw ErroreArchivio(
                QStringLiteral("IMPOSSIBILE COLLEGARSI ALL'ARCHIVIO CONDIVISO \"%1\" SU %2")
                    .arg(p.nomeArchivio, p.server.isEmpty() ? QStringLiteral("questo computer") : p.server),
                testoErrore(db.lastError()));
        archivio->preparaSessione();
    }
    return archivio;
}

void Database::preparaSessione() {
    // Run here rather than through sql::esegui, which would reconnect on a failure and call this again.
    QSqlQuery q(QSqlDatabase::database(m_nome, false));
    // No JIT compilation: on the desk's short reads it costs more than it saves
    // (a year's counts by kind: 290 ms of compiling in 580). Servers before 11 have none.
    for (const QString& istruzione :
         {QStringLiteral("SET client_min_messages TO WARNING"),
          QStringLiteral("SELECT set_config('jit', 'off', false) "
                         "WHERE current_setting('server_version_num')::int >= 110000")})
        if (!q.exec(istruzione))
            throw ErroreArchivio(QStringLiteral("ERRORE NELL'ARCHIVIO: OPERAZIONE NON RIUSCITA."),
                                 testoErrore(q.lastError()));
}

void Database::assicuraCollegamento() {
    if (m_motore != Motore::PostgreSQL) return;
    const bool aperto = QSqlDatabase::database(m_nome, false).isOpen();
    if (m_transazionePersa || (!aperto && m_transazioniAperte > 0)) {
        // What is left of the transaction would run on its own, outside it.
        m_transazionePersa = true;
        throw ErroreArchivio(aperto ? ErroreArchivio::Collegamento::Ripristinato
                                    : ErroreArchivio::Collegamento::Irraggiungibile,
                             false, QString());
    }
    // closed by an attempt that found the server down: this operation tries again
    if (!aperto) ricollega(false);
}

bool Database::collegamentoPerso(const QSqlError& errore) const {
    if (m_motore != Motore::PostgreSQL) return false;
    // The driver's status turns bad once libpq has read the end of the connection. The
    // server's own notice can come first: 57P01 a restart or pg_terminate_backend, 57P02
    // a crash, 57P03 not yet accepting; class 08 is a connection exception.
    const QString stato = errore.nativeErrorCode();
    return !QSqlDatabase::database(m_nome, false).isOpen() || stato.startsWith(QStringLiteral("57P0")) ||
           stato.startsWith(QStringLiteral("08"));
}

void Database::ricollega(bool forseSalvata) {
    // the server rolls back whatever was under way on the old connection
    if (m_transazioniAperte > 0) m_transazionePersa = true;
    QSqlDatabase db = QSqlDatabase::database(m_nome, false);
    db.close();
    // the same host, port, user and options (sslmode included): QSqlDatabase keeps them
    if (!db.open())
        throw ErroreArchivio(ErroreArchivio::Collegamento::Irraggiungibile, forseSalvata,
                             testoErrore(db.lastError()));
    try {
        preparaSessione();
    } catch (const ErroreArchivio& e) {
        db.close();
        throw ErroreArchivio(ErroreArchivio::Collegamento::Irraggiungibile, forseSalvata, e.dettaglio());
    }
}

void Database::verificaFileSqlite(const QString& percorso) {
    const QString nonValido =
        QStringLiteral("IL FILE %1 NON E' UN ARCHIVIO VALIDO O E' DANNEGGIATO.").arg(percorso);
    qint64 pagine = 0;
    qint64 dimensionePagina = 0;
    try {
        sql::valoreSingolo(*this, QStringLiteral("SELECT count(*) FROM sqlite_master"));
        pagine = sql::valoreSingolo(*this, QStringLiteral("PRAGMA page_count")).toLongLong();
        dimensionePagina = sql::valoreSingolo(*this, QStringLiteral("PRAGMA page_size")).toLongLong();
    } catch (const ErroreArchivio& e) {
        throw ErroreArchivio(nonValido, e.dettaglio());
    }
    // A file cut short still opens; its header tells how long it should be.
    // Pages still in the write-ahead log of another open desk are not in it yet.
    const bool registroInUso = QFileInfo(percorso + QStringLiteral("-wal")).size() > 0;
    if (!registroInUso && QFileInfo(percorso).size() < pagine * dimensionePagina)
        throw ErroreArchivio(nonValido, QStringLiteral("Il file è più corto di quanto dichiara (troncato)."));
}

std::unique_ptr<Database> Database::apri(const ParametriConnessione& parametri) {
    auto archivio = connetti(parametri, false, true);
    // a shared database without the tables: only an installation fills it
    if (parametri.motore == Motore::PostgreSQL && schema::versioneInstallata(*archivio) == 0)
        throw ErroreArchivio(QStringLiteral("L'ARCHIVIO CONDIVISO \"%1\" NON CONTIENE I DATI DI QUESTO "
                                            "PROGRAMMA: NON VERRA' MODIFICATO.")
                                 .arg(parametri.nomeArchivio),
                             QStringLiteral("Un archivio nuovo si crea solo con l'installazione."));
    schema::aggiorna(*archivio);
    return archivio;
}

std::unique_ptr<Database> Database::crea(const ParametriConnessione& parametri) {
    auto archivio = connetti(parametri, true);
    schema::aggiorna(*archivio);
    return archivio;
}

std::unique_ptr<Database> Database::apriFileLocale(const QString& percorso) {
    ParametriConnessione p;
    p.fileSqlite = percorso;
    return connetti(p, !QFileInfo::exists(percorso));
}

std::unique_ptr<Database> Database::altraConnessione() const {
    auto altra = connetti(m_parametri, false);
    altra->impostaAutore(m_postazione, m_operatore, m_orologio);
    // a job's journal entries are signed like the desk's own
    altra->impostaSegretoRegistro(m_segretoRegistro);
    return altra;
}

int Database::versioneSchema() {
    return schema::versioneInstallata(*this);
}
