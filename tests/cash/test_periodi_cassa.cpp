// Opening, closing and reopening a cash period, on both engines and from two desks.
#include "cash/cassa_sql.h"
#include "cash/periodi_cassa.h"
#include "cash/stampe_cassa.h"
#include "parking/uscite_scritture.h"
#include "parking/uscite_sql.h"
#include "shell/sessione.h"
#include "shell/utenti_scritture.h"
#include "shell/utenti_sql.h"
#include "support/archivio_di_prova.h"
#include "support/movimenti_di_prova.h"

#include <gtest/gtest.h>
#include <atomic>
#include <functional>
#include <future>
#include <optional>
#include <thread>

namespace {

const QDate kOggi(2026, 12, 13);
const QDateTime kMattina(kOggi, QTime(8, 0, 5));
const QDateTime kSera(kOggi, QTime(20, 15, 42));
const Sessione kMario{QStringLiteral("MARIO"), false};
const Sessione kLucia{QStringLiteral("LUCIA"), false};

QString testoGiaAperta(qint64 id, const char* operatore) {
    return QStringLiteral(
               "ATTENZIONE!! C'E' GIA' UNA CASSA APERTA: N. %1 DI %2, APERTA IL 13/12/2026 ALLE 08:00.\n"
               "CHIUDERLA PRIMA DI APRIRNE O RIAPRIRNE UN'ALTRA.")
        .arg(id)
        .arg(QString::fromLatin1(operatore));
}

using PeriodiCassa = SuEntrambiIMotori;

// The period returned is the one stored, with the operator's user number; a
// second desk is refused with the open period named, and writes nothing.
TEST_P(PeriodiCassa, AperturaUnaSolaVoltaTraDuePostazioni) {
    const qint64 idMario = utenti_sql::aggiungi(db(), kMario.utente, QStringLiteral("segreta"));
    const auto esito = periodi_cassa::apri(db(), kMario, kMattina, Importo::daCentesimi(15050),
                                           QStringLiteral("turno mattina"));
    ASSERT_TRUE(esito.periodo.has_value()) << esito.rifiuto.toStdString();
    EXPECT_TRUE(esito.rifiuto.isEmpty());
    EXPECT_EQ(esito.periodo->idOperatore, idMario);
    EXPECT_EQ(esito.periodo->cifraApertura, Importo::daCentesimi(15050));
    EXPECT_EQ(esito.periodo, cassa_sql::periodo(db(), esito.periodo->id));

    auto altraPostazione = Database::apri(prova().parametri());
    const auto rifiutato =
        periodi_cassa::apri(*altraPostazione, kLucia, kMattina.addSecs(60), Importo::daEuro(100), QString());
    EXPECT_FALSE(rifiutato.periodo.has_value());
    EXPECT_EQ(rifiutato.rifiuto, testoGiaAperta(esito.periodo->id, "MARIO"));
    EXPECT_EQ(cassa_sql::tutti(db()).size(), 1u);
}

// The closing stores the counted amount as given and returns the store's
// totals of the period, read with it; the desk that comes second is refused.
TEST_P(PeriodiCassa, ChiusuraConITotaliDelPeriodo) {
    const qint64 id =
        periodi_cassa::apri(db(), kMario, kMattina, Importo::daEuro(150), QString()).periodo->id;
    sostaUscitaPagata(db(), QStringLiteral("AA111AA"), "3,50", kOggi);
    sostaUscitaPagata(db(), QStringLiteral("BB222BB"), "12,05", kOggi);
    pagamentoAbbonamento(db(), id, 60, true, kOggi);
    pagamentoAbbonamento(db(), id, 45, false, kOggi);

    const Importo rilevato = Importo::daCentesimi(22545);  // ten cents short of the sum
    const auto esito = periodi_cassa::chiudi(db(), id, kSera, rilevato);
    ASSERT_TRUE(esito.periodo.has_value()) << esito.rifiuto.toStdString();
    EXPECT_EQ(esito.totali, cassa_sql::totali(db(), id));
    EXPECT_EQ(esito.totali.contantiAttesi(), Importo::daCentesimi(22555));
    EXPECT_TRUE(esito.periodo->chiusa);
    EXPECT_EQ(esito.periodo->chiusura, kSera);
    EXPECT_EQ(esito.periodo->cifraChiusura, rilevato);
    EXPECT_EQ(esito.periodo, cassa_sql::periodo(db(), id));

    auto altraPostazione = Database::apri(prova().parametri());
    const auto seconda = periodi_cassa::chiudi(*altraPostazione, id, kSera.addSecs(30), Importo::daEuro(1));
    EXPECT_FALSE(seconda.periodo.has_value());
    EXPECT_EQ(
        seconda.rifiuto,
        QStringLiteral("LA CASSA N. %1 NON E' PIU' APERTA: E' STATA CHIUSA DA UN'ALTRA POSTAZIONE.").arg(id));
    EXPECT_EQ(cassa_sql::periodo(db(), id)->cifraChiusura, rilevato);
}

// Only cash is expected in the drawer: a stay paid with a prepaid card is listed
// apart, while the card's top-up and an extra paid at once are cash of the period,
// on the screen's totals and on the printout alike.
TEST_P(PeriodiCassa, ChiusuraContaIContantiEMostraAParteGliAltriPagamenti) {
    const qint64 id =
        periodi_cassa::apri(db(), kMario, kMattina, Importo::daEuro(100), QString()).periodo->id;
    incassiDiOgniTipo(db(), kMario.utente, kOggi);

    const auto proposto = cassa_sql::totali(db(), id);
    EXPECT_EQ(proposto.contantiAttesi(), Importo::daCentesimi(12850));
    const auto esito = periodi_cassa::chiudi(db(), id, kSera, proposto.contantiAttesi());
    ASSERT_TRUE(esito.periodo.has_value()) << esito.rifiuto.toStdString();
    using incassi::Fonte;
    using incassi::Tipo;
    const incassi::Incassi& i = esito.totali.incassi;
    EXPECT_EQ(i.di(Fonte::Parcheggi, Tipo::Contanti), Importo::daCentesimi(350));
    EXPECT_EQ(i.di(Fonte::Parcheggi, Tipo::Tessera), Importo::daEuro(7));
    EXPECT_EQ(i.di(Fonte::Tessere, Tipo::Contanti), Importo::daEuro(20));
    EXPECT_EQ(i.di(Fonte::Extra, Tipo::Contanti), Importo::daEuro(5));
    EXPECT_EQ(i.totale(), Importo::daCentesimi(3550));

    stampe_cassa::Chiusura stampa;
    stampa.operatore = esito.periodo->operatore;
    stampa.data = kOggi;
    stampa.ora = kSera.time();
    stampa.incassi = esito.totali.incassi;
    stampa.iniziale = esito.totali.iniziale;
    const auto lavori = testoDelDocumento(stampe_cassa::chiusura(stampa));
    ASSERT_EQ(lavori.size(), 1u);
    for (const char* riga :
         {"Parcheggi: € 3,50", "Extra: € 5,00", "Tessere: € 20,00", "Cifra Iniziale: € 100,00",
          "Totale Contanti: € 128,50", "Tessera prepagata: € 7,00"})
        EXPECT_TRUE(lavori[0].contains(QString::fromUtf8(riga))) << riga << "\n"
                                                                 << lavori[0].join(u'\n').toStdString();
}

// A closing whose totals cannot be read leaves the period open: the operator is
// told it was not closed, and it was not.
TEST_P(PeriodiCassa, ChiusuraSenzaTotaliNonChiude) {
    const qint64 id =
        periodi_cassa::apri(db(), kMario, kMattina, Importo::daEuro(150), QString()).periodo->id;
    db().osservaIstruzioni([](const QString& sql) {
        if (sql.contains(QStringLiteral("Lista_Pagamenti")))
            throw ErroreArchivio(QStringLiteral("LETTURA NON RIUSCITA"));
    });
    EXPECT_THROW(periodi_cassa::chiudi(db(), id, kSera, Importo::daEuro(150)), ErroreArchivio);
    db().osservaIstruzioni({});
    const auto periodo = cassa_sql::periodo(db(), id);
    EXPECT_FALSE(periodo->chiusa);
    EXPECT_EQ(periodo->cifraChiusura, Importo());
}

// Closes the period while another desk, on its own connection, runs `azione`
// at the moment the closing sums its takings (before it commits). The closing
// goes on once the other desk has sent the statement it must wait at (SQLite its
// BEGIN, PostgreSQL the lock on the periods), or has finished: one that does not
// wait has then written before the closing commits.
periodi_cassa::EsitoChiusura chiudiMentreUnAltraPostazione(Database& archivio,
                                                           const ParametriConnessione& parametri, qint64 id,
                                                           const std::function<void(Database&)>& azione,
                                                           QString* errore) {
    std::thread altraPostazione;
    std::promise<void> inAttesa;
    archivio.osservaIstruzioni([&](const QString& sql) {
        if (altraPostazione.joinable() || !sql.contains(QStringLiteral("Lista_Pagamenti"))) return;
        altraPostazione = std::thread([&] {
            bool segnalata = false;
            const auto segnala = [&] {
                if (!std::exchange(segnalata, true)) inAttesa.set_value();
            };
            try {
                auto altra = Database::apri(parametri);
                altra->osservaIstruzioni([&](const QString& istruzione) {
                    if (istruzione.startsWith(QStringLiteral("BEGIN")) ||
                        istruzione.startsWith(QStringLiteral("LOCK TABLE cassa")))
                        segnala();
                });
                azione(*altra);
            } catch (const ErroreArchivio& e) {
                *errore = e.testoCompleto();
            }
            segnala();
        });
        inAttesa.get_future().wait();
    });
    auto esito = periodi_cassa::chiudi(archivio, id, kSera, Importo::daEuro(165));
    archivio.osservaIstruzioni({});
    EXPECT_TRUE(altraPostazione.joinable());
    if (altraPostazione.joinable()) altraPostazione.join();
    return esito;
}

// An exit written at another desk while a period closes waits for the closing
// and finds no period open: it is never booked to the closed period after its
// totals were read.
TEST_P(PeriodiCassa, UscitaDuranteLaChiusuraNonEntraNelPeriodoChiuso) {
    const qint64 id =
        periodi_cassa::apri(db(), kMario, kMattina, Importo::daEuro(150), QString()).periodo->id;
    sostaUscitaPagata(db(), QStringLiteral("AA111AA"), "3,50", kOggi);
    std::atomic<qint64> conta = 0;
    QString errore;
    const auto esito = chiudiMentreUnAltraPostazione(
        db(), prova().parametri(), id,
        [&](Database& altra) { conta = sostaUscitaPagata(altra, QStringLiteral("BB222BB"), "12,05", kOggi); },
        &errore);

    ASSERT_TRUE(esito.periodo.has_value()) << esito.rifiuto.toStdString();
    EXPECT_EQ(errore, QString());
    EXPECT_EQ(esito.totali, cassa_sql::totali(db(), id));
    EXPECT_EQ(esito.totali.parcheggi(), Importo::daCentesimi(350));
    const auto uscita = uscite_sql::soggiorno(db(), conta);
    ASSERT_TRUE(uscita.has_value());
    EXPECT_TRUE(uscita->pagato);
    EXPECT_EQ(uscita->idCassa, 0);
}

// Cancelling an exit at another desk while its period closes waits for the
// closing and is then refused: the closed figure keeps counting the stay.
TEST_P(PeriodiCassa, AnnullamentoDuranteLaChiusuraRifiutato) {
    const qint64 id =
        periodi_cassa::apri(db(), kMario, kMattina, Importo::daEuro(150), QString()).periodo->id;
    sostaUscitaPagata(db(), QStringLiteral("AA111AA"), "3,50", kOggi);
    const qint64 conta = sostaUscitaPagata(db(), QStringLiteral("BB222BB"), "12,05", kOggi);
    std::optional<uscite_sql::EsitoAnnullamento> annullamento;
    QString errore;
    const auto esito = chiudiMentreUnAltraPostazione(
        db(), prova().parametri(), id,
        [&](Database& altra) { annullamento = uscite_sql::annullaUscita(altra, conta, kOggi); }, &errore);

    ASSERT_TRUE(esito.periodo.has_value()) << esito.rifiuto.toStdString();
    EXPECT_EQ(errore, QString());
    EXPECT_EQ(annullamento, uscite_sql::EsitoAnnullamento::CassaChiusa);
    EXPECT_EQ(esito.totali, cassa_sql::totali(db(), id));
    EXPECT_EQ(esito.totali.parcheggi(), Importo::daCentesimi(1555));
}

// Reopening keeps the closing values and is refused while another desk's period is open.
TEST_P(PeriodiCassa, RiaperturaSoloSenzaAltriPeriodiAperti) {
    const qint64 id =
        periodi_cassa::apri(db(), kMario, kMattina, Importo::daEuro(150), QString()).periodo->id;
    const auto chiuso = *periodi_cassa::chiudi(db(), id, kSera, Importo::daEuro(180)).periodo;

    auto altraPostazione = Database::apri(prova().parametri());
    const qint64 diLucia =
        periodi_cassa::apri(*altraPostazione, kLucia, kMattina, Importo::daEuro(100), QString()).periodo->id;
    const auto rifiutato = periodi_cassa::riapri(db(), chiuso);
    EXPECT_FALSE(rifiutato.periodo.has_value());
    EXPECT_EQ(rifiutato.rifiuto, testoGiaAperta(diLucia, "LUCIA"));
    EXPECT_TRUE(cassa_sql::periodo(db(), id)->chiusa);

    periodi_cassa::chiudi(*altraPostazione, diLucia, kSera, Importo::daEuro(100));
    const auto esito = periodi_cassa::riapri(db(), chiuso);
    ASSERT_TRUE(esito.periodo.has_value()) << esito.rifiuto.toStdString();
    EXPECT_FALSE(esito.periodo->chiusa);
    EXPECT_EQ(esito.periodo->cifraChiusura, Importo::daEuro(180));
    EXPECT_EQ(esito.periodo->chiusura, kSera);
    EXPECT_EQ(esito.periodo, cassa_sql::periodo(db(), id));
}

SU_ENTRAMBI_I_MOTORI(PeriodiCassa);

}  // namespace
