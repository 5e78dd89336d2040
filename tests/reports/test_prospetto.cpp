// The report's rules: kinds, totals and VAT, the week's scale, the hour
// bands, the months, and the workbook's layout before it is written.
#include "reports/foglio_prospetto.h"
#include "reports/prospetto.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

using prospetto::Riga;
using prospetto::Tipologia;

// Helper that fills only the kind text and the cost in cents; every other field of the row keeps
// its default, and the totals tests below do not depend on those fields.
Riga riga(const char* tipo, qint64 centesimi) {
    Riga r;
    r.tipoAssistenza = QString::fromUtf8(tipo);
    r.costo = Importo::daCentesimi(centesimi);
    return r;
}

// Each text is passed through prospetto::tipologia. The trailing convention code does not change
// the kind, whatever its length. Leading spaces are dropped. Words after a known kind still give
// that kind ("Personalizzato tariffa"). Unknown text such as "Abbonato", and the empty string,
// give Altra.
TEST(Prospetto, TipologiaDaiPrimi14Caratteri) {
    const struct {
        const char* testo;
        Tipologia attesa;
    } casi[] = {
        {"Orario", Tipologia::Orario},
        {"Notturno", Tipologia::Notturno},
        {"In Convenzione         7", Tipologia::InConvenzione},
        {"In Convenzione         12345", Tipologia::InConvenzione},
        {"Personalizzato tariffa", Tipologia::Personalizzato},
        {"  Speciale    xx", Tipologia::Speciale},  // trimmed within the 14 characters
        {"Speciale", Tipologia::Speciale},
        {"ZTL", Tipologia::Ztl},
        {"Abbonato", Tipologia::Altra},
        {"", Tipologia::Altra},
    };
    // The streamed text is added to a failure message, so a failing case names its own input.
    for (const auto& c : casi)
        EXPECT_EQ(prospetto::tipologia(QString::fromUtf8(c.testo)), c.attesa) << c.testo;
}

// The counters by kind take every counted row; ZTL and unknown kinds only the total.
TEST(Prospetto, TotaliDettagliEIva) {
    // Worked sum: 1000+250+4000+1950+3000+2000 = 12200 cents = 122 euros over six rows. Only the
    // two hourly rows (index 0: 1000+250 = 1250) and the two conventions (index 3: 4000+1950 =
    // 5950) reach a kind's counter. The ZTL and "Abbonato" rows count only toward entrate and
    // veicoli.
    const auto t = prospetto::totali(std::vector<Riga>{
        riga("Orario", 1000), riga("Orario", 250), riga("In Convenzione         7", 4000),
        riga("In Convenzione         12345", 1950), riga("ZTL", 3000), riga("Abbonato", 2000)});
    EXPECT_EQ(t.entrate, Importo::daEuro(122));
    // The VAT is the part contained in the gross total, not added on top: 122 × 22 / 122 = 22
    // euros.
    EXPECT_EQ(t.iva, Importo::daEuro(22));
    EXPECT_EQ(t.veicoli, 6);
    EXPECT_EQ(t.dettagli.conteggi, (std::array<int, 6>{2, 0, 0, 2, 0, 0}));
    EXPECT_EQ(t.dettagli.importi[0], Importo::daCentesimi(1250));
    EXPECT_EQ(t.dettagli.importi[3], Importo::daCentesimi(5950));

    // Worked cases in cents: 1000 gives 1000 × 22 / 122 = 180.33, kept as 180. 61 gives exactly
    // 11. A negative total gives a negative VAT of the same size.
    const struct {
        qint64 totale, iva;  // cents
    } casi[] = {{12200, 2200}, {0, 0}, {1000, 180}, {100, 18}, {61, 11}, {-12200, -2200}};
    for (const auto& c : casi)
        EXPECT_EQ(prospetto::ivaContenuta(Importo::daCentesimi(c.totale)), Importo::daCentesimi(c.iva))
            << c.totale;
}

