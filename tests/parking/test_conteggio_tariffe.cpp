/*
 * Checks how a stay's price is counted, written out and recalculated. Amounts are printed with
 * Italian separators. A seeded random sweep passes stays through uscita::proposta and then
 * uscita::conferma and requires the steps of each count to add up to the amount written. For plain
 * hourly stays that sweep also compares the result with an independent hourly formula. A table of
 * stays is priced by ricalcolo::prezzo against a fixed tariff set, checking which category, kind
 * or convention supplies the prices. The helpers euro and alle turn test literals into amounts and
 * times.
 */
#include "common/date_italiane.h"
#include "parking/ricalcolo.h"
#include "parking/uscita.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Dereferences the optional from Importo::daTesto directly, so callers pass only literals that
// parse as amounts.
Importo euro(const char* testo) {
    return *Importo::daTesto(QString::fromUtf8(testo));
}

// Reads "dd/MM/yyyy HH:mm" with seconds zero; for example "10/12/2026 09:00" is 10 December 2026
// at nine.
QDateTime alle(const char* quando) {
    return QDateTime::fromString(QString::fromLatin1(quando), QStringLiteral("dd/MM/yyyy HH:mm"));
}

// Amounts below the cent keep every decimal they have, so "-1,9951" comes back unchanged.
// Thousands keep their dot. A bare zero gains two decimals and becomes "0,00".
TEST(Conteggio, ImportiSottoIlCentesimoSiVedonoInteri) {
    const std::pair<const char*, const char*> casi[] = {
        {"1,995", "1,995"},       {"0,005", "0,005"}, {"-0,005", "-0,005"}, {"-1,9951", "-1,9951"},
        {"1.234,50", "1.234,50"}, {"-1,50", "-1,50"}, {"0", "0,00"},
    };
    // The input text is streamed after each check so a failure names its case.
    for (const auto& [importo, atteso] : casi)
        EXPECT_EQ(Conteggio::testoImporto(euro(importo)), QString::fromUtf8(atteso)) << importo;
}

// The hourly rule written out on its own: F + U x (H - f), F alone under the hour.
Importo orarioDiRiferimento(const tariffe::Pannello& p, const QDateTime& da, const QDateTime& a) {
    // Negative spans are clamped to zero minutes before being split into whole hours h and
    // leftover minutes m.
    const qint64 minuti = std::max<qint64>(0, date_italiane::minutiDiOrologio(da, a));
    const qint64 h = minuti / 60, m = minuti % 60;
    // f drops one successive hour when tolerance is active and the leftover minutes are within it.
    // With tolerance 10, 2:05 gives h=2, m=5, f=1 and so F + U. An exact 2:00 also gives f=1
    // because m=0 is within any tolerance of zero or more. Without tolerance, 2:00 gives F + 2U.
    const qint64 f = p.tolleranzaAttiva && p.tolleranzaMinuti >= m ? 1 : 0;
    // Under an hour the price is F if any minute passed and zero at zero minutes. For example,
    // with F=2,00 and U=1,50, a stay of 1:30 with m=30 beyond the tolerance costs 2,00 + 1,50 =
    // 3,50.
    Importo prezzo = h >= 1 ? p.primaOra + p.oreSuccessive * (h - f) : (m > 0 ? p.primaOra : Importo());
    // Random prices can be negative, so the amount is floored at zero before being rounded to the
    // cent.
    return std::max(Importo(), prezzo).arrotondatoAlCentesimo();
}

