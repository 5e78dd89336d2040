#include "archivio/schema.h"
#include "archivio/sql.h"
#include "cash/cassa_scritture.h"
#include "cash/cassa_sql.h"
#include "manutenzione/copie_archivio.h"
#include "manutenzione/copie_archivio_scritture.h"
#include "parking/parcheggio_sql.h"
#include "support/archivio_di_prova.h"
#include "support/file_protetto.h"
#include "support/movimenti_di_prova.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <csignal>
#include <map>

namespace {

const QDate kGiorno(2026, 11, 20);
const QDateTime kAdesso(QDate(2026, 12, 13), QTime(18, 30, 5));

// Rows and money of every table: what a backup must carry over.
using Contenuto = std::map<std::string, std::pair<qint64, qint64>>;

Contenuto contenuto(Database& archivio) {
    Contenuto c;
    for (const schema::Tabella& t : schema::tabelleArchivio()) {
        QString somma = QStringLiteral("0");
        for (const schema::Colonna& col : t.colonne)
            if (col.tipo == schema::Tipo::Importo)
                somma += QStringLiteral(" + coalesce(sum(%1), 0)").arg(col.nome);
        QSqlQuery q = sql::esegui(archivio, QStringLiteral("SELECT count(*), %1 FROM %2").arg(somma, t.nome));
        q.next();
        c[t.nome] = {q.value(0).toLongLong(), q.value(1).toLongLong()};
    }
    return c;
}

void riempi(Database& archivio) {
    const qint64 cassa =
        *cassa_sql::apri(archivio, 1, QStringLiteral("MARIO"), QDateTime(kGiorno, QTime(8, 0)),
                         Importo::daEuro(100), QString(), nullptr);
    sostaUscitaPagata(archivio, QStringLiteral("AA111AA"), "3,50", kGiorno);
    sostaUscitaPagata(archivio, QStringLiteral("BB222BB"), "12,00", kGiorno.addDays(1));
    pagamentoAbbonamento(archivio, cassa, 80, true, kGiorno);
}

void scriviFile(const QString& percorso, const QByteArray& contenuto) {
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(contenuto);
}

class CopieArchivio : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(m_destinazione.isValid());
        riempi(db());
    }
    Database& db() { return m_prova.db(); }
    QString fileArchivio() const { return m_prova.parametri().fileSqlite; }
    QString copia() const { return m_destinazione.filePath(QString::fromLatin1(copie_archivio::kNomeCopia)); }
    // the archive as a test reads it again, through a connection of its own
    Contenuto contenutoSuDisco() {
        auto riaperto = Database::apri(m_prova.parametri());
        return contenuto(*riaperto);
    }

    ArchivioDiProva m_prova{Motore::SQLite};
    QTemporaryDir m_destinazione;
};

// A backup restored gives back every table as it was when copied, and the
// archive it replaced is kept beside it under a dated name.
TEST_F(CopieArchivio, CopiaERipristinoRiportanoOgniTabella) {
    const Contenuto prima = contenuto(db());
    copie_archivio::copia(db(), m_prova.parametri(), copia());
    EXPECT_FALSE(QFile::exists(copia() + QStringLiteral(".parziale")));

    sql::esegui(db(), QStringLiteral("DELETE FROM Auto"));
    sostaUscitaPagata(db(), QStringLiteral("CC333CC"), "99,00", kGiorno);
    const Contenuto modificato = contenuto(db());
    ASSERT_NE(modificato, prima);

    const QString sicurezza = copie_archivio::ripristina(db(), fileArchivio(), copia(), kAdesso);
    EXPECT_EQ(QFileInfo(sicurezza).fileName(),
              QStringLiteral("db_stalvo_prima_del_ripristino_20261213_183005.mdb"));
    // they hold the whole archive: the operator's alone
    EXPECT_EQ(modoFile(copia()), 0600u);
    EXPECT_EQ(modoFile(sicurezza), 0600u);
    m_prova.chiudi();
    EXPECT_EQ(contenutoSuDisco(), prima);

    ParametriConnessione p;
    p.fileSqlite = sicurezza;
    auto salvato = Database::apri(p);
    EXPECT_EQ(contenuto(*salvato), modificato);
}

