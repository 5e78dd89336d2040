// Taking subscription fees, on both engines and from two desks: the worked
// example, there and back again, the expiry moved once when two desks pay at
// once, and what is refused writing nothing.
#include "archivio/sql.h"
#include "cash/cassa_scritture.h"
#include "cash/cassa_sql.h"
#include "registro/registro_sql.h"
#include "subscribers/abbonamenti_scritture.h"
#include "subscribers/abbonamenti_sql.h"
#include "subscribers/clienti_sql.h"
#include "subscribers/pagamenti_rette.h"
#include "subscribers/pagamenti_rette_sql.h"
#include "support/abbonati_di_prova.h"
#include "support/archivio_di_prova.h"

#include <gtest/gtest.h>
#include <future>
#include <thread>

namespace {

using abbonati::Mezzo;
const QDateTime kPagato(QDate(2024, 3, 12), QTime(10, 15, 30));

class PagamentiRette : public SuEntrambiIMotori {
  protected:
    void SetUp() override {
        SuEntrambiIMotori::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        db().impostaAutore(QStringLiteral("CASSA-1"), QStringLiteral("MARIO"));
    }
    qint64 cliente(const QString& nome = QStringLiteral("Rossi Mario")) {
        return abbonati_di_prova::cliente(db(), nome, QStringLiteral("Via Roma 1"),
                                          QStringLiteral("333 1234567"));
    }
    // A "Mensile" subscription of 80,00 started on `inizio`, expiring on `scadenza`.
    qint64 veicolo(qint64 idCliente, const QDate& inizio, const QDate& scadenza,
                   const QString& codice = QStringLiteral("0"),
                   const QString& targa = QStringLiteral("AB123CD")) {
        Mezzo m = abbonati_di_prova::mezzo(idCliente, targa, scadenza);
        m.inizio = inizio;
        m.codicePeriodo = codice;
        m.ubicazione = QStringLiteral("BOX 4");
        return pagamenti_rette::inserisciVeicolo(db(), m, false, kPagato).mezzo.id;
    }
    void extra(qint64 idMezzo, const char* importo, const QDate& giorno, bool pagato = false, int tipo = 1) {
        abbonati_di_prova::extra(db(), idMezzo,
                                 {giorno, *Importo::daTesto(QString::fromLatin1(importo)), pagato, tipo});
    }
    QDate scadenza(qint64 idMezzo) { return abbonamenti_sql::mezzo(db(), idMezzo)->scadenza; }
    qint64 apriCassa() {
        return *cassa_sql::apri(db(), 1, QStringLiteral("MARIO"), kPagato.addSecs(-3600), Importo::daEuro(50),
                                {}, nullptr);
    }
};

// The worked example: expiry 05/03/2024, fee 80,00 and one unpaid extra of 10,00, paid on
// 12/03: one row of 90,00 due on 05/03, the extra settled, the expiry now 05/04, the money on
// the open period and in the journal.
TEST_P(PagamentiRette, EsempioDelPagamentoConUnExtra) {
    const qint64 cassa = apriCassa();
    const qint64 id = veicolo(cliente(), QDate(2024, 1, 5), QDate(2024, 3, 5));
    extra(id, "10,00", QDate(2024, 3, 1));
    extra(id, "7,00", QDate(2024, 2, 1), true);  // already paid: not charged again
    extra(veicolo(cliente(QStringLiteral("Altri")), QDate(2024, 1, 5), QDate(2024, 3, 5), QStringLiteral("0"),
                  QStringLiteral("ZZ999ZZ")),
          "4,00", QDate(2024, 3, 1));  // another vehicle's

    const auto esito = pagamenti_rette::registra(db(), id, QDate(2024, 3, 5), kPagato);
    ASSERT_TRUE(esito.registrato.has_value()) << esito.rifiuto.toStdString();
    const auto& r = *esito.registrato;
    EXPECT_EQ(r.cliente, QStringLiteral("Rossi Mario"));
    EXPECT_EQ(r.nuovaScadenza, QDate(2024, 4, 5));
    ASSERT_EQ(r.extra.size(), 1u);
    EXPECT_EQ(r.extra[0].importo, Importo::daEuro(10));

    const auto righe = pagamenti_rette_sql::diMezzo(db(), id);
    ASSERT_EQ(righe.size(), 1u);
    EXPECT_EQ(righe[0], r.pagamento);
    EXPECT_EQ(righe[0].importo, Importo::daEuro(90));
    EXPECT_EQ(righe[0].scadenza, QDate(2024, 3, 5));
    EXPECT_EQ(righe[0].pagato, QDate(2024, 3, 12));
    EXPECT_EQ(righe[0].quando, kPagato);
    EXPECT_EQ(righe[0].idCassa, cassa);
    EXPECT_TRUE(righe[0].pagatoSiNo);
    EXPECT_FALSE(righe[0].stampata);
    EXPECT_EQ(scadenza(id), QDate(2024, 4, 5));
    EXPECT_TRUE(pagamenti_rette_sql::extraNonPagati(db(), id).empty());
    EXPECT_EQ(cassa_sql::totali(db(), cassa).abbonamenti(), Importo::daEuro(90));

    const auto voci =
        registro_sql::voci(db(), {{}, {}, {}, registro_sql::Azione::PagamentoAbbonamentoRegistrato});
    ASSERT_EQ(voci.size(), 1u);
    EXPECT_EQ(voci[0].importo, Importo::daEuro(90));
    EXPECT_EQ(voci[0].idCassa, cassa);
    EXPECT_EQ(voci[0].prima, QStringLiteral("scadenza 05/03/2024"));
    EXPECT_EQ(voci[0].dopo, QStringLiteral("scadenza 05/04/2024"));
}

// Paying twice moves the expiry two periods on, with due dates one period apart; cancelling
// twice takes the latest first and comes back exactly, month ends included (anchored on the
// 31st: 31/01 -> 29/02 -> 31/03, and back 31/03 -> 29/02 -> 31/01, never 29/01).
TEST_P(PagamentiRette, DuePagamentiEDueAnnullamentiTornanoEsatti) {
    struct Caso {
        const char* nome;
        QString codice;
        QDate inizio;
        QDate scadenza;
        QDate seconda;
        QDate terza;
    };
    const Caso casi[] = {
        {"mensile dal 31", "0", QDate(2023, 12, 31), QDate(2024, 1, 31), QDate(2024, 2, 29),
         QDate(2024, 3, 31)},
        {"settimanale", "1", QDate(2024, 2, 27), QDate(2024, 3, 5), QDate(2024, 3, 12), QDate(2024, 3, 19)},
        {"annuale dal 29/02", "5", QDate(2024, 2, 29), QDate(2025, 2, 28), QDate(2026, 2, 28),
         QDate(2027, 2, 28)},
    };
    const qint64 idCliente = cliente();
    int n = 0;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const qint64 id = veicolo(idCliente, c.inizio, c.scadenza, c.codice, QStringLiteral("TT%1").arg(++n));
        ASSERT_TRUE(pagamenti_rette::registra(db(), id, c.scadenza, kPagato).registrato);
        ASSERT_TRUE(pagamenti_rette::registra(db(), id, c.seconda, kPagato).registrato);
        EXPECT_EQ(scadenza(id), c.terza);
        const auto righe = pagamenti_rette_sql::diMezzo(db(), id);
        ASSERT_EQ(righe.size(), 2u);
        EXPECT_EQ(righe[0].scadenza, c.scadenza);
        EXPECT_EQ(righe[1].scadenza, c.seconda);

        const auto primo = pagamenti_rette::annullaUltimo(db(), id, c.terza);
        ASSERT_TRUE(primo.annullato) << primo.rifiuto.toStdString();
        EXPECT_EQ(primo.annullato->pagamento.id, righe[1].id);
        EXPECT_EQ(scadenza(id), c.seconda);
        ASSERT_TRUE(pagamenti_rette::annullaUltimo(db(), id, c.seconda).annullato);
        EXPECT_EQ(scadenza(id), c.scadenza);
        EXPECT_TRUE(pagamenti_rette_sql::diMezzo(db(), id).empty());
        const auto nessuno = pagamenti_rette::annullaUltimo(db(), id, std::nullopt);
        EXPECT_FALSE(nessuno.annullato);
        EXPECT_EQ(nessuno.rifiuto, pagamenti_rette::kNessunPagamento);
        EXPECT_EQ(scadenza(id), c.scadenza);
    }
    EXPECT_EQ(
        registro_sql::voci(db(), {{}, {}, {}, registro_sql::Azione::PagamentoAbbonamentoAnnullato}).size(),
        6u);
    EXPECT_FALSE(registro_sql::verifica(db()).has_value());
}

