/*
 * Tests the parking desk's reads and writes on both engines. Entries are registered through
 * parcheggio_sql::registraIngresso and then checked through the takings, the cash totals, the
 * board, the counters and the plate and archive lookups. The fixture's ingresso helper builds a
 * Soggiorno from a plate, a kind text, a paid flag and a day (10 December 2026 by default) and
 * returns the new row's number. Several cases depend on the seeded archive: its price list, its
 * five auxiliary rates and the kinds of stay it lists.
 */
#include "archivio/sql.h"
#include "cash/cassa_scritture.h"
#include "cash/cassa_sql.h"
#include "parking/ingresso.h"
#include "parking/parcheggio_scritture.h"
#include "parking/parcheggio_sql.h"
#include "parking/soggiorni_sql.h"
#include "support/archivio_di_prova.h"

#include <gtest/gtest.h>

namespace {

class ParcheggioSql : public SuEntrambiIMotori {
  protected:
    // Only the day, plate, kind and paid flag are filled; every other field keeps the Soggiorno
    // default.
    qint64 ingresso(const QString& targa, const QString& tipo, bool pagato = false,
                    const QDate& data = QDate(2026, 12, 10)) {
        Soggiorno s;
        s.data = data;
        s.targa = targa;
        s.tipoSosta = TipoSosta::daTesto(tipo);
        s.pagato = pagato;
        return parcheggio_sql::registraIngresso(db(), s);
    }
};

// An amount paid on entering is in the takings of its day and in the totals of the open period.
TEST_P(ParcheggioSql, PagatoAllIngressoNegliIncassi) {
    const QDate giorno(2026, 12, 10);
    // value_or(0) keeps the test running if opening fails; the totals checks then fail instead of
    // crashing.
    const qint64 cassa = cassa_sql::apri(db(), 1, QStringLiteral("MARIO"), QDateTime(giorno, QTime(8, 0)),
                                         Importo::daEuro(100), QString(), nullptr)
                             .value_or(0);
    Soggiorno s;
    s.data = giorno;
    s.targa = QStringLiteral("AB123CD");
    s.tipoSosta = TipoSosta::daTesto(ingresso::kPersonalizzato);
    // Both entries below carry 25 euro, so only the paid flag separates them.
    s.costo = Importo::daEuro(25);
    s.pagato = true;
    parcheggio_sql::registraIngresso(db(), s);
    s.targa = QStringLiteral("EF456GH");
    s.pagato = false;  // to pay at the exit: not taken yet
    parcheggio_sql::registraIngresso(db(), s);

    // Only the paid entry counts: 25 euro, not 50.
    EXPECT_EQ(soggiorni_sql::incassoPerPagamento(db(), giorno), Importo::daEuro(25));
    const auto totali = cassa_sql::totali(db(), cassa);
    EXPECT_EQ(totali.parcheggi(), Importo::daEuro(25));
    // The expected cash is the 100 euro float plus the 25 euro taken on entry.
    EXPECT_EQ(totali.contantiAttesi(), Importo::daEuro(125));
}

TEST_P(ParcheggioSql, ListinoETipi) {
    const auto listino = parcheggio_sql::listino(db());
    ASSERT_TRUE(listino.has_value());
    // Values of the seeded price list: 2,50 for the first hour of category M, 8 euro for a night
    // of category C, and a tolerance of 15.
    EXPECT_EQ(listino->categorie.at(QStringLiteral("M")).primaOra, Importo::daCentesimi(250));
    EXPECT_EQ(listino->categorie.at(QStringLiteral("C")).notte, Importo::daEuro(8));
    EXPECT_EQ(listino->tolleranza, 15);
    EXPECT_EQ(parcheggio_sql::tariffeAusiliarie(db()).size(), 5u);
    EXPECT_EQ(parcheggio_sql::tipiDiSosta(db(), false),
              (QStringList{"Giornaliero", "In Convenzione", "Notturno", "Orario", "Personalizzato"}));
    // With the flag set, one more kind is listed than the five above.
    EXPECT_EQ(parcheggio_sql::tipiDiSosta(db(), true).size(), 6);
    // Emptying Parametri leaves no price list, so listino returns nullopt.
    sql::esegui(db(), QStringLiteral("DELETE FROM Parametri"));
    EXPECT_FALSE(parcheggio_sql::listino(db()).has_value());
}

TEST_P(ParcheggioSql, ArchivioTargheEVeicoloGiaDentro) {
    parcheggio_sql::aggiungiAdArchivio(db(), QStringLiteral("AB123CD"),
                                       {QStringLiteral("FIAT"), QStringLiteral("500"), QStringLiteral("P")});
    // The plate is looked up in lower case and still found, so the lookup ignores case.
    const auto noto = parcheggio_sql::veicoloInArchivio(db(), QStringLiteral("ab123cd"));
    ASSERT_TRUE(noto.has_value());
    EXPECT_EQ(noto->marca, QStringLiteral("FIAT"));
    EXPECT_EQ(parcheggio_sql::valoriArchivio(db(), parcheggio_sql::CampoArchivio::Modello),
              QStringList{"500"});

    const QDate oggi(2026, 12, 10);
    EXPECT_FALSE(parcheggio_sql::soggiornoApertoConTarga(db(), QStringLiteral("AB123CD"), oggi).has_value());
    // The stay began yesterday and is unpaid, so it still counts as inside today.
    const qint64 ieri = ingresso(QStringLiteral("AB123CD"), ingresso::kOrario, false, oggi.addDays(-1));
    ingresso(QStringLiteral("XY999ZZ"), ingresso::kOrario, true);
    // The search text b123c sits inside AB123CD, not at its start, so this lookup matches any part
    // of the plate.
    EXPECT_EQ(parcheggio_sql::soggiornoApertoConTarga(db(), QStringLiteral("b123c"), oggi),
              ieri);  // still inside
    EXPECT_FALSE(
        parcheggio_sql::soggiornoApertoConTarga(db(), QStringLiteral("XY999ZZ"), oggi).has_value());  // paid
    // A lone % matches nothing: it is searched as text, not used as a wildcard.
    EXPECT_FALSE(parcheggio_sql::soggiornoApertoConTarga(db(), QStringLiteral("%"), oggi).has_value());
}

// The brand and model drop-downs: each value once, the last in alphabetical order
// first, the same value in another case counted once, no missing value.
TEST_P(ParcheggioSql, MarcheEModelliDellArchivio) {
    // FIAT appears three times, Alfa Romeo twice in different cases, and PANDA twice. That gives
    // three brands and four models.
    const char* righe[][2] = {{"FIAT", "PANDA"},        {"VOLVO", "XC90"},        {"FIAT", "500"},
                              {"Alfa Romeo", "GIULIA"}, {"ALFA ROMEO", "Giulia"}, {"FIAT", "PANDA"}};
    for (const auto& r : righe)
        parcheggio_sql::aggiungiAdArchivio(db(), QStringLiteral("AB123CD"),
                                           {QString::fromUtf8(r[0]), QString::fromUtf8(r[1]), QString()});
    // A plate with no brand or model; its empty values must not show up as an entry in either
    // list.
    sql::esegui(db(), QStringLiteral("INSERT INTO Traccia_Auto (Targa) VALUES (?)"),
                {QStringLiteral("ZZ999ZZ")});

    const QStringList marche = parcheggio_sql::valoriArchivio(db(), parcheggio_sql::CampoArchivio::Marca);
    // On failure the message prints the whole list.
    ASSERT_EQ(marche.size(), 3) << marche.join(u',').toStdString();
    EXPECT_EQ(marche.mid(0, 2), (QStringList{"VOLVO", "FIAT"}));
    // Which spelling of the brand is kept is not fixed, so only the upper-cased text is compared.
    EXPECT_EQ(marche.at(2).toUpper(), QStringLiteral("ALFA ROMEO"));
    const QStringList modelli = parcheggio_sql::valoriArchivio(db(), parcheggio_sql::CampoArchivio::Modello);
    ASSERT_EQ(modelli.size(), 4) << modelli.join(u',').toStdString();
    EXPECT_EQ(modelli.at(0), QStringLiteral("XC90"));
    // Models come in descending order: XC90, PANDA, GIULIA, 500.
    EXPECT_EQ(modelli.at(1), QStringLiteral("PANDA"));
    EXPECT_EQ(modelli.at(2).toUpper(), QStringLiteral("GIULIA"));
    EXPECT_EQ(modelli.at(3), QStringLiteral("500"));
}

// The plate box completes from these: the plates that start with the text, wildcards
// typed by the operator taken as they are, the last in alphabetical order first.
TEST_P(ParcheggioSql, TargheCheInizianoConIlTesto) {
    // AB999ZZ is added twice. XAB0001 holds AB only in the middle, and the plates with %, _ and
    // backslash test that typed wildcards are taken as they are.
    for (const char* targa : {"AB123CD", "Ab500XX", "AB999ZZ", "AB999ZZ", "XAB0001", "A%B123", "A_C456",
                              "AXB789", "A\\D01", "A\\E02"})
        parcheggio_sql::aggiungiAdArchivio(db(), QString::fromUtf8(targa), {});
    struct Caso {
        const char* inizio;
        QStringList attese;
    };
    const Caso casi[] = {
        {"ab", {"AB999ZZ", "Ab500XX", "AB123CD"}},  // any case, each plate once
        {"AB12", {"AB123CD"}},
        {"A%", {"A%B123"}},  // not "any text after A"
        {"A_", {"A_C456"}},  // not "A and one more character"
        {"A\\D", {"A\\D01"}},
        {"%", {}},
        {"B1", {}},  // the start only, not anywhere in the plate
        {"ZZ", {}},
    };
    // 30 is the most plates returned; no case here comes near it.
    for (const Caso& c : casi)
        EXPECT_EQ(parcheggio_sql::targheCheInizianoCon(db(), QString::fromUtf8(c.inizio), 30), c.attese)
            << c.inizio;
}

TEST_P(ParcheggioSql, TargheCheInizianoConIlTestoSoloLePrime) {
    // Forty plates, FG900AA to FG939AA, all starting with FG9.
    for (int i = 0; i < 40; ++i)
        parcheggio_sql::aggiungiAdArchivio(db(), QStringLiteral("FG%1AA").arg(900 + i), {});
    const QStringList prime = parcheggio_sql::targheCheInizianoCon(db(), QStringLiteral("fg9"), 30);
    ASSERT_EQ(prime.size(), 30);
    // Descending order with a limit of 30 keeps the top thirty, so FG939AA is first and FG910AA
    // last; FG900AA to FG909AA are left out.
    EXPECT_EQ(prime.first(), QStringLiteral("FG939AA"));
    EXPECT_EQ(prime.last(), QStringLiteral("FG910AA"));
}

TEST_P(ParcheggioSql, TabelloneEContatori) {
    const QDate oggi(2026, 12, 10);
    // The night stay began two days before `oggi`, so it is the oldest of the three.
    ingresso(QStringLiteral("OLD0001"), ingresso::kNotturno, false, oggi.addDays(-2));
    ingresso(QStringLiteral("NEW0001"), ingresso::kOrario);
    ingresso(QStringLiteral("CNV0001"), ingresso::tipoConvenzione(4));
    // Without the flag the board shows two of the three stays; with the flag it shows all three.
    EXPECT_EQ(soggiorni_sql::perTabellone(db(), oggi, false).size(), 2u);
    const auto tutti = soggiorni_sql::perTabellone(db(), oggi, true);
    ASSERT_EQ(tutti.size(), 3u);
    EXPECT_EQ(tutti.front().targa, QStringLiteral("CNV0001"));  // newest first
    const auto contatori = soggiorni_sql::contatoriInGarage(db());
    // The counters are keyed by the kind's text; all three stays are still inside.
    EXPECT_EQ(contatori.at(QStringLiteral("In Convenzione")), 1);
    EXPECT_EQ(contatori.at(QStringLiteral("Notturno")), 1);
    // After three entries, the next number handed out is 4.
    EXPECT_EQ(parcheggio_sql::prossimoNumero(db()), 4);
}

TEST_P(ParcheggioSql, SchedaDelProprietario) {
    const qint64 conta = ingresso(QStringLiteral("AB123CD"), ingresso::kGiornaliero);
    // A new stay has no owner card until one is saved.
    EXPECT_FALSE(parcheggio_sql::anagrafica(db(), conta).has_value());
    parcheggio_sql::salvaAnagrafica(
        db(), conta, {QStringLiteral("Mario D'Angelo"), QStringLiteral("333 1234567"), QString()});
    // Saving again for the same stay replaces the first card: the phone number read back is the
    // second one, and the table below holds a single row.
    parcheggio_sql::salvaAnagrafica(
        db(), conta,
        {QStringLiteral("Mario D'Angelo"), QStringLiteral("333 7654321"), QStringLiteral("chiavi lasciate")});
    const auto scheda = parcheggio_sql::anagrafica(db(), conta);
    ASSERT_TRUE(scheda.has_value());
    EXPECT_EQ(scheda->nome, QStringLiteral("Mario D'Angelo"));
    EXPECT_EQ(scheda->telefono, QStringLiteral("333 7654321"));
    EXPECT_EQ(sql::valoreSingolo(db(), QStringLiteral("SELECT count(*) FROM Anagrafica_giornaliera_notturna"))
                  .toInt(),
              1);
}

TEST_P(ParcheggioSql, CambioDiTipoCategoriaECancellazione) {
    const qint64 conta = ingresso(QStringLiteral("AB123CD"), ingresso::tipoConvenzione(3));
    // The stored vehicle type is set to - so that the next type change has to deal with it.
    sql::esegui(db(), QStringLiteral("UPDATE Auto SET Tipo = ? WHERE conta = ?"),
                {QStringLiteral("-"), conta});
    // After switching to daily, the reread shows the type P in place of -.
    EXPECT_TRUE(parcheggio_sql::cambiaTipo(db(), conta, {GenereSosta::Giornaliero}));
    auto righe = soggiorni_sql::delGiorno(db(), QDate(2026, 12, 10));
    EXPECT_EQ(righe[0].tipoSosta.genere, GenereSosta::Giornaliero);
    EXPECT_EQ(righe[0].tipo, QStringLiteral("P"));
    // This switch returns false, yet after cambiaCategoria the reread shows the night kind with
    // category G.
    EXPECT_FALSE(parcheggio_sql::cambiaTipo(db(), conta, {GenereSosta::Notturno}));
    parcheggio_sql::cambiaCategoria(db(), conta, QStringLiteral("G"));
    righe = soggiorni_sql::delGiorno(db(), QDate(2026, 12, 10));
    EXPECT_EQ(righe[0].tipoSosta.genere, GenereSosta::Notturno);
    EXPECT_EQ(righe[0].tipo, QStringLiteral("G"));
    parcheggio_sql::eliminaSoggiorno(db(), conta);
    // Deleting the stay leaves its day with no rows.
    EXPECT_TRUE(soggiorni_sql::delGiorno(db(), QDate(2026, 12, 10)).empty());
}

SU_ENTRAMBI_I_MOTORI(ParcheggioSql);

}  // namespace
