/*
 * Checks the pricing functions in tariffe. These cover the hourly price with tolerance, special
 * discounts, holiday rates and midnight crossings, plus daily and night prices and the questions
 * about switching a stay to daily or applying the holiday rate. Most of the hourly cases come from
 * one table. Every case starts from the same panel and changes only the tolerance and holiday
 * flags and the rules. Entry and exit times are built on one fixed day with a day offset.
 */
#include "parking/tariffe.h"

#include <gtest/gtest.h>

namespace {

using namespace tariffe;

// The optional is dereferenced directly, so the text must be a readable amount.
Importo euro(const char* testo) {
    return *Importo::daTesto(QString::fromUtf8(testo));
}

Pannello pannelloDiProva() {
    Pannello p;
    p.primaOra = euro("2,00");
    p.oreSuccessive = euro("1,50");
    p.festivo = euro("3,00");
    p.notturno = euro("12,00");
    p.giornaliero = euro("18,00");
    p.tolleranzaMinuti = 15;
    return p;
}

const QDate kOggi(2026, 12, 10);  // a Thursday

// Gives the time of day ora on kOggi moved forward by giorniDopo days. A negative value moves it
// back, which is how entries on earlier days are built.
QDateTime alle(const char* ora, int giorniDopo = 0) {
    return QDateTime(kOggi.addDays(giorniDopo),
                     QTime::fromString(QString::fromLatin1(ora), QStringLiteral("HH:mm")));
}

// tolleranza and festivo go into the panel, while pagaInTolleranza and cifraSpeciale make up the
// Regole. An empty importo means a warning is expected instead of a price.
struct CasoOrario {
    const char* nome;
    const char* entrata;
    const char* uscita;
    int giorniDopo;
    bool tolleranza;
    bool pagaInTolleranza;
    bool festivo;
    Oraria tipo;
    const char* cifraSpeciale;
    std::optional<const char*> importo;  // nothing: the tolerance warning
    const char* durata;
};

TEST(TariffaOraria, TabellaDeiCasi) {
    // The expected amounts follow one count. An exact hour already adds a successive hour: 1:00 is
    // 2,00 + 1,50 = 3,50, and two midnights give 27:00, so 2,00 + 27 × 1,50 = 42,50. A tolerance
    // of 15 lets 2:10 stay at 3,50, but 2:20 goes to 5,00. The special discount comes off each
    // hour and stops at zero: with 1,80 off, 2:30 is 0,20 + 0 + 0. After midnight on a holiday,
    // the first hour stays 2,00 and the following hours are 3,00.
    const CasoOrario casi[] = {
        // the table of the price list: F = 2,00, U = 1,50, tolerance 15
        {"0:40 in tolleranza pagata", "10:00", "10:40", 0, true, true, false, Oraria::Orario, "0", "2,00",
         "0:40"},
        {"0:10 avviso", "10:00", "10:10", 0, true, false, false, Oraria::Orario, "0", std::nullopt, "0:10"},
        {"0:10 in tolleranza pagata", "10:00", "10:10", 0, true, true, false, Oraria::Orario, "0", "2,00",
         "0:10"},
        {"1:00 senza tolleranza", "10:00", "11:00", 0, false, false, false, Oraria::Orario, "0", "3,50",
         "1:00"},
        {"2:00 senza tolleranza", "10:00", "12:00", 0, false, false, false, Oraria::Orario, "0", "5,00",
         "2:00"},
        {"2:00 con tolleranza", "10:00", "12:00", 0, true, false, false, Oraria::Orario, "0", "3,50", "2:00"},
        {"2:10 con tolleranza", "10:00", "12:10", 0, true, false, false, Oraria::Orario, "0", "3,50", "2:10"},
        {"2:20 con tolleranza", "10:00", "12:20", 0, true, false, false, Oraria::Orario, "0", "5,00", "2:20"},
        {"2:20 speciale", "10:00", "12:20", 0, false, false, false, Oraria::Speciale, "0,50", "3,50", "2:20"},
        {"nessun minuto", "10:00", "10:00", 0, false, false, false, Oraria::Orario, "0", "0,00", "0:00"},
        {"festivo ogni ora", "10:00", "11:30", 0, false, false, true, Oraria::Orario, "0", "6,00", "1:30"},
        // across midnight
        {"22:30-01:10", "22:30", "01:10", 1, true, false, false, Oraria::Orario, "0", "5,00", "02:40"},
        {"23:50-00:20 prima ora", "23:50", "00:20", 1, false, false, false, Oraria::Orario, "0", "2,00",
         "00:30"},
        {"festivo dopo mezzanotte: prima ora ordinaria", "23:00", "01:30", 1, false, false, true,
         Oraria::Orario, "0", "8,00", "02:30"},
        // the discount of a special stay is the configured one, across midnight too
        {"speciale oltre mezzanotte", "23:00", "01:30", 1, false, false, false, Oraria::Speciale, "0,50",
         "3,50", "02:30"},
        // a reduction above the hourly prices makes those hours free, never a negative amount
        {"speciale oltre il prezzo", "10:00", "12:30", 0, false, false, false, Oraria::Speciale, "2,50",
         "0,00", "2:30"},
        {"speciale oltre le ore successive", "10:00", "12:30", 0, false, false, false, Oraria::Speciale,
         "1,80", "0,20", "2:30"},
        // more than one midnight: priced on the whole time, not on the last day's clock
        {"due mezzanotti", "22:00", "01:00", 2, false, false, false, Oraria::Orario, "0", "42,50", "27:00"},
    };
    for (const CasoOrario& c : casi) {
        Pannello p = pannelloDiProva();
        p.tolleranzaAttiva = c.tolleranza;
        p.tariffaFestiva = c.festivo;
        const Regole regole{c.pagaInTolleranza, euro(c.cifraSpeciale)};
        const Esito e = prezzoOrario(c.tipo, p, regole, alle(c.entrata), alle(c.uscita, c.giorniDopo));
        // The duration is checked for every case, including the warning cases. Durations across
        // midnight are expected with two-digit hours.
        EXPECT_EQ(e.durata, QString::fromLatin1(c.durata)) << c.nome;
        // When a price is expected, the warning must be empty. When none is expected, there must
        // be no amount and the fixed tolerance warning must be given.
        if (c.importo) {
            ASSERT_TRUE(e.importo.has_value()) << c.nome;
            EXPECT_EQ(e.importo->formatoMigliaia(), QString::fromLatin1(*c.importo)) << c.nome;
            EXPECT_TRUE(e.avviso.isEmpty()) << c.nome;
        } else {
            EXPECT_FALSE(e.importo.has_value()) << c.nome;
            EXPECT_EQ(
                e.avviso,
                QStringLiteral("Attenzione!!! il Tempo di permanenza 10 Min. è inferiore alla tolleranza!!"))
                << c.nome;
        }
    }
}

TEST(TariffaGiornalieraENotturna, GiorniDiCalendario) {
    const Pannello p = pannelloDiProva();
    // A same-day stay is one day. An entry three days earlier costs 3 × 18,00 = 54,00, so the
    // entry day is not charged on top.
    EXPECT_EQ(prezzoGiornaliero(p, kOggi, kOggi), euro("18,00"));
    EXPECT_EQ(prezzoGiornaliero(p, kOggi.addDays(-3), kOggi), euro("54,00"));
    EXPECT_EQ(giorniDaPagare(kOggi.addDays(-2), kOggi), 2);

    // The last argument of prezzoNotturno is the overrun window in hours after fineNotte, which
    // the warning for oltre shows as 02:00.
    const QTime fineNotte(8, 0);
    // entered today: one night, no overrun whatever the hour
    EXPECT_EQ(prezzoNotturno(p, kOggi, alle("23:30"), fineNotte, 2).importo, euro("12,00"));
    // entered yesterday, collected before the night's end
    const auto prima = prezzoNotturno(p, kOggi.addDays(-1), alle("07:40"), fineNotte, 2);
    EXPECT_EQ(prima.importo, euro("12,00"));
    EXPECT_TRUE(prima.avviso.isEmpty());
    EXPECT_TRUE(prima.testoRicevuta.isEmpty());
    // within the overrun window: 1:10 after the end counts two further hours
    const auto sforo = prezzoNotturno(p, kOggi.addDays(-1), alle("09:10"), fineNotte, 2);
    EXPECT_EQ(sforo.importo, euro("15,00"));
    EXPECT_EQ(sforo.testoRicevuta, QStringLiteral("Cifra Oraria pari a :3,00"));
    EXPECT_FALSE(sforo.giorniModificabili);
    EXPECT_EQ(
        sforo.avviso,
        QStringLiteral("Attenzione!! sono strascorse 01:10 ore oltre il periodo della tariffa "
                       "NOTTURNA \n applicherò la tariffa Oraria di 3,00 in più sulla tariffa NOTTURNA"));
    // beyond it: a second night
    const auto oltre = prezzoNotturno(p, kOggi.addDays(-1), alle("11:05"), fineNotte, 2);
    EXPECT_EQ(oltre.importo, euro("24,00"));
    EXPECT_EQ(oltre.notti, 2);
    EXPECT_EQ(
        oltre.avviso,
        QStringLiteral("Attenzione!! il tempo di permanenza supera le 02:00 ore del giorno successivo!!"));
}

TEST(CambioInGiornaliero, DomandaEDataComeData) {
    const QDateTime adesso = alle("10:00");
    // never with 0 hours, never for a stay of today or not hourly
    EXPECT_TRUE(domandaCambioInGiornaliero(GenereSosta::Orario, QStringLiteral("Orario"), alle("08:00", -3),
                                           adesso, 0)
                    .isEmpty());
    EXPECT_TRUE(
        domandaCambioInGiornaliero(GenereSosta::Orario, QStringLiteral("Orario"), alle("01:00"), adesso, 5)
            .isEmpty());
    EXPECT_TRUE(domandaCambioInGiornaliero(GenereSosta::Notturno, QStringLiteral("Orario"), alle("08:00", -3),
                                           adesso, 5)
                    .isEmpty());
    // 24 calendar hours are more than 5: asked, also when the day number of the entry is lower than today's
    const QString domanda = domandaCambioInGiornaliero(GenereSosta::Orario, QStringLiteral("Orario"),
                                                       QDateTime(QDate(2026, 11, 28), QTime(9, 0)),
                                                       QDateTime(QDate(2026, 12, 3), QTime(9, 0)), 5);
    EXPECT_TRUE(domanda.startsWith(
        QStringLiteral("ATTENZIONE!! Sono state superate le ore che consentono il parcheggio "
                       "ORARIO (5)\n")));
    // another kind selected at the desk: asked only once the clock hours reach the limit
    EXPECT_TRUE(domandaCambioInGiornaliero(GenereSosta::Orario, QStringLiteral("Giornaliero"),
                                           alle("22:00", -1), alle("01:00"), 5)
                    .isEmpty());
    EXPECT_FALSE(domandaCambioInGiornaliero(GenereSosta::Orario, QStringLiteral("Giornaliero"),
                                            alle("22:00", -1), alle("03:00"), 5)
                     .isEmpty());
}

TEST(CambioInGiornaliero, Automatico) {
    // The limit is given as text with a dot. Both "0.00" and an empty string turn the automatic
    // switch off.
    EXPECT_TRUE(cambioAutomaticoInGiornaliero(GenereSosta::Orario, alle("08:00", -1), alle("10:00"),
                                              QStringLiteral("0.00"))
                    .isEmpty());
    EXPECT_TRUE(
        cambioAutomaticoInGiornaliero(GenereSosta::Orario, alle("08:00", -1), alle("10:00"), QString())
            .isEmpty());
    // From 08:00 yesterday to 07:00 today is 23 hours, under 24, so nothing is switched.
    EXPECT_TRUE(cambioAutomaticoInGiornaliero(GenereSosta::Orario, alle("08:00", -1), alle("07:00"),
                                              QStringLiteral("24.00"))
                    .isEmpty());
    // This stay is 22:50 long, above the limit of 2 hours, yet it stays hourly because entry and
    // exit fall on the same day.
    EXPECT_TRUE(cambioAutomaticoInGiornaliero(GenereSosta::Orario, alle("00:10"), alle("23:00"),
                                              QStringLiteral("2.00"))
                    .isEmpty());
    // From 08:00 yesterday to 10:00 today is 26:00 hours, more than 24, so the stay is switched
    // and the message gives the hours.
    EXPECT_EQ(
        cambioAutomaticoInGiornaliero(GenereSosta::Orario, alle("08:00", -1), alle("10:00"),
                                      QStringLiteral("24.00")),
        QStringLiteral(
            "ATTENZIONE!!! Le ore trascorse 26:00 superano quelle consentire per il parcheggio 'ORARIO',\n"
            "trasformo in parcheggio GIORNALIERO!!"));
}

TEST(Festivi, DomenicaEFesteDelCalendario) {
    // The holidays match on day and month text only. The last field decides whether that day
    // triggers the question.
    const std::vector<Festa> feste = {{1, "25", "12", "Natale", true},
                                      {2, "08", "12", "Immacolata Concezione", false}};
    // This is three days after kOggi, a Sunday. It gets the question with no calendar entry, and
    // the holiday rate given is repeated in the text.
    EXPECT_EQ(domandaFestivo(QDate(2026, 12, 13), feste, QStringLiteral("3,00")),
              QStringLiteral("Oggi DOMENICA! Vuoi considerare la Tariffa Festiva di 3,00\n"
                             "per il parcheggio Orario, per l'intero arco della giornata?"));
    EXPECT_TRUE(domandaFestivo(QDate(2026, 12, 25), feste, QStringLiteral("3,00"))
                    .startsWith(QStringLiteral("Oggi NATALE!")));
    EXPECT_TRUE(domandaFestivo(QDate(2026, 12, 8), feste, QStringLiteral("3,00"))
                    .isEmpty());  // not marked as holiday
    // kOggi is an ordinary weekday with no holiday entry, so there is no question.
    EXPECT_TRUE(domandaFestivo(QDate(2026, 12, 10), feste, QStringLiteral("3,00")).isEmpty());
}

}  // namespace