// An advance payment and the first fee settle the same due date: the cancellation takes the
// later one (by number), and the advance payment stays.
TEST_P(PagamentiRette, AnticipoEPrimoPagamentoSullaStessaScadenza) {
    const qint64 cassa = apriCassa();
    Mezzo m;
    m.idCliente = cliente();
    m.tipoMezzo = QStringLiteral("Auto");
    m.marca = QStringLiteral("fiat");
    m.modello = QStringLiteral("panda");
    m.targa = QStringLiteral("ab123cd");
    m.prezzo = Importo::daCentesimi(7550);
    m.inizio = QDate(2024, 3, 10);
    m.scadenza = QDate(2024, 4, 10);
    const auto nuovo = pagamenti_rette::inserisciVeicolo(db(), m, true, kPagato);
    ASSERT_TRUE(nuovo.anticipo);
    EXPECT_EQ(nuovo.mezzo.marca, QStringLiteral("FIAT"));
    EXPECT_EQ(nuovo.mezzo.targa, QStringLiteral("AB123CD"));
    EXPECT_TRUE(nuovo.mezzo.inEssere);
    EXPECT_EQ(nuovo.mezzo, abbonamenti_sql::mezzo(db(), nuovo.mezzo.id));
    const auto anticipo = pagamenti_rette_sql::diMezzo(db(), nuovo.mezzo.id);
    ASSERT_EQ(anticipo.size(), 1u);
    EXPECT_EQ(anticipo[0], *nuovo.anticipo);
    EXPECT_EQ(anticipo[0].scadenza, QDate(2024, 4, 10));
    EXPECT_EQ(anticipo[0].pagato, QDate(2024, 3, 10));
    EXPECT_EQ(anticipo[0].importo, Importo::daCentesimi(7550));
    EXPECT_EQ(anticipo[0].idCassa, cassa);
    EXPECT_EQ(scadenza(nuovo.mezzo.id), QDate(2024, 4, 10));  // the advance payment does not move it

    const auto primo = pagamenti_rette::registra(db(), nuovo.mezzo.id, QDate(2024, 4, 10), kPagato);
    ASSERT_TRUE(primo.registrato);
    ASSERT_TRUE(pagamenti_rette::annullaUltimo(db(), nuovo.mezzo.id, QDate(2024, 5, 10)).annullato);
    EXPECT_EQ(pagamenti_rette_sql::diMezzo(db(), nuovo.mezzo.id), anticipo);
}

