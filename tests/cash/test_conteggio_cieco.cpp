// The drawer counted blind at closing and the cash moved during the period,
// on both engines: what is refused, and what the period keeps.
#include "archivio/sql.h"
#include "cash/cassa_scritture.h"
#include "cash/movimenti_cassa.h"
#include "cash/periodi_cassa.h"
#include "parking/uscite_scritture.h"
#include "registro/registro_scritture.h"
#include "shell/sessione.h"
#include "support/archivio_di_prova.h"
#include "support/movimenti_di_prova.h"

#include <gtest/gtest.h>

namespace {

const QDate kOggi(2026, 12, 13);
const QDateTime kMattina(kOggi, QTime(8, 0));
const QDateTime kSera(kOggi, QTime(20, 15));
const Sessione kMario{QStringLiteral("MARIO"), false};
using movimenti_contanti_sql::Tipo;

class ConteggioCieco : public SuEntrambiIMotori {
  protected:
    void SetUp() override {
        SuEntrambiIMotori::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        db().impostaAutore(QStringLiteral("CASSA-1"), kMario.utente);
    }
    qint64 apri(int euro) {
        return periodi_cassa::apri(db(), kMario, kMattina, Importo::daEuro(euro), QString()).periodo->id;
    }
    movimenti_cassa::Esito movimento(Tipo tipo, int euro, const char* motivo = "in banca") {
        return movimenti_cassa::registra(db(), kMario, tipo, Importo::daEuro(euro), QString::fromUtf8(motivo),
                                         kMattina.addSecs(3600));
    }
    static conteggio_cassa::Conteggio conta(std::initializer_list<std::pair<int, int>> pezzi) {
        conteggio_cassa::Conteggio c;
        for (const auto& [taglio, n] : pezzi) c.imposta(taglio, n);
        return c;
    }
};

// A period with cash, a card payment and a "Versamento": the cash expected leaves
// the card out and the deposit taken; short of 5,00 with no note is refused; money
// booked after the expected was shown is refused with the new figure; then the
// period keeps what was counted and where the journal stood, as the journal does.
TEST_P(ConteggioCieco, ChiusuraConservaConteggioDifferenzaEAncora) {
    const qint64 id = apri(100);
    sostaUscitaPagata(db(), QStringLiteral("AA111AA"), "3,50", kOggi);
    sostaUscitaPagata(db(), QStringLiteral("BB222BB"), "12,00", kOggi);
    const qint64 carta = sostaUscitaPagata(db(), QStringLiteral("CC333CC"), "20,00", kOggi);
    uscite_sql::cambiaTipoPagamento(db(), carta, QStringLiteral("B"));
    ASSERT_TRUE(movimento(Tipo::Versamento, 50).movimento.has_value());
    const Importo atteso = Importo::daCentesimi(6550);  // 100 + 3,50 + 12,00 - 50
    ASSERT_EQ(cassa_sql::totali(db(), id).contantiAttesi(), atteso);

    // 50 + 2 x 5 + 0,50: 60,50 counted, 5,00 short
    const auto contati = conta({{3, 1}, {6, 2}, {9, 1}});
    ASSERT_EQ(contati.totale(), Importo::daCentesimi(6050));
    const size_t vociPrima = registro_sql::voci(db(), {}).size();
    auto esito = periodi_cassa::chiudiContando(db(), id, kSera, contati, atteso, QStringLiteral("  "), {});
    EXPECT_EQ(esito.rifiuto, periodi_cassa::kNotaRichiesta);

    ASSERT_TRUE(movimento(Tipo::Fondo, 10, "monete per il resto").movimento.has_value());
    esito = periodi_cassa::chiudiContando(db(), id, kSera, contati, atteso, QStringLiteral("resto"), {});
    EXPECT_EQ(esito.rifiuto, periodi_cassa::kAttesoCambiato);
    EXPECT_EQ(esito.totali.contantiAttesi(), atteso + Importo::daEuro(10));
    EXPECT_FALSE(cassa_sql::periodo(db(), id)->chiusa);
    EXPECT_EQ(registro_sql::voci(db(), {}).size(), vociPrima + 1);  // the "Fondo" alone

    esito = periodi_cassa::chiudiContando(db(), id, kSera, contati, atteso + Importo::daEuro(10),
                                          QStringLiteral("resto dato due volte"), {});
    ASSERT_TRUE(esito.periodo.has_value()) << esito.rifiuto.toStdString();
    const cassa_sql::Periodo p = *cassa_sql::periodo(db(), id);
    EXPECT_EQ(p, *esito.periodo);
    EXPECT_TRUE(p.chiusa);
    EXPECT_TRUE(p.conteggioCieco);
    EXPECT_EQ(p.cifraChiusura, Importo::daCentesimi(6050));
    EXPECT_EQ(p.contantiAttesi, Importo::daCentesimi(7550));
    EXPECT_EQ(p.differenza, -Importo::daEuro(15));
    EXPECT_EQ(p.tagli, QStringLiteral("5000x1 500x2 50x1"));
    EXPECT_EQ(p.notaConteggio, QStringLiteral("resto dato due volte"));
    EXPECT_EQ(esito.totali.incassi.diTipo(incassi::Tipo::Carta), Importo::daEuro(20));

    const auto voci = registro_sql::voci(db(), {});
    ASSERT_GE(voci.size(), 2u);
    EXPECT_EQ(voci[voci.size() - 2].azione, QStringLiteral("Cassa contata"));
    EXPECT_EQ(voci[voci.size() - 2].importo, -Importo::daEuro(15));
    EXPECT_EQ(voci[voci.size() - 2].motivo, QStringLiteral("resto dato due volte"));
    EXPECT_EQ(voci.back().azione, QStringLiteral("Cassa chiusa"));
    // the anchor is the journal's head with the closing's own entries
    EXPECT_EQ(p.ancora.voci, qint64(voci.size()));
    EXPECT_EQ(p.ancora.ultima, voci.back().id);
    EXPECT_EQ(p.ancora.impronta, voci.back().hash);

    // the money of a closed period is final: no movement goes to it
    EXPECT_EQ(movimento(Tipo::Prelievo, 5).rifiuto, movimenti_cassa::kNessunaCassa);
}

TEST_P(ConteggioCieco, MovimentiRifiutati) {
    EXPECT_EQ(movimento(Tipo::Versamento, 50).rifiuto, movimenti_cassa::kNessunaCassa);
    const qint64 id = apri(100);
    EXPECT_EQ(movimento(Tipo::Versamento, 0).rifiuto, movimenti_cassa::kImportoNonValido);
    EXPECT_EQ(movimento(Tipo::Prelievo, 5, " ").rifiuto, movimenti_cassa::kMotivoRichiesto);
    EXPECT_TRUE(movimenti_contanti_sql::delPeriodo(db(), id).empty());

    const auto scritto = movimento(Tipo::Prelievo, 5, "francobolli");
    ASSERT_TRUE(scritto.movimento.has_value());
    const auto letti = movimenti_contanti_sql::delPeriodo(db(), id);
    ASSERT_EQ(letti.size(), 1u);
    EXPECT_EQ(letti[0], *scritto.movimento);
    EXPECT_EQ(cassa_sql::totaliDeiMovimenti(db(), id).contantiAttesi(), Importo::daEuro(95));
    const auto ultima = registro_sql::voci(db(), {}).back();
    EXPECT_EQ(ultima.azione, QStringLiteral("Movimento di cassa"));
    EXPECT_EQ(ultima.importo, -Importo::daEuro(5));
    EXPECT_EQ(ultima.motivo, QStringLiteral("francobolli"));
    EXPECT_EQ(ultima.idCassa, id);
}

SU_ENTRAMBI_I_MOTORI(ConteggioCieco);

}  // namespace
