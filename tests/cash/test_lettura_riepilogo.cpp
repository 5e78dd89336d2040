// The day's summary of the cash read from the archive, on both engines: a day of
// two periods by two operators with cash, card and prepaid-card takings, a
// "Versamento", a void with its reason and a blind count 5,00 short; a period of
// the day before stays out. The heading is the garage's name, the receipts' first
// header line.
#include "cash/lettura_riepilogo.h"
#include "cash/movimenti_cassa.h"
#include "cash/periodi_cassa.h"
#include "parking/uscite_scritture.h"
#include "printing/documento_stampa.h"
#include "settings/impostazioni_archivio.h"
#include "shell/sessione.h"
#include "support/archivio_di_prova.h"
#include "support/movimenti_di_prova.h"
#include "support/orologio_di_prova.h"

#include <gtest/gtest.h>

namespace {

const QDate kOggi(2026, 12, 13);
const Sessione kMario{QStringLiteral("MARIO"), false};
const Sessione kLucia{QStringLiteral("LUCIA"), false};
using incassi::Tipo;
using riepilogo_giornaliero::Periodo;

class LetturaRiepilogo : public SuEntrambiIMotori {
  protected:
    void SetUp() override {
        SuEntrambiIMotori::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        db().impostaAutore(QStringLiteral("CASSA-1"), kMario.utente, &m_orologio);
    }
    qint64 apri(const Sessione& chi, const QDateTime& quando, int euro) {
        m_orologio.imposta(quando);
        return periodi_cassa::apri(db(), chi, quando, Importo::daEuro(euro), QString()).periodo->id;
    }

    OrologioDiProva m_orologio;
};

TEST_P(LetturaRiepilogo, DuePeriodiDiDueOperatori) {
    impostazioni_archivio::salvaRigheDitta(db(),
                                           {QStringLiteral("GARAGE ROSSI SRL"), QStringLiteral("Via Po 2")});
    // the evening before: LUCIA's period, closed confirming the amount
    const qint64 ieri = apri(kLucia, QDateTime(kOggi.addDays(-1), QTime(18, 0)), 30);
    sostaUscitaPagata(db(), QStringLiteral("ZZ999ZZ"), "9,00", kOggi.addDays(-1));
    ASSERT_TRUE(
        periodi_cassa::chiudi(db(), ieri, QDateTime(kOggi.addDays(-1), QTime(23, 0)), Importo::daEuro(39))
            .periodo);

    // MARIO in the morning: 3,50 in cash, 20,00 by card, a stay of 12,00 voided,
    // 50,00 taken to the bank, 48,50 counted against 53,50 expected
    const qint64 mattina = apri(kMario, QDateTime(kOggi, QTime(8, 0)), 100);
    sostaUscitaPagata(db(), QStringLiteral("AA111AA"), "3,50", kOggi);
    uscite_sql::cambiaTipoPagamento(db(), sostaUscitaPagata(db(), QStringLiteral("CC333CC"), "20,00", kOggi),
                                    QStringLiteral("B"));
    const qint64 sbagliata = sostaUscitaPagata(db(), QStringLiteral("BB222BB"), "12,00", kOggi);
    m_orologio.imposta(QDateTime(kOggi, QTime(10, 30)));
    ASSERT_EQ(uscite_sql::annullaUscita(db(), sbagliata, kOggi, nullptr, QStringLiteral("targa sbagliata")),
              uscite_sql::EsitoAnnullamento::Annullata);
    ASSERT_TRUE(movimenti_cassa::registra(db(), kMario, movimenti_contanti_sql::Tipo::Versamento,
                                          Importo::daEuro(50), QStringLiteral("in banca"),
                                          QDateTime(kOggi, QTime(11, 0)))
                    .movimento);
    conteggio_cassa::Conteggio contati;  // 2 x 20, 5, 2, 1, 0,50
    for (const auto& [taglio, pezzi] : {std::pair{4, 2}, {6, 1}, {7, 1}, {8, 1}, {9, 1}})
        contati.imposta(taglio, pezzi);
    const auto chiusa = periodi_cassa::chiudiContando(db(), mattina, QDateTime(kOggi, QTime(14, 0)), contati,
                                                      Importo::daCentesimi(5350),
                                                      QStringLiteral("resto sbagliato"), Importo());
    ASSERT_TRUE(chiusa.periodo) << chiusa.rifiuto.toStdString();

    // LUCIA in the afternoon, still open: a stay in cash, a card sold and topped
    // up with 20,00 in cash, a stay of 7,00 paid with it, an extra of 5,00
    const qint64 pomeriggio = apri(kLucia, QDateTime(kOggi, QTime(14, 30)), 50);
    incassiDiOgniTipo(db(), kLucia.utente, kOggi);

    const auto r = lettura_riepilogo::leggi(db(), kOggi, QDateTime(kOggi, QTime(18, 0)));
    EXPECT_EQ(r.intestazione, QStringLiteral("GARAGE ROSSI SRL"));
    for (const DocumentoStampa& d : {riepilogo_giornaliero::rotolo(r), riepilogo_giornaliero::a4(r)}) {
        const QStringList righe = testoDelDocumento(d).at(0);
        ASSERT_GE(righe.size(), 2);
        EXPECT_EQ(righe[0].trimmed(), QStringLiteral("GARAGE ROSSI SRL"));
        EXPECT_EQ(righe[1].trimmed(), QStringLiteral("RIEPILOGO GIORNALIERO"));
    }
    ASSERT_EQ(r.periodi.size(), 2u);
    const Periodo& p1 = r.periodi[0];
    const Periodo& p2 = r.periodi[1];
    EXPECT_EQ(p1.numero, mattina);
    EXPECT_EQ(p1.operatore, kMario.utente);
    EXPECT_EQ(p2.numero, pomeriggio);
    EXPECT_EQ(p2.operatore, kLucia.utente);

    struct Caso {
        const Periodo* periodo;
        Tipo tipo;
        int numero;
        Importo importo;
    };
    const Caso casi[] = {
        {&p1, Tipo::Contanti, 1, Importo::daCentesimi(350)},  // the voided stay is out
        {&p1, Tipo::Carta, 1, Importo::daEuro(20)},
        {&p1, Tipo::Tessera, 0, Importo()},
        {&p2, Tipo::Contanti, 3, Importo::daCentesimi(2850)},
        {&p2, Tipo::Tessera, 1, Importo::daEuro(7)},
        {&p2, Tipo::Carta, 0, Importo()},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.periodo->operatore.toStdString() + " " + incassi::nome(c.tipo).toStdString());
        EXPECT_EQ(c.periodo->numeri.diTipo(c.tipo), c.numero);
        EXPECT_EQ(c.periodo->incassi.diTipo(c.tipo), c.importo);
    }

