/*
 * Checks the work databases that reports print from. Each kind is created on first open, with its
 * file and a row table whose columns match its declared structure, and it can be emptied. A fill
 * replaces the previous rows and keeps the order written. A fill with a field the table lacks
 * throws and leaves the earlier fill. Every report template reads only columns that exist. A file
 * left with an older table layout is rebuilt when opened.
 */
#include "archivio/archivi_lavoro.h"
#include "archivio/errore_archivio.h"
#include "archivio/sql.h"
#include "printing/modelli_report.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

TEST(ArchiviLavoro, CreatiAllaRichiestaConLeLoroTabelle) {
    QTemporaryDir dir;
    const QString cartella = dir.path() + QLatin1Char('/');
    // Opening each kind in an empty folder must create its file and a row table with exactly the
    // column order of its structure.
    for (ArchivioLavoro tipo :
         {ArchivioLavoro::GrigliaParcheggio, ArchivioLavoro::Abbonati, ArchivioLavoro::Rette,
          ArchivioLavoro::Fatture, ArchivioLavoro::AgendaSettimana, ArchivioLavoro::AgendaGiorno}) {
        const StrutturaArchivioLavoro& s = strutturaArchivioLavoro(tipo);
        auto lavoro = apriArchivioLavoro(cartella, tipo);
        EXPECT_TRUE(QFile::exists(cartella + s.nomeFile));
        // SELECT * on a table with no rows still yields a record with the field names, and that is
        // how the columns are read.
        QSqlQuery righe = sql::esegui(*lavoro, QStringLiteral("SELECT * FROM ") + s.tabellaRighe);
        QStringList colonne;
        for (int i = 0; i < righe.record().count(); ++i) colonne << righe.record().fieldName(i);
        EXPECT_EQ(colonne, s.colonneRighe) << s.nomeFile.toStdString();
    }
    // refilled before each print: reopened and emptied
    auto griglia = apriArchivioLavoro(cartella, ArchivioLavoro::GrigliaParcheggio);
    sql::esegui(*griglia, QStringLiteral("INSERT INTO Fisso (data_Giorno_da, data_Giorno_a) VALUES (?, ?)"),
                {QStringLiteral("01/04/2024"), QStringLiteral("30/04/2024")});
    sql::esegui(*griglia, QStringLiteral("INSERT INTO Mobile (Veicolo) VALUES (?)"),
                {QStringLiteral("AB123CD")});
    // Closing and reopening keeps the inserted row; only svuotaArchivioLavoro clears it.
    griglia.reset();
    griglia = apriArchivioLavoro(cartella, ArchivioLavoro::GrigliaParcheggio);
    EXPECT_EQ(sql::valoreSingolo(*griglia, QStringLiteral("SELECT count(*) FROM Mobile")).toInt(), 1);
    svuotaArchivioLavoro(*griglia, ArchivioLavoro::GrigliaParcheggio);
    EXPECT_EQ(sql::valoreSingolo(*griglia, QStringLiteral("SELECT count(*) FROM Mobile")).toInt(), 0);
    // The fixed table is emptied as well as the row table.
    EXPECT_EQ(sql::valoreSingolo(*griglia, QStringLiteral("SELECT count(*) FROM Fisso")).toInt(), 0);
}

// A report is filled in one go: what a second fill leaves is only its own rows, in the order
// written; a field the work database does not have leaves the previous fill as it was.
TEST(ArchiviLavoro, RiempitoInUnaVoltaERiletto) {
    QTemporaryDir dir;
    const QString cartella = dir.path() + QLatin1Char('/');
    // Reading a kind in a folder where it was never opened gives no value.
    EXPECT_FALSE(leggiArchivioLavoro(cartella, ArchivioLavoro::Rette).has_value());

    const auto riga = [](const char* cliente, const char* targa) {
        return DatiReport::Riga{{QStringLiteral("Cliente"), QString::fromUtf8(cliente)},
                                {QStringLiteral("Tipo"), QString::fromUtf8(targa)},
                                {QStringLiteral("Targa"), QStringLiteral("80,00")}};
    };
    DatiReport prima;
    prima.fisso = {{QStringLiteral("Titolo"), QStringLiteral("RETTE PAGATE")},
                   {QStringLiteral("Genere"), QStringLiteral("01/03/2024 - 31/03/2024")}};
    prima.righe = {riga("ZETA", "ZZ999ZZ"), riga("ALFA", "AA111AA"), riga("D'ANGELO", "DD444DD")};
    {
        auto lavoro = apriArchivioLavoro(cartella, ArchivioLavoro::Rette);
        riempiArchivioLavoro(*lavoro, ArchivioLavoro::Rette, prima);
        DatiReport seconda = prima;
        seconda.righe.pop_back();
        // The second fill drops the last row; the read below finds two rows, so a fill replaces
        // rather than appends.
        riempiArchivioLavoro(*lavoro, ArchivioLavoro::Rette, seconda);
        DatiReport sbagliata = prima;
        // Importo is not a column of this table, so this fill throws. The read below still finds
        // the second fill, so the failed fill changed nothing.
        sbagliata.righe.back().insert(QStringLiteral("Importo"), QStringLiteral("1,00"));
        EXPECT_THROW(riempiArchivioLavoro(*lavoro, ArchivioLavoro::Rette, sbagliata), ErroreArchivio);
    }
    // Read after the scope has destroyed the open handle.
    const auto letti = leggiArchivioLavoro(cartella, ArchivioLavoro::Rette);
    ASSERT_TRUE(letti.has_value());
    EXPECT_EQ(letti->fisso, prima.fisso);
    ASSERT_EQ(letti->righe.size(), 2u);
    // ZETA is read before ALFA, so the rows are not sorted.
    EXPECT_EQ(letti->righe[0], prima.righe[0]);  // the order written, not sorted
    EXPECT_EQ(letti->righe[1], prima.righe[1]);
}

