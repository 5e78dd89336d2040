// The extra charges of the window "Importi Extra" on both engines: which rows
// each mode lists, the amount proposed for a description, and marking paid
// and back written with the user and a journal entry.
#include "registro/registro_sql.h"
#include "subscribers/pagamenti_rette_scritture.h"
#include "subscribers/pagamenti_rette_sql.h"
#include "support/archivio_di_prova.h"

#include <gtest/gtest.h>

namespace {

using pagamenti_rette_sql::FiltroExtra;

class ExtraScheda : public SuEntrambiIMotori {
  protected:
    void SetUp() override {
        SuEntrambiIMotori::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        db().impostaAutore(QStringLiteral("CASSA-1"), QStringLiteral("MARIO"));
    }
    qint64 extra(qint64 idMezzo, const QString& descrizione, const QDate& giorno, Importo importo) {
        abbonati::Extra e;
        e.idMezzo = idMezzo;
        e.descrizione = descrizione;
        e.cliente = QStringLiteral("Passante");
        e.data = giorno;
        e.importo = importo;
        e.tipo = idMezzo != 0 ? 1 : 0;
        return pagamenti_rette_sql::inserisciExtra(db(), e, QStringLiteral("MARIO "));
    }
    static QStringList descrizioni(const std::vector<abbonati::Extra>& righe) {
        QStringList d;
        for (const auto& e : righe) d << e.descrizione;
        return d;
    }
};

// Free mode lists the chosen day only; subscriber mode every day of that vehicle; the paid
// filter splits them.
TEST_P(ExtraScheda, ElencoPerModoGiornoEStato) {
    const QDate ieri(2024, 3, 19), oggi(2024, 3, 20);
    extra(0, QStringLiteral("Chiave ieri"), ieri, Importo::daEuro(5));
    const qint64 pagato = extra(0, QStringLiteral("Lavaggio oggi"), oggi, Importo::daEuro(12));
    extra(0, QStringLiteral("Gomme oggi"), oggi, Importo::daEuro(30));
    extra(7, QStringLiteral("Lavaggio abbonato"), ieri, Importo::daEuro(10));
    extra(7, QStringLiteral("Cera abbonato"), oggi, Importo::daEuro(8));
    extra(8, QStringLiteral("Altro veicolo"), oggi, Importo::daEuro(1));
    ASSERT_TRUE(pagamenti_rette_sql::impostaExtraPagato(db(), pagato, true, QStringLiteral("LUCIA")));

    EXPECT_EQ(descrizioni(pagamenti_rette_sql::extraDellaScheda(db(), 0, oggi, FiltroExtra::Tutti)),
              (QStringList{"Gomme oggi", "Lavaggio oggi"}));
    EXPECT_EQ(descrizioni(pagamenti_rette_sql::extraDellaScheda(db(), 0, oggi, FiltroExtra::NonPagati)),
              QStringList{"Gomme oggi"});
    EXPECT_EQ(descrizioni(pagamenti_rette_sql::extraDellaScheda(db(), 0, oggi, FiltroExtra::Pagati)),
              QStringList{"Lavaggio oggi"});
    EXPECT_EQ(descrizioni(pagamenti_rette_sql::extraDellaScheda(db(), 7, oggi, FiltroExtra::Tutti)),
              (QStringList{"Cera abbonato", "Lavaggio abbonato"}));
    const auto giorni = pagamenti_rette_sql::giorniExtraLiberi(db());
    EXPECT_EQ(giorni, (std::vector<QDate>{oggi, ieri}));
}

// The amount proposed is the highest ever charged under exactly that description; a new one
// proposes nothing. An apostrophe is stored and matched as typed.
TEST_P(ExtraScheda, ImportoPropostoPerDescrizione) {
    extra(0, QStringLiteral("Lavaggio"), QDate(2024, 3, 1), Importo::daEuro(10));
    extra(3, QStringLiteral("Lavaggio"), QDate(2024, 3, 2), Importo::daEuro(12));
    extra(0, QStringLiteral("Copia chiave dell'auto"), QDate(2024, 3, 2), Importo::daCentesimi(750));
    EXPECT_EQ(pagamenti_rette_sql::importoPiuAlto(db(), QStringLiteral("Lavaggio")), Importo::daEuro(12));
    EXPECT_EQ(pagamenti_rette_sql::importoPiuAlto(db(), QStringLiteral("Copia chiave dell'auto")),
              Importo::daCentesimi(750));
    EXPECT_FALSE(pagamenti_rette_sql::importoPiuAlto(db(), QStringLiteral("Mai usata")).has_value());
    EXPECT_EQ(pagamenti_rette_sql::descrizioniExtra(db()),
              (QStringList{"Copia chiave dell'auto", "Lavaggio"}));
}

// Paid and back: each change written once, with who did it, and journalled with the insert.
TEST_P(ExtraScheda, PagatoEAnnullatoConUtenteERegistro) {
    const qint64 id = extra(0, QStringLiteral("Lavaggio"), QDate(2024, 3, 20), Importo::daEuro(12));
    EXPECT_TRUE(pagamenti_rette_sql::impostaExtraPagato(db(), id, true, QStringLiteral(" LUCIA ")));
    EXPECT_FALSE(pagamenti_rette_sql::impostaExtraPagato(db(), id, true, QStringLiteral("LUCIA")));
    EXPECT_TRUE(pagamenti_rette_sql::unExtra(db(), id)->pagato);
    EXPECT_TRUE(pagamenti_rette_sql::impostaExtraPagato(db(), id, false, QStringLiteral("ADMINISTRATOR")));
    EXPECT_FALSE(pagamenti_rette_sql::unExtra(db(), id)->pagato);

    QStringList azioni;
    for (const auto& v : registro_sql::voci(db(), {})) azioni << v.azione;
    EXPECT_TRUE(azioni.contains(QStringLiteral("Extra inserito")));
    EXPECT_TRUE(azioni.contains(QStringLiteral("Extra pagato")));
    EXPECT_TRUE(azioni.contains(QStringLiteral("Extra non pagato")));
}

}  // namespace

SU_ENTRAMBI_I_MOTORI(ExtraScheda);
