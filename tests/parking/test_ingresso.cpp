/*
 * Checks the entry rules in namespace ingresso that need no window or database. A plate typed in
 * the box is either kept and tidied or refused with a message. Plate, brand and model lengths
 * return an empty string when accepted and a message otherwise. Progressive numbers and convention
 * kinds are written as fixed-format text and read back from it. The category choice lists the
 * fixed categories and the active auxiliary tariffs. The last test checks that the stored text of
 * a stay kind reads back to the same kind and rewrites in normal form.
 */
#include "parking/ingresso.h"
#include "parking/listino.h"
#include "parking/scelta_tipo.h"
#include "parking/tipo_sosta.h"

#include <gtest/gtest.h>

using namespace ingresso;

// A raw text longer than 10 characters is refused, so "AB123CD  XY", with 11, is refused even
// though it has 9 without spaces. Otherwise spaces are removed and case is kept, and a result over
// 8 characters loses only its first character.
TEST(Ingresso, TargaAllUscitaDallaCasella) {
    const std::pair<const char*, std::optional<const char*>> casi[] = {
        {"AB 123 CD", "AB123CD"},      {"ab123cd", "ab123cd"},
        {"1234567890", "234567890"},  // 10 characters pass, losing only the first
        {"XAB123CDE", "AB123CDE"},    // over 8 after the spaces: the first goes
        {"AB123CD  XY", std::nullopt}, {"12345678901", std::nullopt},
    };
    for (const auto& [testo, atteso] : casi) {
        // The error text is checked only in the refused cases.
        QString errore;
        const auto r = targaAllUscitaDallaCasella(QString::fromLatin1(testo), &errore);
        if (atteso) {
            ASSERT_TRUE(r.has_value()) << testo;
            EXPECT_EQ(*r, QString::fromLatin1(*atteso)) << testo;
        } else {
            EXPECT_FALSE(r.has_value()) << testo;
            EXPECT_EQ(errore,
                      QStringLiteral("ATTENZIONE!! TARGA INESISTENTE, SCRIVERE LA TARGA IN MODO CORRETTA"));
        }
    }
}

TEST(Ingresso, ControlliDiConfermaELunghezze) {
    // Fewer than four characters, or only spaces, asks for a plate; four characters are accepted.
    EXPECT_EQ(controllaTargaPerIngresso(QStringLiteral("ABC")),
              QStringLiteral("Attenzione!!! Inserire Targa o numero!"));
    EXPECT_EQ(controllaTargaPerIngresso(QStringLiteral("    ")),
              QStringLiteral("Attenzione!!! Inserire Targa o numero!"));
    EXPECT_TRUE(controllaTargaPerIngresso(QStringLiteral("ABCD")).isEmpty());
    // A brand of 55 characters is accepted and one of 56 is refused; a model of 56 is refused with
    // its own message.
    EXPECT_TRUE(controllaMarca(QString(55, QLatin1Char('A'))).isEmpty());
    EXPECT_EQ(controllaMarca(QString(56, QLatin1Char('A'))),
              QStringLiteral("ATTENZIONE!! MARCA TROPPO LONGA, SCRIVERE MENO CARATTERI"));
    EXPECT_EQ(controllaModello(QString(56, QLatin1Char('A'))),
              QStringLiteral("ATTENZIONE!! MODELLO TROPPO LONGO, SCRIVERE MENO CARATTERI"));
}

TEST(Ingresso, NumeriConvenzioniENomi) {
    // Numbers are zero-padded to 8 digits. Longer numbers keep their last 8, so 123456789 gives
    // "23456789".
    EXPECT_EQ(numeroProgressivo(1), QStringLiteral("00000001"));
    EXPECT_EQ(numeroProgressivo(42), QStringLiteral("00000042"));
    EXPECT_EQ(numeroProgressivo(123456789), QStringLiteral("23456789"));
    // The 14-character name is followed by a run of spaces and then the number. idConvenzione
    // reads the number back whole, 123 included, and returns 0 for a kind that is not a
    // convention.
    EXPECT_EQ(tipoConvenzione(12), QStringLiteral("In Convenzione         12"));
    EXPECT_EQ(tipoConvenzione(12).left(14), QStringLiteral("In Convenzione"));
    EXPECT_EQ(idConvenzione(tipoConvenzione(7)), 7);
    EXPECT_EQ(idConvenzione(tipoConvenzione(123)), 123);
    EXPECT_EQ(idConvenzione(QStringLiteral("Orario")), 0);
    // Initials become capitals after spaces, apostrophes and hyphens, and the rest of each word
    // becomes lowercase, accented letters included.
    EXPECT_EQ(maiuscoleIniziali(QStringLiteral("mario d'ANGELO-rossi")),
              QStringLiteral("Mario D'Angelo-Rossi"));
    EXPECT_EQ(maiuscoleIniziali(QStringLiteral("GÜNTHER MÜLLER è niccolò")),
              QStringLiteral("Günther Müller È Niccolò"));
    // Function keys are allowed for the hourly and special kinds, but not for the daily kind or a
    // convention.
    EXPECT_TRUE(tastiFunzioneAmmessi(kOrario));
    EXPECT_TRUE(tastiFunzioneAmmessi(kSpeciale));
    EXPECT_FALSE(tastiFunzioneAmmessi(kGiornaliero));
    EXPECT_FALSE(tastiFunzioneAmmessi(tipoConvenzione(3)));
}

