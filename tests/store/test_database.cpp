/*
 * Integration tests for the archive layer, run through the SuEntrambiIMotori fixture whose
 * parameter is a Motore, plus three tests that only make sense on an SQLite file. Stays are
 * written with soggiorni_sql or raw statements through sql::esegui, sql::inserisci and
 * sql::valoreSingolo, then read back on the same or a second connection from Database::apri. The
 * cases cover text matching, dates, exact money sums, nested Transazione scopes, key allocation
 * across desks, errors raised as ErroreArchivio, and SQLite's journal, closing and locking
 * behaviour. Several tests rely on Auto starting empty, since they expect the first key to be 1
 * and exact counts.
 */
#include "archivio/risultato_postgres.h"
#include "archivio/sql.h"
#include "archivio/transazione.h"
#include "parking/soggiorni_scritture.h"
#include "parking/soggiorni_sql.h"
#include "support/archivio_di_prova.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace {

// Adds nothing to SuEntrambiIMotori; the tests below use its db(), prova() and GetParam().
class Archivio : public SuEntrambiIMotori {};

// Builds the smallest stay the tests need: date, plate, an hourly stay type, kind "P" and entry
// 08:15. Every other field keeps its default, so the tests below can expect, for example, pagato
// false and an invalid dataPagamento.
Soggiorno soggiorno(const QString& targa, const QDate& data) {
    Soggiorno s;
    s.data = data;
    s.targa = targa;
    s.tipoSosta = {GenereSosta::Orario};
    s.tipo = QStringLiteral("P");
    s.oraEntrata = QStringLiteral("08:15");
    return s;
}

// The apostrophe goes in only as a bound value. The search "d'ang" must match "D'Angelo" with the
// engine's own LIKE operator and the backslash escape clause.
TEST_P(Archivio, ApostrofoConservatoETrovatoSenzaRiguardoAlleMaiuscole) {
    sql::esegui(db(), QStringLiteral("INSERT INTO Cliente (Cliente, Via) VALUES (?, ?)"),
                {QStringLiteral("D'Angelo"), QStringLiteral("Via dell'Orto 1")});
    QSqlQuery q =
        sql::esegui(db(),
                    QStringLiteral("SELECT Cliente, Via FROM Cliente WHERE Cliente %1 ? ESCAPE '\\'")
                        .arg(sql::operatoreLike(db())),
                    {sql::contiene(QStringLiteral("d'ang"))});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("D'Angelo"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("Via dell'Orto 1"));
    // A plain "=" with the lowercase name must also find the row, so the test expects equality to
    // ignore case on both engines.
    EXPECT_EQ(sql::valoreSingolo(db(), QStringLiteral("SELECT count(*) FROM Cliente WHERE Cliente = ?"),
                                 {QStringLiteral("d'angelo")})
                  .toInt(),
              1);
    // "%" typed by an operator is a character, not a wildcard
    EXPECT_EQ(sql::valoreSingolo(db(),
                                 QStringLiteral("SELECT count(*) FROM Cliente WHERE Cliente %1 ? ESCAPE '\\'")
                                     .arg(sql::operatoreLike(db())),
                                 {sql::contiene(QStringLiteral("%"))})
                  .toInt(),
              0);
}

// Day and month are swapped between the two stays, so a date stored or read with its parts
// reversed would return the wrong plate.
TEST_P(Archivio, IlTreAprileRestaTreAprile) {
    const QDate treAprile(2024, 4, 3);
    soggiorni_sql::inserisci(db(), soggiorno(QStringLiteral("AB123CD"), treAprile));
    soggiorni_sql::inserisci(db(), soggiorno(QStringLiteral("EF456GH"), QDate(2024, 3, 4)));
    const auto delGiorno = soggiorni_sql::delGiorno(db(), treAprile);
    ASSERT_EQ(delGiorno.size(), 1u);
    EXPECT_EQ(delGiorno[0].targa, QStringLiteral("AB123CD"));
    EXPECT_EQ(delGiorno[0].data, treAprile);
    // The range covers all of April, bounds converted by sql::data. Only the 3 April stay falls
    // inside it, so the count is 1.
    EXPECT_EQ(sql::valoreSingolo(db(), QStringLiteral("SELECT count(*) FROM Auto WHERE Data BETWEEN ? AND ?"),
                                 {sql::data(db(), QDate(2024, 4, 1)), sql::data(db(), QDate(2024, 4, 30))})
                  .toInt(),
              1);
}