// Random stays of every kind, on random (overtyped, even negative or below the
// cent) prices, across the clock changes: the steps always add up to what the
// exit writes, in whole cents, and the hourly amount is the hourly rule's.
TEST(Conteggio, IPassiSommanoSempreAlTotale) {
    // The fixed seed makes the 100000 cases repeatable, and each failure reports its index i.
    std::mt19937 caso(20261214);
    // Draws an integer uniformly from the closed range [da, a].
    const auto tra = [&caso](qint64 da, qint64 a) {
        return std::uniform_int_distribution<qint64>(da, a)(caso);
    };
    // Values run from -5000 to 300000 through Importo::daDecimi, so some prices are negative.
    const auto prezzo = [&] { return Importo::daDecimi(tra(-5000, 300000)); };
    const GenereSosta generi[] = {GenereSosta::Orario,      GenereSosta::Speciale,
                                  GenereSosta::Giornaliero, GenereSosta::Notturno,
                                  GenereSosta::Convenzione, GenereSosta::Personalizzato};
    const char* const tempiLiberi[] = {"00.00", "00.30", "00.45", "01.00", "02.00", "03.15"};
    const QDateTime inizio = alle("20/03/2026 00:00");
    for (int i = 0; i < 100000; ++i) {
        uscita::Contesto c;
        // around the two clock-change nights of the year
        const QDateTime base = i % 2 ? inizio : inizio.addDays(214);
        const QDateTime entrata = base.addSecs(tra(0, 14 * 24 * 60) * 60);
        c.soggiorno.data = entrata.date();
        c.soggiorno.oraEntrata = entrata.time().toString(QStringLiteral("HH:mm"));
        // Picks one of the six kinds by index 0 to 5.
        c.soggiorno.tipoSosta = {generi[tra(0, 5)], 7};
        // About one stay in four is already marked paid.
        c.soggiorno.pagato = tra(0, 3) == 0;
        c.soggiorno.costo = prezzo();
        c.adesso = entrata.addSecs(tra(0, 4 * 24 * 60) * 60);
        // Six random prices, then an integer from 0 to 30, then a flag true half the time and a
        // flag true one time in five.
        c.pannello = {prezzo(), prezzo(),        prezzo(),       prezzo(),      prezzo(),
                      prezzo(), int(tra(0, 30)), tra(0, 1) == 1, tra(0, 4) == 0};
        c.regole = {tra(0, 1) == 1, Importo::daDecimi(tra(0, 20000))};
        c.fineNotte = QTime(int(tra(5, 10)), 0);
        c.oreMassime = int(tra(0, 4));
        c.tempoConvenzione = QString::fromLatin1(tempiLiberi[tra(0, 5)]);
        c.prezzoSforamento = prezzo();
        // A proposal must exist for every generated stay, and its count must already total the
        // proposed amount.
        const auto proposta = uscita::proposta(c, nullptr);
        ASSERT_TRUE(proposta.has_value());
        ASSERT_EQ(proposta->conteggio.totale(), proposta->importo) << i;
        uscita::Scelte s;
        s.uscito = tra(0, 1) == 1;
        // A stay not marked as exited is always paid; an exited one is paid half the time.
        s.pagato = !s.uscito || tra(0, 1) == 1;
        s.moltiplicaGiorni = tra(0, 1) == 1;
        s.importo = prezzo();
        s.giorniN = tra(0, 1) == 1;
        s.giorni = int(tra(1, 9));
        // std::get throws if conferma returns anything other than a Risultato, which fails the
        // test at this point.
        const auto esito = uscita::conferma(c, *proposta, s);
        const auto& r = std::get<uscita::Risultato>(esito);
        ASSERT_FALSE(r.conteggio.vuoto()) << i;
        ASSERT_EQ(r.conteggio.totale(), r.costo) << i;
        // Even with prices below the cent as input, the confirmed cost must be in whole cents.
        ASSERT_EQ(r.costo, r.costo.arrotondatoAlCentesimo()) << i;
        // A non-empty warning is taken as the stay ending within tolerance. Such stays, stays on
        // the holiday tariff and all non-hourly kinds are left out of the comparison with the
        // reference formula.
        const bool entroTolleranza = !r.avviso.isEmpty();
        if (c.soggiorno.tipoSosta.genere == GenereSosta::Orario && !c.pannello.tariffaFestiva &&
            !entroTolleranza) {
            ASSERT_EQ(r.costo, orarioDiRiferimento(c.pannello, entrata, c.adesso))
                << i << " " << qPrintable(r.conteggio.righe().join(QStringLiteral(" | ")));
        }
    }
}

