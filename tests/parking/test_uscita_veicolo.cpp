// The exit as an operation, on both engines: what it reads, and two desks on one stay.
#include "archivio/sql.h"
#include "cards/tessere_scritture.h"
#include "cards/tessere_sql.h"
#include "cash/cassa_scritture.h"
#include "cash/cassa_sql.h"
#include "config/impostazioni.h"
#include "parking/IngressoVeicolo.h"
#include "parking/UscitaVeicolo.h"
#include "parking/ingresso.h"
#include "parking/parcheggio_scritture.h"
#include "parking/parcheggio_sql.h"
#include "parking/prezzi_ricalcolati.h"
#include "parking/soggiorni_sql.h"
#include "parking/uscite_scritture.h"
#include "parking/uscite_sql.h"
#include "registro/registro_sql.h"
#include "settings/impostazioni_tariffe_scritture.h"
#include "settings/impostazioni_tariffe_sql.h"
#include "support/archivio_di_prova.h"
#include "support/orologio_di_prova.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <functional>

namespace {

// Fixed day for every stay, clock and cash period, so that days and nights are counted the same on
// every run.
const QDate kOggi(2026, 12, 13);

// One desk: its own connection, settings, clock and operator.
class Postazione {
  public:
    // Builds one desk over a shared archive. Members are initialized in declaration order, so the
    // temporary folder must stay declared before the settings that take its path, and the context
    // must come after the settings and clock it holds.
    explicit Postazione(Database& archivio)
        : m_impostazioni(m_cartella.path() + QLatin1Char('/')),
          m_contesto{archivio, m_impostazioni, m_orologio, {}, m_cartella.path()} {
        // Fills the settings with the delivered defaults; tests that need other values write over
        // them after construction.
        m_impostazioni.completaConValoriConsegnati();
        // Every desk starts at 11:30 on kOggi, so a stay entered at 09:00 by entra() lasts 2:30 at
        // the exit.
        m_orologio.imposta(QDateTime(kOggi, QTime(11, 30)));
    }
    const ContestoOperazione& contesto() const { return m_contesto; }
    Impostazioni& impostazioni() { return m_impostazioni; }
    OrologioDiProva& orologio() { return m_orologio; }

