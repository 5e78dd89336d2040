/*
 * Exercises deletion of old parking stays and of subscribers on both database engines, through the
 * SuEntrambiIMotori fixture. The fixture helpers open a cash period, register a vehicle that is
 * still inside, and read back the plates and row counts. Each test builds its rows, calls
 * cancellaSoste or cancellaAbbonati, and then checks the returned counts, the rows left, the
 * single journal entry and the journal's own check.
 */
#include "archivio/sql.h"
#include "cash/cassa_scritture.h"
#include "cash/cassa_sql.h"
#include "manutenzione/cancellazione_scritture.h"
#include "manutenzione/cancellazione_sql.h"
#include "parking/parcheggio_scritture.h"
#include "parking/parcheggio_sql.h"
#include "registro/registro_sql.h"
#include "support/archivio_di_prova.h"
#include "support/movimenti_di_prova.h"

#include <gtest/gtest.h>

namespace {

// The dates in the expected journal text are derived from this day.
const QDate kInizio(2024, 3, 1);

class CancellazioneSql : public SuEntrambiIMotori {
  protected:
    // Opens a cash period at 08:00 with a 50 euro float and returns its id.
    qint64 apriCassa(const QDate& giorno) {
        return *cassa_sql::apri(db(), 1, QStringLiteral("MARIO"), QDateTime(giorno, QTime(8, 0)),
                                Importo::daEuro(50), QString(), nullptr);
    }
    // An hourly stay with an entry time but no exit, i.e. a vehicle still inside; returns its
    // number.
    qint64 dentro(const QString& targa, const QDate& giorno) {
        Soggiorno s;
        s.data = giorno;
        s.targa = targa;
        s.tipoSosta = {GenereSosta::Orario};
        s.oraEntrata = QStringLiteral("09:00");
        return parcheggio_sql::registraIngresso(db(), s);
    }
    QStringList targhe() {
        QSqlQuery q = sql::esegui(db(), QStringLiteral("SELECT Targa FROM Auto ORDER BY Targa"));
        QStringList t;
        while (q.next()) t << q.value(0).toString();
        return t;
    }
    // The table name is spliced into the SQL text, and is given only as literals here.
    qint64 conta(const char* tabella) {
        return sql::valoreSingolo(db(), QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(tabella)))
            .toLongLong();
    }
};

// Over a range (given reversed) the stays of closed periods go, with their further
// payments; vehicles still inside and stays of the open period stay, and so do
// the days outside the range. The plate history is left with its seed row and
// the journal says what went.
TEST_P(CancellazioneSql, IntervalloConservaVeicoliDentroEPeriodoAperto) {
    const qint64 chiusa = apriCassa(kInizio);
    sostaUscitaPagata(db(), QStringLiteral("VECCHIA1"), "4,00", kInizio);
    const qint64 conUlteriore =
        sostaUscitaPagata(db(), QStringLiteral("VECCHIA2"), "6,00", kInizio.addDays(1));
    // A further 2 euro payment on VECCHIA2's stay, tied to it by conta and recorded under the
    // closed period's id.
    sql::esegui(db(),
                QStringLiteral("INSERT INTO Pagamenti_Sosta (conta, ID_Utente, Importo) VALUES (?, ?, ?)"),
                {conUlteriore, chiusa, Importo::daEuro(2).decimillesimi()});
    // Inside the range, but the vehicle has not left, so it must survive.
    dentro(QStringLiteral("DENTRO"), kInizio.addDays(1));
    sostaUscitaPagata(db(), QStringLiteral("FUORI"), "1,00", kInizio.addDays(40));
    // Closing on 3 March puts the stays of 1 and 2 March in a closed period.
    ASSERT_TRUE(
        cassa_sql::chiudi(db(), chiusa, QDateTime(kInizio.addDays(2), QTime(20, 0)), Importo::daEuro(50)));
    const qint64 aperta = apriCassa(kInizio.addDays(3));
    // In the open period and inside the range, so this stay and its 1 euro payment must be kept.
    const qint64 nellAperta = sostaUscitaPagata(db(), QStringLiteral("APERTA"), "5,00", kInizio.addDays(3));
    sql::esegui(db(),
                QStringLiteral("INSERT INTO Pagamenti_Sosta (conta, ID_Utente, Importo) VALUES (?, ?, ?)"),
                {nellAperta, aperta, Importo::daEuro(1).decimillesimi()});
    // After deletion Traccia_Auto is left with only its seed row, numbered 00000001, and this
    // VECCHIA1 row is gone.
    sql::esegui(db(), QStringLiteral("INSERT INTO Traccia_Auto (Targa) VALUES (?)"),
                {QStringLiteral("VECCHIA1")});

    // The end date comes first (11 March, then 1 March), and the range still covers both days.
    const auto esito = cancellazione_sql::cancellaSoste(db(), kInizio.addDays(10), kInizio);

    // VECCHIA1 and VECCHIA2 are deleted. DENTRO and APERTA are the two kept; FUORI lies outside
    // the range and is not counted.
    EXPECT_EQ(esito.soste, 2);
    EXPECT_EQ(esito.conservate, 2);
    EXPECT_EQ(esito.pagamenti, 1);
    EXPECT_EQ(esito.pagamentiConservati, 1);
    EXPECT_EQ(targhe(),
              (QStringList{QStringLiteral("APERTA"), QStringLiteral("DENTRO"), QStringLiteral("FUORI")}));
    EXPECT_EQ(conta("Pagamenti_Sosta"), 1);
    QSqlQuery traccia =
        sql::esegui(db(), QStringLiteral("SELECT Targa, Marca, Modello, Altro FROM Traccia_Auto"));
    ASSERT_TRUE(traccia.next());
    EXPECT_EQ(traccia.value(0).toString(), QStringLiteral("00000001"));
    EXPECT_EQ(traccia.value(3).toString(), QStringLiteral("P"));
    EXPECT_FALSE(traccia.next());

    const auto voci = registro_sql::voci(db(), {{}, {}, {}, registro_sql::Azione::StoricoEliminato});
    ASSERT_EQ(voci.size(), 1u);
    EXPECT_EQ(voci[0].oggetto, QStringLiteral("Soste dal 01/03/2024 al 11/03/2024"));
    EXPECT_EQ(voci[0].importo, Importo::daEuro(12));  // 4 + 6 + the further 2
    // what went, over the days the deleted stays span
    EXPECT_EQ(voci[0].prima,
              QStringLiteral("2 soste dal 01/03/2024 al 02/03/2024 e 1 pagamenti ulteriori, incasso 12,00 "
                             "(2 conservate)"));
    // The journal still passes its own check after the new entry.
    EXPECT_EQ(registro_sql::verifica(db()), std::nullopt);
}