// 100 at least, else the next hundred up to 3 500, then 4 500; the scale never cuts a bar.
TEST(Prospetto, ScalaDellaSettimana) {
    // Pairs of {peak, expected scale}. 0 is lifted to 100. 101 rounds up to 200. 3500 stays 3500,
    // but 3501 jumps to 4500, not 3600. Above 4500 the rounding to the next hundred resumes: 4501
    // gives 4600 and 12034 gives 12100.
    const std::pair<int, int> casi[] = {{0, 100},     {100, 100},   {101, 200},   {120, 200},
                                        {200, 200},   {201, 300},   {3500, 3500}, {3501, 4500},
                                        {3600, 4500}, {4500, 4500}, {4501, 4600}, {12034, 12100}};
    for (auto [picco, scala] : casi) EXPECT_EQ(prospetto::scalaSettimana(picco), scala) << picco;

    // conteggi is indexed [day][kind]. With 120 and 99 set, picco() returns 120 and not 219, so it
    // is not the sum over the whole week.
    prospetto::Settimana s;
    s.conteggi[2][3] = 120;  // three conventions of 40 on Wednesday, counted as one kind
    s.conteggi[6][0] = 99;
    EXPECT_EQ(s.picco(), 120);
}

// The busiest band is the greatest number: 100 beats 9, which would win as text.
TEST(Prospetto, FasciaPiuAffollataPerNumero) {
    // Each band is {hour, count}, as the "08:00" label of {8, 100} shows. estremi returns the
    // index of the busiest band together with the largest and smallest counts.
    const std::vector<prospetto::FasciaOraria> fasce = {{7, 9}, {8, 100}, {9, 15}, {17, 5}};
    const auto e = prospetto::estremi(fasce);
    EXPECT_EQ(e.piuAffollata, 1);
    EXPECT_EQ(e.massimo, 100);
    EXPECT_EQ(e.minimo, 5);
    EXPECT_EQ(fasce[1].etichetta(), QStringLiteral("08:00"));
    // An empty list has no busiest band; -1 marks that.
    EXPECT_EQ(prospetto::estremi({}).piuAffollata, -1);
}

// The cases cover leap Februaries (2024, 2028), a non-leap one (2023), a 30-day month, and
// December, whose following month falls in the next year.
TEST(Prospetto, UltimoGiornoDelMese) {
    const struct {
        int anno, mese, giorno;
    } casi[] = {{2024, 2, 29}, {2023, 2, 28}, {2026, 4, 30}, {2026, 12, 31}, {2028, 2, 29}};
    for (const auto& c : casi) {
        EXPECT_EQ(prospetto::ultimoDelMese(c.anno, c.mese), QDate(c.anno, c.mese, c.giorno));
        EXPECT_EQ(prospetto::primoDelMese(c.anno, c.mese), QDate(c.anno, c.mese, 1));
    }
}