    ASSERT_EQ(p1.movimenti.size(), 1u);
    EXPECT_EQ(p1.movimenti[0].tipo, QStringLiteral("Versamento"));
    EXPECT_EQ(p1.movimenti[0].effetto, -Importo::daEuro(50));
    EXPECT_EQ(p1.movimenti[0].motivo, QStringLiteral("in banca"));
    ASSERT_EQ(p1.storni.size(), 1u);
    EXPECT_EQ(p1.storni[0].azione, QStringLiteral("Uscita annullata"));
    EXPECT_EQ(p1.storni[0].importo, Importo::daEuro(12));
    EXPECT_EQ(p1.storni[0].motivo, QStringLiteral("targa sbagliata"));
    EXPECT_EQ(p1.storni[0].quando, QDateTime(kOggi, QTime(10, 30)));
    EXPECT_TRUE(p1.storni[0].oggetto.contains(QStringLiteral("BB222BB")));
    EXPECT_TRUE(p1.chiusa);
    EXPECT_EQ(p1.contantiAttesi, Importo::daCentesimi(5350));
    EXPECT_EQ(p1.rilevato, Importo::daCentesimi(4850));
    EXPECT_EQ(p1.differenza, -Importo::daEuro(5));
    EXPECT_EQ(p1.notaConteggio, QStringLiteral("resto sbagliato"));
    EXPECT_FALSE(p2.chiusa);
    EXPECT_FALSE(p2.differenza);
    EXPECT_EQ(p2.contantiAttesi, Importo::daCentesimi(7850));  // so far: float and cash

    const auto giorno = riepilogo_giornaliero::delGiorno(r);
    EXPECT_EQ(giorno.numeri.diTipo(Tipo::Contanti), 4);
    EXPECT_EQ(giorno.incassi.diTipo(Tipo::Contanti), Importo::daEuro(32));
    EXPECT_EQ(giorno.incassi.totale(), Importo::daEuro(59));
    EXPECT_EQ(giorno.movimenti, -Importo::daEuro(50));
    EXPECT_EQ(giorno.storni, 1);
    EXPECT_EQ(giorno.differenze, -Importo::daEuro(5));
    EXPECT_EQ(giorno.contate, 1);

    // the day before: its own period alone, closed with no count to set against it
    const auto prima = lettura_riepilogo::leggi(db(), kOggi.addDays(-1), QDateTime(kOggi, QTime(18, 0)));
    ASSERT_EQ(prima.periodi.size(), 1u);
    EXPECT_EQ(prima.periodi[0].numero, ieri);
    EXPECT_EQ(prima.periodi[0].rilevato, Importo::daEuro(39));
    EXPECT_FALSE(prima.periodi[0].differenza);
    EXPECT_EQ(prima.periodi[0].incassi.totale(), Importo::daEuro(9));
}

SU_ENTRAMBI_I_MOTORI(LetturaRiepilogo);

}  // namespace
