/*
 * Tests archive start-up and first installation. avvio_archivio::avvia reads the program folder's
 * settings and percorso.txt, then returns an Esito whose stato says whether to install, proceed or
 * stop with a message. installa creates the data folder, the database and the INI files. Each test
 * gets a fresh program folder and data parent from the Avvio fixture, installs when needed, then
 * alters one input and checks both the Esito and what is left on disk. Rejected inputs must leave
 * files and percorso.txt unchanged. The PostgreSQL tests need a test server; without one they
 * skip, or fail when CI is set.
 */
#include "archivio/avvio_archivio.h"
#include "archivio/sql.h"
#include "config/impostazioni.h"
#include "config/ini_file.h"
#include "fatture/contatori_fatture_scritture.h"
#include "fatture/contatori_fatture_sql.h"
#include "shell/credenziali.h"
#include "shell/utenti_sql.h"
#include "support/archivio_di_prova.h"
#include "support/file_protetto.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <functional>
#include <optional>
#include <vector>

namespace {

using Stato = avvio_archivio::Esito::Stato;
// Administrator password used by every installation here. It passes verificaInstallazione, and
// NessunaPasswordInChiaro searches every written file for its UTF-8 bytes.
const QString kPassword = QStringLiteral("Pw-Ammin1strat0re");

// Each test gets two empty temporary directories. One is the program folder, holding the INI files
// and percorso.txt. The other contains the data folder "garage/", which exists only after installa
// creates it.
class Avvio : public testing::Test {
  protected:
    // Both paths end in '/', the form in which the tests expect folders back from percorso.txt and
    // Esito::cartellaDati.
    QString programma() const { return m_programma.path() + QLatin1Char('/'); }
    QString dati() const { return m_dati.path() + QStringLiteral("/garage/"); }
    // Built anew on every call, so no test keeps one Impostazioni object across starts.
    Impostazioni impostazioni() const { return Impostazioni(programma()); }
    // Raw text of percorso.txt, CRLF included. The read's result is ignored, so a failed read
    // shows up only as a mismatch in the caller's comparison.
    QString percorsoTxt() const {
        QString t;
        leggiFileDiTesto(programma() + QStringLiteral("percorso.txt"), &t, nullptr);
        return t;
    }

    // What an operator enters at first installation: a local archive in dati() (no connessione
    // set), a title, a firm name and the administrator password.
    avvio_archivio::Installazione installazione() const {
        avvio_archivio::Installazione d;
        d.cartellaDati = dati();
        d.nome = {QStringLiteral("GARAGE CENTRALE"), QStringLiteral("Autorimessa Centrale di D'Angelo")};
        d.passwordAmministratore = kPassword;
        return d;
    }

    // In a void helper an ASSERT failure returns only from this helper. The calling test records
    // the failure and carries on.
    void installaLocale() { ASSERT_NO_THROW(avvio_archivio::installa(impostazioni(), installazione())); }

