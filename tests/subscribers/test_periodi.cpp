#include "subscribers/periodi.h"

#include <gtest/gtest.h>

namespace {

using periodi::Periodo;

constexpr Periodo kTutti[] = {Periodo::Mensile,     Periodo::Settimanale, Periodo::Quindicinale,
                              Periodo::Trimestrale, Periodo::Semestrale,  Periodo::Annuale};

int mesiDi(Periodo p) {
    switch (p) {
        case Periodo::Mensile:
            return 1;
        case Periodo::Trimestrale:
            return 3;
        case Periodo::Semestrale:
            return 6;
        case Periodo::Annuale:
            return 12;
        default:
            return 0;
    }
}

int giorniDi(Periodo p) {
    return p == Periodo::Settimanale ? 7 : p == Periodo::Quindicinale ? 15 : 0;
}

QDate il(const char* testo) {
    return QDate::fromString(QString::fromLatin1(testo), QStringLiteral("dd/MM/yyyy"));
}

struct Passo {
    const char* da;
    int ancora;
    Periodo periodo;
    const char* a;
};

// One step forward, and the same step back.
TEST(PeriodiAbbonamento, UnPassoAvantiEIndietro) {
    const Passo casi[] = {
        {"05/03/2024", 5, Periodo::Mensile, "05/04/2024"},
        // a month end keeps its day where the month has it
        {"31/01/2024", 31, Periodo::Mensile, "29/02/2024"},
        {"29/02/2024", 31, Periodo::Mensile, "31/03/2024"},
        {"31/03/2024", 31, Periodo::Mensile, "30/04/2024"},
        {"30/04/2024", 31, Periodo::Mensile, "31/05/2024"},
        {"31/01/2025", 31, Periodo::Mensile, "28/02/2025"},
        {"28/02/2025", 31, Periodo::Mensile, "31/03/2025"},
        {"28/01/2025", 28, Periodo::Mensile, "28/02/2025"},
        {"28/02/2025", 28, Periodo::Mensile, "28/03/2025"},
        {"30/01/2023", 30, Periodo::Mensile, "28/02/2023"},
        {"28/02/2023", 30, Periodo::Mensile, "30/03/2023"},
        {"31/12/2024", 31, Periodo::Mensile, "31/01/2025"},
        {"31/08/2024", 31, Periodo::Trimestrale, "30/11/2024"},
        {"30/11/2024", 31, Periodo::Trimestrale, "28/02/2025"},
        {"30/11/2023", 31, Periodo::Trimestrale, "29/02/2024"},
        {"31/08/2023", 31, Periodo::Semestrale, "29/02/2024"},
        {"29/02/2024", 31, Periodo::Semestrale, "31/08/2024"},
        // a year from a leap day: 28/02 in the common years, 29/02 again in the next leap year
        {"29/02/2024", 29, Periodo::Annuale, "28/02/2025"},
        {"28/02/2025", 29, Periodo::Annuale, "28/02/2026"},
        {"28/02/2027", 29, Periodo::Annuale, "29/02/2028"},
        {"28/02/2025", 28, Periodo::Annuale, "28/02/2026"},
        {"10/03/2024", 10, Periodo::Quindicinale, "25/03/2024"},
        {"20/02/2024", 20, Periodo::Quindicinale, "06/03/2024"},
        {"20/02/2025", 20, Periodo::Quindicinale, "07/03/2025"},
        {"28/02/2024", 28, Periodo::Settimanale, "06/03/2024"},
        {"28/12/2024", 28, Periodo::Settimanale, "04/01/2025"},
        // weeks ignore the anchor
        {"29/02/2024", 31, Periodo::Settimanale, "07/03/2024"},
        // moved by hand off the anchor's rhythm: its own day from there on
        {"15/03/2024", 31, Periodo::Mensile, "15/04/2024"},
        {"15/01/2024", 31, Periodo::Annuale, "15/01/2025"},
    };
    for (const Passo& c : casi) {
        const std::string caso = std::string(c.da) + " ancora " + std::to_string(c.ancora) + " " +
                                 periodi::nome(c.periodo).toStdString();
        EXPECT_EQ(periodi::prossimaScadenza(il(c.da), c.ancora, c.periodo), il(c.a)) << caso;
        EXPECT_EQ(periodi::scadenzaPrecedente(il(c.a), c.ancora, c.periodo), il(c.da)) << caso;
    }
}

// Paying month after month from a month end does not drift to the 29th, and
// cancelling the payments walks the same days back.
TEST(PeriodiAbbonamento, FineMeseSenzaDeriva) {
    const QStringList attese = {"31/01/2024", "29/02/2024", "31/03/2024", "30/04/2024",
                                "31/05/2024", "30/06/2024", "31/07/2024"};
    QStringList avanti{attese.first()};
    QDate s = il("31/01/2024");
    for (int i = 1; i < attese.size(); ++i) {
        s = periodi::prossimaScadenza(s, 31, Periodo::Mensile);
        avanti << s.toString(QStringLiteral("dd/MM/yyyy"));
    }
    EXPECT_EQ(avanti, attese);
    QStringList indietro{avanti.last()};
    for (int i = 1; i < attese.size(); ++i) {
        s = periodi::scadenzaPrecedente(s, 31, Periodo::Mensile);
        indietro.prepend(s.toString(QStringLiteral("dd/MM/yyyy")));
    }
    EXPECT_EQ(indietro, attese);

    // the same expiry goes back to a different day depending on where the subscription started
    EXPECT_EQ(periodi::scadenzaPrecedente(il("29/02/2024"), 31, Periodo::Mensile), il("31/01/2024"));
    EXPECT_EQ(periodi::scadenzaPrecedente(il("29/02/2024"), 29, Periodo::Mensile), il("29/01/2024"));
    EXPECT_EQ(periodi::scadenzaPrecedente(il("28/02/2025"), 31, Periodo::Mensile), il("31/01/2025"));
    EXPECT_EQ(periodi::scadenzaPrecedente(il("28/02/2025"), 28, Periodo::Mensile), il("28/01/2025"));
    EXPECT_EQ(periodi::scadenzaPrecedente(il("28/02/2025"), 29, Periodo::Annuale), il("29/02/2024"));
}

// Every day of four years (a leap year among them) as the start of a
// subscription of every kind: two years of payments, each undone exactly by
// its cancellation.
TEST(PeriodiAbbonamento, AndataERitornoSuQuattroAnni) {
    for (QDate inizio = il("01/01/2024"); inizio <= il("31/12/2027"); inizio = inizio.addDays(1)) {
        for (Periodo p : kTutti) {
            const int passi = p == Periodo::Annuale ? 4 : 24;
            std::vector<QDate> scadenze{inizio};
            for (int i = 0; i < passi; ++i)
                scadenze.push_back(periodi::prossimaScadenza(scadenze.back(), inizio.day(), p));
            for (int i = passi; i > 0; --i) {
                const QDate indietro = periodi::scadenzaPrecedente(scadenze[i], inizio.day(), p);
                if (indietro != scadenze[i - 1]) {
                    ADD_FAILURE() << "inizio " << inizio.toString(Qt::ISODate).toStdString() << " "
                                  << periodi::nome(p).toStdString() << ": da "
                                  << scadenze[i].toString(Qt::ISODate).toStdString() << " indietro a "
                                  << indietro.toString(Qt::ISODate).toStdString() << " invece di "
                                  << scadenze[i - 1].toString(Qt::ISODate).toStdString();
                    return;
                }
            }
        }
    }
}

// Whatever the anchor, an expiry that a payment can produce is given back by
// the step back, also off the anchor's rhythm (an expiry moved by hand).
TEST(PeriodiAbbonamento, IndietroEsattoPerOgniScadenzaRaggiungibile) {
    for (QDate s = il("01/01/2024"); s <= il("31/12/2027"); s = s.addDays(1)) {
        for (int ancora = 1; ancora <= 31; ++ancora) {
            for (Periodo p : kTutti) {
                // the expiries one period before that lead here: a day of the month the step came from
                bool raggiungibile = false;
                const QDate mese = QDate(s.year(), s.month(), 1).addMonths(-mesiDi(p));
                const QDate da = giorniDi(p) ? s.addDays(-giorniDi(p)) : mese;
                const QDate a = giorniDi(p) ? da : mese.addDays(mese.daysInMonth() - 1);
                for (QDate d = da; d <= a && !raggiungibile; d = d.addDays(1))
                    raggiungibile = periodi::prossimaScadenza(d, ancora, p) == s;
                if (!raggiungibile) continue;
                const QDate prima = periodi::scadenzaPrecedente(s, ancora, p);
                if (periodi::prossimaScadenza(prima, ancora, p) != s) {
                    ADD_FAILURE() << s.toString(Qt::ISODate).toStdString() << " ancora " << ancora << " "
                                  << periodi::nome(p).toStdString() << ": indietro a "
                                  << prima.toString(Qt::ISODate).toStdString();
                    return;
                }
            }
        }
    }
}

TEST(PeriodiAbbonamento, CodiciENomi) {
    const char* nomi[] = {"Mensile", "Settimanale", "Quindicinale", "Trimestrale", "Semestrale", "Annuale"};
    for (int codice = 0; codice <= 5; ++codice) {
        const auto p = periodi::daCodice(codice);
        ASSERT_TRUE(p.has_value()) << codice;
        EXPECT_EQ(periodi::codice(*p), codice);
        EXPECT_EQ(periodi::nome(*p), QString::fromLatin1(nomi[codice]));
        EXPECT_EQ(periodi::daTesto(QString::number(codice)), p);
    }
    EXPECT_EQ(periodi::daTesto(QStringLiteral(" 3 ")), Periodo::Trimestrale);
    // a code with no period: refused, never a silent "no change"
    for (const char* testo : {"6", "-1", "", "M", "1,5", "12"})
        EXPECT_FALSE(periodi::daTesto(QString::fromLatin1(testo)).has_value()) << testo;
    EXPECT_FALSE(periodi::daCodice(6).has_value());
    EXPECT_TRUE(periodi::messaggioCodiceSconosciuto(QStringLiteral("7")).contains(QStringLiteral("\"7\"")));
}

}  // namespace