TEST_P(Archivio, NuovoSoggiornoNonUscitoSenzaScriverlo) {
    const qint64 primo =
        soggiorni_sql::inserisci(db(), soggiorno(QStringLiteral("AB123CD"), QDate(2024, 4, 3)));
    // A false bound as a value must match how inserisci stores a stay not yet out.
    EXPECT_EQ(primo, 1);  // an empty Auto gives 1 to the first stay
    EXPECT_EQ(sql::valoreSingolo(db(), QStringLiteral("SELECT count(*) FROM Auto WHERE Uscita = ?"), {false})
                  .toInt(),
              1);
    EXPECT_EQ(soggiorni_sql::inGarage(db(), QDate(2024, 4, 3)).size(), 1u);
    // The stay just written is in the garage and unpaid, with no exit or payment written for it.
    EXPECT_FALSE(soggiorni_sql::inGarage(db(), QDate(2024, 4, 3))[0].pagato);
}

TEST_P(Archivio, SommeDiDenaroEsatteInSql) {
    {
        // The 1000 inserts are committed together by conferma.
        Transazione t(db());
        for (int i = 0; i < 1000; ++i) {
            Soggiorno s = soggiorno(QStringLiteral("X%1").arg(i), QDate(2024, 4, 3));
            s.costo = *Importo::daTesto(QStringLiteral("0,10"));
            soggiorni_sql::inserisci(db(), s);
        }
        t.conferma();
    }
    // Each stay costs 0,10, so 1000 of them must sum to exactly 100,00. The sum is an integer from
    // SQL turned back into an Importo, so no rounding can creep in.
    const Importo totale = Importo::daDecimi(
        sql::valoreSingolo(db(), QStringLiteral("SELECT sum(Costo) FROM Auto")).toLongLong());
    EXPECT_EQ(totale.formatoMigliaia(), QStringLiteral("100,00"));
}

TEST_P(Archivio, TransazioneNonConfermataNonLasciaNulla) {
    try {
        Transazione t(db());
        soggiorni_sql::inserisci(db(), soggiorno(QStringLiteral("AB123CD"), QDate(2024, 4, 3)));
        // The missing table makes this statement throw, so conferma is never reached. Leaving the
        // scope destroys t unconfirmed, which must undo the stay inserted just before.
        sql::esegui(db(), QStringLiteral("INSERT INTO Tabella_che_non_esiste (x) VALUES (1)"));
        t.conferma();
        FAIL() << "l'inserimento sbagliato doveva fallire";
    } catch (const ErroreArchivio& e) {
        EXPECT_FALSE(e.messaggio().isEmpty());
    }
    // Zero rows proves the rollback covered the successful insert too, not only the failing one.
    EXPECT_EQ(sql::valoreSingolo(db(), QStringLiteral("SELECT count(*) FROM Auto")).toInt(), 0);
}