    QTemporaryDir m_programma;
    QTemporaryDir m_dati;
};

// An empty program folder asks for installation. After installa, the second start opens the
// archive with the names and password that were given.
TEST_F(Avvio, PrimaInstallazionePoiSecondoAvvio) {
    EXPECT_EQ(avvio_archivio::avvia(impostazioni()).stato, Stato::PrimaInstallazione);
    installaLocale();

    EXPECT_TRUE(QFile::exists(dati() + QStringLiteral("db_stalvo.mdb")));
    EXPECT_TRUE(QFile::exists(dati() + QStringLiteral("opzioni.ini")));
    // percorso.txt holds the data folder followed by CRLF.
    EXPECT_EQ(percorsoTxt(), dati() + QStringLiteral("\r\n"));
    for (const char* file : {"Config.ini", "Config_new.ini", "Config_posta.ini", "PRINT_S.INI",
                             "Prog_Fat.ini", "Testo_da_aggiungere.ini"})
        EXPECT_TRUE(QFile::exists(programma() + QString::fromUtf8(file))) << file;
    // The installation switches the cash display on and points ZTL_Path at the data folder.
    EXPECT_TRUE(impostazioni().leggi(chiavi::Mostra_Cassa));
    EXPECT_EQ(impostazioni().leggi(chiavi::ZTL_Path), dati());

    auto esito = avvio_archivio::avvia(impostazioni());
    ASSERT_EQ(esito.stato, Stato::Pronto) << esito.messaggio.toStdString();
    EXPECT_EQ(esito.cartellaDati, dati());
    EXPECT_EQ(esito.nome.titolo, QStringLiteral("GARAGE CENTRALE"));
    EXPECT_EQ(esito.nome.ditta, QStringLiteral("Autorimessa Centrale di D'Angelo"));
    // The archive keeps only a hash; the administrator's stored hash must accept kPassword.
    EXPECT_TRUE(credenziali::verificaPassword(
        utenti_sql::hashDi(*esito.archivio, QStringLiteral("administrator")), kPassword));
}

// The e-invoice counters a desk kept in its own files come into the archive
// when it starts, and never pull the archive's back.
TEST_F(Avvio, ContatoriDelleImpostazioniPortatiNellArchivio) {
    installaLocale();
    // Written after installation, so these settings values differ from the archive's starting
    // counters.
    impostazioni().scrivi(chiavi::Numero_Fattura_elettronica, 42);
    impostazioni().scrivi(chiavi::progressivo, 17);
    using contatori_fatture_sql::Contatore;
    {
        // The inner scope closes this archive before the second start opens it again.
        auto esito = avvio_archivio::avvia(impostazioni());
        ASSERT_EQ(esito.stato, Stato::Pronto) << esito.messaggio.toStdString();
        EXPECT_EQ(contatori_fatture_sql::prossimo(*esito.archivio, Contatore::DocumentoElettronico), 42);
        EXPECT_EQ(contatori_fatture_sql::prossimo(*esito.archivio, Contatore::ProgressivoInvio), 17);
        // Reserving a number moves the archive to 43 while the settings still say 42.
        contatori_fatture_sql::riservaProssimo(*esito.archivio, Contatore::DocumentoElettronico,
                                               QDate(2026, 12, 14));
    }
    // The second start must keep 43 and not bring back the settings' 42.
    auto esito = avvio_archivio::avvia(impostazioni());
    ASSERT_EQ(esito.stato, Stato::Pronto);
    EXPECT_EQ(contatori_fatture_sql::prossimo(*esito.archivio, Contatore::DocumentoElettronico), 43);
}

TEST_F(Avvio, FileECartelleNuoviLeggibiliSoloDalProprietario) {
    // Owner rwx plus group read and execute: a folder other users may enter.
    const QFile::Permissions condivisa =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup;
    // The operator's folder is made group-accessible before installation creates "garage/" inside
    // it.
    ASSERT_TRUE(QFile::setPermissions(m_dati.path(), condivisa));
    installaLocale();
    // Keeps only the nine Unix rwx bits. QFileInfo also reports ReadUser/WriteUser/ExeUser, which
    // depend on who runs the test.
    const auto modo = [](const QString& percorso) {
        return QFileInfo(percorso).permissions() &
               (QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther);
    };
    const QFile::Permissions file = QFile::ReadOwner | QFile::WriteOwner;
    // The created data folder is owner-only rwx; every created file is owner read and write only.
    EXPECT_EQ(modo(dati()), file | QFile::ExeOwner);
    for (const char* nome : {"db_stalvo.mdb", "opzioni.ini", "nome.txt"})
        EXPECT_EQ(modo(dati() + QString::fromUtf8(nome)), file) << nome;
    for (const char* nome : {"Config.ini", "Config_new.ini", "Config_posta.ini", "PRINT_S.INI",
                             "Prog_Fat.ini", "Testo_da_aggiungere.ini", "percorso.txt"})
        EXPECT_EQ(modo(programma() + QString::fromUtf8(nome)), file) << nome;
    // a folder chosen by the operator that already exists keeps its mode
    EXPECT_EQ(modo(m_dati.path()), condivisa);
}

TEST_F(Avvio, NessunaPasswordInChiaro) {
    installaLocale();
    const QByteArray segreta = kPassword.toUtf8();
    // Walks both folders recursively, so files written in any subfolder are also checked.
    for (const QString& radice : {programma(), dati()}) {
        QDirIterator it(radice, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_FALSE(f.readAll().contains(segreta)) << f.fileName().toStdString();
        }
    }
}

// The database is deleted while percorso.txt still names the data folder. Start-up then resets
// percorso.txt to the program folder, reports ArchivioMancante and still returns the title from
// nome.txt.
TEST_F(Avvio, ArchivioCancellatoRiportaAllaCartellaDelProgramma) {
    installaLocale();
    ASSERT_TRUE(QFile::remove(dati() + QStringLiteral("db_stalvo.mdb")));

    const auto esito = avvio_archivio::avvia(impostazioni());
    EXPECT_EQ(esito.stato, Stato::ArchivioMancante);
    EXPECT_EQ(esito.messaggio,
              QStringLiteral("PERCORSO DATI NON TROVATO! CONFIGURERO' IL PROGRAMMA PER TE!\n"
                             " AL TERMINE IL PROGRAMMA SI CHIUDERA' E DOVRA' ESSERE RIAVVIATO"));
    EXPECT_EQ(esito.nome.titolo, QStringLiteral("GARAGE CENTRALE"));  // title as far as it was read
    EXPECT_EQ(percorsoTxt(), programma() + QStringLiteral("\r\n"));
    // the next start finds the program folder empty and installs there
    EXPECT_EQ(avvio_archivio::avvia(impostazioni()).stato, Stato::PrimaInstallazione);
}

// The literal "App.Path" in percorso.txt stands for the program folder. Start-up resolves it but
// leaves the text as it is.
TEST_F(Avvio, AppPathUsaLaCartellaDelProgrammaSenzaRiscrivere) {
    auto d = installazione();
    d.cartellaDati = programma();
    ASSERT_NO_THROW(avvio_archivio::installa(impostazioni(), d));
    // Overwrites the absolute path installa wrote with the literal token.
    ASSERT_TRUE(cartella_dati::salvaPercorso(programma(), QStringLiteral("App.Path")));
    const auto esito = avvio_archivio::avvia(impostazioni());
    EXPECT_EQ(esito.stato, Stato::Pronto) << esito.messaggio.toStdString();
    EXPECT_EQ(esito.cartellaDati, programma());
    EXPECT_EQ(percorsoTxt(), QStringLiteral("App.Path\r\n"));
}

// A vanished data folder gives CartellaMancante rather than a new installation.
TEST_F(Avvio, CartellaDatiSparita) {
    installaLocale();
    ASSERT_TRUE(QDir(dati()).removeRecursively());
    const auto esito = avvio_archivio::avvia(impostazioni());
    EXPECT_EQ(esito.stato, Stato::CartellaMancante);
    EXPECT_EQ(percorsoTxt(), dati() + QStringLiteral("\r\n"));  // left for the operator to change
}

// Three damaged inputs in a row. Each must give Errore and leave the damaged file as found.
// percorso.txt is put back before each next case.
TEST_F(Avvio, IngressiSbagliatiNonToccanoNulla) {
    installaLocale();
    const QString db = dati() + QStringLiteral("db_stalvo.mdb");

    // percorso.txt naming a file
    ASSERT_TRUE(cartella_dati::salvaPercorso(programma(), db));
    auto esito = avvio_archivio::avvia(impostazioni());
    EXPECT_EQ(esito.stato, Stato::Errore);
    EXPECT_TRUE(esito.messaggio.contains(QStringLiteral("NON E' UNA CARTELLA")))
        << esito.messaggio.toStdString();
    EXPECT_EQ(percorsoTxt(), db + QStringLiteral("\r\n"));
    // Restores the data folder in percorso.txt so the next case reaches the database.
    ASSERT_TRUE(cartella_dati::salvaPercorso(programma(), dati()));

    // a database file that is not a database
    ASSERT_TRUE(QFile::remove(db));
    // Same name, but plain text instead of a database.
    ASSERT_TRUE(scriviFileDiTesto(db, QStringLiteral("non sono un archivio"), nullptr));
    esito = avvio_archivio::avvia(impostazioni());
    EXPECT_EQ(esito.stato, Stato::Errore);
    EXPECT_TRUE(esito.messaggio.contains(QStringLiteral("NON E' UN ARCHIVIO VALIDO")));
    QString contenuto;
    leggiFileDiTesto(db, &contenuto, nullptr);
    // The refused file keeps its text: avvia did not overwrite or repair it.
    EXPECT_EQ(contenuto, QStringLiteral("non sono un archivio"));
    EXPECT_EQ(percorsoTxt(), dati() + QStringLiteral("\r\n"));

    // an INI file that cannot be read
    ASSERT_TRUE(QFile::remove(programma() + QStringLiteral("Config.ini")));
    // A directory named Config.ini exists but cannot be read as a file.
    ASSERT_TRUE(QDir(programma()).mkdir(QStringLiteral("Config.ini")));
    esito = avvio_archivio::avvia(impostazioni());
    EXPECT_EQ(esito.stato, Stato::Errore);
    // The message must name the unreadable file.
    EXPECT_TRUE(esito.messaggio.contains(QStringLiteral("Config.ini")))
        << esito.messaggio.toStdString() << " " << esito.cartellaDati.toStdString();
}

// An empty file, or a sound SQLite file without the program's tables, is not
// turned into a new archive (whose administrator would have no password).
TEST_F(Avvio, FileSenzaArchivioRifiutatoSenzaToccarlo) {
    // Each case rebuilds the database file, then checks that avvia refuses it. Its bytes must be
    // the same before and after.
    installaLocale();
    const QString db = dati() + QStringLiteral("db_stalvo.mdb");
    // Raw bytes of the database, or a fixed marker when it cannot be opened. Comparing them before
    // and after start-up shows that nothing wrote to the file.
    const auto impronta = [&] {
        QFile f(db);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("illeggibile");
    };
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
    };
    const std::vector<Caso> casi = {
        {"file vuoto", [&] { ASSERT_TRUE(scriviFileDiTesto(db, QString(), nullptr)); }},
        {"SQLite senza tabelle",
         [&] {
             // rollback journal, as another tool leaves it: the journal mode change would show
             const QString nome = QStringLiteral("estraneo");
             {
                 // A separately named connection, so it does not clash with the connection the
                 // archive code opens.
                 QSqlDatabase altro = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
                 altro.setDatabaseName(db);
                 ASSERT_TRUE(altro.open());
                 QSqlQuery q(altro);
                 // A nonzero user_version and a table created then dropped leave a valid,
                 // non-empty SQLite file with no tables.
                 ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA user_version = 7")));
                 ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE t (x)")));
                 ASSERT_TRUE(q.exec(QStringLiteral("DROP TABLE t")));
             }
             // Removed only after altro and q have gone out of scope; Qt warns when a connection
             // being removed is still in use.
             QSqlDatabase::removeDatabase(nome);
         }},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        ASSERT_TRUE(QFile::remove(db));
        caso.prepara();
        const QByteArray prima = impronta();
        auto esito = avvio_archivio::avvia(impostazioni());
        EXPECT_EQ(esito.stato, Stato::Errore);
        // A refused archive is never handed to the caller.
        EXPECT_EQ(esito.archivio, nullptr);
        EXPECT_TRUE(esito.messaggio.contains(db)) << esito.messaggio.toStdString();
        EXPECT_EQ(impronta(), prima);
        EXPECT_FALSE(QFile::exists(db + QStringLiteral("-wal")));
        EXPECT_EQ(percorsoTxt(), dati() + QStringLiteral("\r\n"));
    }
}