// A source that is not a sound archive of this program, or comes from a newer
// one, is refused before anything is written: the live archive and its folder stay as they were.
TEST_F(CopieArchivio, RipristinoRifiutatoLasciaLArchivioIntatto) {
    copie_archivio::copia(db(), m_prova.parametri(), copia());
    QFile f(copia());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray buona = f.readAll();
    f.close();

    struct Caso {
        const char* nome;
        std::function<void(const QString&)> prepara;
        const char* motivo;
    };
    const Caso casi[] = {
        {"danneggiato",
         [&](const QString& p) {
             QByteArray rotta = buona;
             // the pages after the header overwritten: the file still opens, the check fails
             for (qsizetype i = 4096; i < rotta.size() - 4096; i += 7) rotta[i] = char(0x5a);
             scriviFile(p, rotta);
         },
         "danneggiato"},
        {"testo", [](const QString& p) { scriviFile(p, "non sono un archivio\n"); }, "danneggiato"},
        {"piu_recente",
         [&](const QString& p) {
             scriviFile(p, buona);
             auto copiaRecente = Database::apriFileLocale(p);
             sql::esegui(*copiaRecente, QStringLiteral("UPDATE versione_archivio SET versione = ?"),
                         {schema::versioneCorrente() + 1});
         },
         "più recente"},
        {"estraneo",
         [](const QString& p) {
             auto altro = Database::apriFileLocale(p);
             sql::esegui(*altro, QStringLiteral("CREATE TABLE conti (n INTEGER)"));
         },
         "non è un archivio di questo programma"},
        {"mancante", [](const QString&) {}, "non esiste"},
    };
    const Contenuto prima = contenuto(db());
    const QStringList fileDellaCartella = QDir(m_prova.cartella()).entryList(QDir::Files);
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        const QString sorgente =
            m_destinazione.filePath(QString::fromLatin1(caso.nome) + QStringLiteral(".mdb"));
        caso.prepara(sorgente);
        try {
            copie_archivio::ripristina(db(), fileArchivio(), sorgente, kAdesso);
            ADD_FAILURE() << "ripristino accettato";
        } catch (const ErroreArchivio& e) {
            EXPECT_TRUE(e.testoCompleto().contains(QString::fromUtf8(caso.motivo)))
                << e.testoCompleto().toStdString();
        }
        EXPECT_EQ(contenuto(db()), prima);
        EXPECT_EQ(QDir(m_prova.cartella()).entryList(QDir::Files), fileDellaCartella);
    }
}

// What a backup or restore killed halfway left (its work file and the journal
// beside it) goes at the next backup into that folder and the next restore;
// other files stay.
TEST_F(CopieArchivio, ResiduiDiCopieInterrotteEliminati) {
    const auto lascia = [](const QString& cartella, const QStringList& nomi) {
        for (const QString& n : nomi) scriviFile(QDir(cartella).filePath(n), QByteArray(4096, 'x'));
    };
    const QStringList residui = {
        QStringLiteral("DB_STALVO.MDB.parziale"), QStringLiteral("DB_STALVO.MDB.parziale-journal"),
        QStringLiteral("db_stalvo_prima_del_ripristino_20261201_100000.mdb.parziale")};
    const QStringList altri = {QStringLiteral("nota.txt"), QStringLiteral("parziale.mdb")};
    struct Caso {
        const char* nome;
        QString cartella;
        std::function<void()> esegui;
    };
    const Caso casi[] = {
        {"copia", m_destinazione.path(), [&] { copie_archivio::copia(db(), m_prova.parametri(), copia()); }},
        {"ripristino", m_prova.cartella(),
         [&] {
             lascia(m_prova.cartella(), {QStringLiteral("db_stalvo.mdb.ripristino.parziale"),
                                         QStringLiteral("db_stalvo.mdb.ripristino.parziale-journal")});
             copie_archivio::ripristina(db(), fileArchivio(), copia(), kAdesso);
         }},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        lascia(caso.cartella, residui + altri);
        caso.esegui();
        const QStringList rimasti = QDir(caso.cartella).entryList(QDir::Files);
        for (const QString& r : rimasti)
            EXPECT_FALSE(r.contains(QStringLiteral(".parziale"))) << r.toStdString();
        for (const QString& a : altri) EXPECT_TRUE(rimasti.contains(a)) << a.toStdString();
    }
}