// A transaction begun inside another joins it: what it confirms waits for the outer
// commit (another desk sees nothing before), what it leaves unconfirmed is undone alone,
// and an outer one left unconfirmed takes everything with it.
TEST_P(Archivio, TransazioniAnnidateConfermateSoloDallaPiuEsterna) {
    // A second connection stands in for another desk. It only sees what has actually been
    // committed.
    auto altra = Database::apri(prova().parametri());
    // Returns the day's plates sorted and comma-joined, so insertion order does not matter. With
    // no rows it returns an empty string.
    const auto conta = [](Database& archivio) {
        QStringList targhe;
        for (const Soggiorno& s : soggiorni_sql::delGiorno(archivio, QDate(2024, 4, 3))) targhe << s.targa;
        targhe.sort();
        return targhe.join(u',');
    };
    {
        Transazione esterna(db());
        soggiorni_sql::inserisci(db(), soggiorno(QStringLiteral("AA111AA"), QDate(2024, 4, 3)));
        {
            Transazione confermata(db());
            soggiorni_sql::inserisci(db(), soggiorno(QStringLiteral("BB222BB"), QDate(2024, 4, 3)));
            confermata.conferma();
        }
        {
            Transazione lasciata(db());
            soggiorni_sql::inserisci(db(), soggiorno(QStringLiteral("CC333CC"), QDate(2024, 4, 3)));
        }
        // Even the inner scope that was confirmed is invisible to the other desk while the outer
        // one is still open.
        EXPECT_EQ(conta(*altra), QString());
        esterna.conferma();
    }
    // BB222BB survives because its inner scope was confirmed; CC333CC was undone alone when its
    // scope closed unconfirmed.
    EXPECT_EQ(conta(*altra), QStringLiteral("AA111AA,BB222BB"));
    {
        Transazione esterna(db());
        // interna is destroyed first, already confirmed, and then esterna is destroyed
        // unconfirmed. The outer rollback must discard DD444DD as well.
        Transazione interna(db());
        soggiorni_sql::inserisci(db(), soggiorno(QStringLiteral("DD444DD"), QDate(2024, 4, 3)));
        interna.conferma();
    }
    EXPECT_EQ(conta(db()), QStringLiteral("AA111AA,BB222BB"));
}

// Inserts alternate between two connections, so a key cached or computed on one connection would
// collide with the other.
TEST_P(Archivio, DuePostazioniNonSiRubanoIlNumero) {
    auto seconda = Database::apri(prova().parametri());
    const qint64 a = soggiorni_sql::inserisci(db(), soggiorno(QStringLiteral("AA111AA"), QDate(2024, 4, 3)));
    const qint64 b =
        soggiorni_sql::inserisci(*seconda, soggiorno(QStringLiteral("BB222BB"), QDate(2024, 4, 3)));
    const qint64 c = soggiorni_sql::inserisci(db(), soggiorno(QStringLiteral("CC333CC"), QDate(2024, 4, 3)));
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    EXPECT_NE(a, c);
    EXPECT_EQ(soggiorni_sql::delGiorno(*seconda, QDate(2024, 4, 3)).size(), 3u);
}

// The two convention stays differ only in their number (12 and 7), yet both must be counted under
// the 14-character key "In Convenzione". The hourly stay keeps its own key.
TEST_P(Archivio, ContatoriPerTipoSuiPrimiQuattordiciCaratteri) {
    Soggiorno conv = soggiorno(QStringLiteral("CV1"), QDate(2024, 4, 3));
    conv.tipoSosta = TipoSosta::convenzione(12);
    soggiorni_sql::inserisci(db(), conv);
    conv.tipoSosta = TipoSosta::convenzione(7);
    soggiorni_sql::inserisci(db(), conv);
    soggiorni_sql::inserisci(db(), soggiorno(QStringLiteral("OR1"), QDate(2024, 4, 3)));
    const auto contatori = soggiorni_sql::contatoriPerTipo(db(), QDate(2024, 4, 3));
    EXPECT_EQ(contatori.at(QStringLiteral("In Convenzione")), 2);
    EXPECT_EQ(contatori.at(QStringLiteral("Orario")), 1);
}

