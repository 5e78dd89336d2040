/*
 * Tests the writes behind the rate settings on both engines. Each case reads the seeded price
 * list, auxiliary rates or conventions through the read-side namespaces (parcheggio_sql,
 * convenzioni_sql). It changes them through impostazioni_tariffe_sql and reads them back to see
 * what was stored and what was left alone. The fixture adds nothing to SuEntrambiIMotori, and
 * SU_ENTRAMBI_I_MOTORI at the end runs every TEST_P once per engine.
 */
#include "parking/convenzioni_sql.h"
#include "parking/parcheggio_scritture.h"
#include "parking/parcheggio_sql.h"
#include "parking/uscite_scritture.h"
#include "parking/uscite_sql.h"
#include "settings/impostazioni_tariffe_scritture.h"
#include "settings/impostazioni_tariffe_sql.h"
#include "support/archivio_di_prova.h"

#include <gtest/gtest.h>

namespace {

namespace sql = impostazioni_tariffe_sql;

class ImpostazioniTariffeSql : public SuEntrambiIMotori {};

TEST_P(ImpostazioniTariffeSql, ListinoSalvatoTuttoInsieme) {
    // The seeded archive must already hold a price list: the optional is dereferenced without a
    // check.
    Listino l = *parcheggio_sql::listino(db());
    l.categorie[QStringLiteral("X")].notte = Importo::daCentesimi(2250);
    l.festivo = Importo::daCentesimi(310);
    l.tolleranza = 5;
    l.tolleranzaAttiva = false;
    ASSERT_TRUE(sql::salvaListino(db(), l.codice, l));
    const Listino riletto = *parcheggio_sql::listino(db());
    EXPECT_EQ(riletto.categorie.at(QStringLiteral("X")).notte, Importo::daCentesimi(2250));
    // Category P is not touched, so its first-hour rate must survive the save of the whole list
    // unchanged.
    EXPECT_EQ(riletto.categorie.at(QStringLiteral("P")).primaOra,
              l.categorie.at(QStringLiteral("P")).primaOra);
    EXPECT_EQ(riletto.festivo, Importo::daCentesimi(310));
    EXPECT_EQ(riletto.tolleranza, 5);
    EXPECT_FALSE(riletto.tolleranzaAttiva);
    EXPECT_FALSE(sql::salvaListino(db(), 999, l));  // no such row: nothing changed
}

TEST_P(ImpostazioniTariffeSql, TariffaAusiliariaSenzaTastoNeLettera) {
    auto righe = parcheggio_sql::tariffeAusiliarie(db());
    // The first seeded auxiliary rate is edited, and the reread takes the first row again, so both
    // refer to the same rate.
    TariffaAusiliaria k = righe.front();
    k.descrizione = QStringLiteral("FURGONI");
    k.attiva = true;
    // The letter is set to Z, but the reread below still shows K: the save leaves the stored
    // letter as it was.
    k.lettera = QStringLiteral("Z");
    k.primaOra = Importo::daEuro(4);
    sql::salvaTariffaAusiliaria(db(), k);
    const TariffaAusiliaria riletta = parcheggio_sql::tariffeAusiliarie(db()).front();
    EXPECT_EQ(riletta.descrizione, QStringLiteral("FURGONI"));
    EXPECT_TRUE(riletta.attiva);
    EXPECT_EQ(riletta.lettera, QStringLiteral("K"));
    EXPECT_EQ(riletta.primaOra, Importo::daEuro(4));
}

TEST_P(ImpostazioniTariffeSql, Convenzioni) {
    // The new convention is created active (the true field), so the first toggle below turns it
    // off.
    const qint64 id = sql::aggiungiConvenzione(
        db(), {0, QStringLiteral("BAR DELL'ANGOLO"), QStringLiteral("1"), Importo::daEuro(3),
               Importo::daEuro(1), QStringLiteral("02.00"), true, Importo::daCentesimi(50)});
    auto elenco = convenzioni_sql::tutte(db());
    ASSERT_EQ(elenco.size(), 1u);
    EXPECT_EQ(elenco[0].nome, QStringLiteral("BAR DELL'ANGOLO"));
    EXPECT_EQ(elenco[0].tempo, QStringLiteral("02.00"));
    // invertiAttiva returns the state after the flip: false here, since the convention was active.
    EXPECT_FALSE(sql::invertiAttiva(db(), id));
    EXPECT_TRUE(convenzioni_sql::attive(db()).empty());
    EXPECT_TRUE(sql::invertiAttiva(db(), id));
    EXPECT_EQ(convenzioni_sql::attive(db()).size(), 1u);
    elenco[0].nome = QStringLiteral("BAR NUOVO");
    // Clearing the own amount must not block the save of the new name.
    elenco[0].mioImporto = Importo();
    sql::salvaConvenzione(db(), elenco[0]);
    EXPECT_EQ(convenzioni_sql::tutte(db())[0].nome, QStringLiteral("BAR NUOVO"));
    EXPECT_TRUE(sql::eliminaConvenzione(db(), id));
    EXPECT_TRUE(convenzioni_sql::tutte(db()).empty());
}

// A convention with a vehicle still inside under it stays; once it is out, it can go.
TEST_P(ImpostazioniTariffeSql, ConvenzioneInUsoNonSiCancella) {
    Convenzione bar;
    bar.nome = QStringLiteral("BAR");
    const qint64 id = sql::aggiungiConvenzione(db(), bar);
    // A second convention with the same name is accepted and gets its own id.
    const qint64 altra = sql::aggiungiConvenzione(db(), bar);
    Soggiorno s;
    s.data = QDate(2026, 12, 13);
    s.targa = QStringLiteral("AB123CD");
    s.tipoSosta = TipoSosta::convenzione(id);
    s.conta = parcheggio_sql::registraIngresso(db(), s);
    // The stay under `id` is still open, so the delete is refused and both conventions remain.
    EXPECT_FALSE(sql::eliminaConvenzione(db(), id));
    EXPECT_EQ(convenzioni_sql::tutte(db()).size(), 2u);
    EXPECT_TRUE(sql::eliminaConvenzione(db(), altra));  // another convention's stay is no obstacle
    uscita::Risultato r;
    r.oraUscita = QStringLiteral("11:00");
    // Writing the exit closes the stay, and after that the same delete goes through.
    ASSERT_TRUE(uscite_sql::scriviUscita(db(), s, r, QStringLiteral("C"), s.data));
    EXPECT_TRUE(sql::eliminaConvenzione(db(), id));
}

SU_ENTRAMBI_I_MOTORI(ImpostazioniTariffeSql);

}  // namespace
