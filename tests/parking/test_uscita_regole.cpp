#include "parking/convenzioni.h"
#include "parking/ingresso.h"
#include "parking/uscita.h"

#include <gtest/gtest.h>

namespace {

using uscita::Genere;

Importo euro(const char* testo) {
    return *Importo::daTesto(QString::fromLatin1(testo));
}

QString testo(const char* t) {
    return t ? QString::fromUtf8(t) : QString();
}

// "dd/MM/yyyy HH:mm" on the local clock (the suite runs in Europe/Rome)
QDateTime alle(const char* quando) {
    return QDateTime::fromString(QString::fromLatin1(quando), QStringLiteral("dd/MM/yyyy HH:mm"));
}

// The stay as read at the exit, on a small garage's panel: the night ends at
// 08:00 with two hours of overrun; a convention of 5,00 frees two hours, then 2,00 an hour.
struct Sosta {
    QString tipo;
    const char* entrata;
    const char* adesso;
    bool uscito = false;
    bool pagato = false;
    const char* costo = "0,00";
    const char* tempoConvenzione = "02.00";
    bool pagaPrimaOraInTolleranza = false;

    uscita::Contesto contesto() const {
        uscita::Contesto c;
        const QDateTime da = alle(entrata);
        c.soggiorno.data = da.date();
        c.soggiorno.oraEntrata = da.time().toString(QStringLiteral("HH:mm"));
        c.soggiorno.tipoAssistenza = tipo;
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
        c.regole = {pagaPrimaOraInTolleranza, euro("0,50")};
        c.adesso = alle(adesso);
        c.fineNotte = QTime(8, 0);
        c.oreMassime = 2;
        c.tempoConvenzione = QString::fromLatin1(tempoConvenzione);
        c.prezzoSforamento = euro("2,00");
        return c;
    }
};

const QString kConvenzione = ingresso::tipoConvenzione(7);

// What the exit dialog opens with. Unnamed flags are off and texts empty,
// except the ticks most kinds propose.
struct Attesa {
    Genere genere;
    const char* importo = "0,00";
    bool importoVisibile = true;
    bool importoModificabile = false;
    int giorni = 1;
    const char* testoGiorni = "1";
    const char* titoloGiorni = "Giorni di permanenza";
    bool giorniModificabili = true;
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
         {.genere = Genere::Giornaliero,
          .importo = "36,00",
          .importoVisibile = false,
          .giorni = 2,
          .testoGiorni = "2"}},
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
    for (const CasoProposta& c : casi) {
        SCOPED_TRACE(c.nome);
        const Attesa& a = c.attesa;
        QString errore;
        const auto p = uscita::proposta(c.sosta.contesto(), &errore);
        ASSERT_TRUE(p.has_value()) << errore.toStdString();
        EXPECT_EQ(p->genere, a.genere);
        EXPECT_EQ(p->importo, euro(a.importo));
        EXPECT_EQ(p->importoVisibile, a.importoVisibile);
        EXPECT_EQ(p->importoModificabile, a.importoModificabile);
        EXPECT_EQ(p->giorni, a.giorni);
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

TEST(UscitaRegole, ConvenzioneConTempoLiberoIllegibile) {
    const Sosta sosta{.tipo = kConvenzione,
                      .entrata = "10/12/2026 09:00",
                      .adesso = "10/12/2026 10:00",
                      .tempoConvenzione = "due ore"};
    QString errore;
    EXPECT_FALSE(uscita::proposta(sosta.contesto(), &errore).has_value());
    EXPECT_EQ(errore, convenzioni::kMessaggioTempoIllegibile);
}

}  // namespace
