/*
 * Tests the pure exit rules: uscita::proposta turns a Contesto into what the exit dialog opens
 * with, and uscita::conferma turns that proposal and the operator's Scelte into either a Risultato
 * to write or a Rifiuto. Each test is table-driven. A Sosta describes the stay over one fixed
 * panel, its contesto() builds the input, and a loop compares every field against an expected
 * struct. conferma always takes a proposal made first from the same context.
 * ConteggioPerOgniGenere also checks each itemised step of the working and that the steps add up
 * to the cost.
 */
#include "parking/convenzioni.h"
#include "parking/ingresso.h"
#include "parking/uscita.h"

#include <gtest/gtest.h>

namespace {

using uscita::Genere;

// Parses an amount written in Italian style, such as "12,345"; the optional is dereferenced
// straight away, so every literal given to it must be readable. The cases also use amounts below
// the cent, which Importo keeps exactly until rounding.
Importo euro(const char* testo) {
    return *Importo::daTesto(QString::fromLatin1(testo));
}

// Maps a null pointer to a null QString, which Qt compares equal to an empty string. The nullptr
// defaults in Attesa and Scritto therefore mean "expect no text".
QString testo(const char* t) {
    return t ? QString::fromUtf8(t) : QString();
}

// "dd/MM/yyyy HH:mm" on the local clock (the suite runs in Europe/Rome)
QDateTime alle(const char* quando) {
    // An input that does not match the format gives an invalid QDateTime; the confirmation test
    // asserts validity before going on.
    return QDateTime::fromString(QString::fromLatin1(quando), QStringLiteral("dd/MM/yyyy HH:mm"));
}

// The stay as read at the exit, on a small garage's panel: the night ends at
// 08:00 with two hours of overrun; a convention of 5,00 frees two hours, then 2,00 an hour.
struct Sosta {
    // Text of the stay kind, one of ingresso's constants or kConvenzione, parsed by
    // TipoSosta::daTesto in contesto().
    QString tipo;
    const char* entrata;
    const char* adesso;
    bool uscito = false;
    bool pagato = false;
    // Amount already stored on the stay; it matters only when the stay is paid, as in the cases
    // that keep "2,00" or "12,00".
    const char* costo = "0,00";
    // Free time of the convention, read as "hh.mm"; the unreadable "due ore" makes proposta fail.
    const char* tempoConvenzione = "02.00";
    // First field of the rules: whether the first hour is charged even when the stay ends within
    // the tolerance.
    bool pagaPrimaOraInTolleranza = false;
    // Reduction taken off each hour of a special stay: 2,00 − 0,50 gives 1,50 for the first hour
    // and 1,50 − 0,50 gives 1,00 for each later one.
    const char* cifraSpeciale = "0,50";
    bool festivo = false;  // the "Taiffa Festivo" tick