// After a restore the next stay takes a number above every number the replaced
// archive gave, even those of stays deleted since: a customer may hold that receipt.
TEST_F(CopieArchivio, RipristinoNonRidaINumeriDelleSoste) {
    copie_archivio::copia(db(), m_prova.parametri(), copia());
    const qint64 primoDopo = parcheggio_sql::prossimoNumero(db());
    for (int i = 0; i < 3; ++i) sostaUscitaPagata(db(), QStringLiteral("NUOVA%1").arg(i), "2,00", kGiorno);
    const qint64 ultimo = primoDopo + 2;
    sql::esegui(db(), QStringLiteral("DELETE FROM Auto WHERE conta = ?"), {ultimo});
    ASSERT_EQ(parcheggio_sql::prossimoNumero(db()), ultimo + 1);

    copie_archivio::ripristina(db(), fileArchivio(), copia(), kAdesso);
    m_prova.chiudi();
    auto riaperto = Database::apri(m_prova.parametri());
    EXPECT_EQ(sql::valoreSingolo(*riaperto, QStringLiteral("SELECT max(conta) FROM Auto")).toLongLong(),
              primoDopo - 1);  // the backup's stays only
    EXPECT_EQ(parcheggio_sql::prossimoNumero(*riaperto), ultimo + 1);
    EXPECT_EQ(sostaUscitaPagata(*riaperto, QStringLiteral("DOPO"), "1,00", kGiorno), ultimo + 1);
}

// A restore that cannot write the archive says why in Italian and changes nothing:
// another desk holds it in a write, or the file cannot be written by this user.
TEST_F(CopieArchivio, RipristinoSuArchivioOccupatoOInSolaLettura) {
    copie_archivio::copia(db(), m_prova.parametri(), copia());
    sostaUscitaPagata(db(), QStringLiteral("DOPO"), "9,00", kGiorno);
    const Contenuto prima = contenuto(db());
    const auto rifiutato = [&](const char* motivo) {
        try {
            copie_archivio::ripristina(db(), fileArchivio(), copia(), kAdesso);
            ADD_FAILURE() << "ripristino accettato";
        } catch (const ErroreArchivio& e) {
            EXPECT_TRUE(e.testoCompleto().startsWith(
                QStringLiteral("RIPRISTINO RIFIUTATO: L'ARCHIVIO IN USO NON E' STATO TOCCATO.")));
            EXPECT_TRUE(e.testoCompleto().contains(QString::fromUtf8(motivo)))
                << e.testoCompleto().toStdString();
            EXPECT_FALSE(e.testoCompleto().contains(QStringLiteral("locked")))
                << e.testoCompleto().toStdString();
        }
        EXPECT_EQ(contenuto(db()), prima);
        EXPECT_TRUE(QDir(m_prova.cartella()).entryList({QStringLiteral("*.parziale*")}).isEmpty());
    };
    {
        SCOPED_TRACE("altra postazione");
        const QString nome = QStringLiteral("altra_postazione");
        {
            QSqlDatabase altra = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
            altra.setDatabaseName(fileArchivio());
            ASSERT_TRUE(altra.open());
            QSqlQuery q(altra);
            ASSERT_TRUE(q.exec(QStringLiteral("BEGIN IMMEDIATE")));
            ASSERT_TRUE(q.exec(QStringLiteral("UPDATE Auto SET Marca = Marca")));
            rifiutato("occupato da un'altra postazione");
            ASSERT_TRUE(q.exec(QStringLiteral("ROLLBACK")));
        }
        QSqlDatabase::removeDatabase(nome);
    }
    {
        SCOPED_TRACE("sola lettura");
        FileProtetto protetto(fileArchivio());
        ASSERT_TRUE(protetto.riuscito()) << "impossibile proteggere il file dalla scrittura";
        rifiutato("sola lettura");
    }
}

