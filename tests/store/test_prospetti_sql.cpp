// The reads of the period reports and charts, on both engines.
#include "archivio/sql.h"
#include "parking/soggiorni_scritture.h"
#include "parking/soggiorni_sql.h"
#include "reports/prospetti_sql.h"
#include "support/archivio_di_prova.h"

#include <gtest/gtest.h>
#include <set>

namespace {

using prospetto::Tipologia;

// Every fixture stay starts on this day; payment dates are offsets from it.
const QDate kGiorno(2026, 11, 10);

class ProspettiSql : public SuEntrambiIMotori {
  protected:
    // A stay of `giorno` paid on `pagato` (invalid: not paid), `tipoPagamento` "C" or "B".
    qint64 sosta(const char* targa, const QString& tipo, qint64 centesimi, const QDate& giorno,
                 const QDate& pagato, const char* tipoPagamento, const char* veicolo,
                 const char* utente = "MARIO", const char* entrata = "08:00") {
        Soggiorno s;
        s.data = giorno;
        s.tipoSosta = TipoSosta::daTesto(tipo);
        s.targa = QString::fromLatin1(targa);
        s.marca = QStringLiteral("FIAT");
        s.modello = QStringLiteral("PANDA");
        s.oraEntrata = QString::fromLatin1(entrata);
        s.costo = Importo::daCentesimi(centesimi);
        // A stay counts as paid exactly when `pagato` is a valid date; the payment date is stored
        // either way.
        s.pagato = pagato.isValid();
        s.utente = QString::fromLatin1(utente);
        s.tipo = QString::fromLatin1(veicolo);
        s.dataPagamento = pagato;
        const qint64 conta = soggiorni_sql::inserisci(db(), s);
        // the desk writes the stored text itself for kinds the enum does not carry
        sql::esegui(
            db(),
            QStringLiteral(
                "UPDATE Auto SET Tipo_Assistenza = ?, Tipo_Pagamento = ?, Tipo = ? WHERE conta = ?"),
            {tipo, QString::fromLatin1(tipoPagamento),
             veicolo ? QVariant(QString::fromLatin1(veicolo)) : QVariant(QMetaType(QMetaType::QString)),
             conta});
        // The row number lets a case add payments to this stay or null out its columns.
        return conta;
    }
    void convenzione(qint64 id, const char* nome, qint64 centesimi) {
        // Mio_importo is stored in ten-thousandths of a euro, so 400 cents becomes 40000;
        // Importo::decimillesimi reads that unit back.
        sql::esegui(db(),
                    QStringLiteral(
                        "INSERT INTO Le_Convenzioni (Id_convenzione, Nome_Convenzione, Attivo, Mio_importo) "
                        "VALUES (?, ?, ?, ?)"),
                    {id, QString::fromLatin1(nome), true, centesimi * 100});
    }
    // The convention kind as the desk stores it: the label, padding spaces, then the id, so ids 7
    // and 12345 give texts of different length.
    static QString conv(qint64 id) { return QStringLiteral("In Convenzione         %1").arg(id); }

