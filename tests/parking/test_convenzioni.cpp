/*
 * Checks convenzioni::prezzo, which prices a convention stay from its entry and exit, a free-time
 * text, the convention amount, an hourly price and a tolerance in minutes. The result is optional:
 * it is empty when the free time cannot be read. Otherwise it carries the amount, whether the stay
 * ended within the free time, the remaining time, the elapsed time and the receipt text.
 */
#include "parking/convenzioni.h"

#include <gtest/gtest.h>

namespace {

Importo euro(const char* t) {
    return *Importo::daTesto(QString::fromLatin1(t));
}

TEST(Convenzioni, EsempiDelTempoLiberoEDelloSforamento) {
    struct Caso {
        const char* nome;
        const char* libero;
        int tolleranza;
        const char* entrata;
        int giorniDopo;
        const char* uscita;
        const char* importo;
        bool entro;
        const char* residuo;
    };
    // C = 5,00, P = 2,00
    const Caso casi[] = {
        {"entro il tempo libero", "02.00", 10, "09:00", 0, "10:45", "5,00", true, "00:00"},
        {"libero 2:00, 3:25 trascorse", "02.00", 10, "09:00", 0, "12:25", "9,00", false, "01:25"},
        {"minuti entro la tolleranza", "02:00", 10, "09:00", 0, "12:10", "7,00", false, "01:10"},
        {"libero 0:30, 95 minuti", "00.30", 10, "09:00", 0, "10:35", "6,00", false, "01:05"},
        {"giorno prima, libero 0:30", "00.30", 10, "23:30", 1, "01:05", "6,00", false, "01:05"},
        {"giorno prima, oltre mezzanotte", "02.00", 10, "22:00", 1, "01:25", "9,00", false, "01:25"},
    };
    for (const Caso& c : casi) {
        // Every case enters on 10/12/2026, and giorniDopo moves the exit to a later day.
        const QDate giorno(2026, 12, 10);
        const auto e = convenzioni::prezzo(
            QDateTime(giorno, QTime::fromString(QString::fromLatin1(c.entrata), QStringLiteral("HH:mm"))),
            QDateTime(giorno.addDays(c.giorniDopo),
                      QTime::fromString(QString::fromLatin1(c.uscita), QStringLiteral("HH:mm"))),
            QString::fromLatin1(c.libero), euro("5,00"), euro("2,00"), c.tolleranza);
        ASSERT_TRUE(e.has_value()) << c.nome;
        EXPECT_EQ(e->importo.formatoMigliaia(), QString::fromLatin1(c.importo)) << c.nome;
        EXPECT_EQ(e->entroTempo, c.entro) << c.nome;
        EXPECT_EQ(e->residuo, QString::fromLatin1(c.residuo)) << c.nome;
    }
}

TEST(Convenzioni, TempoIllegibileETestoRicevuta) {
    const QDateTime entrata(QDate(2026, 12, 10), QTime(9, 0));
    // Unreadable free time gives no result even with empty prices and zero tolerance.
    EXPECT_FALSE(
        convenzioni::prezzo(entrata, entrata.addSecs(600), QStringLiteral("mezzora"), {}, {}, 0).has_value());
    const auto e = convenzioni::prezzo(entrata, entrata.addSecs(3 * 3600 + 25 * 60), QStringLiteral("02.00"),
                                       euro("5,00"), euro("2,00"), 10);
    // The receipt quotes only the part above the convention amount: 9,00 - 5,00 = 4,00 for the
    // 1:25 overrun.
    EXPECT_EQ(e->testoRicevuta, QStringLiteral("Cifra Oraria pari a :4,00"));
    EXPECT_EQ(e->trascorso, QStringLiteral("03:25"));
    EXPECT_EQ(e->libero, QStringLiteral("02:00"));
}

}  // namespace