// No open period: the payment is booked to period 0. A code outside 0-5, an expiry seen
// before another desk moved it, a vehicle deleted meanwhile: refused, nothing written.
TEST_P(PagamentiRette, SenzaCassaERifiuti) {
    const qint64 idCliente = cliente();
    const qint64 id = veicolo(idCliente, QDate(2024, 1, 5), QDate(2024, 3, 5));
    const auto esito = pagamenti_rette::registra(db(), id, QDate(2024, 3, 5), kPagato);
    ASSERT_TRUE(esito.registrato);
    EXPECT_EQ(pagamenti_rette_sql::diMezzo(db(), id).at(0).idCassa, 0);

    const auto vecchia = pagamenti_rette::registra(db(), id, QDate(2024, 3, 5), kPagato);
    EXPECT_FALSE(vecchia.registrato);
    EXPECT_EQ(vecchia.rifiuto, pagamenti_rette::kScadenzaCambiata.arg(QStringLiteral("05/04/2024")));

    const qint64 strano =
        veicolo(idCliente, QDate(2024, 1, 5), QDate(2024, 3, 5), QStringLiteral("7"), QStringLiteral("XX1"));
    extra(strano, "10,00", QDate(2024, 3, 1));
    const auto codice = pagamenti_rette::registra(db(), strano, QDate(2024, 3, 5), kPagato);
    EXPECT_FALSE(codice.registrato);
    EXPECT_EQ(codice.rifiuto, periodi::messaggioCodiceSconosciuto(QStringLiteral("7")));
    EXPECT_EQ(pagamenti_rette::annullaUltimo(db(), strano, std::nullopt).rifiuto,
              pagamenti_rette::kNessunPagamento);
    EXPECT_TRUE(pagamenti_rette_sql::diMezzo(db(), strano).empty());
    EXPECT_EQ(pagamenti_rette_sql::extraNonPagati(db(), strano).size(), 1u);
    EXPECT_EQ(scadenza(strano), QDate(2024, 3, 5));

    ASSERT_TRUE(abbonamenti_sql::elimina(db(), strano));
    EXPECT_EQ(pagamenti_rette::registra(db(), strano, QDate(2024, 3, 5), kPagato).rifiuto,
              pagamenti_rette::kVeicoloSparito);
    EXPECT_EQ(registro_sql::voci(db(), {}).size(), 1u);  // the one payment recorded
}