    // The month of the fixture: cash and card, a scooter and a moped, two
    // conventions (ids of one and five digits), an unpaid stay, a stay of the
    // month before and a further payment taken later.
    void SetUp() override {
        SuEntrambiIMotori::SetUp();
        // If the base setup skipped or failed, no rows are seeded.
        if (IsSkipped() || HasFatalFailure()) return;
        // The hourly stay's row number is kept for the extra card payment added below.
        const qint64 a = sosta("AA111AA", QStringLiteral("Orario"), 1000, kGiorno, kGiorno, "C", "A");
        // A night stay by LUCIA paid by card the next day, so it is left out of MARIO's lists.
        sosta("BB222BB", QStringLiteral("Notturno"), 2000, kGiorno, kGiorno.addDays(1), "B", "S", "LUCIA");
        sosta("CC333CC", conv(7), 500, kGiorno, kGiorno.addDays(2), "C", "C");
        // A convention stay with no vehicle type, written as a null string.
        sosta("EE555EE", conv(12345), 700, kGiorno, kGiorno.addDays(2), "C", nullptr);
        // Unpaid: an invalid payment date and an empty payment type.
        sosta("FF666FF", QStringLiteral("Orario"), 300, kGiorno, QDate(), "", "A");
        sosta("GG777GG", QStringLiteral("Giornaliero"), 1500, QDate(2026, 10, 31), QDate(2026, 10, 31), "C",
              "A");
        // 30000 ten-thousandths is 3 euro. It is paid by card three days later on AA111AA's stay
        // and shows in the period as a second AA111AA row of 300 cents.
        sql::esegui(db(),
                    QStringLiteral("INSERT INTO Pagamenti_Sosta (conta, ID_Utente, Importo, Data_Pagamento, "
                                   "Tipo_Pagamento) VALUES (?, ?, ?, ?, ?)"),
                    {a, 1, 30000, sql::data(db(), kGiorno.addDays(3)), QStringLiteral("B")});
        convenzione(7, "HOTEL ROMA", 400);
        // Convention 2345 has no stay of its own; it catches a match on the last digits of 12345.
        convenzione(2345, "PALESTRA", 300);
        convenzione(12345, "TEATRO", 600);
    }
};

// Plates with their amounts: one entry per row, so a row listed twice shows.
std::multiset<std::pair<QString, qint64>> targhe(const std::vector<prospetto::Riga>& righe) {
    std::multiset<std::pair<QString, qint64>> t;
    // Dividing ten-thousandths by 100 gives cents, so 10 euro becomes 1000. The multiset keeps
    // both AA111AA rows.
    for (const auto& r : righe) t.insert({r.targa, r.costo.decimillesimi() / 100});
    return t;
}

TEST_P(ProspettiSql, GiornoEOperatore) {
    // MARIO's stays of the day, with the unpaid FF666FF included and LUCIA's night stay left out.
    EXPECT_EQ(targhe(prospetti_sql::delGiorno(db(), kGiorno, QStringLiteral("MARIO"))),
              (std::multiset<std::pair<QString, qint64>>{
                  {"AA111AA", 1000}, {"CC333CC", 500}, {"EE555EE", 700}, {"FF666FF", 300}}));
    // without the day: all of the operator's days, newest first
    const auto tutti = prospetti_sql::delGiorno(db(), std::nullopt, QStringLiteral("MARIO"));
    // The four stays of kGiorno plus the October one; the October stay is the oldest, so it is
    // last.
    ASSERT_EQ(tutti.size(), 5u);
    EXPECT_EQ(tutti.back().targa, QStringLiteral("GG777GG"));
    EXPECT_TRUE(prospetti_sql::delGiorno(db(), kGiorno, QStringLiteral("NESSUNO")).empty());

    // The days holding stays, each once, newest first.
    EXPECT_EQ(prospetti_sql::giorni(db()), (std::vector<QDate>{kGiorno, QDate(2026, 10, 31)}));
}

TEST_P(ProspettiSql, PeriodoConIFiltri) {
    using Attese = std::multiset<std::pair<QString, qint64>>;
    const QDate inizio(2026, 11, 1), fine(2026, 11, 30);
    const struct {
        const char* caso;
        prospetti_sql::Periodo periodo;
        Attese attese;
    } casi[] = {
        {"mese, tutti i pagamenti: non i non pagati, con il pagamento successivo",
         {inizio, fine, "", true, std::nullopt},
         {{"AA111AA", 1000}, {"BB222BB", 2000}, {"CC333CC", 500}, {"EE555EE", 700}, {"AA111AA", 300}}},
        {"un solo giorno",
         {kGiorno.addDays(2), kGiorno.addDays(2), "", true, std::nullopt},
         {{"CC333CC", 500}, {"EE555EE", 700}}},
        {"contanti",
         {inizio, fine, "C", true, std::nullopt},
         {{"AA111AA", 1000}, {"CC333CC", 500}, {"EE555EE", 700}}},
        {"carte", {inizio, fine, "B", true, std::nullopt}, {{"BB222BB", 2000}, {"AA111AA", 300}}},
        {"senza motocicli: via solo S e C",
         {inizio, fine, "", false, std::nullopt},
         {{"AA111AA", 1000}, {"EE555EE", 700}, {"AA111AA", 300}}},
        {"solo le convenzioni, qualunque numero",
         {inizio, fine, "", true, Tipologia::InConvenzione},
         {{"CC333CC", 500}, {"EE555EE", 700}}},
        {"solo notturno", {inizio, fine, "", true, Tipologia::Notturno}, {{"BB222BB", 2000}}},
        {"periodo vuoto", {QDate(2026, 12, 1), QDate(2026, 12, 31), "", true, std::nullopt}, {}},
    };
    // Each failure is labelled with its case text.
    for (const auto& c : casi)
        EXPECT_EQ(targhe(prospetti_sql::delPeriodo(db(), c.periodo)), c.attese) << c.caso;

    // a period: newest payment first; the further payment carries its own day
    const auto righe = prospetti_sql::delPeriodo(db(), casi[0].periodo);
    // The extra card payment of 3 euro on kGiorno+3 is the newest payment, so it comes first; the
    // hourly stay paid on kGiorno comes last.
    EXPECT_EQ(righe.front().dataPagamento, kGiorno.addDays(3));
    EXPECT_EQ(righe.front().costo, Importo::daEuro(3));
    EXPECT_EQ(righe.back().dataPagamento, kGiorno);
}

TEST_P(ProspettiSql, ConvenzioneDaUnaOCinqueCifre) {
    const QDate inizio(2026, 11, 1), fine(2026, 11, 30);
    const auto sette = prospetti_sql::dellaConvenzione(db(), 7, inizio, fine);
    ASSERT_EQ(sette.size(), 1u);
    EXPECT_EQ(sette[0].targa, QStringLiteral("CC333CC"));
    EXPECT_EQ(sette[0].nomeConvenzione, QStringLiteral("HOTEL ROMA"));
    // The name and own amount come from Le_Convenzioni: 40000 ten-thousandths read back as 400
    // cents.
    EXPECT_EQ(sette[0].mioImporto, Importo::daCentesimi(400));

    const auto teatro = prospetti_sql::dellaConvenzione(db(), 12345, inizio, fine);
    ASSERT_EQ(teatro.size(), 1u);
    EXPECT_EQ(teatro[0].targa, QStringLiteral("EE555EE"));
    // The report's takings are the convention's own 6 euro, not the stay's cost of 7 euro.
    EXPECT_EQ(prospetto::totali(teatro).entrate, Importo::daCentesimi(600));
    // 12345 ends in 2345: still not that convention's stay
    EXPECT_TRUE(prospetti_sql::dellaConvenzione(db(), 2345, inizio, fine).empty());
    EXPECT_TRUE(prospetti_sql::dellaConvenzione(db(), 7, QDate(2026, 12, 1), QDate(2026, 12, 31)).empty());
}

// Counts by kind: every convention is "In Convenzione"; unpaid stays are not counted.
TEST_P(ProspettiSql, ConteggiPerSettimanaEPerTipologia) {
    // The week is counted from Monday 9 November, so index 0 is Monday and index 1 is Tuesday 10.
    const QDate lunedi(2026, 11, 9);
    const auto s = prospetti_sql::settimana(db(), lunedi);
    EXPECT_EQ(s.conteggi[1][0], 1);  // Tuesday 10: the hourly stay
    // The stays are counted on their payment day: the night stay was paid on the 11th and the
    // conventions on the 12th.
    EXPECT_EQ(s.conteggi[2][1], 1);  // Wednesday: the night stay
    EXPECT_EQ(s.conteggi[3][3], 2);  // Thursday: both conventions
    EXPECT_EQ(s.picco(), 2);
    // Index 2 (daily) is zero in November, because the daily stay was paid on 31 October; over the
    // whole year it is 1. The unpaid hourly stay is never counted.
    EXPECT_EQ(prospetti_sql::perTipologia(db(), QDate(2026, 11, 1), QDate(2026, 11, 30)),
              (std::array<int, 6>{1, 1, 0, 2, 0, 0}));
    EXPECT_EQ(prospetti_sql::perTipologia(db(), QDate(2026, 1, 1), QDate(2026, 12, 31)),
              (std::array<int, 6>{1, 1, 1, 2, 0, 0}));
}

// Three conventions of 40 stays on one day are one bar of 120, and the scale follows it.
TEST_P(ProspettiSql, PiccoDellaSettimanaDalleBarre) {
    for (qint64 id : {7, 2345, 12345})
        for (int i = 0; i < 40; ++i)
            sosta("ZZ000ZZ", conv(id), 100, QDate(2026, 11, 16), QDate(2026, 11, 18), "C", "A");
    const auto s = prospetti_sql::settimana(db(), QDate(2026, 11, 16));
    EXPECT_EQ(s.conteggi[2][3], 120);
    // A peak of 120 sets the chart's scale at 200.
    EXPECT_EQ(prospetto::scalaSettimana(s.picco()), 200);
}

TEST_P(ProspettiSql, FasceOrarieDelMeseEDiTutto) {
    sosta("HH888HH", QStringLiteral("Orario"), 100, QDate(2024, 2, 29), QDate(2024, 2, 29), "C", "A", "MARIO",
          "17:45");
    // 08.15 uses a dot, and it still falls in the 8 o'clock band.
    sosta("II999II", QStringLiteral("Orario"), 100, QDate(2024, 2, 29), QDate(2024, 2, 29), "C", "A", "MARIO",
          "08.15");
    sosta("JJ000JJ", QStringLiteral("Orario"), 100, QDate(2024, 3, 1), QDate(2024, 3, 1), "C", "A", "MARIO",
          "23:59");
    const auto febbraio =
        prospetti_sql::fasceOrarie(db(), prospetto::primoDelMese(2024, 2), prospetto::ultimoDelMese(2024, 2));
    ASSERT_EQ(febbraio.size(), 2u);
    EXPECT_EQ(febbraio[0].ora, 8);
    EXPECT_EQ(febbraio[0].parcheggi, 1);
    EXPECT_EQ(febbraio[1].ora, 17);
    const auto tutte = prospetti_sql::fasceOrarie(db());
    ASSERT_EQ(tutte.size(), 3u);
    EXPECT_EQ(tutte[0].ora, 8);
    // Every stay counts, paid or not: the fixture's six entries at 08:00, unpaid and October ones
    // included, plus the one at 08.15.
    EXPECT_EQ(tutte[0].parcheggi, 7);  // the fixture's six stays and one of February
    // Bands are sorted by hour: 8, 17, 23.
    EXPECT_EQ(tutte[2].ora, 23);
}

// The counts by kind and the days with stays, read by seeks on the indexes, equal what
// a pass over every stay gives: kinds stored in another case, without a kind, out of the
// period; stays without a day; periods that hold nothing.
TEST_P(ProspettiSql, LettureDagliIndiciComeDaTutteLeSoste) {
    // Stays added to test the kind lookup: a kind in lower case, an unknown kind in 2025, and a
    // stay paid in 2027.
    sosta("KK111KK", QStringLiteral("orario"), 100, QDate(2026, 11, 20), QDate(2026, 11, 20), "C", "A");
    sosta("KK222KK", QStringLiteral("SPECIALE"), 100, QDate(2025, 6, 1), QDate(2025, 6, 2), "C", "A");
    sosta("KK333KK", QStringLiteral("Personalizzato"), 100, QDate(2026, 12, 31), QDate(2027, 1, 1), "C", "A");
    const qint64 senzaTipo =
        sosta("KK444KK", QStringLiteral("Orario"), 100, QDate(2026, 11, 21), QDate(2026, 11, 21), "C", "A");
    // A stay whose kind is NULL.
    sql::esegui(db(), QStringLiteral("UPDATE Auto SET Tipo_Assistenza = NULL WHERE conta = ?"), {senzaTipo});
    const qint64 senzaGiorno =
        sosta("KK555KK", QStringLiteral("Orario"), 100, QDate(2026, 11, 22), QDate(2026, 11, 22), "C", "A");
    // A stay with no day: it must drop out of the list of days.
    sql::esegui(db(), QStringLiteral("UPDATE Auto SET Data = NULL WHERE conta = ?"), {senzaGiorno});

    // The ranges cover a month, a year, three years, a single day, and a year with nothing in it.
    for (const auto& [dal, al] : {std::pair{QDate(2026, 11, 1), QDate(2026, 11, 30)},
                                  std::pair{QDate(2026, 1, 1), QDate(2026, 12, 31)},
                                  std::pair{QDate(2025, 1, 1), QDate(2027, 12, 31)},
                                  std::pair{kGiorno.addDays(2), kGiorno.addDays(2)},
                                  std::pair{QDate(2030, 1, 1), QDate(2030, 12, 31)}}) {
        std::array<int, prospetto::kTipologieContate> attesi{};
        // The expected counts come from a full GROUP BY on the payment date, with each kind text
        // mapped through prospetto::tipologia.
        sql::Righe r(db(),
                     QStringLiteral("SELECT Tipo_Assistenza, count(*) FROM Auto WHERE Data_Pagamento "
                                    "BETWEEN ? AND ? GROUP BY Tipo_Assistenza"),
                     {sql::data(db(), dal), sql::data(db(), al)});
        while (r.prossima())
            if (const int t = int(prospetto::tipologia(r.testo(0))); t < prospetto::kTipologieContate)
                attesi[size_t(t)] += int(r.intero(1));
        EXPECT_EQ(prospetti_sql::perTipologia(db(), dal, al), attesi)
            << dal.toString(Qt::ISODate).toStdString() << " " << al.toString(Qt::ISODate).toStdString();
    }

    std::vector<QDate> giorni;
    sql::Righe r(db(),
                 QStringLiteral("SELECT DISTINCT Data FROM Auto WHERE Data IS NOT NULL ORDER BY Data DESC"));
    while (r.prossima()) giorni.push_back(r.data(0));
    // The six days are 10 November, 31 October, 20 and 21 November, 1 June 2025 and 31 December
    // 2026; the stay whose day was nulled is absent.
    EXPECT_EQ(giorni.size(), 6u);
    EXPECT_EQ(prospetti_sql::giorni(db()), giorni);
}

SU_ENTRAMBI_I_MOTORI(ProspettiSql);

}  // namespace