    // Builds the full exit context with the same panel in every case, so the expected amounts in
    // the tables can be worked out by hand: first hour 2,00, later hours 1,50, night 12,00, day
    // 18,00, festive hour 2,50, convention 5,00, 15 minutes of tolerance, night ending at 08:00,
    // and 2,00 per hour of overrun.
    uscita::Contesto contesto() const {
        uscita::Contesto c;
        const QDateTime da = alle(entrata);
        c.soggiorno.data = da.date();
        // The stay keeps its date and its "HH:mm" entry time apart, so the parsed moment is split;
        // seconds are dropped.
        c.soggiorno.oraEntrata = da.time().toString(QStringLiteral("HH:mm"));
        c.soggiorno.tipoSosta = TipoSosta::daTesto(tipo);
        c.soggiorno.uscito = uscito;
        c.soggiorno.pagato = pagato;
        c.soggiorno.costo = euro(costo);
        c.pannello.primaOra = euro("2,00");
        c.pannello.oreSuccessive = euro("1,50");
        c.pannello.notturno = euro("12,00");
        c.pannello.giornaliero = euro("18,00");
        c.pannello.festivo = euro("2,50");
        c.pannello.convenzioneOFrazione = euro("5,00");
        c.pannello.tolleranzaMinuti = 15;
        c.pannello.tolleranzaAttiva = true;
        c.pannello.tariffaFestiva = festivo;
        // Aggregate order matters: the first-hour-in-tolerance flag, then the special reduction.
        c.regole = {pagaPrimaOraInTolleranza, euro(cifraSpeciale)};
        c.adesso = alle(adesso);
        c.fineNotte = QTime(8, 0);
        // Hours past the night's end after which a night stay counts a further night; at 11:05,
        // 3:05 past 08:00 exceeds these 2, so one more night is charged.
        c.oreMassime = 2;
        c.tempoConvenzione = QString::fromLatin1(tempoConvenzione);
        c.prezzoSforamento = euro("2,00");
        return c;
    }
};

// Kind text of a convention with identifier 7. The free time comes from tempoConvenzione in the
// Sosta, not from any stored convention.
const QString kConvenzione = ingresso::tipoConvenzione(7);

// What the exit dialog opens with. Unnamed flags are off and texts empty,
// except the ticks most kinds propose.
struct Attesa {
    // The case sets the kind explicitly every time; it has no default.
    Genere genere;
    const char* importo = "0,00";
    bool importoVisibile = true;
    bool importoModificabile = false;
    int giorni = 1;
    const char* testoGiorni = "1";
    // The days box's caption; convention cases replace it with "Ore di Permanenza" because the box
    // shows elapsed time instead of days.
    const char* titoloGiorni = "Giorni di permanenza";
    bool giorniModificabili = true;
    // Whether the "Giorni N." multiplier is proposed; only the personalizzato cases expect it on,
    // and not once the stay is already paid.
    bool giorniN = false;
    bool uscito = true;
    bool pagato = true;
    bool confermaAutomatica = false;
    const char* avviso = nullptr;
    const char* testoRicevuta = nullptr;
    const char* tempoLibero = nullptr;
};

struct CasoProposta {
    const char* nome;
    Sosta sosta;
    Attesa attesa;
};

TEST(UscitaRegole, PropostaPerOgniGenere) {
    // The 1:10 past 08:00 is charged as two hours at 1,50, which is the 3,00 both the warning and
    // the receipt text carry.
    const char* const kSforoNotte =
        "Attenzione!! sono strascorse 01:10 ore oltre il periodo della tariffa NOTTURNA \n"
        " applicherò la tariffa Oraria di 3,00 in più sulla tariffa NOTTURNA";
    const CasoProposta casi[] = {
        // hourly kinds are priced on confirmation, with no box to fill
        {"oraria",
         {ingresso::kOrario, "10/12/2026 10:00", "10/12/2026 11:30"},
         {.genere = Genere::Orario, .importoVisibile = false, .confermaAutomatica = true}},
        {"speciale",
         {ingresso::kSpeciale, "10/12/2026 10:00", "10/12/2026 11:30"},
         {.genere = Genere::Speciale, .importoVisibile = false, .confermaAutomatica = true}},
        {"giornaliera di un giorno",
         {ingresso::kGiornaliero, "10/12/2026 09:00", "10/12/2026 18:40"},
         {.genere = Genere::Giornaliero, .importo = "18,00"}},
        {"giornaliera di tre giorni",
         {ingresso::kGiornaliero, "07/12/2026 09:00", "10/12/2026 09:30"},
         {.genere = Genere::Giornaliero, .importo = "54,00", .giorni = 3, .testoGiorni = "3"}},
        // paid in advance: the days are still counted, the amount is not shown
        {"giornaliera pagata all'ingresso",
         {.tipo = ingresso::kGiornaliero,
          .entrata = "08/12/2026 09:00",
          .adesso = "10/12/2026 09:30",
          .pagato = true},
         {.genere = Genere::Giornaliero, .importo = "36,00", .giorni = 2, .testoGiorni = "2"}},
        {"notturna ritirata prima della fine della notte",
         {ingresso::kNotturno, "09/12/2026 20:00", "10/12/2026 07:40"},
         {.genere = Genere::Notturno, .importo = "12,00"}},
        // 1:10 after 08:00 counts two further hours, and the days can no longer be untaken
        {"notturna oltre la fine della notte",
         {ingresso::kNotturno, "09/12/2026 20:00", "10/12/2026 09:10"},
         {.genere = Genere::Notturno,
          .importo = "15,00",
          .giorniModificabili = false,
          .avviso = kSforoNotte,
          .testoRicevuta = "Cifra Oraria pari a :3,00"}},
        {"tre notti oltre la fine della notte",
         {ingresso::kNotturno, "07/12/2026 20:00", "10/12/2026 09:10"},
         {.genere = Genere::Notturno,
          .importo = "39,00",
          .giorni = 3,
          .testoGiorni = "3",
          .giorniModificabili = false,
          .avviso = kSforoNotte,
          .testoRicevuta = "Cifra Oraria pari a :3,00"}},
        {"notturna oltre le ore massime: un'altra notte",
         {ingresso::kNotturno, "09/12/2026 20:00", "10/12/2026 11:05"},
         {.genere = Genere::Notturno,
          .importo = "24,00",
          .giorni = 2,
          .testoGiorni = "2",
          .avviso = "Attenzione!! il tempo di permanenza supera le 02:00 ore del giorno successivo!!"}},
        // the days box shows the elapsed time, not days
        {"convenzione entro il tempo libero",
         {kConvenzione, "10/12/2026 09:00", "10/12/2026 10:45"},
         {.genere = Genere::Convenzione,
          .importo = "5,00",
          .testoGiorni = "01:45",
          .titoloGiorni = "Ore di Permanenza",
          .giorniModificabili = false,
          .testoRicevuta = "Cifra Oraria pari a :0,00",
          .tempoLibero = "02:00"}},
        // 1:25 beyond, 25 minutes over the panel's 15 of tolerance: two hours
        {"convenzione oltre il tempo libero",
         {kConvenzione, "10/12/2026 09:00", "10/12/2026 12:25"},
         {.genere = Genere::Convenzione,
          .importo = "9,00",
          .testoGiorni = "03:25",
          .titoloGiorni = "Ore di Permanenza",
          .giorniModificabili = false,
          .testoRicevuta = "Cifra Oraria pari a :4,00",
          .tempoLibero = "02:00"}},
        // the operator types the amount; it is paid, not yet out, unless the stay is out already
        {"personalizzata nuova",
         {ingresso::kPersonalizzato, "08/12/2026 09:00", "10/12/2026 09:30"},
         {.genere = Genere::Personalizzato,
          .importoModificabile = true,
          .giorni = 2,
          .testoGiorni = "2",
          .giorniN = true,
          .uscito = false}},
        {"personalizzata uscita e non pagata",
         {.tipo = ingresso::kPersonalizzato,
          .entrata = "08/12/2026 09:00",
          .adesso = "10/12/2026 09:30",
          .uscito = true},
         {.genere = Genere::Personalizzato,
          .importoModificabile = true,
          .giorni = 2,
          .testoGiorni = "2",
          .giorniN = true}},
        // paid earlier and now going out: the paid amount as it was, no days to multiply
        {"personalizzata già pagata",
         {.tipo = ingresso::kPersonalizzato,
          .entrata = "08/12/2026 09:00",
          .adesso = "10/12/2026 09:30",
          .pagato = true,
          .costo = "12,00"},
         {.genere = Genere::Personalizzato,
          .importo = "12,00",
          .importoModificabile = true,
          .giorni = 2,
          .testoGiorni = "2"}},
    };
    // Each case is built from a fresh context; SCOPED_TRACE names the case in any failure message.
    for (const CasoProposta& c : casi) {
        SCOPED_TRACE(c.nome);
        const Attesa& a = c.attesa;
        QString errore;
        const auto p = uscita::proposta(c.sosta.contesto(), &errore);
        // Stops this case if no proposal comes back and prints the reason proposta wrote.
        ASSERT_TRUE(p.has_value()) << errore.toStdString();
        EXPECT_EQ(p->genere, a.genere);
        EXPECT_EQ(p->importo, euro(a.importo));
        // The itemised working must always add up to the proposed amount.
        EXPECT_EQ(p->conteggio.totale(), p->importo);
        EXPECT_EQ(p->importoVisibile, a.importoVisibile);
        EXPECT_EQ(p->importoModificabile, a.importoModificabile);
        EXPECT_EQ(p->giorni, a.giorni);
        // For conventions this is elapsed time, such as "01:45" for 09:00 to 10:45, not a count of
        // days.
        EXPECT_EQ(p->testoGiorni, testo(a.testoGiorni));
        EXPECT_EQ(p->titoloGiorni, testo(a.titoloGiorni));
        EXPECT_EQ(p->giorniModificabili, a.giorniModificabili);
        EXPECT_EQ(p->giorniN, a.giorniN);
        EXPECT_EQ(p->uscito, a.uscito);
        EXPECT_EQ(p->pagato, a.pagato);
        EXPECT_EQ(p->confermaAutomatica, a.confermaAutomatica);
        EXPECT_EQ(p->avviso, testo(a.avviso));
        EXPECT_EQ(p->testoRicevuta, testo(a.testoRicevuta));
        EXPECT_EQ(p->tempoLibero, testo(a.tempoLibero));
    }
}

// A convention whose free time cannot be read gives no proposal. It also writes the fixed message
// from convenzioni, so the dialog can report why.
TEST(UscitaRegole, ConvenzioneConTempoLiberoIllegibile) {
    const Sosta sosta{.tipo = kConvenzione,
                      .entrata = "10/12/2026 09:00",
                      .adesso = "10/12/2026 10:00",
                      .tempoConvenzione = "due ore"};
    QString errore;
    EXPECT_FALSE(uscita::proposta(sosta.contesto(), &errore).has_value());
    // The message is compared exactly against the shared constant, not against a copy of its text.
    EXPECT_EQ(errore, convenzioni::kMessaggioTempoIllegibile);
}

// What is written for the operator's choices, or the refusal.
struct Scritto {
    // Expected cost as written; the loop also checks that the working totals to it.
    const char* costo;
    // Stay length as written. Hourly cases expect "1:30" while others expect "08:10" or "48:30",
    // so the format is compared exactly.
    const char* tempo;
    // Clock time written as the exit; a stay paid but left inside expects "0:00".
    const char* oraUscita;
    // Days written for the receipt: 0 for hourly kinds and for a single personalized amount, and 1
    // for a convention.
    int giorni;
    bool uscita = true;
    bool pagato = true;
    const char* avviso = nullptr;
};

struct CasoConferma {
    const char* nome;
    Sosta sosta;
    uscita::Scelte scelte;
    Scritto scritto;
    // When set, conferma must refuse with exactly this title and message, and the Scritto of the
    // case is ignored.
    std::optional<uscita::Rifiuto> rifiuto = std::nullopt;
};

TEST(UscitaRegole, ConfermaSulleScelteDellOperatore) {
    // Refusal expected when a personalized stay is neither marked out nor paid.
    const uscita::Rifiuto nessunaSpunta{
        QStringLiteral("Personalizzato"),
        QStringLiteral("ATTENZIONE!! devi spuntare almeno uno tra <USCITO> e <PAGATO>!")};
    const CasoConferma casi[] = {
        {"oraria",
         {ingresso::kOrario, "10/12/2026 10:00", "10/12/2026 11:30"},
         {},
         {"3,50", "1:30", "11:30", 0}},
        // paid in advance, out within the tolerance: the amount already on the stay stays
        {"oraria entro la tolleranza",
         {.tipo = ingresso::kOrario,
          .entrata = "10/12/2026 10:00",
          .adesso = "10/12/2026 10:12",
          .pagato = true,
          .costo = "2,00"},
         {},
         {.costo = "2,00",
          .tempo = "0:12",
          .oraUscita = "10:12",
          .giorni = 0,
          .avviso = "Attenzione!!! il Tempo di permanenza 12 Min. è inferiore alla tolleranza!!"}},
        {"oraria entro la tolleranza con la prima ora dovuta",
         {.tipo = ingresso::kOrario,
          .entrata = "10/12/2026 10:00",
          .adesso = "10/12/2026 10:12",
          .pagaPrimaOraInTolleranza = true},
         {},
         {"2,00", "0:12", "10:12", 0}},
        // 2:20 with 0,50 off each hour
        {"speciale",
         {ingresso::kSpeciale, "10/12/2026 10:00", "10/12/2026 12:20"},
         {},
         {"3,50", "2:20", "12:20", 0}},
        // amounts below the cent are written as the cents the receipt shows: 1,995 + 2 x 1,495
        {"speciale con una riduzione sotto il centesimo",
         {.tipo = ingresso::kSpeciale,
          .entrata = "10/12/2026 10:00",
          .adesso = "10/12/2026 12:20",
          .cifraSpeciale = "0,005"},
         {},
         {"4,99", "2:20", "12:20", 0}},
        {"speciale con una riduzione che lascia il mezzo centesimo sotto",
         {.tipo = ingresso::kSpeciale,
          .entrata = "10/12/2026 10:00",
          .adesso = "10/12/2026 12:20",
          .cifraSpeciale = "0,0051"},
         {},
         {"4,98", "2:20", "12:20", 0}},
        // the clocks go back at 03:00: priced on the clock times the receipt
        // shows, 8:10 (9:10 really parked)
        {"oraria nella notte del ritorno all'ora solare",
         {ingresso::kOrario, "24/10/2026 22:00", "25/10/2026 06:10"},
         {},
         {"12,50", "08:10", "06:10", 0}},
        // the clocks go forward at 02:00: 6:00 on the clock (5:00 really parked)
        {"oraria nella notte del passaggio all'ora legale",
         {ingresso::kOrario, "28/03/2026 23:00", "29/03/2026 05:00"},
         {},
         {"9,50", "06:00", "05:00", 0}},
        // the amount box shows the proposal and cannot be typed in
        {"giornaliera con OK",
         {ingresso::kGiornaliero, "08/12/2026 09:00", "10/12/2026 09:30"},
         {.moltiplicaGiorni = true, .importo = euro("36,00")},
         {"36,00", "48:30", "09:30", 2}},
        {"giornaliera senza OK: un giorno",
         {ingresso::kGiornaliero, "08/12/2026 09:00", "10/12/2026 09:30"},
         {.moltiplicaGiorni = false, .importo = euro("36,00")},
         {"18,00", "48:30", "09:30", 1}},
        {"tre notti con OK",
         {ingresso::kNotturno, "07/12/2026 20:00", "10/12/2026 07:40"},
         {.moltiplicaGiorni = true, .importo = euro("36,00")},
         {"36,00", "59:40", "07:40", 3}},
        {"tre notti senza OK: una notte",
         {ingresso::kNotturno, "07/12/2026 20:00", "10/12/2026 07:40"},
         {.moltiplicaGiorni = false, .importo = euro("36,00")},
         {"12,00", "59:40", "07:40", 1}},
        {"notturna con sforamento orario",
         {ingresso::kNotturno, "09/12/2026 20:00", "10/12/2026 09:10"},
         {.moltiplicaGiorni = true, .importo = euro("15,00")},
         {"15,00", "13:10", "09:10", 1}},
        // 5,00 and two hours at 2,00; one day counted for the receipt
        {"convenzione oltre il tempo libero",
         {kConvenzione, "10/12/2026 09:00", "10/12/2026 12:25"},
         {},
         {"9,00", "03:25", "12:25", 1}},
        {"personalizzata con i giorni",
         {ingresso::kPersonalizzato, "08/12/2026 09:00", "10/12/2026 09:30"},
         {.importo = euro("12,00"), .giorniN = true, .giorni = 3},
         {"36,00", "48:30", "09:30", 3}},
        {"personalizzata con i giorni e un prezzo al mezzo centesimo",
         {ingresso::kPersonalizzato, "08/12/2026 09:00", "10/12/2026 09:30"},
         {.importo = euro("12,345"), .giorniN = true, .giorni = 3},
         {"37,04", "48:30", "09:30", 3}},
        {"personalizzata a importo unico",
         {ingresso::kPersonalizzato, "08/12/2026 09:00", "10/12/2026 09:30"},
         {.importo = euro("12,00"), .giorniN = false, .giorni = 3},
         {"12,00", "48:30", "09:30", 0}},
        // paid now, the vehicle stays: no exit time yet
        {"personalizzata pagata e non uscita",
         {ingresso::kPersonalizzato, "08/12/2026 09:00", "10/12/2026 09:30"},
         {.uscito = false, .pagato = true, .importo = euro("12,00"), .giorniN = false},
         {.costo = "12,00", .tempo = "48:30", .oraUscita = "0:00", .giorni = 0, .uscita = false}},
        {"personalizzata uscita e non pagata",
         {ingresso::kPersonalizzato, "08/12/2026 09:00", "10/12/2026 09:30"},
         {.uscito = true, .pagato = false, .importo = euro("12,00"), .giorniN = false},
         {.costo = "12,00", .tempo = "48:30", .oraUscita = "09:30", .giorni = 0, .pagato = false}},
        {"personalizzata né uscita né pagata",
         {ingresso::kPersonalizzato, "08/12/2026 09:00", "10/12/2026 09:30"},
         {.uscito = false, .pagato = false, .importo = euro("12,00"), .giorniN = true, .giorni = 2},
         {},
         nessunaSpunta},
        // "Giorni N." ticked with no days: stop without a word
        {"personalizzata con zero giorni",
         {ingresso::kPersonalizzato, "08/12/2026 09:00", "10/12/2026 09:30"},
         {.importo = euro("12,00"), .giorniN = true, .giorni = 0},
         {},
         uscita::Rifiuto{}},
    };
    // Each case runs proposta and then conferma on the same context, as the dialog does, and then
    // checks either the refusal or the written result.
    for (const CasoConferma& c : casi) {
        SCOPED_TRACE(c.nome);
        const uscita::Contesto contesto = c.sosta.contesto();
        ASSERT_TRUE(contesto.adesso.isValid());
        // A null error pointer is passed here, since only the presence of a proposal is checked.
        const auto proposta = uscita::proposta(contesto, nullptr);
        ASSERT_TRUE(proposta.has_value());
        const auto esito = uscita::conferma(contesto, *proposta, c.scelte);
        // Refusal cases compare title and message and skip the result checks. The "zero days" case
        // expects the default Rifiuto, with empty title and message, so that nothing is shown.
        if (c.rifiuto) {
            const auto* rifiuto = std::get_if<uscita::Rifiuto>(&esito);
            ASSERT_NE(rifiuto, nullptr);
            EXPECT_EQ(rifiuto->titolo, c.rifiuto->titolo);
            EXPECT_EQ(rifiuto->messaggio, c.rifiuto->messaggio);
            continue;
        }
        const auto* r = std::get_if<uscita::Risultato>(&esito);
        // If a refusal came back instead, its message is printed to explain the failure.
        ASSERT_NE(r, nullptr) << std::get<uscita::Rifiuto>(esito).messaggio.toStdString();
        const Scritto& s = c.scritto;
        EXPECT_EQ(r->costo, euro(s.costo));
        // As for the proposal, the written working must total exactly the written cost.
        EXPECT_EQ(r->conteggio.totale(), r->costo);
        EXPECT_EQ(r->tempo, testo(s.tempo));
        EXPECT_EQ(r->oraUscita, testo(s.oraUscita));
        EXPECT_EQ(r->giorni, s.giorni);
        EXPECT_EQ(r->uscita, s.uscita);
        EXPECT_EQ(r->pagato, s.pagato);
        EXPECT_EQ(r->avviso, testo(s.avviso));
    }
}

// The working of each kind: the rules in the order applied, each with its amount.
struct CasoConteggio {
    // Case label passed to SCOPED_TRACE.
    const char* nome;
    Sosta sosta;
    uscita::Scelte scelte;
    // Expected rows of the working in order. A row can be negative, such as the forgiven hour at
    // -1,50, or below the cent, such as the 0,005 of rounding.
    std::vector<std::pair<const char*, const char*>> passi;  // text, amount
    // Final cost after rounding: 37,035 plus the 0,005 step gives 37,04.
    const char* costo;
};

// Checks the working row by row. An hourly stay from 10:00 to 12:10 charges the first hour at 2,00
// and two later hours at 1,50. The last 10 minutes are within the 15 of tolerance, so one hour
// comes back at -1,50, for 3,50 in all.
TEST(UscitaRegole, ConteggioPerOgniGenere) {
    // Text of the row that forgives the last hour, shared by the cases that expect it.
    const char* const tolleranza = "Tolleranza 15 min: ultima ora non contata";
    // Text of the row that rounds to the cent, shared by the cases that expect it.
    const char* const arrotondamento = "Arrotondamento al centesimo";
    const CasoConteggio casi[] = {
        {"oraria con l'ultima ora perdonata",
         {ingresso::kOrario, "10/12/2026 10:00", "10/12/2026 12:10"},
         {},
         {{"Prima ora", "2,00"}, {"2 ore successive × 1,50", "3,00"}, {tolleranza, "-1,50"}},
         "3,50"},
        {"oraria di pochi minuti",
         {ingresso::kOrario, "10/12/2026 10:00", "10/12/2026 10:40"},
         {},
         {{"Prima ora", "2,00"}},
         "2,00"},
        {"oraria entro la tolleranza: resta l'importo della sosta",
         {.tipo = ingresso::kOrario,
          .entrata = "10/12/2026 10:00",
          .adesso = "10/12/2026 10:12",
          .pagato = true,
          .costo = "2,00"},
         {},
         {{"12 min entro la tolleranza di 15 min: nulla da pagare", "0,00"},
          {"Resta l'importo della sosta", "2,00"}},
         "2,00"},
        {"festiva",
         {.tipo = ingresso::kOrario,
          .entrata = "10/12/2026 10:00",
          .adesso = "10/12/2026 11:30",
          .festivo = true},
         {},
         {{"Prima ora festiva", "2,50"}, {"1 ora successiva festiva × 2,50", "2,50"}},
         "5,00"},
        // after midnight the first hour is the ordinary one
        {"festiva oltre la mezzanotte",
         {.tipo = ingresso::kOrario,
          .entrata = "09/12/2026 23:00",
          .adesso = "10/12/2026 01:30",
          .festivo = true},
         {},
         {{"Prima ora", "2,00"}, {"2 ore successive festive × 2,50", "5,00"}},
         "7,00"},
        {"speciale",
         {ingresso::kSpeciale, "10/12/2026 10:00", "10/12/2026 12:20"},
         {},
         {{"Prima ora speciale (2,00 − 0,50)", "1,50"}, {"2 ore successive × 1,00", "2,00"}},
         "3,50"},
        // the unit prices below the cent are shown as they are, and the rounding is a step of its own
        {"speciale con una riduzione sotto il centesimo",
         {.tipo = ingresso::kSpeciale,
          .entrata = "10/12/2026 10:00",
          .adesso = "10/12/2026 12:20",
          .cifraSpeciale = "0,005"},
         {},
         {{"Prima ora speciale (2,00 − 0,005)", "1,995"},
          {"2 ore successive × 1,495", "2,99"},
          {arrotondamento, "0,005"}},
         "4,99"},
        // 8:10 on the clock although 9:10 really parked
        {"oraria nella notte del ritorno all'ora solare",
         {ingresso::kOrario, "24/10/2026 22:00", "25/10/2026 06:10"},
         {},
         {{"Prima ora", "2,00"}, {"8 ore successive × 1,50", "12,00"}, {tolleranza, "-1,50"}},
         "12,50"},
        {"giornaliera di tre giorni",
         {ingresso::kGiornaliero, "07/12/2026 09:00", "10/12/2026 09:30"},
         {.moltiplicaGiorni = true, .importo = Importo()},
         {{"3 giorni × 18,00", "54,00"}},
         "54,00"},
        {"giornaliera senza OK",
         {ingresso::kGiornaliero, "08/12/2026 09:00", "10/12/2026 09:30"},
         {.moltiplicaGiorni = false, .importo = Importo()},
         {{"1 giorno × 18,00 (giorni non moltiplicati)", "18,00"}},
         "18,00"},
        {"notturna con sforamento orario",
         {ingresso::kNotturno, "09/12/2026 20:00", "10/12/2026 09:10"},
         {},
         {{"1 notte × 12,00", "12,00"}, {"Dopo la fine della notte (08:00): 2 ore × 1,50", "3,00"}},
         "15,00"},
        {"notturna oltre le ore massime",
         {ingresso::kNotturno, "09/12/2026 20:00", "10/12/2026 11:05"},
         {},
         {{"1 notte × 12,00", "12,00"},
          {"Oltre le 02:00 ore del giorno successivo: una notte in più", "12,00"}},
         "24,00"},
        {"convenzione entro il tempo libero",
         {kConvenzione, "10/12/2026 09:00", "10/12/2026 10:45"},
         {},
         {{"Convenzione, 02:00 di tempo libero", "5,00"}},
         "5,00"},
        {"convenzione oltre il tempo libero",
         {kConvenzione, "10/12/2026 09:00", "10/12/2026 12:25"},
         {},
         {{"Convenzione, 02:00 di tempo libero", "5,00"},
          {"Sforamento 01:25 (tolleranza 15 min): 2 ore × 2,00", "4,00"}},
         "9,00"},
        // a free time under the hour charges whole blocks and not the price
        {"convenzione a blocchi",
         {.tipo = kConvenzione,
          .entrata = "10/12/2026 09:00",
          .adesso = "10/12/2026 10:35",
          .tempoConvenzione = "00.30"},
         {},
         {{"01:35 di sosta in blocchi da 30 min: 3 blocchi × 2,00", "6,00"}},
         "6,00"},
        {"personalizzata con i giorni",
         {ingresso::kPersonalizzato, "08/12/2026 09:00", "10/12/2026 09:30"},
         {.importo = euro("12,345"), .giorniN = true, .giorni = 3},
         {{"3 giorni personalizzati × 12,345", "37,035"}, {arrotondamento, "0,005"}},
         "37,04"},
        {"personalizzata a importo unico",
         {ingresso::kPersonalizzato, "08/12/2026 09:00", "10/12/2026 09:30"},
         {.importo = euro("12,00"), .giorniN = false},
         {{"Importo personalizzato", "12,00"}},
         "12,00"},
    };
    // Each case proposes first, then confirms with the case's choices and compares the resulting
    // working.
    for (const CasoConteggio& c : casi) {
        SCOPED_TRACE(c.nome);
        const uscita::Contesto contesto = c.sosta.contesto();
        const auto proposta = uscita::proposta(contesto, nullptr);
        ASSERT_TRUE(proposta.has_value());
        uscita::Scelte scelte = c.scelte;
        // For every kind except the personalized one, the amount box cannot be typed in, so the
        // proposal's amount stands in the choices. A personalized case keeps the amount it typed,
        // such as 12,345.
        if (proposta->genere != Genere::Personalizzato) scelte.importo = proposta->importo;
        const auto esito = uscita::conferma(contesto, *proposta, scelte);
        const auto* r = std::get_if<uscita::Risultato>(&esito);
        ASSERT_NE(r, nullptr);
        Conteggio atteso;
        // Builds the expected working through the same aggiungi the code uses, parsing each amount
        // as euro.
        for (const auto& [testoPasso, importo] : c.passi) atteso.aggiungi(testo(testoPasso), euro(importo));
        // Comparing the rows alone first gives a readable difference when the working differs. The
        // full object is then compared in case it holds more than its rows.
        EXPECT_EQ(r->conteggio.righe(), atteso.righe());
        EXPECT_EQ(r->conteggio, atteso);
        EXPECT_EQ(r->costo, euro(c.costo));
    }
}

}  // namespace