// Deleting one row leaves the expiry where it is and says so in the journal.
TEST_P(PagamentiRette, EliminareUnaRigaNonToccaLaScadenza) {
    const qint64 id = veicolo(cliente(), QDate(2024, 1, 5), QDate(2024, 3, 5));
    const auto esito = pagamenti_rette::registra(db(), id, QDate(2024, 3, 5), kPagato);
    ASSERT_TRUE(esito.registrato);
    EXPECT_TRUE(pagamenti_rette::elimina(db(), esito.registrato->pagamento.id).eliminato);
    EXPECT_FALSE(pagamenti_rette::elimina(db(), esito.registrato->pagamento.id).eliminato);
    EXPECT_TRUE(pagamenti_rette_sql::diMezzo(db(), id).empty());
    EXPECT_EQ(scadenza(id), QDate(2024, 4, 5));
    const auto voci =
        registro_sql::voci(db(), {{}, {}, {}, registro_sql::Azione::PagamentoAbbonamentoEliminato});
    ASSERT_EQ(voci.size(), 1u);
    EXPECT_EQ(voci[0].importo, Importo::daEuro(80));
}

// Two desks confirm the same fee at once, each on its own connection and having seen the
// same expiry: one records it, the other is refused; the expiry moves one period.
TEST_P(PagamentiRette, DuePostazioniPaganoLoStessoVeicolo) {
    const qint64 id = veicolo(cliente(), QDate(2024, 1, 5), QDate(2024, 3, 5));
    extra(id, "10,00", QDate(2024, 3, 1));
    std::thread altraPostazione;
    std::promise<void> inAttesa;
    pagamenti_rette::Esito altro;
    QString errore;
    // the second desk starts once this one has moved the expiry and before it commits: on
    // PostgreSQL it reads the old expiry and must wait at its own write, then find it moved.
    // This desk goes on once the other has sent the statement it waits at (SQLite its BEGIN,
    // PostgreSQL the expiry's update), or has finished
    db().osservaIstruzioni([&](const QString& testo) {
        if (altraPostazione.joinable() || !testo.contains(QStringLiteral("FROM extra_relazione"))) return;
        altraPostazione = std::thread([&] {
            bool segnalata = false;
            const auto segnala = [&] {
                if (!std::exchange(segnalata, true)) inAttesa.set_value();
            };
            try {
                auto seconda = Database::apri(prova().parametri());
                seconda->impostaAutore(QStringLiteral("CASSA-2"), QStringLiteral("LUCIA"));
                seconda->osservaIstruzioni([&](const QString& istruzione) {
                    if (istruzione.startsWith(QStringLiteral("BEGIN")) ||
                        istruzione.startsWith(QStringLiteral("UPDATE Mezzo")))
                        segnala();
                });
                altro = pagamenti_rette::registra(*seconda, id, QDate(2024, 3, 5), kPagato.addSecs(2));
            } catch (const ErroreArchivio& e) {
                errore = e.testoCompleto();
            }
            segnala();
        });
        inAttesa.get_future().wait();
    });
    const auto questo = pagamenti_rette::registra(db(), id, QDate(2024, 3, 5), kPagato);
    db().osservaIstruzioni({});
    ASSERT_TRUE(altraPostazione.joinable());
    altraPostazione.join();

    EXPECT_EQ(errore, QString());
    EXPECT_TRUE(questo.registrato.has_value()) << questo.rifiuto.toStdString();
    EXPECT_FALSE(altro.registrato.has_value());
    EXPECT_TRUE(
        altro.rifiuto.startsWith(QStringLiteral("ATTENZIONE!! LA SCADENZA DEL VEICOLO E' STATA CAMBIATA")))
        << altro.rifiuto.toStdString();
    EXPECT_EQ(scadenza(id), QDate(2024, 4, 5));
    const auto righe = pagamenti_rette_sql::diMezzo(db(), id);
    ASSERT_EQ(righe.size(), 1u);
    EXPECT_EQ(righe[0].importo, Importo::daEuro(90));
}

SU_ENTRAMBI_I_MOTORI(PagamentiRette);

}  // namespace