// The stored prices loaded as the desk loads them for the stay's category and kind.
ricalcolo::Tariffario tariffarioDiProva() {
    ricalcolo::Tariffario t;
    // Two categories with four prices each. For M the third value, 24,00, is the one the daily and
    // night cases below multiply.
    t.listino.categorie[QStringLiteral("P")] = {euro("2,00"), euro("1,50"), euro("18,00"), euro("12,00")};
    t.listino.categorie[QStringLiteral("M")] = {euro("3,00"), euro("2,00"), euro("24,00"), euro("16,00")};
    t.listino.tolleranza = 10;
    t.listino.tolleranzaAttiva = true;
    // An active auxiliary tariff under letter K at 4,00 and 2,50. The first case prices 1:30 at
    // 4,00 + 2,50 = 6,50.
    t.ausiliarie.push_back({1, QStringLiteral("Furgoni"), QStringLiteral("F2"), QStringLiteral("K"),
                            euro("4,00"), euro("2,50"), true});
    // Convention 7 has amount 5,00, hourly price 2,00 and two hours free. The convention case from
    // 09:00 to 12:25 comes to 9,00.
    t.convenzioni[7] = {7,
                        QStringLiteral("Hotel Roma"),
                        QStringLiteral("Hotel"),
                        euro("5,00"),
                        euro("2,00"),
                        QStringLiteral("02.00"),
                        true,
                        Importo()};
    // Nights end at 08:00 and oreMassime is 2 for every case.
    t.fineNotte = QTime(8, 0);
    t.oreMassime = 2;
    return t;
}

// Builds a stay from a category letter, a kind and an entry time. The stored cost defaults to
// zero.
Soggiorno sosta(const char* lettera, const TipoSosta& tipo, const char* entrata, const char* costo = "0") {
    Soggiorno s;
    const QDateTime da = alle(entrata);
    s.data = da.date();
    s.oraEntrata = da.time().toString(QStringLiteral("HH:mm"));
    s.tipo = QString::fromLatin1(lettera);
    s.tipoSosta = tipo;
    s.costo = euro(costo);
    return s;
}

TEST(Ricalcolo, IlPannelloDellaCategoriaEDelGenere) {
    struct Caso {
        const char* nome;
        Soggiorno soggiorno;
        const char* uscita;
        bool notteComeGiorno;
        std::optional<const char*> costo;  // nothing: cannot be priced
        const char* primoPasso;
    };
    // Category Z has no row of its own, so 1:30 is priced with P's 2,00 + 1,50 = 3,50. The daily M
    // stay runs from 08/12 09:00 to 10/12 09:30 and counts as 2 days × 24,00 = 48,00. Convention 8
    // is not in the register, so that stay cannot be priced.
    const Caso casi[] = {
        {"ausiliaria: i suoi prezzi orari", sosta("K", {GenereSosta::Orario}, "10/12/2026 09:00"),
         "10/12/2026 10:30", false, "6,50", "Prima ora"},
        {"categoria senza riga: i prezzi di P", sosta("Z", {GenereSosta::Orario}, "10/12/2026 09:00"),
         "10/12/2026 10:30", false, "3,50", "Prima ora"},
        {"giornaliera al prezzo della categoria", sosta("M", {GenereSosta::Giornaliero}, "08/12/2026 09:00"),
         "10/12/2026 09:30", false, "48,00", "2 giorni × 24,00"},
        {"notturna al prezzo del giorno", sosta("M", {GenereSosta::Notturno}, "10/12/2026 20:00"),
         "10/12/2026 23:00", true, "24,00", "1 notte × 24,00"},
        {"convenzione del registro", sosta("P", TipoSosta::convenzione(7), "10/12/2026 09:00"),
         "10/12/2026 12:25", false, "9,00", "Convenzione, 02:00 di tempo libero"},
        {"convenzione non più nel registro", sosta("P", TipoSosta::convenzione(8), "10/12/2026 09:00"),
         "10/12/2026 12:25", false, std::nullopt, ""},
        {"personalizzata: l'importo registrato",
         sosta("P", {GenereSosta::Personalizzato}, "10/12/2026 09:00", "7,00"), "10/12/2026 12:25", false,
         "7,00", "Importo personalizzato"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // The tariffs are rebuilt for each case, so one case's notteComeGiorno setting never
        // reaches the next.
        ricalcolo::Tariffario t = tariffarioDiProva();
        t.notteComeGiorno = c.notteComeGiorno;
        const auto r = ricalcolo::prezzo(c.soggiorno, alle(c.uscita), t);
        // Whether a price exists must match the table. Unpriced cases stop here before their steps
        // are read.
        ASSERT_EQ(r.has_value(), c.costo.has_value());
        if (!r) continue;
        EXPECT_EQ(r->costo, euro(*c.costo));
        // Only the first step's text is compared, as the label that shows which price source was
        // used.
        EXPECT_EQ(r->conteggio.passi().front().testo, QString::fromUtf8(c.primoPasso));
    }
}

}  // namespace