TEST_P(Archivio, DateEOreRilette) {
    const QDateTime apertura(QDate(2024, 4, 3), QTime(7, 45, 12));
    // The amount is bound as Importo's decimillesimi integer, and the opening time carries seconds
    // so that any truncation would show.
    sql::esegui(
        db(),
        QStringLiteral(
            "INSERT INTO cassa (Operatore, Data_Apertura, Cifra_Apertura, Chiusa) VALUES (?, ?, ?, ?)"),
        {QStringLiteral("MARIO"), sql::dataOra(db(), apertura), Importo::daEuro(150).decimillesimi(), false});
    QSqlQuery q = sql::esegui(db(), QStringLiteral("SELECT Data_Apertura, Data_Chiusura, Chiusa FROM cassa"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(sql::leggiDataOra(q.value(0)), apertura);
    // Data_Chiusura was never written, so the NULL must read back as an invalid QDateTime rather
    // than as a default date.
    EXPECT_FALSE(sql::leggiDataOra(q.value(1)).isValid());
    EXPECT_FALSE(q.value(2).toBool());

    // the same through a statement with values (on PostgreSQL sent in one round trip):
    // a "?" inside quotes is text, a sum of amounts stays whole
    QSqlQuery v = sql::esegui(db(),
                              QStringLiteral("SELECT Data_Apertura, Data_Chiusura, Chiusa, 'chi?' || Operatore, "
                                             "sum(Cifra_Apertura), count(*) FROM cassa "
                                             "WHERE Operatore = ? AND Chiusa = ? GROUP BY 1, 2, 3, 4"),
                              {QStringLiteral("MARIO"), false});
    ASSERT_TRUE(v.next());
    EXPECT_EQ(sql::leggiDataOra(v.value(0)), apertura);
    EXPECT_FALSE(sql::leggiDataOra(v.value(1)).isValid());
    EXPECT_FALSE(v.value(2).toBool());
    EXPECT_EQ(v.value(3).toString(), QStringLiteral("chi?MARIO"));
    // The sum over a single row must equal the stored integer exactly, not a floating value.
    EXPECT_EQ(v.value(4).toLongLong(), Importo::daEuro(150).decimillesimi());
    EXPECT_EQ(v.value(5).toInt(), 1);
    EXPECT_FALSE(v.next());
    // On PostgreSQL the result of a statement with values must be a RisultatoPostgres; on SQLite
    // nothing extra is checked.
    if (GetParam() == Motore::PostgreSQL) EXPECT_NE(RisultatoPostgres::di(v), nullptr) << "prepared by Qt's driver";
}

// A stay read back is the stay written, field by field: texts beyond ASCII, flags,
// amounts, a payment date and a missing one.
TEST_P(Archivio, SoggiornoRilettoCampoPerCampo) {
    const QDate giorno(2024, 4, 3);
    Soggiorno pieno = soggiorno(QStringLiteral("AB123CD"), giorno);
    pieno.tipoSosta = {GenereSosta::Giornaliero};
    pieno.marca = QStringLiteral("CITROËN");
    pieno.modello = QStringLiteral("C3 – «Aircross»");
    pieno.oraUscita = QStringLiteral("17:05");
    pieno.tempo = QStringLiteral("08:50");
    pieno.costo = Importo::daCentesimi(1850);
    pieno.pagato = true;
    pieno.utente = QStringLiteral("NICCOLÒ");
    pieno.birillo = QStringLiteral("12");
    pieno.tipo = QStringLiteral("M");
    pieno.dataPagamento = giorno;
    pieno.idCassa = 7;
    // The key returned is stored into pieno, so the field-by-field equality below includes conta.
    pieno.conta = soggiorni_sql::inserisci(db(), pieno);
    sql::esegui(db(), QStringLiteral("UPDATE Auto SET Uscita = ?, Tipo_Pagamento = ? WHERE conta = ?"),
                {true, QStringLiteral("B"), pieno.conta});
    pieno.uscito = true;
    pieno.tipoPagamento = QStringLiteral("B");
    Soggiorno vuoto = soggiorno(QStringLiteral("EF456GH"), giorno);
    vuoto.conta = soggiorni_sql::inserisci(db(), vuoto);

    // The test expects the day's stays in the order they were inserted: pieno first, then vuoto.
    const auto letti = soggiorni_sql::delGiorno(db(), giorno);
    ASSERT_EQ(letti.size(), 2u);
    EXPECT_EQ(letti[0], pieno);
    EXPECT_EQ(letti[1], vuoto);
    EXPECT_FALSE(letti[1].dataPagamento.isValid());
}

// After the last row there are no more (the statement is not run again), and a
// statement that fails is an archive error.
TEST_P(Archivio, RigheFiniteEIstruzioneSbagliata) {
    soggiorni_sql::inserisci(db(), soggiorno(QStringLiteral("AB123CD"), QDate(2024, 4, 3)));
    // Righe walks the rows of a statement one prossima at a time.
    sql::Righe righe(db(), QStringLiteral("SELECT Targa FROM Auto"));
    ASSERT_TRUE(righe.prossima());
    EXPECT_EQ(righe.testo(0), QStringLiteral("AB123CD"));
    EXPECT_FALSE(righe.prossima());
    // A second call past the end must still return false rather than run the statement again and
    // restart.
    EXPECT_FALSE(righe.prossima());
    // The unknown column may fail at construction or at the first prossima. The block covers both,
    // and either must raise ErroreArchivio.
    EXPECT_THROW(
        {
            sql::Righe sbagliata(db(), QStringLiteral("SELECT Manca FROM Auto WHERE Data = ?"), {1});
            sbagliata.prossima();
        },
        ErroreArchivio);
}

// The same write again and again: a refused one leaves it usable, the values of one
// never carry over to the next, and each returns its own new key.
TEST_P(Archivio, ScrittaDiNuovoDopoUnRifiuto) {
    // The same statement text and key column are reused for every call below.
    const QString utente = QStringLiteral("INSERT INTO Password (nome_utente, password) VALUES (?, ?)");
    const QString chiave = QStringLiteral("ID_Utente");
    const qint64 mario =
        sql::inserisci(db(), utente, {QStringLiteral("mario"), QStringLiteral("segreta")}, chiave);
    // A second "mario" is expected to be refused, with ErroreArchivio.
    EXPECT_THROW(sql::inserisci(db(), utente, {QStringLiteral("mario"), QStringLiteral("altra")}, chiave),
                 ErroreArchivio);
    // After the refusal the same statement must still work. The empty QString goes in as NULL,
    // checked at 268, so no value from the refused call carries over.
    const qint64 anna = sql::inserisci(db(), utente, {QStringLiteral("anna"), QString()}, chiave);
    EXPECT_GT(anna, mario);
    QSqlQuery q = sql::esegui(db(),
                              QStringLiteral("SELECT nome_utente, password FROM Password WHERE ID_Utente "
                                             "IN (?, ?) ORDER BY ID_Utente"),
                              {mario, anna});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("segreta"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("anna"));
    EXPECT_TRUE(q.value(1).isNull());
    // The refused insert left no second "mario" row behind.
    EXPECT_EQ(sql::valoreSingolo(db(), QStringLiteral("SELECT count(*) FROM Password WHERE nome_utente = ?"),
                                 {QStringLiteral("mario")})
                  .toInt(),
              1);
}

// Instantiates every Archivio test once per engine.
SU_ENTRAMBI_I_MOTORI(Archivio);

// Writes kept prepared do not keep the file open: closing the archive closes it
// (the last connection to close removes the write-ahead log).
TEST(ArchivioSqlite, ChiusoConLeScrittureTenutePronte) {
    // The temporary directory, and the archive file inside it, is removed when the test ends.
    QTemporaryDir cartella;
    ParametriConnessione p;
    p.fileSqlite = cartella.filePath(QStringLiteral("archivio.mdb"));
    {
        auto db = Database::crea(p);
        soggiorni_sql::inserisci(*db, soggiorno(QStringLiteral("AB123CD"), QDate(2024, 4, 3)));
        // A write in WAL mode creates the "-wal" file next to the archive.
        EXPECT_TRUE(QFile::exists(p.fileSqlite + QStringLiteral("-wal")));
    }
    // db was destroyed at the end of the block above. Its file, prepared writes included, must be
    // closed by then, or the log would remain.
    EXPECT_FALSE(QFile::exists(p.fileSqlite + QStringLiteral("-wal")));
}

// Two desks on one SQLite file: the second reads and then writes while the first
// holds its write; it must wait for the first to commit and see what it wrote.
TEST(ArchivioSqlite, LaSecondaPostazioneAttendeChiStaScrivendo) {
    ArchivioDiProva prova(Motore::SQLite);
    const qint64 id =
        soggiorni_sql::inserisci(prova.db(), soggiorno(QStringLiteral("AA111AA"), QDate(2024, 4, 3)));
    const QString leggi = QStringLiteral("SELECT Costo FROM Auto WHERE conta = ?");
    const QString scrivi = QStringLiteral("UPDATE Auto SET Costo = ? WHERE conta = ?");

    // The first desk holds an open transaction with an uncommitted update to the same row.
    Transazione prima(prova.db());
    sql::esegui(prova.db(), scrivi, {qint64(10), id});

    std::promise<void> inizia;  // the second desk begins its transaction, which waits for the first
    QString errore;
    std::thread seconda([&] {
        // segnalata makes sure the promise is set only once, since a second set_value would throw.
        // The call at 322 also releases the main thread if the second desk fails before its BEGIN.
        bool segnalata = false;
        const auto segnala = [&] {
            if (!std::exchange(segnalata, true)) inizia.set_value();
        };
        try {
            auto archivio = Database::apri(prova.parametri());
            // The observer sees each statement text on the second connection, and BEGIN is the
            // moment to let the first desk commit.
            archivio->osservaIstruzioni([&](const QString& istruzione) {
                if (istruzione.startsWith(QStringLiteral("BEGIN"))) segnala();
            });
            Transazione t(*archivio);
            // If the second desk read before the first commits it would see the old cost. Reading
            // 10 and writing 15 proves it waited.
            const qint64 costo = sql::valoreSingolo(*archivio, leggi, {id}).toLongLong();
            sql::esegui(*archivio, scrivi, {costo + 5, id});
            t.conferma();
        } catch (const ErroreArchivio& e) {
            errore = e.messaggio() + QStringLiteral(": ") + e.dettaglio();
        }
        segnala();
    });
    // The main thread commits only once the second desk has begun, so the second desk really does
    // wait on the first.
    inizia.get_future().wait();
    prima.conferma();
    seconda.join();

    // An empty message means the second desk waited for the lock and did not fail with a busy
    // error.
    EXPECT_EQ(errore, QString());
    EXPECT_EQ(sql::valoreSingolo(prova.db(), leggi, {id}).toLongLong(), 15);
}

// Every new SQLite archive is expected to open with a write-ahead journal, full sync and foreign
// keys enforced.
TEST(ArchivioSqlite, RegistroDiScritturaESincroniaPiena) {
    ArchivioDiProva prova(Motore::SQLite);
    EXPECT_EQ(sql::valoreSingolo(prova.db(), QStringLiteral("PRAGMA journal_mode")).toString(),
              QStringLiteral("wal"));
    EXPECT_EQ(sql::valoreSingolo(prova.db(), QStringLiteral("PRAGMA synchronous")).toInt(), 2);  // FULL
    EXPECT_EQ(sql::valoreSingolo(prova.db(), QStringLiteral("PRAGMA foreign_keys")).toInt(), 1);
}

}  // namespace