// foglio() takes the rows, whether amounts are wanted, and four company lines. It returns the
// column headings, one row of typed cells per stay, and the rows placed under the table.
TEST(FoglioProspetto, ColonneRigheESotto) {
    Riga r = riga("In Convenzione         12345", 350);
    r.marca = QStringLiteral("FIAT");
    r.modello = QStringLiteral("PANDA");
    r.targa = QStringLiteral("AB123CD");
    r.data = QDate(2026, 12, 13);
    r.oraEntrata = QStringLiteral("09.30");
    r.dataPagamento = QDate(2026, 12, 14);
    r.oraUscita = QStringLiteral("xx");
    r.tempo = QStringLiteral("24.30");
    const std::array<QString, 4> ditta = {QStringLiteral("GARAGE"), QStringLiteral("VIA ROMA 1"),
                                          QStringLiteral("MILANO"), QStringLiteral("P.IVA 123")};
    const auto f = foglio_prospetto::foglio({r}, true, ditta);
    // With amounts there are nine columns, and the ninth (Costo) is marked for a total.
    ASSERT_EQ(f.colonne.size(), 9u);
    EXPECT_EQ(f.colonne[8].intestazione, QStringLiteral("Costo"));
    EXPECT_TRUE(f.colonne[8].totale);
    ASSERT_EQ(f.righe.size(), 1u);
    const auto& celle = f.righe[0];
    // The kind is cut to its name. Brand and model are joined with a space. "09.30" becomes a
    // QTime. The duration "24.30" stays text, with its dot turned into a colon.
    EXPECT_EQ(std::get<QString>(celle[0]), QStringLiteral("In Convenzione"));
    EXPECT_EQ(std::get<QString>(celle[1]), QStringLiteral("FIAT PANDA"));
    EXPECT_EQ(std::get<QDate>(celle[3]), QDate(2026, 12, 13));
    EXPECT_EQ(std::get<QTime>(celle[4]), QTime(9, 30));
    EXPECT_EQ(std::get<QString>(celle[6]), QStringLiteral("xx"));  // unreadable: kept as written
    EXPECT_EQ(std::get<QString>(celle[7]), QStringLiteral("24:30"));
    EXPECT_EQ(std::get<Importo>(celle[8]), Importo::daCentesimi(350));
    ASSERT_EQ(f.sotto.size(), 5u);
    // The first row under the table sits two rows below the last stay and holds the vehicle count,
    // 1, in its second cell. The fifth and last sits seven rows below and is bold.
    EXPECT_EQ(f.sotto[0].distanza, 2);
    EXPECT_EQ(std::get<qint64>(f.sotto[0].celle[1]), 1);
    EXPECT_EQ(f.sotto[4].distanza, 7);
    EXPECT_TRUE(f.sotto[4].grassetto);

    // without amounts no amount column
    EXPECT_EQ(foglio_prospetto::foglio({r}, false, ditta).colonne.size(), 8u);

    // times read by hand: "hh:mm" and older "h.mm" are times, anything else stays as written
    const struct {
        const char* testo;
        foglio_calcolo::Valore atteso;
    } ore[] = {{"8.05", QTime(8, 5)},
               {"23:59", QTime(23, 59)},
               {"00:00", QTime(0, 0)},
               {"24:00", QStringLiteral("24:00")},
               {"9:5", QStringLiteral("9:5")},
               {"1a:30", QStringLiteral("1a:30")},
               {"123:00", QStringLiteral("123:00")},
               {"", QString()}};
    // The same vector is refilled on every pass, and its size is 8 each time, so celle() replaces
    // its contents rather than appending.
    std::vector<foglio_calcolo::Valore> riga;
    for (const auto& o : ore) {
        r.oraEntrata = QString::fromLatin1(o.testo);
        foglio_prospetto::celle(r, false, riga);
        ASSERT_EQ(riga.size(), 8u);
        // Comparing whole Valore objects checks the alternative held as well as the value, so a
        // QTime and a string that read alike do not match.
        EXPECT_TRUE(riga[4] == o.atteso) << o.testo;
    }

    // the rows centred, the amount left-aligned
    for (size_t c = 0; c < 8; ++c)
        EXPECT_EQ(f.colonne[c].allineamento, foglio_calcolo::Allineamento::Centro) << c;
    EXPECT_EQ(f.colonne[8].allineamento, foglio_calcolo::Allineamento::Sinistra);

    // two exports in the same minute, or the same second, keep both files
    const QDateTime adesso(QDate(2026, 12, 4), QTime(9, 5, 59));
    // The name carries the seconds, with date parts joined by underscores and time parts by dots.
    EXPECT_EQ(foglio_prospetto::nomeFile(adesso), QStringLiteral("Data 04_12_2026 Ora (09.05.59).xlsx"));
    QTemporaryDir cartella;
    // When nothing in the folder has that name yet, the free name is the plain one.
    const QString primo = foglio_prospetto::fileLibero(cartella.path(), adesso);
    EXPECT_EQ(QFileInfo(primo).fileName(), foglio_prospetto::nomeFile(adesso));
    // Opening for writing creates an empty file, which is enough to occupy the name, so the next
    // call adds " 2" before the extension.
    QFile(primo).open(QIODevice::WriteOnly);
    EXPECT_EQ(QFileInfo(foglio_prospetto::fileLibero(cartella.path(), adesso)).fileName(),
              QStringLiteral("Data 04_12_2026 Ora (09.05.59) 2.xlsx"));
}

}  // namespace