// Start-up: what a killed backup or restore left in the data folder goes; an
// archive that is a link to a file this user cannot write is refused as such;
// a percorso.txt that is a FIFO or /dev/zero is refused at once.
TEST_F(Avvio, AvvioPulisceResiduiERifiutaFileCheNonSiScrivonoONonSiLeggono) {
    installaLocale();
    // Leftovers of an interrupted backup and restore: an upper-case name, a journal beside it and
    // a restore file. appunti.txt is unrelated and must survive.
    for (const char* nome : {"DB_STALVO.MDB.parziale", "DB_STALVO.MDB.parziale-journal",
                             "db_stalvo.mdb.ripristino.parziale", "appunti.txt"})
        ASSERT_TRUE(scriviFileDiTesto(dati() + QString::fromUtf8(nome), QStringLiteral("x"), nullptr));
    {
        auto esito = avvio_archivio::avvia(impostazioni());
        ASSERT_EQ(esito.stato, Stato::Pronto) << esito.messaggio.toStdString();
    }
    // "*.parziale*" also matches the "-journal" leftover, so an empty list means every leftover
    // was removed.
    EXPECT_TRUE(QDir(dati()).entryList({QStringLiteral("*.parziale*")}).isEmpty());
    EXPECT_TRUE(QFile::exists(dati() + QStringLiteral("appunti.txt")));

    {
        SCOPED_TRACE("collegamento a un file in sola lettura");
        const QString db = dati() + QStringLiteral("db_stalvo.mdb");
        // The real file sits beside the data folder, so the database name in the data folder is
        // only a symlink to it.
        const QString vero = m_dati.filePath(QStringLiteral("altrove.mdb"));
        ASSERT_TRUE(QFile::rename(db, vero));
        ASSERT_TRUE(QFile::link(vero, db));
        // Keeps the target unwritable for the rest of this block; riuscito is false when that
        // could not be done.
        FileProtetto protetto(vero);
        ASSERT_TRUE(protetto.riuscito()) << "impossibile proteggere il file dalla scrittura";
        auto esito = avvio_archivio::avvia(impostazioni());
        EXPECT_EQ(esito.stato, Stato::Errore);
        // The message names the link first and then the read-only target, without the driver's raw
        // "readonly" wording.
        EXPECT_TRUE(esito.messaggio.startsWith(QStringLiteral("L'ARCHIVIO %1 NON SI PUO' SCRIVERE.").arg(db)))
            << esito.messaggio.toStdString();
        EXPECT_TRUE(esito.messaggio.contains(QStringLiteral("Il file %1 è in sola lettura").arg(vero)))
            << esito.messaggio.toStdString();
        EXPECT_FALSE(esito.messaggio.contains(QStringLiteral("readonly")));
    }

    const QString percorso = programma() + QStringLiteral("percorso.txt");
    // Opening a FIFO for reading blocks until a writer appears, and /dev/zero never reaches end of
    // file. Both must be refused before any read.
    for (const char* caso : {"fifo", "/dev/zero"}) {
        SCOPED_TRACE(caso);
        ASSERT_TRUE(QFile::remove(percorso));
        if (QByteArray(caso) == "fifo")
            ASSERT_EQ(mkfifo(QFile::encodeName(percorso).constData(), 0600), 0);
        else
            ASSERT_TRUE(QFile::link(QString::fromUtf8(caso), percorso));
        const auto esito = avvio_archivio::avvia(impostazioni());
        EXPECT_EQ(esito.stato, Stato::Errore);
        EXPECT_TRUE(esito.messaggio.contains(QStringLiteral("non è un file")))
            << esito.messaggio.toStdString();
    }
}

