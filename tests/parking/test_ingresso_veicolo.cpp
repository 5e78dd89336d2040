// The entry as an operation, on both engines: the plate checks hold on every
// path, a function key included, since all of them end here.
#include "archivio/sql.h"
#include "cash/cassa_scritture.h"
#include "cash/cassa_sql.h"
#include "config/impostazioni.h"
#include "parking/IngressoVeicolo.h"
#include "parking/ingresso.h"
#include "parking/parcheggio_sql.h"
#include "parking/soggiorni_sql.h"
#include "parking/uscite_sql.h"
#include "support/archivio_di_prova.h"
#include "support/orologio_di_prova.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

namespace {

// Each test runs once per database engine through SuEntrambiIMotori, and the suite is instantiated
// by the macro at the end of the file.
class IngressoVeicoloProva : public SuEntrambiIMotori {
  protected:
    void SetUp() override {
        SuEntrambiIMotori::SetUp();
        // If the base setup skipped or failed there is no database, so nothing else is prepared.
        if (IsSkipped() || HasFatalFailure()) return;
        m_impostazioni.completaConValoriConsegnati();
        // All entries happen at 10:00 on 13/12/2026.
        m_orologio.imposta(QDateTime(QDate(2026, 12, 13), QTime(10, 0)));
        // The context is built here, after the base setup, because it takes db(). It holds the
        // settings, clock and folder of this fixture.
        m_contesto.emplace(ContestoOperazione{db(), m_impostazioni, m_orologio, {}, m_cartella.path()});
    }

    // Registers an hourly stay of category P with a fixed brand and model. The result is either
    // the stay as written or the refusal text.
    std::variant<Soggiorno, QString> registra(const QString& targa) {
        return IngressoVeicolo(*m_contesto)
            .registra({targa,
                       QStringLiteral("FIAT"),
                       QStringLiteral("PANDA"),
                       {GenereSosta::Orario},
                       QStringLiteral("P")});
    }

    // Counts every stay row in Auto.
    int soste() { return sql::valoreSingolo(db(), QStringLiteral("SELECT count(*) FROM Auto")).toInt(); }

    QTemporaryDir m_cartella;
    // Members are initialised in declaration order, so m_cartella already has its path when the
    // settings are built from it.
    Impostazioni m_impostazioni{m_cartella.path() + QLatin1Char('/')};
    OrologioDiProva m_orologio;
    std::optional<ContestoOperazione> m_contesto;
};

TEST_P(IngressoVeicoloProva, LaTargaSiControllaComeNellaCasella) {
    const QString troppoLunga =
        QStringLiteral("ATTENZIONE!! TARGA INESISTENTE, SCRIVERE LA TARGA IN MODO CORRETTA");
    const QString mancante = QStringLiteral("Attenzione!!! Inserire Targa o numero!");
    struct Caso {
        const char* targa;
        const char* scritta;  // nothing: refused with `rifiuto`
        QString rifiuto;
    };
    const Caso casi[] = {
        {"AB123CD", "AB123CD", {}},
        {"ABCDEFGHIJ", "BCDEFGHIJ", {}},  // ten characters pass the box, which drops the first over eight
        {"AB 123 CD", "AB123CD", {}},
        {"ABCDEFGHIJKL", nullptr, troppoLunga},
        {"ABCDEFGHIJK", nullptr, troppoLunga},
        {"", nullptr, mancante},
        {"A B", nullptr, mancante},
    };
    // Counts the accepted cases, so the row count after each case shows that a refusal writes no
    // row.
    int scritte = 0;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.targa);
        const auto esito = registra(QString::fromLatin1(c.targa));
        if (c.scritta) {
            ASSERT_TRUE(std::holds_alternative<Soggiorno>(esito)) << std::get<QString>(esito).toStdString();
            const qint64 conta = std::get<Soggiorno>(esito).conta;
            EXPECT_EQ(
                sql::valoreSingolo(db(), QStringLiteral("SELECT Targa FROM Auto WHERE conta = ?"), {conta})
                    .toString(),
                QString::fromLatin1(c.scritta));
            ++scritte;
        } else {
            ASSERT_TRUE(std::holds_alternative<QString>(esito));
            EXPECT_EQ(std::get<QString>(esito), c.rifiuto);
        }
        EXPECT_EQ(soste(), scritte);
    }
}

