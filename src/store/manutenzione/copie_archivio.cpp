/*
 * Backs up, verifies, restores and compacts the archive. On SQLite it uses the C API's online
 * backup, and on PostgreSQL it runs the pg_dump and pg_restore clients. Every copy is written
 * under a ".parziale" name beside its target, checked, and only then renamed over it, so a failed
 * or cancelled copy leaves the earlier file as it was and eliminaResidui can sweep up what an
 * interrupted run left. A restore takes a dated copy of the live archive, builds and checks a work
 * copy with the stay counter raised, and only after inizioScrittura writes it over the archive in
 * a single backup step. FileSqlite gives each of these steps its own sqlite3 connection, apart
 * from the program's Database.
 */
#include "manutenzione/copie_archivio.h"

#include "archivio/schema.h"
#include "archivio/scrittura_archivio.h"
#include "archivio/sql.h"
#include "common/avanzamento.h"
#include "manutenzione/copie_archivio_scritture.h"
#include "parking/parcheggio_sql.h"

#include <sqlite3.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QUrl>
#include <filesystem>
#include <functional>
#include <memory>

namespace copie_archivio {
namespace {

// A connection of our own on a file, closed however we leave.
class FileSqlite {
  public:
    // Lettura opens through a URI, read-only and immutable. Scrittura needs the file to exist
    // already. Creazione makes the file when it is missing.
    enum Modo { Lettura, Scrittura, Creazione };
    FileSqlite(const QString& percorso, bool scrittura)
        : FileSqlite(percorso, scrittura ? Scrittura : Lettura) {}
    // attesaMs is the busy timeout: how long a statement on this connection keeps retrying while
    // another connection holds the lock. It is 10 seconds unless the caller asks otherwise.
    FileSqlite(const QString& percorso, Modo modo, int attesaMs = 10000) {
        const bool scrittura = modo != Lettura;
        // the source of a restore may sit on a read-only stick: read it as it is,
        // without the locks and journal files that would write beside it
        const QByteArray uri =
            scrittura ? QFile::encodeName(percorso)
                      : QByteArrayLiteral("file:") +
                            QUrl::toPercentEncoding(QFileInfo(percorso).absoluteFilePath(), "/") +
                            QByteArrayLiteral("?mode=ro&immutable=1");
        const int flag = modo == Creazione   ? (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)
                         : modo == Scrittura ? SQLITE_OPEN_READWRITE
                                             : (SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
        // m_esito keeps the result for aperto(). SQLite can return a handle even when the open
        // fails, which is why the destructor still closes it and errore() can still read its
        // message.
        m_esito = sqlite3_open_v2(uri.constData(), &m_db, flag, nullptr);
        if (m_db) sqlite3_busy_timeout(m_db, attesaMs);
    }
    // sqlite3_close on a null handle does nothing, so a connection that never got a handle ends
    // without error.
    ~FileSqlite() { sqlite3_close(m_db); }
    FileSqlite(const FileSqlite&) = delete;
    FileSqlite& operator=(const FileSqlite&) = delete;

    bool aperto() const { return m_esito == SQLITE_OK; }
    // SQLite can hand back a read-only connection even when asked for read-write, for example when
    // the file cannot be written. This catches that case.
    bool soloLettura() const { return sqlite3_db_readonly(m_db, "main") == 1; }

    // A statement with one integer bound; the error in `errore` when it fails.
    bool esegui(const char* testo, qint64 valore, QString* errore) const {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(m_db, testo, -1, &s, nullptr) != SQLITE_OK) {
            *errore = this->errore();
            return false;
        }
        if (sqlite3_bind_parameter_count(s) > 0) sqlite3_bind_int64(s, 1, valore);
        const int passo = sqlite3_step(s);
        sqlite3_finalize(s);
        // Only one step is taken: a statement that yields rows counts as done at its first row.
        if (passo == SQLITE_DONE || passo == SQLITE_ROW) return true;
        *errore = this->errore();
        return false;
    }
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
        // A row gives its first column as text, and a NULL reads as empty. No row at all gives an
        // empty string. Only a failure gives nullopt, with the message in errore.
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

// Builds the work name beside a target: "X.mdb" becomes "X.mdb.parziale", which is the pattern
// eliminaResidui looks for.
QString temporaneo(const QString& destinazione) {
    return destinazione + QStringLiteral(".parziale");
}

// Over any earlier file of that name in one step: there is never a moment without a backup.
void sostituisci(const QString& temporaneo, const QString& destinazione) {
    // std::filesystem::rename replaces an existing target. The error_code overload reports a
    // failure instead of throwing, so the message can be worded for the operator.
    std::error_code ec;
    std::filesystem::rename(QFile::encodeName(temporaneo).toStdString(),
                            QFile::encodeName(destinazione).toStdString(), ec);
    if (ec) {
        // On failure the checked copy is dropped, so no partial file stays behind and the earlier
        // backup keeps its name.
        QFile::remove(temporaneo);
        throw ErroreArchivio(QStringLiteral("COPIA NON RIUSCITA: IMPOSSIBILE SCRIVERE %1").arg(destinazione),
                             QString::fromStdString(ec.message()));
    }
}

// Why an SQLite step on the archive failed, in words for the operator.
QString causa(int codice, const QString& testo) {
    // The low byte is the primary result code, so extended codes fall into their family. For
    // example, SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff = 5, which is SQLITE_BUSY.
    switch (codice & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return QStringLiteral(
                "L'archivio è occupato da un'altra postazione che sta registrando: "
                "chiudere il programma sulle altre postazioni e riprovare.");
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN:
            return QStringLiteral(
                "L'archivio non si può scrivere: il file, o il supporto che lo contiene, "
                "è in sola lettura per questo utente.");
        case SQLITE_FULL:
            return QStringLiteral("Il disco dell'archivio è pieno.");
        default:
            // Any other code keeps the engine's own text.
            return testo;
    }
}

// Pages copied at a time: the bar moves and a cancel is heard every few megabytes.
constexpr int kPagineAPasso = 512;

// The archive's own file, as its connection names it.
QString fileDellArchivio(Database& archivio) {
    sql::Righe r(archivio, QStringLiteral("PRAGMA database_list"));
    while (r.prossima())
        if (r.testo(1) == QStringLiteral("main")) return r.testo(2);
    return {};
}

// The files SQLite may leave beside `percorso`, the file included.
void rimuoviConResidui(const QString& percorso) {
    // The empty suffix removes the file itself. The others are the rollback journal and the WAL
    // files SQLite may have made beside it.
    for (const char* resto : {"", "-journal", "-wal", "-shm"}) QFile::remove(percorso + QLatin1String(resto));
}

// Copies `da` into the new file `destinazione` page by page, within one read of `da`:
// the other desks go on writing meanwhile, and the copy is the archive of one moment.
// The copy is left as one file (no write-ahead log). Throws ErroreArchivio with `rifiuto`.
void copiaPagine(const FileSqlite& da, const QString& destinazione, const QString& rifiuto,
                 const Progresso& progresso, const QString& fase) {
    {
        // created with its mode before SQLite opens it: a copy is the operator's alone
        QFile nuovo(destinazione);
        // NewOnly refuses an existing file, so a copy never writes into a leftover. The owner-only
        // mode is set before SQLite opens the file.
        if (!nuovo.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner))
            throw ErroreArchivio(rifiuto, nuovo.errorString());
    }
    // SQLite opens the empty file just made, and the backup then fills it.
    FileSqlite verso(destinazione, FileSqlite::Creazione);
    if (!da.aperto() || !verso.aperto())
        throw ErroreArchivio(rifiuto, da.aperto() ? verso.errore() : da.errore());
    QString errore;
    // BEGIN on its own takes no lock. The read of sqlite_master starts the read transaction, so
    // every later backup step sees that same snapshot while the other desks keep writing.
    if (!da.esegui("BEGIN", 0, &errore) || !da.valore("SELECT count(*) FROM sqlite_master", &errore))
        throw ErroreArchivio(rifiuto, errore);
    int passo = SQLITE_OK;
    {
        // The backup handle is finished on every exit, including a throw from the progress calls,
        // and always before COMMIT ends the read.
        std::unique_ptr<sqlite3_backup, int (*)(sqlite3_backup*)> copiatura(
            sqlite3_backup_init(verso.db(), "main", da.db(), "main"), sqlite3_backup_finish);
        if (!copiatura) throw ErroreArchivio(rifiuto, verso.errore());
        // A zero-page step only sets up the backup, so the total page count is known for the bar.
        passo = sqlite3_backup_step(copiatura.get(), 0);
        const int totale = sqlite3_backup_pagecount(copiatura.get());
        progresso.fase(fase, totale);
        // Example: 10,000 pages take 20 steps of 512 (the last one shorter). After each step the
        // pages done are reported as total minus remaining.
        while (passo == SQLITE_OK) {
            passo = sqlite3_backup_step(copiatura.get(), kPagineAPasso);
            progresso.avanza(totale - sqlite3_backup_remaining(copiatura.get()));
        }
    }
    // COMMIT ends the read snapshot whether or not the backup reached SQLITE_DONE.
    da.esegui("COMMIT", 0, &errore);
    // Anything other than SQLITE_DONE refuses the copy, busy and locked included, and the reason
    // is worded by causa.
    if (passo != SQLITE_DONE)
        throw ErroreArchivio(rifiuto, causa(passo, QString::fromUtf8(sqlite3_errstr(passo))));
    // Whatever journal mode the copied header carries, DELETE leaves the copy as one file with no
    // -wal file beside it.
    if (!verso.esegui("PRAGMA journal_mode = DELETE", 0, &errore)) throw ErroreArchivio(rifiuto, errore);
}

void copiaSqlite(Database& archivio, const QString& destinazione, const Progresso& progresso) {
    // The partial name, e.g. "DB_STALVO.MDB.parziale", is the only file written before the final
    // rename.
    const QString parziale = temporaneo(destinazione);
    // left by a copy cut short: they take room
    eliminaResidui(QFileInfo(destinazione).absolutePath());
    // This is the refusal message for every failure inside copiaPagine.
    const QString rifiuto = QStringLiteral("COPIA NON RIUSCITA SU %1").arg(destinazione);
    try {
        // The live file is not opened with Lettura, because immutable=1 would skip locking and
        // ignore the other desks' writes during the copy.
        const FileSqlite da(fileDellArchivio(archivio), FileSqlite::Scrittura);
        copiaPagine(da, parziale, rifiuto, progresso, QStringLiteral("Copia dell'archivio…"));
        progresso.fase(QStringLiteral("Verifica della copia…"));
        // The check reads the partial file and never the live archive.
        const Verifica v = verificaFile(parziale, progresso.avanzamento());
        const int attesa = schema::versioneInstallata(archivio);
        // The copy must report the same version as the installed one. One that reads fine but
        // says, for example, 12 instead of 13 is refused.
        if (!v.valida || v.versione != attesa)
            throw ErroreArchivio(QStringLiteral("COPIA NON RIUSCITA SU %1: LA COPIA NON SUPERA IL CONTROLLO.")
                                     .arg(destinazione),
                                 v.valida
                                     ? QStringLiteral("Versione %1 invece di %2.").arg(v.versione).arg(attesa)
                                     : v.errore);
        // This is the last point where a cancel is heard; after it, only the rename remains.
        progresso.controlla();
    } catch (...) {
        // a copy cut short, refused or cancelled leaves nothing behind
        rimuoviConResidui(parziale);
        // The rethrow keeps the original error or cancel after the partial file and its journals
        // are gone.
        throw;
    }
    // The rename sits outside the try because sostituisci removes the partial file itself when it
    // fails.
    sostituisci(parziale, destinazione);
}

// Runs a PostgreSQL client with an argument list (no shell); its error output on failure.
// Each line it writes on its error output goes to `riga` as it comes; a cancel kills it.
std::optional<QString> esegui(const QString& programma, const QStringList& argomenti,
                              const ParametriConnessione& p, QByteArray* uscita = nullptr,
                              const Progresso& progresso = {},
                              const std::function<void(const QByteArray&)>& riga = {}) {
    // Every failure is returned as text rather than thrown. Only controlla, after a cancel, can
    // leave by an exception.
    QProcess processo;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    // libpq reads these variables: a server that does not answer fails after 10 seconds, and
    // sslmode is passed on only when it is set.
    ambiente.insert(QStringLiteral("PGCONNECT_TIMEOUT"), QStringLiteral("10"));
    if (!p.sslmode.isEmpty()) ambiente.insert(QStringLiteral("PGSSLMODE"), p.sslmode);
    processo.setProcessEnvironment(ambiente);
    processo.start(programma, argomenti);
    // A missing or unstartable client is reported the same way as any other failure, within 10
    // seconds.
    if (!processo.waitForStarted(10000))
        return QStringLiteral("%1 non disponibile: %2").arg(programma, processo.errorString());
    // With stdin closed, a client that tries to read from it gets end of input instead of waiting.
    processo.closeWriteChannel();
    QByteArray errori;
    QElapsedTimer tempo;
    tempo.start();
    // waits in short slices to hear a cancel; the figures shown are the client's own lines
    while (!processo.waitForFinished(100)) {
        if (processo.state() == QProcess::NotRunning) break;
        errori += processo.readAllStandardError();
        // Example: "a\nb\nc" sends a and b, and keeps c until its newline arrives.
        for (qsizetype a; (a = errori.indexOf('\n')) >= 0; errori.remove(0, a + 1))
            if (riga) riga(errori.left(a));
        // After thirty minutes, or on a cancel, the client is killed. controlla runs first, so a
        // cancel ends as a cancel and only a timeout returns this message.
        if (tempo.elapsed() > 30 * 60 * 1000 ||
            (progresso.avanzamento() && progresso.avanzamento()->annullato())) {
            processo.kill();
            processo.waitForFinished();
            progresso.controlla();
            return QStringLiteral("%1 non ha terminato in tempo.").arg(programma);
        }
    }
    // Standard output is collected only after the client has exited, and only when the caller
    // asked for it.
    if (uscita) *uscita = processo.readAllStandardOutput();
    errori += processo.readAllStandardError();
    // A crash counts as a failure just as a nonzero exit code does.
    if (processo.exitStatus() != QProcess::NormalExit || processo.exitCode() != 0) {
        // what it said of its work is not the error
        QList<QByteArray> righe = errori.split('\n');
        // With --verbose, the per-table progress lines share the error output; removing them
        // leaves the client's actual complaint.
        righe.removeIf([](const QByteArray& r) { return r.contains(": dumping contents of table"); });
        return QString::fromLocal8Bit(righe.join('\n')).trimmed();
    }
    // nullopt means the client ran and exited with code 0.
    return std::nullopt;
}

// The dump is written to its partial name, listed back with pg_restore, and only then renamed over
// the target.
void copiaPostgres(Database& archivio, const ParametriConnessione& p, const QString& destinazione,
                   const Progresso& progresso) {
    const QString parziale = temporaneo(destinazione);
    eliminaResidui(QFileInfo(destinazione).absolutePath());
    // Custom format, never prompting for a password, verbose so every table is named on the error
    // output, and written straight to the partial name.
    QStringList argomenti = {QStringLiteral("--format=custom"), QStringLiteral("--no-password"),
                             QStringLiteral("--verbose"), QStringLiteral("--file=") + parziale};
    // Empty or zero parameters are left out, so libpq's defaults and environment apply.
    if (!p.server.isEmpty()) argomenti << QStringLiteral("--host=") + p.server;
    if (p.porta > 0) argomenti << QStringLiteral("--port=%1").arg(p.porta);
    if (!p.utente.isEmpty()) argomenti << QStringLiteral("--username=") + p.utente;
    // The database name is always passed, even when it is empty.
    argomenti << QStringLiteral("--dbname=") + p.nomeArchivio;
    // pg_dump names each table as it copies it: the tables done of the archive's
    const qint64 tabelle =
        sql::valoreSingolo(archivio,
                           QStringLiteral("SELECT count(*) FROM information_schema.tables WHERE "
                                          "table_schema = current_schema() AND table_type = ?"),
                           {QStringLiteral("BASE TABLE")})
            .toLongLong();
    // Counts the "dumping contents of table" lines seen so far, which drive the bar.
    qint64 copiate = 0;
    try {
        // The phase total is the archive's own count of base tables in the current schema.
        progresso.fase(QStringLiteral("Copia dell'archivio…"), tabelle);
        if (const auto errore = esegui(QStringLiteral("pg_dump"), argomenti, p, nullptr, progresso,
                                       [&](const QByteArray& riga) {
                                           // Example: with 12 tables counted, the bar stops at 12
                                           // even if pg_dump names more lines.
                                           if (riga.contains(": dumping contents of table"))
                                               progresso.avanza(std::min(++copiate, tabelle));
                                       }))
            throw ErroreArchivio(QStringLiteral("COPIA NON RIUSCITA SU %1").arg(destinazione), *errore);
        progresso.fase(QStringLiteral("Verifica della copia…"));
        QByteArray elenco;
        const auto errore =
            esegui(QStringLiteral("pg_restore"), {QStringLiteral("--list"), parziale}, p, &elenco, progresso);
        // The listing must succeed and name at least one TABLE DATA entry, so a dump with no data
        // is refused.
        if (errore || !elenco.contains("TABLE DATA"))
            throw ErroreArchivio(QStringLiteral("COPIA NON RIUSCITA SU %1: LA COPIA NON SUPERA IL CONTROLLO.")
                                     .arg(destinazione),
                                 errore.value_or(QStringLiteral("La copia non contiene dati.")));
        progresso.controlla();
    } catch (...) {
        // pg_dump writes a single file, so only that file is removed.
        QFile::remove(parziale);
        throw;
    }
    // This rename, like the SQLite one, leaves the earlier backup in place if it fails.
    sostituisci(parziale, destinazione);
}

// A restore waits this long for a desk's write to end, then says the archive is in use.
constexpr int kAttesaArchivioOccupatoMs = 3000;

}  // namespace

// Removes only the leftovers of this module's own partial names, not other files in the folder.
int eliminaResidui(const QString& cartella) {
    int tolti = 0;
    // Hidden is included so dot-named leftovers are found too. Symlinks are skipped, so nothing is
    // removed through a link.
    const QFileInfoList residui =
        QDir(cartella).entryInfoList({QStringLiteral("*.parziale"), QStringLiteral("*.parziale-journal"),
                                      QStringLiteral("*.parziale-wal"), QStringLiteral("*.parziale-shm")},
                                     QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    // Only removals that succeed are counted.
    for (const QFileInfo& f : residui)
        if (QFile::remove(f.absoluteFilePath())) ++tolti;
    return tolti;
}

QString copiaDatata(Database& archivio, const ParametriConnessione& parametri, const QString& cartella,
                    const QString& occasione, const QDateTime& adesso, Avanzamento* avanzamento) {
    // The extension follows the engine, so a PostgreSQL dump is never taken for an SQLite file.
    const QString estensione =
        archivio.motore() == Motore::SQLite ? QStringLiteral("mdb") : QStringLiteral("pgdump");
    // Example: occasione "prima_del_ripristino" on SQLite gives
    // "db_stalvo_prima_del_ripristino_<yyyyMMdd_HHmmss>.mdb". Two copies in the same second share
    // that name, and the later one replaces the earlier.
    const QString percorso = QDir(cartella).filePath(
        QStringLiteral("db_stalvo_%1_%2.%3")
            .arg(occasione, adesso.toString(QStringLiteral("yyyyMMdd_HHmmss")), estensione));
    // It goes through the same path as any backup: partial file, check, then rename.
    copia(archivio, parametri, percorso, avanzamento);
    return percorso;
}

// The name depends only on the engine, so backups to one folder replace each other.
QString fileCopia(const Database& archivio, const QString& cartella) {
    return QDir(cartella).filePath(
        QString::fromLatin1(archivio.motore() == Motore::SQLite ? kNomeCopia : kNomeCopiaPostgres));
}

// The Avanzamento pointer is passed as the Progresso each copy function takes.
void copia(Database& archivio, const ParametriConnessione& parametri, const QString& destinazione,
           Avanzamento* avanzamento) {
    if (archivio.motore() == Motore::SQLite)
        copiaSqlite(archivio, destinazione, avanzamento);
    else
        copiaPostgres(archivio, parametri, destinazione, avanzamento);
}

// Every refusal returns valida false with errore set. Only a cancel leaves by an exception.
Verifica verificaFile(const QString& percorso, Avanzamento* avanzamento) {
    Verifica v;
    const QFileInfo info(percorso);
    // A missing path, or a folder, gets its own message before SQLite is asked.
    if (!info.isFile()) {
        v.errore = QStringLiteral("Il file %1 non esiste.").arg(percorso);
        return v;
    }
    // Read-only and immutable: a source on a read-only medium is checked without creating lock or
    // journal files beside it.
    FileSqlite file(percorso, false);
    if (!file.aperto()) {
        v.errore = file.errore();
        return v;
    }
    QString errore;
    // the check reads every page: a cancel stops it midway
    if (avanzamento)
        sqlite3_progress_handler(
            file.db(), 10000, [](void* a) { return static_cast<Avanzamento*>(a)->annullato() ? 1 : 0; },
            avanzamento);
    // quick_check returns the single row "ok" for a sound file; otherwise its first row is the
    // first problem found.
    const auto controllo = file.valore("PRAGMA quick_check", &errore);
    // A cancel interrupts the check with an error, so controlla must run before that error could
    // be reported as damage.
    Progresso(avanzamento).controlla();
    if (!controllo || *controllo != QStringLiteral("ok")) {
        v.errore = QStringLiteral("Il file non è un archivio valido o è danneggiato: %1")
                       .arg(controllo ? *controllo : errore);
        return v;
    }
    // An empty table gives NULL, which reads as empty and converts to 0, so it is refused. A
    // missing table fails the prepare and is refused the same way.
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
                   const QDateTime& adesso, Avanzamento* avanzamento) {
    const Progresso progresso(avanzamento);
    // Only SQLite can be restored here.
    if (archivio.motore() != Motore::SQLite)
        throw ErroreArchivio(QStringLiteral("L'ARCHIVIO CONDIVISO NON SI RIPRISTINA DAL PROGRAMMA."),
                             QStringLiteral("Ripristinare la copia sul server con pg_restore."));
    const QString rifiuto = QStringLiteral("RIPRISTINO RIFIUTATO: L'ARCHIVIO IN USO NON E' STATO TOCCATO.");
    // Canonical paths resolve links and relative names, so the live file reached by another name
    // is still recognised.
    if (QFileInfo(sorgente).canonicalFilePath() == QFileInfo(fileArchivio).canonicalFilePath())
        throw ErroreArchivio(rifiuto, QStringLiteral("La copia scelta è l'archivio in uso."));
    progresso.fase(QStringLiteral("Verifica della copia da ripristinare…"));
    const Verifica v = verificaFile(sorgente, avanzamento);
    if (!v.valida) throw ErroreArchivio(rifiuto, v.errore);
    // Only a newer schema is refused; a version equal to or older than this program's passes.
    if (v.versione > schema::versioneCorrente())
        throw ErroreArchivio(rifiuto,
                             QStringLiteral("La copia viene da una versione più recente del programma "
                                            "(archivio %1, programma %2).")
                                 .arg(v.versione)
                                 .arg(schema::versioneCorrente()));
    // The archive must be writable before anything at all is written.
    if (const QString motivo = scrittura_archivio::motivoSolaLettura(fileArchivio); !motivo.isEmpty())
        throw ErroreArchivio(rifiuto, motivo);
    const QFileInfo info(fileArchivio);
    // This sweep also removes the work files of an earlier restore that was cut short.
    eliminaResidui(info.absolutePath());
    // the highest stay number the archive being replaced has given, counter included
    const qint64 ultimoNumero = parcheggio_sql::prossimoNumero(archivio) - 1;
    // the archive as it was, in case the copy restored was the wrong one
    ParametriConnessione parametri;
    // Only the file is set, because the SQLite copy reads its source from the archive's own
    // connection.
    parametri.fileSqlite = fileArchivio;
    // A failure here throws with the archive untouched. The path is the function's return value.
    const QString sicurezza = copiaDatata(archivio, parametri, info.absolutePath(),
                                          QStringLiteral("prima_del_ripristino"), adesso, avanzamento);

    // the backup in a work copy beside the archive: the source may be read-only, and
    // the counter is raised there so that the archive changes once, whole
    const QString lavoro = temporaneo(fileArchivio + QStringLiteral(".ripristino"));
    // The work name is "<archive>.ripristino.parziale", so eliminaResidui sweeps it too after a
    // crash.
    const auto pulisci = [&lavoro] {
        for (const char* resto : {"", "-journal", "-wal", "-shm"})
            QFile::remove(lavoro + QLatin1String(resto));
    };
    // Clears any leftover first, because copiaPagine refuses a file that already exists.
    pulisci();
    try {
        const FileSqlite da(sorgente, false);
        // The source is only read. The work copy gets owner-only permissions and a single-file
        // journal.
        copiaPagine(da, lavoro, rifiuto, progresso, QStringLiteral("Preparazione del ripristino…"));
        const FileSqlite copiaDiLavoro(lavoro, FileSqlite::Scrittura);
        QString errore;
        // max keeps a counter that is already higher. Example: the replaced archive gave up to
        // 1500 and the backup's seq is 1420, so seq becomes 1500 and the next stay is 1501,
        // reusing no number. When there is no 'Auto' row, so no change, one is inserted.
        const bool pronta =
            copiaDiLavoro.esegui("UPDATE sqlite_sequence SET seq = max(seq, ?) WHERE name = 'Auto'",
                                 ultimoNumero, &errore) &&
            (sqlite3_changes(copiaDiLavoro.db()) > 0 ||
             copiaDiLavoro.esegui("INSERT INTO sqlite_sequence (name, seq) VALUES ('Auto', ?)", ultimoNumero,
                                  &errore));
        // A failed update or insert removes the work copy and refuses the restore.
        if (!pronta) throw ErroreArchivio(rifiuto, errore);
    } catch (...) {
        pulisci();
        throw;
    }
    // The work copy is checked again after the counter change.
    progresso.fase(QStringLiteral("Verifica della copia di lavoro…"));
    // A cancel during this check still leaves the archive untouched.
    Verifica controllo;
    try {
        controllo = verificaFile(lavoro, avanzamento);
        // the archive is written from here on, in one step that cannot stop midway
        progresso.inizioScrittura();
    } catch (...) {
        pulisci();
        throw;
    }
    // Past this point the only way out without writing is a failed open or a failed backup.
    if (!controllo.valida) {
        pulisci();
        throw ErroreArchivio(rifiuto, controllo.errore);
    }
    progresso.fase(QStringLiteral("Sostituzione dell'archivio…"));

    FileSqlite da(lavoro, false);
    // A desk in the middle of a write gets three seconds to finish before the restore fails with
    // causa's busy message.
    FileSqlite verso(fileArchivio, FileSqlite::Scrittura, kAttesaArchivioOccupatoMs);
    // soloLettura catches the case where SQLite opened the archive read-only despite the write
    // flag.
    if (!da.aperto() || !verso.aperto() || verso.soloLettura()) {
        const QString errore = !da.aperto()      ? da.errore()
                               : !verso.aperto() ? causa(sqlite3_errcode(verso.db()), verso.errore())
                                                 : causa(SQLITE_READONLY, QString());
        pulisci();
        throw ErroreArchivio(rifiuto, errore);
    }
    // The work copy is the source, so the backup never reads the medium the operator chose.
    sqlite3_backup* copiatura = sqlite3_backup_init(verso.db(), "main", da.db(), "main");
    if (!copiatura) {
        const QString errore = causa(sqlite3_errcode(verso.db()), verso.errore());
        pulisci();
        throw ErroreArchivio(rifiuto, errore);
    }
    // one step: the archive is replaced in a single write transaction, or not at all
    const int passo = sqlite3_backup_step(copiatura, -1);
    // Finishing releases the backup's locks before the work files are removed.
    sqlite3_backup_finish(copiatura);
    // The work files are removed whether or not the step succeeded.
    pulisci();
    if (passo != SQLITE_DONE)
        throw ErroreArchivio(rifiuto, causa(passo, QString::fromUtf8(sqlite3_errstr(passo))));
    // Returns the safety copy so the operator can go back to the archive as it was.
    return sicurezza;
}

// Opens the file read-only and immutable, so the backup is never written.
UltimaVoce ultimaVoceDelRegistro(const QString& percorso) {
    UltimaVoce u;
    const FileSqlite file(percorso, false);
    // A file that cannot be opened gives id 0 and an empty impronta.
    if (!file.aperto()) return u;
    sqlite3_stmt* s = nullptr;
    // Takes the row with the highest ID_Registro. A missing or empty table leaves id 0.
    if (sqlite3_prepare_v2(
            file.db(), "SELECT ID_Registro, Hash FROM Registro_Operazioni ORDER BY ID_Registro DESC LIMIT 1",
            -1, &s, nullptr) == SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW) {
        u.id = sqlite3_column_int64(s, 0);
        u.impronta = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)));
    }
    // Finalizing a null statement does nothing, so a failed prepare ends here too.
    sqlite3_finalize(s);
    return u;
}

// The check applies to SQLite only; PostgreSQL goes straight to VACUUM.
void compatta(Database& archivio, Avanzamento* avanzamento) {
    const Progresso progresso(avanzamento);
    if (archivio.motore() == Motore::SQLite) {
        progresso.fase(QStringLiteral("Controllo dell'archivio…"));
        // integrity_check is the thorough check, unlike verificaFile's quick_check, and its single
        // row "ok" means nothing was found.
        const QString esito =
            sql::valoreSingolo(archivio, QStringLiteral("PRAGMA integrity_check")).toString();
        if (esito != QStringLiteral("ok"))
            throw ErroreArchivio(QStringLiteral("COMPATTAZIONE NON ESEGUITA: L'ARCHIVIO E' DANNEGGIATO."),
                                 esito);
    }
    // the engine rewrites the whole file: it cannot be stopped midway
    progresso.inizioScrittura();
    progresso.fase(QStringLiteral("Compattazione dell'archivio…"));
    // VACUUM runs through the archive's own connection on either engine.
    sql::esegui(archivio, QStringLiteral("VACUUM"));
}

}  // namespace copie_archivio