// A backup that cannot be finished (the target fills up, or is not there) says
// so and leaves the earlier backup whole and readable.
TEST_F(CopieArchivio, CopiaFallitaLasciaLaPrecedente) {
    copie_archivio::copia(db(), m_prova.parametri(), copia());
    const Contenuto vecchia = contenuto(db());
    for (int i = 0; i < 200; ++i) sostaUscitaPagata(db(), QStringLiteral("ZZ%1").arg(i), "1,00", kGiorno);

    {
        // a full disk, for this process: writes past 16 KiB fail with EFBIG
        const auto vecchioGestore = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limite{};
        getrlimit(RLIMIT_FSIZE, &limite);
        const rlimit stretto{16 * 1024, limite.rlim_max};
        setrlimit(RLIMIT_FSIZE, &stretto);
        EXPECT_THROW(copie_archivio::copia(db(), m_prova.parametri(), copia()), ErroreArchivio);
        setrlimit(RLIMIT_FSIZE, &limite);
        std::signal(SIGXFSZ, vecchioGestore);
    }
    EXPECT_THROW(
        copie_archivio::copia(db(), m_prova.parametri(),
                              m_destinazione.filePath(QStringLiteral("chiavetta_tolta/DB_STALVO.MDB"))),
        ErroreArchivio);

    EXPECT_FALSE(QFile::exists(copia() + QStringLiteral(".parziale")));
    const auto verifica = copie_archivio::verificaFile(copia());
    ASSERT_TRUE(verifica.valida) << verifica.errore.toStdString();
    ParametriConnessione p;
    p.fileSqlite = copia();
    auto precedente = Database::apri(p);
    EXPECT_EQ(contenuto(*precedente), vecchia);
}

// Compaction gives back the room of deleted rows and keeps every remaining one.
TEST_F(CopieArchivio, CompattazioneRiduceIlFileETieneIDati) {
    for (int i = 0; i < 300; ++i) sostaUscitaPagata(db(), QStringLiteral("ZZ%1").arg(i), "1,00", kGiorno);
    sql::esegui(db(), QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    const qint64 prima = QFileInfo(fileArchivio()).size();
    sql::esegui(db(), QStringLiteral("DELETE FROM Auto WHERE Targa LIKE 'ZZ%'"));
    const Contenuto rimasto = contenuto(db());
    copie_archivio::compatta(db());
    sql::esegui(db(), QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    EXPECT_LT(QFileInfo(fileArchivio()).size(), prima);
    EXPECT_EQ(contenuto(db()), rimasto);
}

// PostgreSQL: pg_dump writes a file pg_restore can read; the program never restores over the
// server; the compaction after a deletion runs there too.
TEST(CopieArchivioPostgres, CopiaConPgDumpERipristinoRifiutato) {
    richiediPostgres();
    if (testing::Test::IsSkipped() || testing::Test::HasFatalFailure()) return;
    ArchivioDiProva prova(Motore::PostgreSQL);
    riempi(prova.db());
    QTemporaryDir cartella;
    const QString copia = copie_archivio::fileCopia(prova.db(), cartella.path());
    EXPECT_TRUE(copia.endsWith(QStringLiteral(".pgdump")));
    copie_archivio::copia(prova.db(), prova.parametri(), copia);
    EXPECT_EQ(modoFile(copia), 0600u);  // pg_dump writes under the program's umask

    QProcess elenco;
    elenco.start(QStringLiteral("pg_restore"), {QStringLiteral("--list"), copia});
    ASSERT_TRUE(elenco.waitForFinished(60000));
    EXPECT_EQ(elenco.exitCode(), 0);
    const QString voci = QString::fromUtf8(elenco.readAllStandardOutput());
    EXPECT_TRUE(voci.contains(QStringLiteral("TABLE DATA public auto"), Qt::CaseInsensitive))
        << voci.toStdString();

    try {
        copie_archivio::ripristina(prova.db(), QString(), copia, kAdesso);
        ADD_FAILURE() << "ripristino accettato su PostgreSQL";
    } catch (const ErroreArchivio& e) {
        EXPECT_TRUE(e.testoCompleto().contains(QStringLiteral("pg_restore")));
    }
    const Contenuto prima = contenuto(prova.db());
    EXPECT_NO_THROW(copie_archivio::compatta(prova.db()));
    EXPECT_EQ(contenuto(prova.db()), prima);
}

// A server that refuses pg_dump leaves no file and says why.
TEST(CopieArchivioPostgres, PgDumpRifiutatoNonLasciaFile) {
    richiediPostgres();
    if (testing::Test::IsSkipped() || testing::Test::HasFatalFailure()) return;
    ArchivioDiProva prova(Motore::PostgreSQL);
    QTemporaryDir cartella;
    ParametriConnessione sbagliati = prova.parametri();
    sbagliati.nomeArchivio = QStringLiteral("archivio_che_non_esiste");
    const QString copia = cartella.filePath(QStringLiteral("db_stalvo.pgdump"));
    EXPECT_THROW(copie_archivio::copia(prova.db(), sbagliati, copia), ErroreArchivio);
    EXPECT_TRUE(QDir(cartella.path()).isEmpty());
}

}  // namespace
