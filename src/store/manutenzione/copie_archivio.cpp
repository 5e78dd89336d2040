#include "manutenzione/copie_archivio.h"

#include "archivio/schema.h"
#include "archivio/sql.h"

#include <sqlite3.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QUrl>
#include <filesystem>

namespace copie_archivio {
namespace {

// A connection of our own on a file, closed however we leave.
class FileSqlite {
  public:
    FileSqlite(const QString& percorso, bool scrittura) {
        // the source of a restore may sit on a read-only stick: read it as it is,
        // without the locks and journal files that would write beside it
        const QByteArray uri =
            scrittura ? QFile::encodeName(percorso)
                      : QByteArrayLiteral("file:") +
                            QUrl::toPercentEncoding(QFileInfo(percorso).absoluteFilePath(), "/") +
                            QByteArrayLiteral("?mode=ro&immutable=1");
        const int flag = scrittura ? SQLITE_OPEN_READWRITE : (SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
        m_esito = sqlite3_open_v2(uri.constData(), &m_db, flag, nullptr);
        if (m_db) sqlite3_busy_timeout(m_db, 10000);
    }
    ~FileSqlite() { sqlite3_close(m_db); }
    FileSqlite(const FileSqlite&) = delete;
    FileSqlite& operator=(const FileSqlite&) = delete;

    bool aperto() const { return m_esito == SQLITE_OK; }
    sqlite3* db() const { return m_db; }
    QString errore() const { return QString::fromUtf8(sqlite3_errmsg(m_db)); }

    // The first column of the first row; the error in `errore` when it fails.
    std::optional<QString> valore(const char* testo, QString* errore) const {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(m_db, testo, -1, &s, nullptr) != SQLITE_OK) {
            *errore = this->errore();
            return std::nullopt;
        }
        const int passo = sqlite3_step(s);
        std::optional<QString> v;
        if (passo == SQLITE_ROW)
            v = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        else if (passo == SQLITE_DONE)
            v = QString();
        else
            *errore = this->errore();
        sqlite3_finalize(s);
        return v;
    }

  private:
    sqlite3* m_db = nullptr;
    int m_esito = SQLITE_ERROR;
};

QString temporaneo(const QString& destinazione) {
    return destinazione + QStringLiteral(".parziale");
}

// Over any earlier file of that name in one step: there is never a moment without a backup.
void sostituisci(const QString& temporaneo, const QString& destinazione) {
    std::error_code ec;
    std::filesystem::rename(QFile::encodeName(temporaneo).toStdString(),
                            QFile::encodeName(destinazione).toStdString(), ec);
    if (ec) {
        QFile::remove(temporaneo);
        throw ErroreArchivio(QStringLiteral("COPIA NON RIUSCITA: IMPOSSIBILE SCRIVERE %1").arg(destinazione),
                             QString::fromStdString(ec.message()));
    }
}

void copiaSqlite(Database& archivio, const QString& destinazione) {
    const QString parziale = temporaneo(destinazione);
    QFile::remove(parziale);  // left by a copy cut short: SQLite will not write over it
    try {
        sql::esegui(archivio, QStringLiteral("VACUUM INTO ?"), {parziale});
    } catch (const ErroreArchivio& e) {
        QFile::remove(parziale);
        throw ErroreArchivio(QStringLiteral("COPIA NON RIUSCITA SU %1").arg(destinazione), e.dettaglio());
    }
    const Verifica v = verificaFile(parziale);
    const int attesa = schema::versioneInstallata(archivio);
    if (!v.valida || v.versione != attesa) {
        QFile::remove(parziale);
        throw ErroreArchivio(
            QStringLiteral("COPIA NON RIUSCITA SU %1: LA COPIA NON SUPERA IL CONTROLLO.").arg(destinazione),
            v.valida ? QStringLiteral("Versione %1 invece di %2.").arg(v.versione).arg(attesa) : v.errore);
    }
    sostituisci(parziale, destinazione);
}

// Runs a PostgreSQL client with an argument list (no shell); its error output on failure.
std::optional<QString> esegui(const QString& programma, const QStringList& argomenti,
                              const ParametriConnessione& p, QByteArray* uscita = nullptr) {
    QProcess processo;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("PGCONNECT_TIMEOUT"), QStringLiteral("10"));
    if (!p.sslmode.isEmpty()) ambiente.insert(QStringLiteral("PGSSLMODE"), p.sslmode);
    processo.setProcessEnvironment(ambiente);
    processo.start(programma, argomenti);
    if (!processo.waitForStarted(10000))
        return QStringLiteral("%1 non disponibile: %2").arg(programma, processo.errorString());
    processo.closeWriteChannel();
    if (!processo.waitForFinished(30 * 60 * 1000)) {
        processo.kill();
        processo.waitForFinished();
        return QStringLiteral("%1 non ha terminato in tempo.").arg(programma);
    }
    if (uscita) *uscita = processo.readAllStandardOutput();
    if (processo.exitStatus() != QProcess::NormalExit || processo.exitCode() != 0)
        return QString::fromLocal8Bit(processo.readAllStandardError()).trimmed();
    return std::nullopt;
}

void copiaPostgres(const ParametriConnessione& p, const QString& destinazione) {
    const QString parziale = temporaneo(destinazione);
    QFile::remove(parziale);
    QStringList argomenti = {QStringLiteral("--format=custom"), QStringLiteral("--no-password"),
                             QStringLiteral("--file=") + parziale};
    if (!p.server.isEmpty()) argomenti << QStringLiteral("--host=") + p.server;
    if (p.porta > 0) argomenti << QStringLiteral("--port=%1").arg(p.porta);
    if (!p.utente.isEmpty()) argomenti << QStringLiteral("--username=") + p.utente;
    argomenti << QStringLiteral("--dbname=") + p.nomeArchivio;
    if (const auto errore = esegui(QStringLiteral("pg_dump"), argomenti, p)) {
        QFile::remove(parziale);
        throw ErroreArchivio(QStringLiteral("COPIA NON RIUSCITA SU %1").arg(destinazione), *errore);
    }
    QByteArray elenco;
    const auto errore =
        esegui(QStringLiteral("pg_restore"), {QStringLiteral("--list"), parziale}, p, &elenco);
    if (errore || !elenco.contains("TABLE DATA")) {
        QFile::remove(parziale);
        throw ErroreArchivio(
            QStringLiteral("COPIA NON RIUSCITA SU %1: LA COPIA NON SUPERA IL CONTROLLO.").arg(destinazione),
            errore.value_or(QStringLiteral("La copia non contiene dati.")));
    }
    sostituisci(parziale, destinazione);
}

}  // namespace