// Every day: only what must be kept is left. The next number shown is the
// one the database gives, not the highest left plus one.
TEST_P(CancellazioneSql, TuttiIGiorniEProssimoNumero) {
    apriCassa(kInizio);
    dentro(QStringLiteral("DENTRO"), kInizio);
    const qint64 chiusa = cassa_sql::aperto(db())->id;
    sostaUscitaPagata(db(), QStringLiteral("A"), "1,00", kInizio);
    const qint64 ultima = sostaUscitaPagata(db(), QStringLiteral("B"), "1,00", kInizio.addDays(1));
    ASSERT_TRUE(
        cassa_sql::chiudi(db(), chiusa, QDateTime(kInizio.addDays(2), QTime(20, 0)), Importo::daEuro(52)));
    // Newest day first, with each day listed once, even though A and DENTRO share 1 March.
    EXPECT_EQ(cancellazione_sql::giorniDelleSoste(db()), (std::vector<QDate>{kInizio.addDays(1), kInizio}));

    // Empty dates mean every day.
    const auto esito = cancellazione_sql::cancellaSoste(db(), {}, {});
    EXPECT_EQ(esito.soste, 2);
    EXPECT_EQ(targhe(), QStringList{QStringLiteral("DENTRO")});
    const qint64 prossimo = parcheggio_sql::prossimoNumero(db());
    // DENTRO's number, lower than B's, is now the highest left, yet the next number stays after
    // B's.
    EXPECT_EQ(prossimo, ultima + 1);
    EXPECT_EQ(dentro(QStringLiteral("NUOVA"), kInizio.addDays(5)), prossimo);
}

// The subscribers go with their vehicles and memos; their payments are cash history and stay.
// The journal counts what went.
TEST_P(CancellazioneSql, AbbonatiSenzaToccareIPagamenti) {
    const qint64 cassa = apriCassa(kInizio);
    // Each call leaves one client and one vehicle, as the counts of 2 below show.
    pagamentoAbbonamento(db(), cassa, 80, true, kInizio);
    pagamentoAbbonamento(db(), cassa, 60, true, kInizio);
    // One memo per vehicle, linked through Campo_Razione.
    sql::esegui(db(), QStringLiteral("INSERT INTO Memo (Campo_Razione, Nota) SELECT ID_Mezzo, ? FROM Mezzo"),
                {QStringLiteral("chiamare")});
    ASSERT_EQ(conta("Memo"), 2);

    const auto esito = cancellazione_sql::cancellaAbbonati(db());
    EXPECT_EQ(esito.abbonati, 2);
    EXPECT_EQ(esito.veicoli, 2);
    EXPECT_EQ(esito.pagamentiConservati, 2);
    EXPECT_EQ(conta("Cliente"), 0);
    EXPECT_EQ(conta("Mezzo"), 0);
    EXPECT_EQ(conta("Memo"), 0);
    // The 80 and 60 euro payments remain, so the period's subscription total is still 140.
    EXPECT_EQ(conta("Lista_Pagamenti"), 2);
    EXPECT_EQ(cassa_sql::totali(db(), cassa).abbonamenti(), Importo::daEuro(140));
    const auto voci = registro_sql::voci(db(), {{}, {}, {}, registro_sql::Azione::StoricoEliminato});
    ASSERT_EQ(voci.size(), 1u);
    EXPECT_EQ(voci[0].prima, QStringLiteral("2 clienti con 2 veicoli e 2 promemoria"));
}

// Runs every test of this fixture once on each engine.
SU_ENTRAMBI_I_MOTORI(CancellazioneSql);

}  // namespace