// Paid on entering: the entry day's takings by payment date and the period open then count it.
TEST_P(IngressoVeicoloProva, IlPagamentoAllIngressoHaGiornoEPeriodo) {
    const QDate oggi(2026, 12, 13);
    // Opens a cash period at 08:00 with 100 euro. A failed open gives 0 through value_or, which
    // stops the test at the next check.
    const qint64 cassa = cassa_sql::apri(db(), 1, QStringLiteral("MARIO"), QDateTime(oggi, QTime(8, 0)),
                                         Importo::daEuro(100), QString(), nullptr)
                             .value_or(0);
    ASSERT_GT(cassa, 0);
    struct Caso {
        const char* targa;
        bool anticipato;
        bool periodoAperto;
    };
    const Caso casi[] = {
        {"AA111AA", true, true},
        {"BB222BB", false, true},
        {"CC333CC", true, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.targa);
        // Cases run in order, so the third case first closes the period at 09:00. Its 10:00 entry
        // then finds no open period.
        if (!c.periodoAperto) {
            ASSERT_TRUE(cassa_sql::chiudi(db(), cassa, QDateTime(oggi, QTime(9, 0)), {}));
        }
        // Payment on entry is switched per case before registering.
        m_impostazioni.scrivi(chiavi::anticipato, c.anticipato);
        const auto esito = registra(QString::fromLatin1(c.targa));
        ASSERT_TRUE(std::holds_alternative<Soggiorno>(esito));
        const Soggiorno& s = std::get<Soggiorno>(esito);
        EXPECT_EQ(uscite_sql::soggiorno(db(), s.conta), s);  // returned as written
        EXPECT_EQ(s.pagato, c.anticipato);
        EXPECT_EQ(s.dataPagamento, c.anticipato ? oggi : QDate());
        // The period is attached only when the stay is paid on entry and a period is open.
        EXPECT_EQ(s.idCassa, c.anticipato && c.periodoAperto ? cassa : 0);
    }
    const auto targhe = [](const std::vector<Soggiorno>& soste) {
        QStringList t;
        for (const Soggiorno& s : soste) t << s.targa;
        t.sort();
        return t;
    };
    // The period counts only AA111AA. The day's payments count both stays paid on entry, with or
    // without a period.
    EXPECT_EQ(targhe(soggiorni_sql::dellaCassa(db(), cassa)), QStringList{QStringLiteral("AA111AA")});
    EXPECT_EQ(targhe(soggiorni_sql::pagati(db(), oggi, true)),
              (QStringList{QStringLiteral("AA111AA"), QStringLiteral("CC333CC")}));
}

// Progressive numbers: two desks that showed the same next number still give
// two stays two numbers, each the plate of its own stay.
TEST_P(IngressoVeicoloProva, IlProgressivoEUnicoTraLePostazioni) {
    // With Dettaglio set, the plate is the stay's progressive number.
    m_impostazioni.scrivi(chiavi::Dettaglio, true);
    // A second connection with the same parameters acts as a second desk.
    auto altraPostazione = Database::apri(prova().parametri());
    const ContestoOperazione altro{*altraPostazione, m_impostazioni, m_orologio, {}, m_cartella.path()};
    const QString mostrato = ingresso::numeroProgressivo(parcheggio_sql::prossimoNumero(db()));
    // Both desks show the same next number before either writes.
    ASSERT_EQ(ingresso::numeroProgressivo(parcheggio_sql::prossimoNumero(*altraPostazione)), mostrato);

    const IngressoVeicolo::Dati dati{mostrato,
                                     QStringLiteral("FIAT"),
                                     QStringLiteral("PANDA"),
                                     {GenereSosta::Orario},
                                     QStringLiteral("P")};
    const auto primo = IngressoVeicolo(*m_contesto).registra(dati);
    const auto secondo = IngressoVeicolo(altro).registra(dati);
    ASSERT_TRUE(std::holds_alternative<Soggiorno>(primo));
    ASSERT_TRUE(std::holds_alternative<Soggiorno>(secondo));
    const Soggiorno& a = std::get<Soggiorno>(primo);
    const Soggiorno& b = std::get<Soggiorno>(secondo);
    // Given the same shown number, the two stays still get different conta values. Each plate is
    // then formatted from its own conta.
    EXPECT_NE(a.conta, b.conta);
    EXPECT_NE(a.targa, b.targa);
    for (const Soggiorno& s : {a, b}) {
        EXPECT_EQ(s.targa, ingresso::numeroProgressivo(s.conta));
        EXPECT_EQ(uscite_sql::soggiorno(db(), s.conta), s);
    }
}

SU_ENTRAMBI_I_MOTORI(IngressoVeicoloProva);

}  // namespace
