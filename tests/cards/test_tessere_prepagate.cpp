// The prepaid card window's actions against an open and a closed cash period, on
// both engines: a card sold or topped up is cash of the open period and never of a
// closed one; disabling, enabling and deleting a card move no money of a period;
// each action is journalled.
#include "cards/tessere_prepagate.h"
#include "cards/tessere_sql.h"
#include "cash/cassa_scritture.h"
#include "cash/cassa_sql.h"
#include "registro/registro_sql.h"
#include "support/archivio_di_prova.h"

#include <gtest/gtest.h>
#include <functional>

namespace {

const QDate kOggi(2026, 12, 13);
const QDateTime kAdesso(kOggi, QTime(11, 0));

tessere::Tessera nuova(const QString& codice, const Importo& importo) {
    tessere::Tessera t;
    t.codice = codice;
    t.cliente = QStringLiteral("Mario Rossi");
    t.dataEmissione = kOggi;
    t.oraEmissione = QStringLiteral("11:30");
    t.saldo = importo;
    return t;
}

struct Caso {
    const char* nome;
    std::function<bool(Database&, qint64)> agisci;  // on the card sold before the period closed
    Importo contantiNelPeriodoAperto;               // what the action adds to the open period's cash
    registro_sql::Azione annotata;
};

const Caso kCasi[] = {
    {"vendita",
     [](Database& db, qint64) {
         return tessere_prepagate::emetti(db, nuova(QStringLiteral("CARD0002"), Importo::daEuro(30)))
             .has_value();
     },
     Importo::daEuro(30), registro_sql::Azione::TesseraRicaricata},
    {"ricarica",
     [](Database& db, qint64 id) {
         return tessere_prepagate::ricarica(db, id, kOggi, QStringLiteral("11:30"), Importo::daEuro(20));
     },
     Importo::daEuro(20), registro_sql::Azione::TesseraRicaricata},
    {"disattivazione con credito",
     [](Database& db, qint64 id) {
         return tessere_prepagate::impostaAttiva(db, id, false) == tessere_prepagate::EsitoCambio::Fatto;
     },
     Importo(), registro_sql::Azione::TesseraDisattivata},
    {"eliminazione con credito", [](Database& db, qint64 id) { return tessere_prepagate::elimina(db, id); },
     Importo(), registro_sql::Azione::TesseraEliminata},
};

using TesserePrepagate = SuEntrambiIMotori;

TEST_P(TesserePrepagate, IncassiSoloNelPeriodoAperto) {
    for (const Caso& c : kCasi) {
        for (const bool chiusa : {false, true}) {
            SCOPED_TRACE(std::string(c.nome) + (chiusa ? ", cassa chiusa" : ", cassa aperta"));
            ArchivioDiProva prova(GetParam());
            Database& db = prova.db();
            const qint64 cassa = *cassa_sql::apri(db, 1, QStringLiteral("MARIO"), kAdesso.addSecs(-3600),
                                                  Importo::daEuro(100), QString(), nullptr);
            const auto id =
                tessere_prepagate::emetti(db, nuova(QStringLiteral("CARD0001"), Importo::daEuro(10)));
            ASSERT_TRUE(id);
            if (chiusa) {
                ASSERT_TRUE(cassa_sql::chiudi(db, cassa, kAdesso, Importo::daEuro(110)));
            }
            const auto prima = cassa_sql::incassi(db, cassa);
            ASSERT_EQ(prima.di(incassi::Fonte::Tessere, incassi::Tipo::Contanti), Importo::daEuro(10));
            const auto voci = registro_sql::voci(db, {{}, {}, {}, c.annotata}).size();

            ASSERT_TRUE(c.agisci(db, *id));

            auto atteso = prima;
            if (!chiusa)
                atteso.aggiungi(incassi::Fonte::Tessere, incassi::Tipo::Contanti, c.contantiNelPeriodoAperto);
            EXPECT_EQ(cassa_sql::incassi(db, cassa), atteso);
            EXPECT_EQ(registro_sql::voci(db, {{}, {}, {}, c.annotata}).size(), voci + 1);
        }
    }
}

// Refusals write nothing: a code already active, a top-up of a disabled card, a
// card enabled while another active one has its code.
TEST_P(TesserePrepagate, RifiutiNonScrivono) {
    const qint64 vecchia =
        *tessere_prepagate::emetti(db(), nuova(QStringLiteral("CARD0001"), Importo::daEuro(10)));
    EXPECT_FALSE(tessere_prepagate::emetti(db(), nuova(QStringLiteral("CARD0001"), Importo::daEuro(5))));
    ASSERT_EQ(tessere_prepagate::impostaAttiva(db(), vecchia, false), tessere_prepagate::EsitoCambio::Fatto);
    EXPECT_EQ(tessere_prepagate::impostaAttiva(db(), vecchia, false),
              tessere_prepagate::EsitoCambio::GiaCosi);
    EXPECT_FALSE(
        tessere_prepagate::ricarica(db(), vecchia, kOggi, QStringLiteral("12:00"), Importo::daEuro(5)));
    ASSERT_TRUE(tessere_prepagate::emetti(db(), nuova(QStringLiteral("CARD0001"), Importo::daEuro(5))));
    EXPECT_EQ(tessere_prepagate::impostaAttiva(db(), vecchia, true),
              tessere_prepagate::EsitoCambio::CodiceAttivo);

    EXPECT_EQ(tessere_sql::elenco(db()).size(), 2u);
    EXPECT_EQ(tessere_sql::ricariche(db(), vecchia).size(), 1u);
    EXPECT_FALSE(tessere_sql::tessera(db(), vecchia)->attiva);
}

SU_ENTRAMBI_I_MOTORI(TesserePrepagate);

}  // namespace
