// Every operation that would change money booked to a cash period, against an
// open and a closed period, on both engines: closed, it is refused with the
// period named and the period's takings stay as they were.
#include "cash/cassa_scritture.h"
#include "cash/cassa_sql.h"
#include "cash/guardia_cassa.h"
#include "parking/correzioni_soste.h"
#include "registro/registro_sql.h"
#include "subscribers/extra_abbonati.h"
#include "subscribers/pagamenti_rette.h"
#include "subscribers/pagamenti_rette_scritture.h"
#include "subscribers/pagamenti_rette_sql.h"
#include "support/abbonati_di_prova.h"
#include "support/archivio_di_prova.h"
#include "support/movimenti_di_prova.h"

#include <gtest/gtest.h>
#include <functional>

namespace {

const QDate kOggi(2026, 12, 13);
const QDateTime kAdesso(kOggi, QTime(11, 0));

// A fee of 80,00 due today, paid now; the vehicle's number.
qint64 rettaPagata(Database& db, const abbonati_di_prova::Extra* extra = nullptr) {
    // Creates the client and the vehicle, attaches the optional extra before the fee is paid, then
    // pays the fee due today; the vehicle's id is what the fee operations act on.
    const qint64 cliente = abbonati_di_prova::cliente(db, QStringLiteral("Rossi Mario"));
    const qint64 mezzo =
        pagamenti_rette::inserisciVeicolo(
            db, abbonati_di_prova::mezzo(cliente, QStringLiteral("AB123CD"), kOggi), false, kAdesso)
            .mezzo.id;
    if (extra) abbonati_di_prova::extra(db, mezzo, *extra);
    EXPECT_TRUE(pagamenti_rette::registra(db, mezzo, kOggi, kAdesso).registrato);
    return mezzo;
}

// A free-standing extra of 5,00 paid at once; its number.
qint64 extraPagato(Database& db) {
    // Vehicle 0 leaves the extra tied to no vehicle; marking it paid afterwards is what books its
    // 5,00.
    abbonati::Extra e;
    e.idMezzo = 0;
    e.tipo = 0;
    e.descrizione = QStringLiteral("LAVAGGIO");
    e.data = kOggi;
    e.importo = Importo::daEuro(5);
    const qint64 id = pagamenti_rette_sql::inserisciExtra(db, e, QStringLiteral("MARIO"));
    EXPECT_TRUE(extra_abbonati::impostaPagato(db, id, true, QStringLiteral("MARIO")).extra);
    return id;
}

struct Caso {
    const char* nome;
    std::function<qint64(Database&)> prepara;            // writes the money; what the operation acts on
    std::function<QString(Database&, qint64)> correggi;  // the operation; its refusal
};

// Seven operations, each undoing or altering money already booked; prepara returns the vehicle,
// payment, extra or stay to act on, and the day cancellation ignores it and clears all of kOggi.
const Caso kCasi[] = {
    {"annullamento della retta", [](Database& db) { return rettaPagata(db); },
     [](Database& db, qint64 mezzo) {
         return pagamenti_rette::annullaUltimo(db, mezzo, std::nullopt).rifiuto;
     }},
    {"eliminazione della retta",
     [](Database& db) { return pagamenti_rette_sql::ultimo(db, rettaPagata(db))->id; },
     [](Database& db, qint64 pagamento) { return pagamenti_rette::elimina(db, pagamento).rifiuto; }},
    {"extra di nuovo da pagare", extraPagato,
     [](Database& db, qint64 id) {
         return extra_abbonati::impostaPagato(db, id, false, QStringLiteral("MARIO")).rifiuto;
     }},
    {"eliminazione dell'extra", extraPagato,
     [](Database& db, qint64 id) { return extra_abbonati::elimina(db, id).rifiuto; }},
    {"eliminazione della sosta",
     [](Database& db) { return sostaUscitaPagata(db, QStringLiteral("AA111AA"), "3,50", kOggi); },
     [](Database& db, qint64 conta) {
         return correzioni_soste::eliminaSoggiorno(db, conta, QStringLiteral("errore")).rifiuto;
     }},
    {"cancellazione della giornata",
     [](Database& db) { return sostaUscitaPagata(db, QStringLiteral("AA111AA"), "3,50", kOggi); },
     [](Database& db, qint64) { return correzioni_soste::cancellaGiorno(db, kOggi, false).rifiuto; }},
    {"cambio del tipo di pagamento",
     [](Database& db) { return sostaUscitaPagata(db, QStringLiteral("AA111AA"), "3,50", kOggi); },
     [](Database& db, qint64 conta) {
         return correzioni_soste::cambiaTipoPagamento(db, conta, QStringLiteral("B")).rifiuto;
     }},
};

using GuardiaCassa = SuEntrambiIMotori;

TEST_P(GuardiaCassa, UnPeriodoChiusoNonCambiaAperto) {
    // Every case runs twice, against an open and a closed period, each time on a fresh archive for
    // the engine under test, so no run sees another run's data.
    for (const Caso& c : kCasi) {
        for (const bool chiusa : {false, true}) {
            SCOPED_TRACE(std::string(c.nome) + (chiusa ? ", cassa chiusa" : ", cassa aperta"));
            ArchivioDiProva prova(GetParam());
            Database& db = prova.db();
            // The period is opened before prepara writes any money, so that money can be booked to
            // it; its start is an hour before kAdesso.
            const qint64 cassa = *cassa_sql::apri(db, 1, QStringLiteral("MARIO"), kAdesso.addSecs(-3600),
                                                  Importo::daEuro(100), QString(), nullptr);
            const qint64 oggetto = c.prepara(db);
            const auto prima = cassa_sql::incassi(db, cassa);
            // The takings must be above zero, or the closed case's unchanged takings would prove
            // nothing.
            ASSERT_GT(prima.totale(), Importo());
            if (chiusa) {
                ASSERT_TRUE(cassa_sql::chiudi(db, cassa, kAdesso, Importo::daEuro(200)));
            }
            // The journal's size is taken after the closing, so the closing's own entries are not
            // counted.
            const auto voci = registro_sql::voci(db, {}).size();

            const QString rifiuto = c.correggi(db, oggetto);
            if (chiusa) {
                // Closed: the refusal names the period's number, and neither the takings nor the
                // journal change.
                EXPECT_EQ(rifiuto, guardia_cassa::kCassaChiusa.arg(cassa));
                EXPECT_EQ(cassa_sql::incassi(db, cassa), prima);
                EXPECT_EQ(registro_sql::voci(db, {}).size(), voci);
            } else {
                // Open: there is no refusal, the takings change and exactly one journal entry is
                // added.
                EXPECT_EQ(rifiuto, QString());
                EXPECT_NE(cassa_sql::incassi(db, cassa), prima);
                EXPECT_EQ(registro_sql::voci(db, {}).size(), voci + 1);
            }
        }
    }
}

// A fee payment taken back gives back the extras it settled: they are owed again,
// and the journal says so.
TEST_P(GuardiaCassa, AnnullamentoDellaRettaRiapreGliExtraSaldati) {
    // A 15,00 extra attached before the 80,00 fee is paid is settled with it, giving a payment of
    // 95,00 and leaving nothing owed.
    const abbonati_di_prova::Extra lavaggio{kOggi, Importo::daEuro(15)};
    const qint64 mezzo = rettaPagata(db(), &lavaggio);
    ASSERT_EQ(pagamenti_rette_sql::ultimo(db(), mezzo)->importo, Importo::daEuro(95));
    ASSERT_TRUE(pagamenti_rette_sql::extraNonPagati(db(), mezzo).empty());

    const auto esito = pagamenti_rette::annullaUltimo(db(), mezzo, std::nullopt);
    ASSERT_TRUE(esito.annullato) << esito.rifiuto.toStdString();
    // The one extra that the payment settled is reported reopened, is owed again for 15,00 and no
    // longer points to any payment.
    ASSERT_EQ(esito.annullato->extraRiaperti.size(), 1u);
    const auto dovuti = pagamenti_rette_sql::extraNonPagati(db(), mezzo);
    ASSERT_EQ(dovuti.size(), 1u);
    EXPECT_EQ(dovuti[0].importo, Importo::daEuro(15));
    EXPECT_EQ(dovuti[0].idPagamento, 0);
    // Only entries of the annulment action are read; the single one's after-text ends with the
    // count and total of the reopened extras.
    const auto voci =
        registro_sql::voci(db(), {{}, {}, {}, registro_sql::Azione::PagamentoAbbonamentoAnnullato});
    ASSERT_EQ(voci.size(), 1u);
    EXPECT_TRUE(voci[0].dopo.endsWith(QStringLiteral(", extra di nuovo da pagare: 1 per 15,00")))
        << voci[0].dopo.toStdString();
}

SU_ENTRAMBI_I_MOTORI(GuardiaCassa);

}  // namespace