// A desk of a shared archive has no local one: with Config_new.ini damaged it
// must not take itself for a local desk (and then offer a new installation).
TEST_F(Avvio, ConfigNewDanneggiatoRifiutatoSenzaToccareNulla) {
    installaLocale();
    // With the local database gone, a desk that misread Config_new.ini as local would find nothing
    // and offer a new installation.
    ASSERT_TRUE(QFile::remove(dati() + QStringLiteral("db_stalvo.mdb")));
    const QString configNew = programma() + QStringLiteral("Config_new.ini");
    QString integro;
    ASSERT_TRUE(leggiFileDiTesto(configNew, &integro, nullptr));
    // nullopt when the file cannot be opened, so the final comparison also covers the case where
    // the file is missing.
    const auto contenuto = [&]() -> std::optional<QByteArray> {
        QFile f(configNew);
        if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
        return f.readAll();
    };
    struct Caso {
        const char* nome;
        std::optional<QByteArray> testo;  // none: the file is gone
    };
    // Four damages: zeros of the original length, a file with only an unrelated section, an
    // unknown engine name, and no file at all.
    const std::vector<Caso> casi = {
        {"azzerato da un'interruzione di corrente", QByteArray(integro.toUtf8().size(), '\0')},
        {"sezione persa", QByteArray("[Due_stampanti]\r\nStampante_Uscita=\r\n")},
        {"motore sconosciuto", integro.toUtf8().replace("Motore=sqlite", "Motore=postgres")},
        {"mancante", std::nullopt},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        // Result ignored: after the "mancante" case the file may already be absent.
        QFile::remove(configNew);
        if (caso.testo) {
            QFile f(configNew);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(*caso.testo);
        }
        const auto esito = avvio_archivio::avvia(impostazioni());
        EXPECT_EQ(esito.stato, Stato::Errore);
        EXPECT_EQ(esito.archivio, nullptr);
        EXPECT_TRUE(esito.messaggio.contains(configNew)) << esito.messaggio.toStdString();
        // The file is exactly as prepared: still absent in the missing case, never rewritten.
        EXPECT_EQ(contenuto(), caso.testo);
        EXPECT_EQ(percorsoTxt(), dati() + QStringLiteral("\r\n"));
        // No local database was created in the data folder.
        EXPECT_FALSE(QFile::exists(dati() + QStringLiteral("db_stalvo.mdb")));
    }
}

