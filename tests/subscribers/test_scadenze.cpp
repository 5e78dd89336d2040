// Expirations on both engines: which subscriptions are due on a day and what
// they owe, a batch of fees of different periods, and the memos with the
// reminders that fall in a given minute.
#include "archivio/sql.h"
#include "cash/cassa_scritture.h"
#include "cash/cassa_sql.h"
#include "shell/abbonamenti_in_scadenza.h"
#include "subscribers/abbonamenti_scritture.h"
#include "subscribers/abbonamenti_sql.h"
#include "subscribers/clienti_sql.h"
#include "subscribers/pagamenti_rette.h"
#include "subscribers/pagamenti_rette_sql.h"
#include "subscribers/scadenze_scritture.h"
#include "subscribers/scadenze_sql.h"
#include "support/abbonati_di_prova.h"
#include "support/archivio_di_prova.h"

#include <gtest/gtest.h>

namespace {

using abbonati::Mezzo;
const QDate kOggi(2024, 3, 20);

class Scadenze : public SuEntrambiIMotori {
  protected:
    qint64 cliente(const QString& nome) {
        return abbonati_di_prova::cliente(db(), nome, QStringLiteral("Via Roma 1"),
                                          QStringLiteral("333 1234567"));
    }
    qint64 veicolo(qint64 idCliente, const QString& targa, const QDate& scadenza,
                   const QString& codice = QStringLiteral("0"), qint64 prezzo = 60) {
        Mezzo m = abbonati_di_prova::mezzo(idCliente, targa, scadenza);
        m.prezzo = Importo::daEuro(prezzo);
        m.codicePeriodo = codice;
        return abbonamenti_sql::inserisci(db(), m);
    }
    void ferma(qint64 id) {
        sql::esegui(db(), QStringLiteral("UPDATE Mezzo SET In_essere = ? WHERE ID_Mezzo = ?"), {false, id});
    }
    void extra(qint64 idMezzo, const char* importo, bool pagato = false, int tipo = 1) {
        abbonati_di_prova::extra(db(), idMezzo,
                                 {kOggi, *Importo::daTesto(QString::fromLatin1(importo)), pagato, tipo});
    }
};

// Today 20/03: the ten days before and today are due, a day either side is not,
// and a stopped subscription never is. What is due is the fee plus the unpaid
// subscriber extras only.
TEST_P(Scadenze, RegolaDelleScadenzeEDovuto) {
    struct Caso {
        const char* targa;
        QDate scadenza;
        bool inEssere;
        bool dovuta;
    };
    const Caso casi[] = {
        {"NOVE", QDate(2024, 3, 9), true, false},    {"DIECI", QDate(2024, 3, 10), true, true},
        {"VENTI", QDate(2024, 3, 20), true, true},   {"VENTUNO", QDate(2024, 3, 21), true, false},
        {"FERMA", QDate(2024, 3, 20), false, false}, {"FERMA10", QDate(2024, 3, 10), false, false}};
    const qint64 rossi = cliente(QStringLiteral("Rossi"));
    QStringList attese;
    for (const Caso& c : casi) {
        const qint64 id = veicolo(rossi, QString::fromLatin1(c.targa), c.scadenza);
        if (!c.inEssere) ferma(id);
        if (c.dovuta) attese << QString::fromLatin1(c.targa);
        EXPECT_EQ(scadenze::dovuto(c.scadenza, c.inEssere, kOggi), c.dovuta) << c.targa;
    }
    QStringList trovate;
    for (const auto& d : scadenze_sql::dovute(db(), kOggi)) trovate << d.mezzo.targa;
    EXPECT_EQ(trovate, attese);  // by subscriber, then expiry
    EXPECT_EQ(abbonamentiScadutiDaPoco(db(), kOggi), 2);
    EXPECT_EQ(abbonamentiScadutiDaPoco(db(), QDate(2024, 4, 1)), 0);  // 21/03 has left the window

    const qint64 bianchi = veicolo(cliente(QStringLiteral("Bianchi")), QStringLiteral("EXTRA"), kOggi);
    extra(bianchi, "15,00");
    extra(bianchi, "7,00", true);      // already paid
    extra(bianchi, "9,00", false, 0);  // free-standing, not the subscriber's
    const auto dovute = scadenze_sql::dovute(db(), kOggi);
    ASSERT_EQ(dovute.size(), 3u);
    EXPECT_EQ(dovute[0].cliente, QStringLiteral("Bianchi"));
    EXPECT_EQ(dovute[0].telefono, QStringLiteral("333 1234567"));
    EXPECT_EQ(dovute[0].extra, Importo::daEuro(15));
    EXPECT_EQ(dovute[0].dovuto(), Importo::daEuro(75));
    EXPECT_EQ(dovute[1].dovuto(), Importo::daEuro(60));
}

// Two rows of different periods paid one after the other, as the batch does:
// each moves by its own period, is due on the vehicle's own expiry whatever the
// reference day, lands in the open cash period, and both show among the fees taken.
TEST_P(Scadenze, LottoDiDuePeriodiDiversi) {
    const qint64 rossi = cliente(QStringLiteral("Rossi"));
    const qint64 settimanale =
        veicolo(rossi, QStringLiteral("SETTE"), QDate(2024, 3, 12), QStringLiteral("1"));
    const qint64 trimestrale =
        veicolo(rossi, QStringLiteral("TRE"), QDate(2024, 3, 15), QStringLiteral("3"), 170);
    extra(trimestrale, "12,50");
    const qint64 cassa = *cassa_sql::apri(db(), 1, QStringLiteral("MARIO"), QDateTime(kOggi, QTime(8, 0)),
                                          Importo::daEuro(50), {}, nullptr);
    const QDateTime adesso(kOggi, QTime(9, 30));
    for (const auto& d : scadenze_sql::dovute(db(), kOggi)) {
        const auto esito = pagamenti_rette::registra(db(), d.mezzo.id, d.mezzo.scadenza, adesso);
        ASSERT_TRUE(esito.registrato) << esito.rifiuto.toStdString();
    }
    EXPECT_EQ(abbonamenti_sql::mezzo(db(), settimanale)->scadenza, QDate(2024, 3, 19));
    EXPECT_EQ(abbonamenti_sql::mezzo(db(), trimestrale)->scadenza, QDate(2024, 6, 15));
    // a weekly fee confirmed more than a week late stays due with its new expiry
    const auto ancora = scadenze_sql::dovute(db(), kOggi);
    ASSERT_EQ(ancora.size(), 1u);
    EXPECT_EQ(ancora[0].mezzo.id, settimanale);

    const auto espletate = scadenze_sql::espletate(db(), QDate(2024, 3, 1), kOggi);
    ASSERT_EQ(espletate.size(), 2u);
    EXPECT_EQ(espletate[0].targa, QStringLiteral("SETTE"));
    EXPECT_EQ(espletate[0].scadenza, QDate(2024, 3, 12));
    EXPECT_EQ(espletate[0].pagato, kOggi);
    EXPECT_EQ(espletate[0].importo, Importo::daEuro(60));
    EXPECT_EQ(espletate[1].scadenza, QDate(2024, 3, 15));
    EXPECT_EQ(espletate[1].importo, Importo::daCentesimi(18250));
    for (qint64 id : {settimanale, trimestrale})
        for (const auto& p : pagamenti_rette_sql::diMezzo(db(), id)) EXPECT_EQ(p.idCassa, cassa);
    EXPECT_TRUE(pagamenti_rette_sql::extraNonPagati(db(), trimestrale).empty());
    // the range is of due dates: payments due before it are not listed
    EXPECT_TRUE(scadenze_sql::espletate(db(), QDate(2024, 3, 16), kOggi).empty());
}

// A memo is stored as typed; the reminder finds it only in its own minute of its
// own day, only when asked for; deleting takes every memo of the vehicle.
TEST_P(Scadenze, MemoEAvvisi) {
    const qint64 rossi = cliente(QStringLiteral("D'Amico Lucia"));
    const qint64 id = veicolo(rossi, QStringLiteral("AB123CD"), kOggi);
    const qint64 altro = veicolo(rossi, QStringLiteral("ZZ999ZZ"), kOggi);
    const QString lunga = QStringLiteral("Chiamare l'officina ") + QString(300, u'x');
    scadenze_sql::inserisciMemo(db(), {id, QDate(2024, 3, 22), QStringLiteral("09:15"), lunga, true});
    scadenze_sql::inserisciMemo(db(), {id, kOggi, QStringLiteral("18:00"), QStringLiteral("Ritiro"), true});
    scadenze_sql::inserisciMemo(
        db(), {altro, QDate(2024, 3, 22), QStringLiteral("09:15"), QStringLiteral("muto"), false});

    const auto memo = scadenze_sql::memoAttivi(db(), id);
    ASSERT_EQ(memo.size(), 2u);
    EXPECT_EQ(memo[0].giorno, kOggi);  // the earliest first: it decides the mark
    EXPECT_EQ(memo[1].nota, lunga.left(scadenze::kLunghezzaNota));

    const auto avvisi = scadenze_sql::daAvvisare(db(), QDateTime(QDate(2024, 3, 22), QTime(9, 15, 40)));
    ASSERT_EQ(avvisi.size(), 1u);
    EXPECT_EQ(avvisi[0].cliente, QStringLiteral("D'Amico Lucia"));
    EXPECT_EQ(avvisi[0].targa, QStringLiteral("AB123CD"));
    EXPECT_EQ(avvisi[0].memo.idMezzo, id);
    for (const QDateTime& fuori :
         {QDateTime(QDate(2024, 3, 22), QTime(9, 16)), QDateTime(QDate(2024, 3, 22), QTime(9, 14, 59)),
          QDateTime(QDate(2024, 3, 21), QTime(9, 15))})
        EXPECT_TRUE(scadenze_sql::daAvvisare(db(), fuori).empty()) << fuori.toString().toStdString();

    EXPECT_EQ(scadenze_sql::eliminaMemo(db(), id), 2);
    EXPECT_TRUE(scadenze_sql::memoAttivi(db(), id).empty());
    EXPECT_EQ(scadenze_sql::memoAttivi(db(), altro).size(), 1u);
}

SU_ENTRAMBI_I_MOTORI(Scadenze);

}  // namespace