  private:
    QTemporaryDir m_cartella;
    Impostazioni m_impostazioni;
    OrologioDiProva m_orologio;
    // Holds the archive, the settings and the clock together, with an empty operator field and the
    // desk's own folder; UscitaVeicolo and IngressoVeicolo take their inputs from it.
    ContestoOperazione m_contesto;
};

// Prices only: 2,00 first hour, 1,50 later hours, 18,00 day, 12,00 night and 5,00 convention. The
// other panel fields keep their defaults.
tariffe::Pannello pannello() {
    tariffe::Pannello p;
    p.primaOra = Importo::daEuro(2);
    p.oreSuccessive = Importo::daCentesimi(150);
    p.giornaliero = Importo::daEuro(18);
    p.notturno = Importo::daEuro(12);
    p.convenzioneOFrazione = Importo::daEuro(5);
    return p;
}

class UscitaVeicoloProva : public SuEntrambiIMotori {
  protected:
    // Registers a stay of the given kind, plate AB123CD, category "P", entered at 09:00 on kOggi,
    // straight through parcheggio_sql. Returns its conta, the key used by every later call.
    qint64 entra(const QString& tipo) {
        Soggiorno s;
        s.data = kOggi;
        s.tipoSosta = TipoSosta::daTesto(tipo);
        s.targa = QStringLiteral("AB123CD");
        s.oraEntrata = QStringLiteral("09:00");
        s.tipo = QStringLiteral("P");
        return parcheggio_sql::registraIngresso(db(), s);
    }
};

// Before deciding the stay is read once (and its convention once); after
// writing it is read once more, for the receipt. Nothing else reads Auto.
TEST_P(UscitaVeicoloProva, LeggeIlSoggiornoUnaVoltaPrimaEUnaDopo) {
    // An active convention with one hour of free time, so that the convention case has a row to
    // read.
    Convenzione bar;
    bar.nome = QStringLiteral("BAR SPORT");
    bar.importo = Importo::daEuro(5);
    bar.sforamento = Importo::daEuro(2);
    bar.tempo = QStringLiteral("01.00");
    bar.attiva = true;
    const qint64 idBar = impostazioni_tariffe_sql::aggiungiConvenzione(db(), bar);
    struct Caso {
        QString tipo;
        int lettureConvenzione;
    };
    // An hourly stay must read no convention, while a convention stay must read its convention
    // exactly once.
    for (const Caso& caso : {Caso{ingresso::kOrario, 0}, Caso{ingresso::tipoConvenzione(idBar), 1}}) {
        SCOPED_TRACE(caso.tipo.toStdString());
        const qint64 conta = entra(caso.tipo);
        Postazione desk(db());
        int lettureAuto = 0;
        int lettureConvenzioni = 0;
        QStringList scritture;
        // Sees every statement the connection runs. Text is collapsed and upper-cased before
        // matching, and the spaces around " FROM AUTO " keep longer table names out of the count.
        db().osservaIstruzioni([&](const QString& testo) {
            const QString t = testo.simplified().toUpper();
            if (t.startsWith(QStringLiteral("SELECT")) && t.contains(QStringLiteral(" FROM AUTO ")))
                ++lettureAuto;
            if (t.startsWith(QStringLiteral("SELECT")) && t.contains(QStringLiteral("FROM LE_CONVENZIONI")))
                ++lettureConvenzioni;
            if (t.startsWith(QStringLiteral("UPDATE AUTO"))) scritture << t;
        });
        UscitaVeicolo uscita(desk.contesto());
        auto preparata = uscita.prepara(conta, pannello());
        ASSERT_TRUE(std::holds_alternative<UscitaVeicolo::Preparata>(preparata));
        // Preparing reads the stay exactly once.
        EXPECT_EQ(lettureAuto, 1);
        auto esito = uscita.conferma(std::get<UscitaVeicolo::Preparata>(preparata), {}, QStringLiteral("C"));
        db().osservaIstruzioni({});
        ASSERT_TRUE(std::holds_alternative<UscitaVeicolo::Scritta>(esito));
        // Confirming adds exactly one read, the one made for the receipt after writing.
        EXPECT_EQ(lettureAuto, 2);
        EXPECT_EQ(lettureConvenzioni, caso.lettureConvenzione);
        // The exit is written with a single UPDATE of Auto.
        ASSERT_EQ(scritture.size(), 1);
        const Soggiorno& scritto = std::get<UscitaVeicolo::Scritta>(esito).soggiorno;
        EXPECT_TRUE(scritto.uscito && scritto.pagato);
        // The exit time is the desk clock's 11:30, not the time on the machine running the test.
        EXPECT_EQ(scritto.oraUscita, QStringLiteral("11:30"));
        EXPECT_EQ(scritto, *uscite_sql::soggiorno(db(), conta));  // the receipt shows what is stored
    }
}

// Two desks open the exit of one stay; the second to confirm is refused with
// the reason, and the archive keeps the first desk's exit alone.
TEST_P(UscitaVeicoloProva, DuePostazioniSullaStessaUscita) {
    const qint64 conta = entra(ingresso::kGiornaliero);
    // A second connection with the same parameters, so the two desks do not share a connection.
    auto altra = Database::apri(prova().parametri());
    Postazione prima(db());
    Postazione seconda(*altra);
    UscitaVeicolo uscitaPrima(prima.contesto());
    UscitaVeicolo uscitaSeconda(seconda.contesto());
    // Both desks prepare before either confirms, so both hold a proposal for a stay that was still
    // open.
    const auto p1 = std::get<UscitaVeicolo::Preparata>(uscitaPrima.prepara(conta, pannello()));
    const auto p2 = std::get<UscitaVeicolo::Preparata>(uscitaSeconda.prepara(conta, pannello()));
    uscita::Scelte scelte;
    const auto e1 = uscitaPrima.conferma(p1, scelte, QStringLiteral("C"));
    ASSERT_TRUE(std::holds_alternative<UscitaVeicolo::Scritta>(e1));
    scelte.moltiplicaGiorni = false;  // the second desk would have written another amount
    // The second confirmation is refused as having been made by another desk, with
    // UscitaVeicolo::kGiaUscito as the message.
    const auto e2 = uscitaSeconda.conferma(p2, scelte, QStringLiteral("B"));
    ASSERT_TRUE(std::holds_alternative<UscitaVeicolo::Rifiuto>(e2));
    EXPECT_TRUE(std::get<UscitaVeicolo::Rifiuto>(e2).altraPostazione);
    EXPECT_EQ(std::get<UscitaVeicolo::Rifiuto>(e2).messaggio, UscitaVeicolo::kGiaUscito);
    const auto s = uscite_sql::soggiorno(db(), conta);
    // The stored payment type and cost are those of the first desk's "C" exit, not the second
    // desk's "B".
    EXPECT_EQ(s->tipoPagamento, QStringLiteral("C"));
    EXPECT_EQ(s->costo, std::get<UscitaVeicolo::Scritta>(e1).soggiorno.costo);
    // a stay already settled is not offered again
    EXPECT_TRUE(std::holds_alternative<UscitaVeicolo::Rifiuto>(uscitaSeconda.prepara(conta, pannello())));
}

// The card is checked against what the exit would take; spent meanwhile at
// another desk, it is refused in the exit's transaction and the stay stays
// unpaid; topped up, the same exit goes through with the amount it writes.
TEST_P(UscitaVeicoloProva, TesseraSpesaAltroveTraControlloEUscita) {
    const qint64 conta = entra(ingresso::kGiornaliero);
    tessere::Tessera t;
    t.codice = QStringLiteral("CARD0001");
    t.cliente = QStringLiteral("Mario Rossi");
    t.dataEmissione = kOggi;
    t.oraEmissione = QStringLiteral("08:00");
    // Balance 20,00, enough for the 18,00 daily charge until another desk spends 5,00 of it.
    t.saldo = Importo::daEuro(20);
    const qint64 id = *tessere_sql::emetti(db(), t);
    Postazione desk(db());
    UscitaVeicolo uscita(desk.contesto());
    const auto p = std::get<UscitaVeicolo::Preparata>(uscita.prepara(conta, pannello()));
    uscita::Scelte scelte;
    scelte.importo = p.proposta.importo;
    // A daily stay of 2:30 costs one day at 18,00; this is the amount the card is checked against.
    ASSERT_EQ(UscitaVeicolo::daPagare(p, scelte), Importo::daEuro(18));

    auto altra = Database::apri(prova().parametri());
    // Spends 5,00 on the other connection between preparing and confirming, which leaves 15,00,
    // less than the 18,00 due.
    ASSERT_EQ(tessere_sql::addebita(*altra, {id, Importo::daEuro(5), QDateTime(kOggi, QTime(11, 0))}),
              tessere_sql::EsitoAddebito::Addebitato);
    // Confirms with the card id; the credit is checked again when the exit is written, so the
    // refusal reports the balance left at that moment.
    const auto rifiutata = uscita.conferma(p, scelte, QStringLiteral("C"), id);
    ASSERT_TRUE(std::holds_alternative<UscitaVeicolo::Rifiuto>(rifiutata));
    EXPECT_TRUE(std::get<UscitaVeicolo::Rifiuto>(rifiutata).tesseraRifiutata);
    EXPECT_TRUE(
        std::get<UscitaVeicolo::Rifiuto>(rifiutata).messaggio.startsWith(tessere::kCreditoInsufficiente));
    EXPECT_TRUE(std::get<UscitaVeicolo::Rifiuto>(rifiutata).messaggio.contains(
        QStringLiteral("Credito Residuo: 15,00")));
    Soggiorno s = *uscite_sql::soggiorno(db(), conta);
    EXPECT_FALSE(s.pagato || s.uscito);
    // The balance is still 15,00, so the refused exit charged nothing to the card.
    EXPECT_EQ(tessere_sql::tessera(db(), id)->saldo, Importo::daEuro(15));

    // Topping up 10,00 brings the balance to 25,00. The same prepared exit then goes through and
    // leaves 25,00 − 18,00 = 7,00.
    ASSERT_TRUE(tessere_sql::ricarica(*altra, id, kOggi, QStringLiteral("11:10"), Importo::daEuro(10)));
    const auto pagata = uscita.conferma(p, scelte, QStringLiteral("C"), id);
    ASSERT_TRUE(std::holds_alternative<UscitaVeicolo::Scritta>(pagata));
    s = *uscite_sql::soggiorno(db(), conta);
    EXPECT_TRUE(s.pagato && s.uscito);
    EXPECT_EQ(s.costo, Importo::daEuro(18));
    // Paying by card records the card payment type even though "C" was passed.
    EXPECT_EQ(s.tipoPagamento, UscitaVeicolo::kPagamentoConTessera);
    EXPECT_EQ(tessere_sql::tessera(db(), id)->saldo, Importo::daEuro(7));
    EXPECT_EQ(tessere_sql::spese(db(), id).front().importo, Importo::daEuro(18));
}

// An exit priced with prices typed in the panel over the stored ones is journalled with
// both amounts; the stored prices (ticks as the operator set them) journal nothing.
TEST_P(UscitaVeicoloProva, PrezziDelPannelloDiversiDalListinoNelRegistro) {
    Postazione desk(db());
    // The stored prices as the desk's settings give them; the panels below start from these.
    const auto listino = prezzi_ricalcolati::tariffarioAttuale(db(), desk.impostazioni());
    ASSERT_TRUE(listino);
    // Enters a new hourly stay, exits it at the desk clock with the given panel and the proposed
    // amount, and returns its conta. Every call therefore prices the same 2:30.
    const auto esci = [&](const tariffe::Pannello& pannello) {
        const qint64 conta = entra(ingresso::kOrario);
        UscitaVeicolo uscita(desk.contesto());
        const auto p = std::get<UscitaVeicolo::Preparata>(uscita.prepara(conta, pannello));
        uscita::Scelte scelte;
        scelte.importo = p.proposta.importo;
        EXPECT_TRUE(std::holds_alternative<UscitaVeicolo::Scritta>(
            uscita.conferma(p, scelte, QStringLiteral("C"), std::nullopt)));
        return conta;
    };
    // Reads the journal entries whose action is ImportoModificato.
    const auto modificati = [&] {
        return registro_sql::voci(db(), {{}, {}, {}, registro_sql::Azione::ImportoModificato});
    };
    tariffe::Pannello memorizzato = ricalcolo::pannello(*listino, QStringLiteral("P"), TipoSosta{});
    // Changing only the tolerance tick leaves the prices as stored, so the exit must journal
    // nothing.
    memorizzato.tolleranzaAttiva = !memorizzato.tolleranzaAttiva;
    const Importo tariffa = uscite_sql::soggiorno(db(), esci(memorizzato))->costo;
    EXPECT_TRUE(modificati().empty());

    tariffe::Pannello scritto = memorizzato;
    // One euro more on the first hour over the same 2:30 gives exactly one euro more in total,
    // which is the gap the journal entry records.
    scritto.primaOra = memorizzato.primaOra + Importo::daEuro(1);  // the same times: one euro more
    esci(scritto);
    const auto voci = modificati();
    ASSERT_EQ(voci.size(), 1u);
    // The entry keeps the stored price's amount under "tariffa" and the amount actually charged
    // under "prezzi del pannello", both formatted by formatoMigliaia.
    EXPECT_EQ(voci.front().prima, QStringLiteral("tariffa ") + tariffa.formatoMigliaia());
    EXPECT_EQ(voci.front().dopo,
              QStringLiteral("prezzi del pannello ") + (tariffa + Importo::daEuro(1)).formatoMigliaia());
}

// The exit and the price worked out again afterwards read the night end, the
// hours past it and the special reduction alike: with settings away from the
// delivered ones the stored price is found again, unmarked, and differs from
// what the delivered settings would charge.
TEST_P(UscitaVeicoloProva, RicalcoloLeggeLeImpostazioniComeLUscita) {
    struct Caso {
        const char* nome;
        QString tipo;
        QDate giorno;
        const char* oraEntrata;
        std::function<void(Impostazioni&)> imposta;
    };
    // Each case changes one setting away from the delivered value: the night's end, the hours
    // allowed past it, or the special reduction.
    const Caso casi[] = {
        {"notte finita alle 10", ingresso::kNotturno, kOggi.addDays(-1), "20:00",
         [](Impostazioni& imp) { imp.scrivi(chiavi::notturno_limite_sforo, QStringLiteral("10:00")); }},
        {"quattro ore oltre la notte", ingresso::kNotturno, kOggi.addDays(-1), "20:00",
         [](Impostazioni& imp) { imp.scrivi(chiavi::limite_max, 4); }},
        {"speciale scontata di 0,50", ingresso::kSpeciale, kOggi, "09:00",
         [](Impostazioni& imp) { imp.scrivi(chiavi::cifra_speciale, QStringLiteral("0,50")); }},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        Soggiorno entrato;
        entrato.data = caso.giorno;
        entrato.tipoSosta = TipoSosta::daTesto(caso.tipo);
        entrato.targa = QStringLiteral("AB123CD");
        entrato.oraEntrata = QString::fromLatin1(caso.oraEntrata);
        entrato.tipo = QStringLiteral("P");
        const qint64 conta = parcheggio_sql::registraIngresso(db(), entrato);
        // Desks keep their settings in separate temporary folders. This one keeps the delivered
        // values while the next desk is changed.
        Postazione consegnata(db());
        Postazione desk(db());
        caso.imposta(desk.impostazioni());
        const auto tariffario = prezzi_ricalcolati::tariffarioAttuale(db(), desk.impostazioni());
        ASSERT_TRUE(tariffario);

        UscitaVeicolo uscita(desk.contesto());
        // The panel is built from the changed tariff for this stay's category and kind, so the
        // exit prices with the changed setting.
        const auto p = std::get<UscitaVeicolo::Preparata>(
            uscita.prepara(conta, ricalcolo::pannello(*tariffario, entrato.tipo, entrato.tipoSosta)));
        uscita::Scelte scelte;
        scelte.importo = p.proposta.importo;
        // Takes the proposed days as well, so night stays are written with the nights counted.
        scelte.giorni = p.proposta.giorni;
        ASSERT_TRUE(std::holds_alternative<UscitaVeicolo::Scritta>(
            uscita.conferma(p, scelte, QStringLiteral("C"), std::nullopt)));
        const Soggiorno uscito = *uscite_sql::soggiorno(db(), conta);

        // Reworking the stored exit with the same tariff must give back its total cost and must
        // not mark it as different.
        const auto ricalcolato = prezzi_ricalcolati::ricalcola(*tariffario, uscito);
        ASSERT_TRUE(ricalcolato);
        EXPECT_EQ(ricalcolato->costo, uscito.costoTotale());
        EXPECT_FALSE(ricalcolato->diverso);
        // The same stay reworked with the delivered settings must cost something else, which shows
        // that the changed setting was actually read.
        const auto conConsegnate = prezzi_ricalcolati::ricalcola(
            *prezzi_ricalcolati::tariffarioAttuale(db(), consegnata.impostazioni()), uscito);
        ASSERT_TRUE(conConsegnate);
        EXPECT_NE(conConsegnate->costo, uscito.costoTotale());
    }
}

// A stay paid in one cash period and let out in a later one: the first
// payment keeps its amount and period; what the exit still charges is a
// payment of its own, booked to the period open at the exit.
TEST_P(UscitaVeicoloProva, PagatoInUnPeriodoUscitoInUnAltro) {
    struct Caso {
        const char* nome;
        QString tipo;
        // Paid at entry through IngressoVeicolo with the anticipato setting on, instead of through
        // a first exit that leaves the vehicle inside.
        bool anticipato;             // paid at entry
        uscita::Scelte primaUscita;  // paid, left inside (when not paid at entry)
        QDate giornoUscita;
        const char* primoPagamento;
        const char* pagatoAllUscita;
    };
    // The vehicle is paid for but stays inside; the amount and days keep their defaults.
    uscita::Scelte pagatoDentro;
    pagatoDentro.uscito = false;
    uscita::Scelte personalizzato = pagatoDentro;
    personalizzato.importo = Importo::daEuro(20);
    personalizzato.giorniN = false;
    const Caso casi[] = {
        {"personalizzato pagato 20,00", ingresso::kPersonalizzato, false, personalizzato, kOggi, "20,00",
         "0,00"},
        {"giornaliero pagato il primo giorno", ingresso::kGiornaliero, false, pagatoDentro, kOggi.addDays(2),
         "18,00", "18,00"},  // two days at 18,00, one of them paid
        {"notturno pagato all'ingresso", ingresso::kNotturno, true, {}, kOggi.addDays(1), "0,00", "12,00"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Empties the cash table so each case opens its own periods from scratch.
        sql::esegui(db(), QStringLiteral("DELETE FROM cassa"));
        Postazione desk(db());
        desk.orologio().imposta(QDateTime(kOggi, QTime(9, 0)));
        // Period A opens at 08:00; the desk clock at 09:00 falls inside it, so the first payment
        // is booked to A.
        const qint64 periodoA = *cassa_sql::apri(db(), 1, QStringLiteral("MARIO"),
                                                 QDateTime(kOggi, QTime(8, 0)), {}, {}, nullptr);
        qint64 conta = 0;
        if (c.anticipato) {
            desk.impostazioni().scrivi(chiavi::anticipato, true);
            IngressoVeicolo::Dati dati;
            dati.targa = QStringLiteral("NT123NT");
            dati.tipoSosta = TipoSosta::daTesto(c.tipo);
            dati.categoria = QStringLiteral("P");
            conta = std::get<Soggiorno>(IngressoVeicolo(desk.contesto()).registra(dati)).conta;
        } else {
            conta = entra(c.tipo);
            UscitaVeicolo pagamento(desk.contesto());
            const auto p = std::get<UscitaVeicolo::Preparata>(pagamento.prepara(conta, pannello()));
            ASSERT_TRUE(std::holds_alternative<UscitaVeicolo::Scritta>(
                pagamento.conferma(p, c.primaUscita, QStringLiteral("C"))));
        }
        const Soggiorno pagato = *uscite_sql::soggiorno(db(), conta);
        ASSERT_TRUE(pagato.pagato && !pagato.uscito);
        EXPECT_EQ(pagato.idCassa, periodoA);
        EXPECT_EQ(pagato.costo, Importo::daTestoOZero(QString::fromLatin1(c.primoPagamento)));
        // Takings of A before the exit, compared again after the later payment.
        const auto incassoA = cassa_sql::totali(db(), periodoA).parcheggi();

        // A is closed and B opened on the exit day, so the exit falls in a different period from
        // the first payment.
        ASSERT_TRUE(cassa_sql::chiudi(db(), periodoA, QDateTime(kOggi, QTime(20, 0)), {}));
        const qint64 periodoB = *cassa_sql::apri(db(), 1, QStringLiteral("LUIGI"),
                                                 QDateTime(c.giornoUscita, QTime(7, 0)), {}, {}, nullptr);
        desk.orologio().imposta(QDateTime(c.giornoUscita, QTime(7, 30)));
        UscitaVeicolo uscita(desk.contesto());
        const auto p = std::get<UscitaVeicolo::Preparata>(uscita.prepara(conta, pannello()));
        // The proposal knows what was already paid and offers only the rest.
        EXPECT_EQ(p.proposta.giaPagato, pagato.costo);
        uscita::Scelte esce;
        esce.importo = p.proposta.importo;
        esce.giorniN = false;
        const auto esito = uscita.conferma(p, esce, QStringLiteral("B"));
        ASSERT_TRUE(std::holds_alternative<UscitaVeicolo::Scritta>(esito));
        const auto& scritta = std::get<UscitaVeicolo::Scritta>(esito);
        const Importo ora = Importo::daTestoOZero(QString::fromLatin1(c.pagatoAllUscita));
        // What the exit charges now, apart from the first payment: 0,00 for the personalized stay,
        // 18,00 for the second day, and 12,00 for the night.
        EXPECT_EQ(scritta.risultato.pagatoOra, ora);

        const Soggiorno uscito = *uscite_sql::soggiorno(db(), conta);
        EXPECT_TRUE(uscito.uscito && uscito.pagato);
        // the first payment as it was
        EXPECT_EQ(uscito.costo, pagato.costo);
        EXPECT_EQ(uscito.idCassa, periodoA);
        EXPECT_EQ(uscito.dataPagamento, pagato.dataPagamento);
        EXPECT_EQ(uscito.tipoPagamento, pagato.tipoPagamento);
        // The stay's total is the first payment plus the one made at the exit.
        EXPECT_EQ(uscito.costoTotale(), pagato.costo + ora);
        EXPECT_EQ(scritta.soggiorno, uscito);
        // A's takings are unchanged: the later payment is not added to the closed period.
        EXPECT_EQ(cassa_sql::totali(db(), periodoA).parcheggi(), incassoA);
        EXPECT_EQ(cassa_sql::totali(db(), periodoB).parcheggi(), ora);
        // Both ways of totalling B give only the exit payment.
        EXPECT_EQ(cassa_sql::totaliDeiMovimenti(db(), periodoB).parcheggi(), ora);
        // Takings by payment day include the first payment only when it fell on the exit day,
        // which is the case only for the personalized stay leaving on kOggi.
        EXPECT_EQ(soggiorni_sql::incassoPerPagamento(db(), c.giornoUscita),
                  ora + (c.giornoUscita == kOggi ? pagato.costo : Importo()));
        // the period's listing shows the further payment as its own row
        const auto righeB = soggiorni_sql::dellaCassaPerPagamento(db(), periodoB);
        // With nothing charged at the exit, B lists no row for this stay.
        if (ora.zero()) {
            EXPECT_TRUE(righeB.empty());
        } else {
            ASSERT_EQ(righeB.size(), 1u);
            EXPECT_EQ(righeB[0].conta, conta);
            EXPECT_EQ(righeB[0].costo, ora);
            EXPECT_EQ(righeB[0].idCassa, periodoB);
            EXPECT_EQ(righeB[0].tipoPagamento, QStringLiteral("B"));
            EXPECT_EQ(righeB[0].dataPagamento, c.giornoUscita);
        }
        // the exit touched a closed period's stay: it cannot be cancelled any more
        EXPECT_NE(uscite_sql::annullaUscita(db(), conta, c.giornoUscita),
                  uscite_sql::EsitoAnnullamento::Annullata);
        // Deleting the stay also takes its exit payment out of B's totals.
        parcheggio_sql::eliminaSoggiorno(db(), conta);
        EXPECT_EQ(cassa_sql::totali(db(), periodoB).parcheggi(), Importo());  // its payments went with it
    }
}

// Runs each TEST_P above once for each engine provided by SuEntrambiIMotori.
SU_ENTRAMBI_I_MOTORI(UscitaVeicoloProva);

}  // namespace