TEST_F(Avvio, DatiDiInstallazioneVerificati) {
    auto d = installazione();
    // An empty result means the data are accepted; the second argument is the password
    // confirmation.
    EXPECT_TRUE(avvio_archivio::verificaInstallazione(d, kPassword).isEmpty());
    EXPECT_EQ(avvio_archivio::verificaInstallazione(d, QStringLiteral("altra")),
              QStringLiteral("LE DUE PASSWORD NON COINCIDONO."));
    d.passwordAmministratore = QStringLiteral("corta");
    // A password as short as "corta" is refused.
    EXPECT_FALSE(avvio_archivio::verificaInstallazione(d, QStringLiteral("corta")).isEmpty());
    // Leading and trailing spaces are refused with their own message.
    d.passwordAmministratore = QStringLiteral("segreto1 ");
    EXPECT_EQ(avvio_archivio::verificaInstallazione(d, QStringLiteral("segreto1 ")),
              QStringLiteral("LA PASSWORD NON PUO' INIZIARE O FINIRE CON UNO SPAZIO."));
}

TEST_F(Avvio, ModoSslDelServerLettoDaConfigNew) {
    const Impostazioni i = impostazioni();
    i.scrivi(chiavi::Motore, QStringLiteral("postgresql"));
    // Without Sslmode_archivio the PostgreSQL parameters use "prefer", the key's delivered
    // default.
    EXPECT_EQ(avvio_archivio::parametriConnessione(i, dati()).sslmode, QStringLiteral("prefer"));
    i.scrivi(chiavi::Sslmode_archivio, QStringLiteral("verify-full"));
    EXPECT_EQ(avvio_archivio::parametriConnessione(i, dati()).sslmode, QStringLiteral("verify-full"));
    EXPECT_EQ(QString::fromUtf8(chiavi::Sslmode_archivio.chiave.consegnato), QStringLiteral("prefer"));
}