TEST(Ingresso, VociDellaSceltaCategoria) {
    Listino listino;
    listino.categorie[QStringLiteral("P")] = {Importo::daEuro(2), Importo::daCentesimi(150),
                                              Importo::daEuro(18), Importo::daEuro(12)};
    const std::vector<TariffaAusiliaria> ausiliarie = {
        {1, QStringLiteral("FURGONI LUNGHISSIMI"), QStringLiteral("F2"), QStringLiteral("K"),
         Importo::daEuro(5), Importo::daEuro(4), true},
        {2, QStringLiteral("SPENTA"), QStringLiteral("F3"), QStringLiteral("R"), {}, {}, false}};
    const auto orario = vociCategoria(kOrario, listino, ausiliarie, true);
    ASSERT_EQ(orario.size(), 7u);  // the six fixed and the one active auxiliary
    EXPECT_EQ(orario[0].testo, QStringLiteral("Piccolo        | 2,00/1,50"));
    EXPECT_EQ(orario[6].lettera, QStringLiteral("K"));
    // The auxiliary's name is cut to 14 characters, then come its two prices, and the line ends
    // with 30 spaces and its letter.
    EXPECT_TRUE(orario[6].testo.startsWith(QStringLiteral("FURGONI LUNGHI | 5,00/4,00")));
    EXPECT_TRUE(orario[6].testo.endsWith(QString(30, QLatin1Char(' ')) + QStringLiteral("K")));
    const auto notte = vociCategoria(kNotturno, listino, ausiliarie, true);
    ASSERT_EQ(notte.size(), 6u);  // auxiliary tariffs are hourly only
    // Night lines show a single price, P's fourth value of 12,00.
    EXPECT_EQ(notte[0].testo, QStringLiteral("Piccolo        | 12,00"));
    // With the last argument false, the sixth fixed line is just "Moto " with no prices.
    EXPECT_EQ(vociCategoria(kOrario, listino, ausiliarie, false)[5].testo, QStringLiteral("Moto "));
}

namespace {

// The kind as stored and back: the convention's number is read whole, however long.
TEST(TipoSosta, DalTestoMemorizzatoEIndietro) {
    struct Caso {
        QString memorizzato;
        TipoSosta tipo;
        QString riscritto;
    };
    // A trailing space is tolerated, and an unknown text falls back to Orario. Rewriting gives the
    // normal form, so "Giornaliero " comes back without its space.
    const Caso casi[] = {
        {QStringLiteral("Orario"), {GenereSosta::Orario}, QStringLiteral("Orario")},
        {QStringLiteral("Giornaliero "), {GenereSosta::Giornaliero}, QStringLiteral("Giornaliero")},
        {QStringLiteral("Notturno"), {GenereSosta::Notturno}, QStringLiteral("Notturno")},
        {QStringLiteral("Personalizzato"), {GenereSosta::Personalizzato}, QStringLiteral("Personalizzato")},
        {QStringLiteral("Speciale"), {GenereSosta::Speciale}, QStringLiteral("Speciale")},
        {QStringLiteral("In Convenzione         12"), TipoSosta::convenzione(12),
         QStringLiteral("In Convenzione         12")},
        {QStringLiteral("In Convenzione         1234"), TipoSosta::convenzione(1234),
         QStringLiteral("In Convenzione         1234")},
        {QStringLiteral("Sconosciuto"), {GenereSosta::Orario}, QStringLiteral("Orario")},
    };
    for (const Caso& c : casi) {
        EXPECT_EQ(TipoSosta::daTesto(c.memorizzato), c.tipo) << c.memorizzato.toStdString();
        EXPECT_EQ(c.tipo.testo(), c.riscritto);
    }
    // nome() gives the convention kind without its number.
    EXPECT_EQ(TipoSosta::convenzione(7).nome(), QStringLiteral("In Convenzione"));
}

}  // namespace
