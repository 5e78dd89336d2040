/*
 * Reads Access sample files through the importer and compares the results with known values. The
 * checks cover table lists and row counts, and currency, yes/no, text, memo and date columns,
 * across Jet 3, Jet 4 and ACE files. The tests also convert OLE day counts to a date and time,
 * including the edges of the range. They decode stored text in its one-byte, compressed and
 * two-byte forms. Empty, foreign, truncated, damaged, password-protected and encrypted files must
 * raise ErroreLetturaAccess with a message naming the cause. The helpers read a whole table into
 * memory, so each test looks values up by row and column name.
 */
#include "importazione/archivio_access.h"
#include "importazione/protezione_access.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>
#include <map>

using namespace importazione;

namespace {

// The public Access test files of tests/store/access (see PROVENANCE.txt); the
// expected values were read with Debian's mdb-export.
QString campione(const char* nome) {
    // AUTORIMESSA_CAMPIONI_ACCESS must be a string literal, because it is joined with "/" at
    // compile time inside QStringLiteral.
    return QStringLiteral(AUTORIMESSA_CAMPIONI_ACCESS "/") + QString::fromUtf8(nome);
}

// A whole table held in memory: its column descriptions, and every row as a vector of values in
// column order.
struct Letta {
    std::vector<ColonnaAccess> colonne;
    std::vector<std::vector<ValoreAccess>> righe;
    // Linear search by name. An unknown name fails the test and returns 0, so the caller reads
    // column 0 instead of going out of range.
    int indice(const char* nome) const {
        for (size_t i = 0; i < colonne.size(); ++i)
            if (colonne[i].nome == QString::fromUtf8(nome)) return static_cast<int>(i);
        ADD_FAILURE() << "colonna " << nome;
        return 0;
    }
    // When the cell holds another alternative, the test fails with the variant index and a default
    // T is returned. A null cell holds std::monostate, so it also fails here.
    template <typename T>
    T valore(size_t riga, const char* colonna) const {
        // at() throws std::out_of_range for a row past the end, and gtest reports that as a
        // failure of the running test.
        const ValoreAccess& v = righe.at(riga).at(static_cast<size_t>(indice(colonna)));
        if (!std::holds_alternative<T>(v)) {
            ADD_FAILURE() << colonna << " riga " << riga << ": tipo " << v.index();
            return T{};
        }
        return std::get<T>(v);
    }
};

// Pulls rows until prossima returns false. The same vector is refilled each time, and push_back
// copies it into the result.
Letta leggi(SorgenteAccess& sorgente, const QString& tabella) {
    auto t = sorgente.apri(tabella);
    Letta letta{t->colonne(), {}};
    std::vector<ValoreAccess> riga;
    while (t->prossima(riga)) letta.righe.push_back(riga);
    return letta;
}

// Adds up a currency column over every row; any cell that is not an Importo fails the test.
Importo somma(const Letta& letta, const char* colonna) {
    Importo totale;
    for (size_t i = 0; i < letta.righe.size(); ++i) totale += letta.valore<Importo>(i, colonna);
    return totale;
}

// Jet 3 sample: the file format label, every table with its row count, typed cells in several
// tables, and text with accents.
TEST(ArchivioAccess, Jet3ValutaDateSiNoTestoEMemo) {
    auto nwind = apriArchivioAccess(campione("nwind.mdb"));
    EXPECT_EQ(nwind->formato(), QStringLiteral("Jet 3 (Access 97)"));
    // Together with the size check, the contains checks make the table list exactly these nine
    // names.
    const std::map<QString, size_t> righe = {{"Order Details", 2155}, {"Orders", 830},   {"Products", 77},
                                             {"Shippers", 3},         {"Categories", 8}, {"Customers", 91},
                                             {"Employees", 9},        {"Suppliers", 29}, {"Umsätze", 830}};
    EXPECT_EQ(nwind->tabelle().size(), qsizetype(righe.size()));
    for (const auto& [tabella, quante] : righe) {
        EXPECT_TRUE(nwind->tabelle().contains(tabella)) << tabella.toStdString();
        EXPECT_EQ(leggi(*nwind, tabella).righe.size(), quante) << tabella.toStdString();
    }

    const Letta dettagli = leggi(*nwind, QStringLiteral("Order Details"));
    // The third column of Order Details must come back typed as currency.
    EXPECT_EQ(dettagli.colonne[2].tipo, TipoAccess::Valuta);
    EXPECT_EQ(dettagli.valore<Importo>(1, "UnitPrice"), Importo::daDecimi(98000));  // 9.8000
    EXPECT_EQ(somma(dettagli, "UnitPrice"), Importo::daDecimi(565009100));
    EXPECT_EQ(dettagli.valore<qint64>(0, "Quantity"), 12);

    const Letta prodotti = leggi(*nwind, QStringLiteral("Products"));
    EXPECT_EQ(somma(prodotti, "UnitPrice"), Importo::daDecimi(22227100));
    EXPECT_EQ(prodotti.valore<Importo>(4, "UnitPrice"), Importo::daDecimi(213500));  // 21.3500
    int fuoriProduzione = 0;
    for (size_t i = 0; i < prodotti.righe.size(); ++i)
        fuoriProduzione += prodotti.valore<bool>(i, "Discontinued");
    EXPECT_EQ(fuoriProduzione, 8);
    EXPECT_FALSE(prodotti.valore<bool>(0, "Discontinued"));
    EXPECT_TRUE(prodotti.valore<bool>(4, "Discontinued"));

    const Letta ordini = leggi(*nwind, QStringLiteral("Orders"));
    EXPECT_EQ(ordini.valore<qint64>(0, "OrderID"), 10330);
    EXPECT_EQ(ordini.valore<DataOraAccess>(0, "OrderDate"),
              (DataOraAccess{QDate(1994, 11, 16), QTime(0, 0)}));
    EXPECT_EQ(ordini.valore<Importo>(0, "Freight"), Importo::daDecimi(127500));
    EXPECT_EQ(ordini.valore<QString>(0, "ShipAddress"),
              QStringLiteral("Carrera 52 con Ave. Bolívar #65-98 Llano Largo"));
    // a shipped date not yet set is null
    EXPECT_TRUE(std::holds_alternative<std::monostate>(ordini.righe.back()[5]));

    const Letta clienti = leggi(*nwind, QStringLiteral("Customers"));
    QStringList nomi;
    for (size_t i = 0; i < clienti.righe.size(); ++i) nomi << clienti.valore<QString>(i, "CompanyName");
    // Names with accented letters check that the one-byte text is decoded to the right characters.
    EXPECT_TRUE(nomi.contains(QStringLiteral("Océano Atlántico Ltda.")));
    EXPECT_TRUE(nomi.contains(QStringLiteral("Berglunds snabbköp")));
    EXPECT_TRUE(nomi.contains(QStringLiteral("Blondel père et fils")));

    const Letta dipendenti = leggi(*nwind, QStringLiteral("Employees"));
    // The memo lengths of the nine employees, in characters, check that long text is read whole.
    const std::vector<qsizetype> lunghezzeNote = {175, 448, 239, 218, 448, 324, 285, 151, 95};
    for (size_t i = 0; i < lunghezzeNote.size(); ++i)
        EXPECT_EQ(dipendenti.valore<QString>(i, "Notes").size(), lunghezzeNote[i]) << i;
    EXPECT_TRUE(dipendenti.valore<QString>(0, "Notes")
                    .endsWith(QStringLiteral("a member of Toastmasters International.")));
    EXPECT_EQ(dipendenti.valore<DataOraAccess>(0, "BirthDate").giorno, QDate(1948, 12, 8));
}

// Jet 4 sample whose dates reach year 9999 and years before 1900, which is where OLE day counts go
// negative.
TEST(ArchivioAccess, Jet4DatePrimaDel1900ENel9999) {
    auto date = apriArchivioAccess(campione("DateTestDatabase.mdb"));
    EXPECT_EQ(date->formato(), QStringLiteral("Jet 4 (Access 2000-2003)"));
    const Letta letta = leggi(*date, QStringLiteral("DateTest"));
    ASSERT_EQ(letta.righe.size(), 6u);
    // mdb-export prints the years 9999 and before 1900 as "01/00/00"; the others it agrees with
    const struct {
        QDate dataOra, data, ora;
    } attese[] = {
        {{2021, 12, 2}, {2021, 12, 2}, {2021, 12, 2}}, {{9999, 1, 1}, {9999, 1, 1}, {}},
        {{1898, 1, 1}, {1899, 1, 1}, {1900, 1, 1}},    {{632, 1, 1}, {633, 1, 1}, {}},
        {{2021, 12, 2}, {2021, 12, 2}, {2021, 12, 2}}, {{2021, 12, 2}, {2021, 12, 2}, {2021, 12, 2}},
    };
    for (size_t i = 0; i < letta.righe.size(); ++i) {
        // IDCol runs from 1 to 6, so each row is matched to its expectation by position.
        EXPECT_EQ(letta.valore<qint64>(i, "IDCol"), qint64(i + 1));
        EXPECT_EQ(letta.valore<DataOraAccess>(i, "DateTimeCol").giorno, attese[i].dataOra) << i;
        EXPECT_EQ(letta.valore<DataOraAccess>(i, "DateCol").giorno, attese[i].data) << i;
        // An invalid expected date marks the rows whose time column is not checked.
        if (attese[i].ora.isValid()) {
            EXPECT_EQ(letta.valore<DataOraAccess>(i, "TimeCol").giorno, attese[i].ora) << i;
        }
    }
    EXPECT_EQ(letta.valore<QString>(1, "LongTextCol"), QStringLiteral("Year 9999"));
    // A line break inside a field is kept as CR LF.
    EXPECT_EQ(letta.valore<QString>(5, "LongTextCol"), QStringLiteral("New line\r\nin field"));
}

// ACE sample with one table: row count, the sum of a currency column, text with a symbol, and a
// date.
TEST(ArchivioAccess, AceValutaETesto) {
    auto ace = apriArchivioAccess(campione("ASampleDatabase.accdb"));
    EXPECT_EQ(ace->formato(), QStringLiteral("ACE (Access 2007 e successivi)"));
    EXPECT_EQ(ace->tabelle(), QStringList{QStringLiteral("Asset Items")});
    const Letta beni = leggi(*ace, QStringLiteral("Asset Items"));
    EXPECT_EQ(beni.righe.size(), 65u);
    EXPECT_EQ(somma(beni, "Cost"), Importo::daDecimi(981645000));
    EXPECT_EQ(beni.valore<QString>(4, "Owner"), QStringLiteral("Admin & Accounts"));
    EXPECT_EQ(beni.valore<DataOraAccess>(0, "Acquired").giorno, QDate(1997, 9, 2));
}

// Days since 30/12/1899; before it the whole part counts back and the fraction still runs forward.
TEST(ArchivioAccess, DataOraDaOle) {
    // Traced: 36526.5 is 36526 days after 30/12/1899, which is 1/1/2000, plus half a day, giving
    // 12:00. -1.25 moves back one whole day to 29/12/1899, and its 0.25 runs forward to 6:00.
    // 2958466 and -657435 are one day past 31/12/9999 and before 1/1/100, so they give an empty
    // DataOraAccess.
    const struct {
        double giorni;
        DataOraAccess attesa;
    } casi[] = {
        {0.0, {{1899, 12, 30}, {0, 0}}},
        {36526.5, {{2000, 1, 1}, {12, 0}}},
        {45385.34375, {{2024, 4, 3}, {8, 15}}},
        {-1.25, {{1899, 12, 29}, {6, 0}}},
        {-363.0, {{1899, 1, 1}, {0, 0}}},
        {-657434.0, {{100, 1, 1}, {0, 0}}},
        {2958465.0, {{9999, 12, 31}, {0, 0}}},
        {2958465.99999999, {{9999, 12, 31}, {23, 59, 59}}},  // rounds to the second, not into year 10000
        {45385.999999999, {{2024, 4, 4}, {0, 0}}},
        {2958466.0, {}},
        {-657435.0, {}},
    };
    for (const auto& c : casi) EXPECT_EQ(dataOraDaOle(c.giorni), c.attesa) << c.giorni;
}

TEST(ArchivioAccess, TestoJet) {
    // The third argument is true only for the one-byte case. The other two arrays are read with
    // false, one with a compression marker at the start and one without.
    const unsigned char jet3[] = {'c', 'a', 'f', 0xE8, ' ', 0x80, ' ', 0x93, 'x', 0x94};
    EXPECT_EQ(archivio_access::testoJet(jet3, sizeof jet3, true), QStringLiteral("cafè € “x”"));
    // compressed: "Perché " then "€" uncompressed, then back to one byte a character
    const unsigned char compresso[] = {0xFF, 0xFE, 'P',  'e',  'r',  'c',  'h',
                                       0xE9, ' ',  0x00, 0xAC, 0x20, 0x00, '!'};
    EXPECT_EQ(archivio_access::testoJet(compresso, sizeof compresso, false), QStringLiteral("Perché €!"));
    const unsigned char ucs2[] = {'O', 0, 0xE9, 0, 0xAC, 0x20};
    EXPECT_EQ(archivio_access::testoJet(ucs2, sizeof ucs2, false), QStringLiteral("Oé€"));
}

// Files that are not Access at all, or that are cut short or damaged, must be refused with a
// message naming the cause.
TEST(ArchivioAccess, FileNonAccessODanneggiatiRifiutati) {
    QTemporaryDir cartella;
    auto scrivi = [&](const char* nome, const QByteArray& contenuto) {
        QFile f(cartella.filePath(QString::fromUtf8(nome)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenuto);
        return f.fileName();
    };
    QFile originale(campione("nwind.mdb"));
    ASSERT_TRUE(originale.open(QIODevice::ReadOnly));
    const QByteArray nwind = originale.readAll();
    QByteArray catalogoRovinato = nwind;
    // Overwrites 8192 bytes from offset 4096 with a filler byte and leaves the start of the file
    // intact, so the file opens as Access and fails later.
    catalogoRovinato.replace(2 * 2048, 4 * 2048, QByteArray(4 * 2048, '\xAA'));
    const struct {
        const char* nome;
        QByteArray contenuto;
        const char* parola;
    } casi[] = {
        {"vuoto.mdb", QByteArray(), "NON E' UN ARCHIVIO ACCESS"},
        {"testo.mdb", QByteArray("Cliente;Targa\nROSSI;AB123CD\n"), "NON E' UN ARCHIVIO ACCESS"},
        {"sqlite.mdb", QByteArray("SQLite format 3\0", 16) + QByteArray(4080, '\0'),
         "NON E' UN ARCHIVIO ACCESS"},
        {"troncato.mdb", nwind.left(3000), "DANNEGGIATO"},
        {"catalogo.mdb", catalogoRovinato, "DANNEGGIATO"},
    };
    for (const auto& caso : casi) {
        try {
            auto sorgente = apriArchivioAccess(scrivi(caso.nome, caso.contenuto));
            // Every table is read in full, because damage may show only when later pages are
            // reached. Reaching the next line means no error was raised.
            for (const QString& t : sorgente->tabelle()) leggi(*sorgente, t);
            ADD_FAILURE() << caso.nome << " letto";
        } catch (const ErroreLetturaAccess& e) {
            EXPECT_TRUE(e.messaggio().contains(QString::fromUtf8(caso.parola)))
                << e.messaggio().toStdString();
        }
    }
}

// A password or a database key is set by editing the clear header of a public
// file and hiding it again, as Access writes it; the file must then be refused
// before anything is read.
TEST(ArchivioAccess, FileProtettiOCifratiRifiutati) {
    // Each case edits a copy of a sample and checks whether opening it is refused.
    QTemporaryDir cartella;
    const struct {
        const char* campione;
        int dove;              // offset in the clear header
        QByteArray aggiunta;   // xor-ed there
        const char* parola;    // empty: the file is read
    } casi[] = {
        {"nwind.mdb", 0, {}, ""},
        {"DateTestDatabase.mdb", 0, {}, ""},
        {"ASampleDatabase.accdb", 0, {}, ""},
        {"nwind.mdb", 0x42, "a", "PROTETTO DA PASSWORD"},                                     // Jet 3
        {"DateTestDatabase.mdb", 0x42, QByteArray("s\0e\0g\0r", 7), "PROTETTO DA PASSWORD"},  // Jet 4
        {"DateTestDatabase.mdb", 0x42 + 38, QByteArray("z\0", 2), "PROTETTO DA PASSWORD"},    // 20th character
        {"ASampleDatabase.accdb", 0x42, QByteArray("x\0", 2), "PROTETTO DA PASSWORD"},
        {"nwind.mdb", 0x3e, "\x01", "CIFRATO"},
        {"DateTestDatabase.mdb", 0x3e, "\x5a\x17", "CIFRATO"},
    };
    int n = 0;
    for (const auto& caso : casi) {
        SCOPED_TRACE(std::string(caso.campione) + " " + caso.parola);
        QFile originale(campione(caso.campione));
        ASSERT_TRUE(originale.open(QIODevice::ReadOnly));
        QByteArray file = originale.readAll();
        // intestazioneInChiaro is applied twice: once to expose the header and once to hide the
        // edited header again. The control cases, which still open, show that the round trip keeps
        // the file valid.
        QByteArray chiaro = intestazioneInChiaro(file.left(0x100));
        // XOR-ing into the clear header changes only the chosen bytes. An empty addition leaves
        // the file as it was, which is the control case that must open.
        for (qsizetype i = 0; i < caso.aggiunta.size(); ++i)
            chiaro[caso.dove + i] = static_cast<char>(chiaro.at(caso.dove + i) ^ caso.aggiunta.at(i));
        file.replace(0, 0x100, intestazioneInChiaro(chiaro));
        const QString copia = cartella.filePath(QStringLiteral("copia%1.mdb").arg(++n));
        QFile scritto(copia);
        ASSERT_TRUE(scritto.open(QIODevice::WriteOnly));
        scritto.write(file);
        scritto.close();
        try {
            auto sorgente = apriArchivioAccess(copia);
            // Reaching this line is right only for the control cases, whose expected word is
            // empty.
            EXPECT_STREQ(caso.parola, "") << "letto";
            EXPECT_FALSE(sorgente->tabelle().isEmpty());
        } catch (const ErroreLetturaAccess& e) {
            // The message must contain the expected word, and that word must not be empty, so a
            // control case that throws fails here.
            EXPECT_TRUE(e.messaggio().contains(QString::fromUtf8(caso.parola)) && *caso.parola)
                << e.messaggio().toStdString();
        }
    }
}

}  // namespace