// Checks that sslmode reaches the server. "disable" works. "require" fails against a server
// without TLS. Malformed values are refused outright.
TEST(AvvioPostgres, ModoSslPassatoAlServer) {
    if (!ArchivioDiProva::postgresDisponibile()) {
        // Skips on a developer machine but fails when CI is set, so a missing server cannot pass
        // unnoticed there.
        if (!qEnvironmentVariableIsEmpty("CI")) FAIL() << "AUTORIMESSA_TEST_PG non impostata";
        GTEST_SKIP() << "Nessun server PostgreSQL di prova (AUTORIMESSA_TEST_PG)";
    }
    ParametriConnessione server = ArchivioDiProva::nuovoDatabasePostgres();
    server.sslmode = QStringLiteral("disable");
    EXPECT_NO_THROW(Database::crea(server));
    server.sslmode = QStringLiteral("prefer");
    bool serverConSsl = true;
    {
        // The inner scope closes this connection before the later opens.
        auto archivio = Database::apri(server);
        serverConSsl =
            sql::valoreSingolo(*archivio, QStringLiteral("SHOW ssl")).toString() == QStringLiteral("on");
    }
    // a server without TLS refuses a desk that insists on it: the mode reaches libpq
    if (!serverConSsl) {
        server.sslmode = QStringLiteral("require");
        EXPECT_THROW(Database::apri(server), ErroreArchivio);
    }
    // a value that would add options to the connection string is refused
    for (const char* sbagliato : {"verify_full", "disable;host=altrove", "disable host=altrove"}) {
        server.sslmode = QString::fromUtf8(sbagliato);
        EXPECT_THROW(Database::apri(server), ErroreArchivio) << sbagliato;
    }
    ArchivioDiProva::eliminaDatabasePostgres(server.nomeArchivio);
}

