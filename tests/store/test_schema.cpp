/*
 * Checks that a new archive on either engine holds the rows it is created with, takes table and
 * column names in any case, refuses a second user of the same name, and opens again without
 * repeating its migrations. An archive taken back to an older version is brought to the current
 * one on opening, gaining its indexes and keeping a paid row as cash. A version newer than the
 * program's is refused. On SQLite, a missing, non-database, truncated or foreign file is refused,
 * and SHA-256 digests taken before and after show it was left unchanged.
 */
#include "archivio/schema.h"
#include "archivio/sql.h"
#include "cash/cassa_sql.h"
#include "common/importo.h"
#include "registro/registro_sql.h"
#include "support/archivio_di_prova.h"

#include <gtest/gtest.h>
#include <QCryptographicHash>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

namespace {

class Schema : public SuEntrambiIMotori {};

// Collects the first column of every row as text, in the order the query returns them; no rows
// give an empty list.
QStringList colonna(Database& db, const QString& sql) {
    QStringList valori;
    QSqlQuery q = sql::esegui(db, sql);
    while (q.next()) valori << q.value(0).toString();
    return valori;
}

TEST_P(Schema, RigheConsegnate) {
    EXPECT_EQ(sql::valoreSingolo(db(), QStringLiteral("SELECT count(*) FROM Parametri")).toInt(), 1);
    // The hourly cost is stored as an integer and read back through daDecimi before it is compared
    // with 2 euro.
    EXPECT_EQ(Importo::daDecimi(
                  sql::valoreSingolo(db(), QStringLiteral("SELECT Costo_I_Ora FROM Parametri")).toLongLong()),
              Importo::daEuro(2));
    EXPECT_EQ(colonna(db(), QStringLiteral("SELECT Lettera FROM tariffe_Parcheggio ORDER BY ID_Tariffe")),
              (QStringList{"K", "R", "O", "T", "U"}));
    // No shipped tariff is active, so no row matches Attivo = true.
    EXPECT_EQ(sql::valoreSingolo(
                  db(), QStringLiteral("SELECT count(*) FROM tariffe_Parcheggio WHERE Attivo = ?"), {true})
                  .toInt(),
              0);
    EXPECT_EQ(
        colonna(db(), QStringLiteral("SELECT DISTINCT Cliente FROM Lista_azioni ORDER BY Cliente")),
        (QStringList{"Giornaliero", "In Convenzione", "Notturno", "Orario", "Personalizzato", "Speciale"}));
    // The || concatenation works the same on SQLite and PostgreSQL, so one query serves both
    // engines.
    EXPECT_EQ(
        colonna(db(), QStringLiteral("SELECT Giorno || '/' || Mese FROM Festivita ORDER BY Mese, Giorno"))
            .first(),
        QStringLiteral("01/01"));
    EXPECT_TRUE(colonna(db(), QStringLiteral("SELECT Giorno || '/' || Mese FROM Festivita"))
                    .contains(QStringLiteral("25/04")));
    EXPECT_EQ(colonna(db(), QStringLiteral("SELECT nome_utente FROM Password")),
              QStringList{"administrator"});
    // A table name cannot be bound as a parameter, so it is spliced in with arg. It is also
    // streamed on failure to show which table broke.
    for (const char* tabella : {"Settaggi_fissi", "Num_fatture", "Ragione_Sociale_ditta"})
        EXPECT_EQ(sql::valoreSingolo(
                      db(), QStringLiteral("SELECT count(*) FROM %1").arg(QString::fromUtf8(tabella)))
                      .toInt(),
                  1)
            << tabella;
}

TEST_P(Schema, NomiSenzaRiguardoAlleMaiuscole) {
    EXPECT_NO_THROW(sql::esegui(db(), QStringLiteral("SELECT CONTA, targa FROM auto")));
    EXPECT_NO_THROW(sql::esegui(db(), QStringLiteral("SELECT * FROM Tariffe_Parcheggio")));
    QSqlQuery q = sql::esegui(db(), QStringLiteral("SELECT Id_Cliente FROM Cliente"));
    // QSqlRecord::indexOf matches the name regardless of case, so the upper-case spelling still
    // finds the column at position 0.
    EXPECT_EQ(q.record().indexOf(QStringLiteral("ID_CLIENTE")), 0);
}

TEST_P(Schema, UtenteDoppioRifiutato) {
    // The shipped administrator already exists, so a second row with that name must be refused as
    // an ErroreArchivio.
    EXPECT_THROW(sql::esegui(db(), QStringLiteral("INSERT INTO Password (nome_utente) VALUES (?)"),
                             {QStringLiteral("administrator")}),
                 ErroreArchivio);
}

TEST_P(Schema, RiaperturaNonRipeteLeMigrazioni) {
    EXPECT_EQ(db().versioneSchema(), schema::versioneCorrente());
    // A second handle on the same archive, opened while the first is still open. A Parametri count
    // still at 1 shows that the first rows were not inserted again.
    auto seconda = Database::apri(prova().parametri());
    EXPECT_EQ(sql::valoreSingolo(*seconda, QStringLiteral("SELECT count(*) FROM Parametri")).toInt(), 1);
}

bool esisteIndice(Database& db, const QString& nome) {
    // SQLite lists its indexes by name in sqlite_master. PostgreSQL's to_regclass gives null for a
    // name with no relation, so IS NOT NULL yields the boolean.
    if (db.motore() == Motore::SQLite)
        return sql::valoreSingolo(db, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = ?"),
                                  {nome})
                   .toInt() == 1;
    return sql::valoreSingolo(db, QStringLiteral("SELECT to_regclass(?) IS NOT NULL"), {nome}).toBool();
}

// An archive written by earlier versions is brought up to date when it is opened, and
// keeps its money rows: a fee paid then reads as cash of its period.
TEST_P(Schema, ArchivioDelleVersioniPrecedentiAggiornatoAllApertura) {
    QStringList nuovi = {QStringLiteral("ix_traccia_auto_marca"), QStringLiteral("ix_traccia_auto_modello")};
    // The index on targa and inizio is expected only on PostgreSQL.
    if (db().motore() == Motore::PostgreSQL) nuovi << QStringLiteral("ix_traccia_auto_targa_inizio");
    // The payment is written after the archive is taken back to version 4, so opening it must
    // carry the row through every later migration. The 7 stored as ID_Utente is the same number
    // passed to incassi below.
    riportaAllaVersione(db(), 4);
    sql::esegui(
        db(),
        QStringLiteral("INSERT INTO Lista_Pagamenti (ID_Relazione_Pagamenti, Importo, Pagato, ID_Utente) "
                       "VALUES (1, ?, ?, 7)"),
        {Importo::daEuro(80).decimillesimi(), true});

    // Opening again finds version 4 and migrates up to versioneCorrente.
    auto aggiornato = Database::apri(prova().parametri());
    EXPECT_EQ(aggiornato->versioneSchema(), schema::versioneCorrente());
    for (const QString& indice : nuovi)
        EXPECT_TRUE(esisteIndice(*aggiornato, indice)) << indice.toStdString();
    EXPECT_TRUE(esisteIndice(*aggiornato, QStringLiteral("ux_numeri_fatture_emessi")));
    EXPECT_TRUE(esisteIndice(*aggiornato, QStringLiteral("ix_ricariche_cassa")));
    EXPECT_TRUE(esisteIndice(*aggiornato, QStringLiteral("ix_mezzo_in_essere_scadenza")));
    EXPECT_TRUE(esisteIndice(*aggiornato, QStringLiteral("ix_movimenti_contanti_cassa")));
    EXPECT_FALSE(registro_sql::catena(*aggiornato).archivio.isEmpty());  // names its journal secret
    const auto incassi = cassa_sql::incassi(*aggiornato, 7);
    // The one paid row of 80 euro is counted under Abbonamenti and Contanti. Because it is the
    // only money row, the total is the same 80 euro.
    EXPECT_EQ(incassi.di(incassi::Fonte::Abbonamenti, incassi::Tipo::Contanti), Importo::daEuro(80));
    EXPECT_EQ(incassi.totale(), Importo::daEuro(80));
}

TEST_P(Schema, ArchivioDiUnaVersionePiuRecenteRifiutato) {
    // Stamps the archive one version ahead of the program. apri must then refuse it with a message
    // containing PIU' RECENTE.
    sql::esegui(db(), QStringLiteral("UPDATE versione_archivio SET versione = ?"),
                {schema::versioneCorrente() + 1});
    try {
        Database::apri(prova().parametri());
        // Reached only if apri returned, which marks the test as failed.
        FAIL() << "doveva essere rifiutato";
    } catch (const ErroreArchivio& e) {
        EXPECT_TRUE(e.messaggio().contains(QStringLiteral("PIU' RECENTE")));
    }
}

SU_ENTRAMBI_I_MOTORI(Schema);

QByteArray impronta(const QString& file) {
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

TEST(SchemaSqlite, FileEstraneoTroncatoOMancanteRifiutatiSenzaToccarli) {
    QTemporaryDir dir;
    ParametriConnessione p;

    // A failed open must not create the missing file.
    p.fileSqlite = dir.filePath(QStringLiteral("mancante.mdb"));
    EXPECT_THROW(Database::apri(p), ErroreArchivio);
    EXPECT_FALSE(QFile::exists(p.fileSqlite));

    p.fileSqlite = dir.filePath(QStringLiteral("testo.mdb"));
    {
        QFile f(p.fileSqlite);
        f.open(QIODevice::WriteOnly);
        // 8192 bytes of text, which has no SQLite header.
        f.write(QByteArray(8192, 'x'));
    }
    const QByteArray primaTesto = impronta(p.fileSqlite);
    EXPECT_THROW(Database::apri(p), ErroreArchivio);
    EXPECT_EQ(impronta(p.fileSqlite), primaTesto);

    // a real database cut in half
    p.fileSqlite = dir.filePath(QStringLiteral("troncato.mdb"));
    {
        auto db = Database::crea(p);
        // 300 rows with 200-character notes spread the file over many pages. Halving it then cuts
        // through data, not just an empty schema.
        for (int i = 0; i < 300; ++i)
            sql::esegui(*db, QStringLiteral("INSERT INTO Cliente (Cliente, Notes) VALUES (?, ?)"),
                        {QStringLiteral("Cliente %1").arg(i), QString(200, QLatin1Char('n'))});
    }
    {
        QFile f(p.fileSqlite);
        // Resizing to half the length truncates the file in place.
        ASSERT_TRUE(f.resize(f.size() / 2));
    }
    const QByteArray primaTroncato = impronta(p.fileSqlite);
    try {
        Database::apri(p);
        FAIL() << "un archivio troncato doveva essere rifiutato";
    } catch (const ErroreArchivio& e) {
        EXPECT_TRUE(e.messaggio().contains(QStringLiteral("NON E' UN ARCHIVIO VALIDO")));
    }
    EXPECT_EQ(impronta(p.fileSqlite), primaTroncato);

    // a database of another program
    p.fileSqlite = dir.filePath(QStringLiteral("altro.mdb"));
    {
        ParametriConnessione q = p;
        // A valid SQLite file that holds only an unrelated table. apri must refuse it and leave it
        // as it was.
        auto altro = Database::apriFileLocale(q.fileSqlite);
        sql::esegui(*altro, QStringLiteral("CREATE TABLE Ricette (nome TEXT)"));
    }
    const QByteArray primaAltro = impronta(p.fileSqlite);
    EXPECT_THROW(Database::apri(p), ErroreArchivio);
    EXPECT_EQ(impronta(p.fileSqlite), primaAltro);
}

}  // namespace