// Every field a template reads is a column of its work database: a misspelt one would print
// an empty column without a word.
TEST(ArchiviLavoro, IModelliLeggonoCampiCheEsistono) {
    // For every registered template, checks the header fields against the fixed columns and the
    // column, sort, total and group fields against the row columns.
    for (const QString& nome : nomiModelliReport()) {
        const ModelloReport* m = modelloReport(nome);
        ASSERT_NE(m, nullptr);
        const StrutturaArchivioLavoro& s = strutturaArchivioLavoro(m->archivio);
        const auto controlla = [&](const QString& campo, const QStringList& colonne) {
            // An empty field name means the slot reads nothing, so it is skipped.
            if (!campo.isEmpty()) {
                EXPECT_TRUE(colonne.contains(campo)) << nome.toStdString() << ": " << campo.toStdString();
            }
        };
        for (const auto& i : m->intestazione) controlla(i.campo, s.colonneFisso);
        for (const auto& c : m->colonne) controlla(c.campo, s.colonneRighe);
        for (const auto& o : m->ordine) controlla(o.campo, s.colonneRighe);
        for (const auto& t : m->totali) controlla(t.campo, s.colonneRighe);
        controlla(m->gruppo, s.colonneRighe);
    }
    EXPECT_EQ(modelloReport(QStringLiteral("report_rette"))->archivio, ArchivioLavoro::Rette);
    // An unknown template name gives null rather than throwing.
    EXPECT_EQ(modelloReport(QStringLiteral("report_che_non_c_e")), nullptr);
}

// A work database left by an older layout of the program (report.mdb without `Altro`) is
// made anew when opened, so the next fill does not fail on the missing field.
TEST(ArchiviLavoro, TabellaDiUnaVersionePrecedenteRifatta) {
    QTemporaryDir dir;
    const QString cartella = dir.path() + QLatin1Char('/');
    {
        // Builds report.mdb by hand with a Mobile table that lacks Altro and holds one row.
        auto vecchio = Database::apriFileLocale(cartella + QStringLiteral("report.mdb"));
        sql::esegui(*vecchio, QStringLiteral("CREATE TABLE Mobile (Cliente TEXT, Tel TEXT, Targa TEXT)"));
        sql::esegui(*vecchio, QStringLiteral("INSERT INTO Mobile (Cliente) VALUES ('ROSSI')"));
    }
    auto lavoro = apriArchivioLavoro(cartella, ArchivioLavoro::Abbonati);
    QSqlQuery righe = sql::esegui(*lavoro, QStringLiteral("SELECT * FROM Mobile"));
    QStringList colonne;
    for (int i = 0; i < righe.record().count(); ++i) colonne << righe.record().fieldName(i);
    // After opening, the table has the current columns in order, so it was made anew.
    EXPECT_EQ(colonne, strutturaArchivioLavoro(ArchivioLavoro::Abbonati).colonneRighe);
    DatiReport dati;
    dati.righe = {{{QStringLiteral("Cliente"), QStringLiteral("ROSSI")},
                   {QStringLiteral("Altro"), QStringLiteral("0")}}};
    riempiArchivioLavoro(*lavoro, ArchivioLavoro::Abbonati, dati);
    // A fill that uses Altro succeeds and stores its value.
    EXPECT_EQ(sql::valoreSingolo(*lavoro, QStringLiteral("SELECT Altro FROM Mobile")).toString(),
              QStringLiteral("0"));
}