// A desk opening an empty shared database does not fill it (its administrator
// would have no password): only the installation does.
TEST(AvvioPostgres, ArchivioCondivisoVuotoRifiutatoSenzaCrearlo) {
    if (!ArchivioDiProva::postgresDisponibile()) {
        if (!qEnvironmentVariableIsEmpty("CI")) FAIL() << "AUTORIMESSA_TEST_PG non impostata";
        GTEST_SKIP() << "Nessun server PostgreSQL di prova (AUTORIMESSA_TEST_PG)";
    }
    const ParametriConnessione server = ArchivioDiProva::nuovoDatabasePostgres();
    for (int volta = 1; volta <= 2; ++volta) {  // the second finds it still empty
        try {
            Database::apri(server);
            // Reached only if apri returned instead of throwing.
            ADD_FAILURE() << "apertura " << volta << ": l'archivio vuoto doveva essere rifiutato";
        } catch (const ErroreArchivio& e) {
            EXPECT_TRUE(e.messaggio().contains(server.nomeArchivio)) << e.messaggio().toStdString();
        }
    }
    ArchivioDiProva::eliminaDatabasePostgres(server.nomeArchivio);
}

// Several workstations: the installation of each points at the same server.
TEST(AvvioPostgres, DuePostazioniSullaStessaBaseDati) {
    if (!ArchivioDiProva::postgresDisponibile()) {
        if (!qEnvironmentVariableIsEmpty("CI")) FAIL() << "AUTORIMESSA_TEST_PG non impostata";
        GTEST_SKIP() << "Nessun server PostgreSQL di prova (AUTORIMESSA_TEST_PG)";
    }
    const ParametriConnessione server = ArchivioDiProva::nuovoDatabasePostgres();
    QTemporaryDir prima, seconda, datiPrima, datiSeconda;
    {
        avvio_archivio::Installazione d;
        d.cartellaDati = datiPrima.path() + QLatin1Char('/');
        d.nome = {QStringLiteral("CASSA 1"), QString()};
        d.connessione = server;
        d.passwordAmministratore = kPassword;
        // Reports whether installa found the shared archive already set up; starting true shows
        // that the first call sets it to false.
        bool esistente = true;
        ASSERT_NO_THROW(avvio_archivio::installa(Impostazioni(prima.path()), d, &esistente));
        EXPECT_FALSE(esistente);

        d.cartellaDati = datiSeconda.path() + QLatin1Char('/');
        d.nome = {QStringLiteral("CASSA 2"), QString()};
        // A different password that must not replace the one stored by the first workstation.
        d.passwordAmministratore = QStringLiteral("un'altra password");
        ASSERT_NO_THROW(avvio_archivio::installa(Impostazioni(seconda.path()), d, &esistente));
        EXPECT_TRUE(esistente);
    }
    // The second workstation's own settings now name the PostgreSQL engine.
    EXPECT_EQ(Impostazioni(seconda.path()).leggi(chiavi::Motore), QStringLiteral("postgresql"));
    auto esito = avvio_archivio::avvia(Impostazioni(seconda.path()));
    ASSERT_EQ(esito.stato, Stato::Pronto) << esito.messaggio.toStdString();
    EXPECT_EQ(esito.archivio->motore(), Motore::PostgreSQL);
    EXPECT_EQ(esito.nome.titolo, QStringLiteral("CASSA 2"));
    // the first workstation's administrator password still holds
    EXPECT_TRUE(credenziali::verificaPassword(
        utenti_sql::hashDi(*esito.archivio, QStringLiteral("administrator")), kPassword));
    // Closes the connection before the test database is dropped.
    esito.archivio.reset();
    ArchivioDiProva::eliminaDatabasePostgres(server.nomeArchivio);
}

}  // namespace