QString fileCopia(const Database& archivio, const QString& cartella) {
    return QDir(cartella).filePath(
        QString::fromLatin1(archivio.motore() == Motore::SQLite ? kNomeCopia : kNomeCopiaPostgres));
}

void copia(Database& archivio, const ParametriConnessione& parametri, const QString& destinazione) {
    if (archivio.motore() == Motore::SQLite)
        copiaSqlite(archivio, destinazione);
    else
        copiaPostgres(parametri, destinazione);
}

Verifica verificaFile(const QString& percorso) {
    Verifica v;
    const QFileInfo info(percorso);
    if (!info.isFile()) {
        v.errore = QStringLiteral("Il file %1 non esiste.").arg(percorso);
        return v;
    }
    FileSqlite file(percorso, false);
    if (!file.aperto()) {
        v.errore = file.errore();
        return v;
    }
    QString errore;
    const auto controllo = file.valore("PRAGMA quick_check", &errore);
    if (!controllo || *controllo != QStringLiteral("ok")) {
        v.errore = QStringLiteral("Il file non è un archivio valido o è danneggiato: %1")
                       .arg(controllo ? *controllo : errore);
        return v;
    }
    const auto versione = file.valore("SELECT max(versione) FROM versione_archivio", &errore);
    if (!versione || versione->toInt() <= 0) {
        v.errore = QStringLiteral("Il file non è un archivio di questo programma.");
        return v;
    }
    v.versione = versione->toInt();
    v.valida = true;
    return v;
}

QString ripristina(Database& archivio, const QString& fileArchivio, const QString& sorgente,
                   const QDateTime& adesso) {
    if (archivio.motore() != Motore::SQLite)
        throw ErroreArchivio(QStringLiteral("L'ARCHIVIO CONDIVISO NON SI RIPRISTINA DAL PROGRAMMA."),
                             QStringLiteral("Ripristinare la copia sul server con pg_restore."));
    const QString rifiuto = QStringLiteral("RIPRISTINO RIFIUTATO: L'ARCHIVIO IN USO NON E' STATO TOCCATO.");
    if (QFileInfo(sorgente).canonicalFilePath() == QFileInfo(fileArchivio).canonicalFilePath())
        throw ErroreArchivio(rifiuto, QStringLiteral("La copia scelta è l'archivio in uso."));
    const Verifica v = verificaFile(sorgente);
    if (!v.valida) throw ErroreArchivio(rifiuto, v.errore);
    if (v.versione > schema::versioneCorrente())
        throw ErroreArchivio(rifiuto,
                             QStringLiteral("La copia viene da una versione più recente del programma "
                                            "(archivio %1, programma %2).")
                                 .arg(v.versione)
                                 .arg(schema::versioneCorrente()));
    // the archive as it was, in case the copy restored was the wrong one
    const QFileInfo info(fileArchivio);
    const QString sicurezza = info.dir().filePath(
        QStringLiteral("%1_prima_del_ripristino_%2.%3")
            .arg(info.completeBaseName(), adesso.toString(QStringLiteral("yyyyMMdd_HHmmss")), info.suffix()));
    copiaSqlite(archivio, sicurezza);

    FileSqlite da(sorgente, false);
    FileSqlite verso(fileArchivio, true);
    if (!da.aperto() || !verso.aperto())
        throw ErroreArchivio(rifiuto, da.aperto() ? verso.errore() : da.errore());
    sqlite3_backup* copiatura = sqlite3_backup_init(verso.db(), "main", da.db(), "main");
    if (!copiatura) throw ErroreArchivio(rifiuto, verso.errore());
    // one step: the archive is replaced in a single write transaction, or not at all
    const int passo = sqlite3_backup_step(copiatura, -1);
    sqlite3_backup_finish(copiatura);
    if (passo != SQLITE_DONE) throw ErroreArchivio(rifiuto, QString::fromUtf8(sqlite3_errstr(passo)));
    return sicurezza;
}

void compatta(Database& archivio) {
    if (archivio.motore() == Motore::SQLite) {
        const QString esito =
            sql::valoreSingolo(archivio, QStringLiteral("PRAGMA integrity_check")).toString();
        if (esito != QStringLiteral("ok"))
            throw ErroreArchivio(QStringLiteral("COMPATTAZIONE NON ESEGUITA: L'ARCHIVIO E' DANNEGGIATO."),
                                 esito);
    }
    sql::esegui(archivio, QStringLiteral("VACUUM"));
}

}  // namespace copie_archivio
