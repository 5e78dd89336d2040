// The paper invoice from its number to its archive, on both engines.
#include "archivio/sql.h"
#include "fatture/contatori_fatture_sql.h"
#include "invoicing/emissione_fattura_cartacea.h"
#include "subscribers/pagamenti_rette_scritture.h"
#include "subscribers/pagamenti_rette_sql.h"
#include "support/archivio_di_prova.h"

#include <gtest/gtest.h>

namespace {

namespace emissione = emissione_fattura_cartacea;
namespace cf = contatori_fatture_sql;
using cf::Contatore;

const QDate kOggi(2026, 12, 14);

class EmissioneFatturaCartacea : public SuEntrambiIMotori {
  protected:
    qint64 pagamento() {
        abbonati::Pagamento p;
        p.idMezzo = 1;
        p.scadenza = p.pagato = kOggi;
        p.importo = Importo::daEuro(80);
        return pagamenti_rette_sql::inserisci(db(), p);
    }
    emissione::Richiesta richiesta(std::vector<qint64> pagamenti, qint64 numero = 0) {
        emissione::Richiesta r;
        r.testata.numero = numero;
        r.testata.data = kOggi;
        r.testata.ragioneSociale = QStringLiteral("ROSSI SRL");
        r.righe = {{QStringLiteral("ABB"), QStringLiteral("Abbonamento Veicolo"), Importo::daEuro(80),
                    Importo::daEuro(80), QString()}};
        r.pagamenti = std::move(pagamenti);
        return r;
    }
    int archiviate() {
        return sql::valoreSingolo(db(), QStringLiteral("SELECT count(*) FROM traccia_fattura")).toInt();
    }
    // prints and counts what was printed, with the number it had
    std::function<bool(const fattura_cartacea::Testata&)> stampante() {
        return [this](const fattura_cartacea::Testata& t) {
            m_stampate.push_back(t.numero);
            return true;
        };
    }
    std::vector<qint64> m_stampate;
};

// The number comes from the counter at print time; a payment on an invoice already is
// refused before anything is printed; one invoiced at another desk while this one
// printed voids the paper and gives its number back.
TEST_P(EmissioneFatturaCartacea, NumeroAllaStampaEPagamentiUnaSolaVolta) {
    const qint64 primo = pagamento();
    const auto conferma = [] { return true; };

    auto esito = emissione::emetti(db(), richiesta({primo}), stampante(), conferma);
    EXPECT_EQ(esito.stato, emissione::Stato::Archiviata);
    EXPECT_EQ(esito.numero, 1);
    EXPECT_EQ(m_stampate, std::vector<qint64>{1});
    EXPECT_EQ(pagamenti_rette_sql::pagamento(db(), primo)->fattura, QStringLiteral("Fattura 1/2026"));

    esito = emissione::emetti(db(), richiesta({primo}), stampante(), conferma);
    EXPECT_EQ(esito.stato, emissione::Stato::Rifiutata);
    EXPECT_EQ(esito.messaggio,
              QStringLiteral("ATTENZIONE!! IL PAGAMENTO N. %1 E' GIA' NELLA FATTURA 1/2026.\n"
                             "NESSUNA FATTURA E' STATA REGISTRATA: UN PAGAMENTO SI FATTURA UNA SOLA VOLTA.")
                  .arg(primo));
    EXPECT_EQ(m_stampate.size(), 1u);
    EXPECT_EQ(cf::prossimo(db(), Contatore::FatturaCartacea), 2);

    const qint64 secondo = pagamento();
    auto altra = Database::apri(prova().parametri());
    esito = emissione::emetti(db(), richiesta({secondo}), stampante(), [&] {
        // while the operator looks at the paper another desk invoices the payment
        EXPECT_EQ(emissione::emetti(
                      *altra, richiesta({secondo}), [](const auto&) { return true; }, [] { return true; })
                      .stato,
                  emissione::Stato::Archiviata);
        return true;
    });
    EXPECT_EQ(esito.stato, emissione::Stato::Rifiutata);
    EXPECT_EQ(esito.numero, 2);
    EXPECT_TRUE(esito.messaggio.endsWith(
        QStringLiteral("LA FATTURA STAMPATA CON IL N. 2 NON E' VALIDA E VA DISTRUTTA.")))
        << esito.messaggio.toStdString();
    EXPECT_EQ(archiviate(), 2);  // invoices 1 and 3
    EXPECT_EQ(pagamenti_rette_sql::pagamento(db(), secondo)->fattura, QStringLiteral("Fattura 3/2026"));

    // a number typed by hand that was issued: refused, nothing printed
    esito = emissione::emetti(db(), richiesta({}, 3), stampante(), conferma);
    EXPECT_EQ(esito.stato, emissione::Stato::NumeroGiaEmesso);
    EXPECT_EQ(m_stampate.size(), 2u);
    // not confirmed: the number goes back
    esito = emissione::emetti(db(), richiesta({}), stampante(), [] { return false; });
    EXPECT_EQ(esito.stato, emissione::Stato::NonConfermata);
    EXPECT_EQ(esito.numero, cf::prossimo(db(), Contatore::FatturaCartacea));
    EXPECT_EQ(archiviate(), 2);
}

SU_ENTRAMBI_I_MOTORI(EmissioneFatturaCartacea);

}  // namespace
