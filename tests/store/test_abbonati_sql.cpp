// The subscriber registry in the archive, on both engines: what is stored is
// read back as typed, a deleted subscriber takes its vehicles and their memos
// but not its payments, and the lists find those payments all the same.
#include "archivio/sql.h"
#include "cash/cassa_scritture.h"
#include "cash/cassa_sql.h"
#include "subscribers/abbonamenti_scritture.h"
#include "subscribers/abbonamenti_sql.h"
#include "subscribers/clienti_scritture.h"
#include "subscribers/clienti_sql.h"
#include "subscribers/pagamenti_rette_scritture.h"
#include "subscribers/pagamenti_rette_sql.h"
#include "support/abbonati_di_prova.h"
#include "support/archivio_di_prova.h"

#include <gtest/gtest.h>

namespace {

using abbonati::Cliente;
using abbonati::Mezzo;

// Fixture run once per database engine. Its helpers insert rows with fixed filler fields, so each
// test states only the values it checks.
class Abbonati : public SuEntrambiIMotori {
  protected:
    // Inserts with id 0 and returns the id the archive assigns.
    qint64 cliente(const QString& nome, const QString& citta = QStringLiteral("Torino")) {
        return clienti_sql::inserisci(db(), {0, nome, QStringLiteral("Via dell'Orto 3"), citta,
                                             QStringLiteral("011 555"), QStringLiteral("nota")});
    }
    // Builds a vehicle with a fixed make and model and a price in whole euros. A stopped vehicle
    // is inserted first and then switched off with a direct UPDATE on its id.
    qint64 veicolo(qint64 idCliente, const QString& targa, const QDate& scadenza, bool inEssere = true,
                   qint64 prezzo = 80) {
        Mezzo m = abbonati_di_prova::mezzo(idCliente, targa, scadenza);
        m.marca = QStringLiteral("Fiat");
        m.modello = QStringLiteral("Panda");
        m.prezzo = Importo::daEuro(prezzo);
        const qint64 id = abbonamenti_sql::inserisci(db(), m);
        if (!inEssere)
            sql::esegui(db(), QStringLiteral("UPDATE Mezzo SET In_essere = ? WHERE ID_Mezzo = ?"),
                        {false, id});
        return id;
    }
    // Records an 80-euro payment due and paid on the same day at 9:00. It is tied to the given
    // cash session; cassa defaults to 0.
    void pagamento(qint64 idMezzo, const QDate& giorno, qint64 cassa = 0) {
        abbonati::Pagamento p;
        p.idMezzo = idMezzo;
        p.scadenza = giorno;
        p.pagato = giorno;
        p.importo = Importo::daEuro(80);
        p.quando = QDateTime(giorno, QTime(9, 0));
        p.idCassa = cassa;
        pagamenti_rette_sql::inserisci(db(), p);
    }
};

// Apostrophes and accents are stored as typed; the list is by name with each
// subscriber's vehicles counted; an edit changes the row it names and only that.
TEST_P(Abbonati, ClientiComeScritti) {
    // The name and the city both hold an apostrophe, and the name also holds an accent, so both
    // must be read back exactly as written.
    const qint64 dangelo = cliente(QStringLiteral("D'Angelo Niccolò"), QStringLiteral("Sant'Ambrogio"));
    const qint64 bianchi = cliente(QStringLiteral("Bianchi Anna"), QString());
    veicolo(dangelo, QStringLiteral("AA111AA"), QDate(2024, 3, 5));
    veicolo(dangelo, QStringLiteral("BB222BB"), QDate(2024, 3, 5));
    const auto elenco = clienti_sql::elenco(db());
    ASSERT_EQ(elenco.size(), 2u);
    // The list is ordered by name, so Bianchi comes first, with no vehicles counted.
    EXPECT_EQ(elenco[0].id, bianchi);
    EXPECT_EQ(elenco[0].veicoli, 0);
    EXPECT_EQ(elenco[1], (Cliente{dangelo, QStringLiteral("D'Angelo Niccolò"),
                                  QStringLiteral("Via dell'Orto 3"), QStringLiteral("Sant'Ambrogio"),
                                  QStringLiteral("011 555"), QStringLiteral("nota"), 2}));
    // The empty city of the second subscriber is listed as "-".
    EXPECT_EQ(clienti_sql::citta(db()), (QStringList{QStringLiteral("-"), QStringLiteral("Sant'Ambrogio")}));

    Cliente cambiato = elenco[0];
    cambiato.telefono = QStringLiteral("340 1");
    // The update changes only the phone of the named row. The other subscriber still equals what
    // the list read before the edit.
    EXPECT_TRUE(clienti_sql::aggiorna(db(), cambiato));
    EXPECT_EQ(clienti_sql::cliente(db(), bianchi)->telefono, QStringLiteral("340 1"));
    EXPECT_EQ(clienti_sql::cliente(db(), dangelo), elenco[1]);
}

// A vehicle edit writes every field but the running flag: a stopped one stays stopped.
TEST_P(Abbonati, ModificaDelVeicoloLasciaInEssere) {
    const qint64 id =
        veicolo(cliente(QStringLiteral("Rossi")), QStringLiteral("AA111AA"), QDate(2024, 3, 5), false);
    // The vehicle was inserted stopped by the helper's UPDATE, so its stored running flag is
    // false.
    Mezzo m = *abbonamenti_sql::mezzo(db(), id);
    m.marca = QStringLiteral("lancia");
    m.prezzo = Importo::daCentesimi(9050);
    m.scadenza = QDate(2024, 4, 30);
    m.tipologia = 5;
    m.inEssere = true;
    // The edit sets inEssere to true, and the reads below show the stored flag stays false while
    // every other field changes.
    ASSERT_TRUE(abbonamenti_sql::aggiorna(db(), m));
    const Mezzo letto = *abbonamenti_sql::mezzo(db(), id);
    // The make is stored upper-cased, and the list of makes shows the stored form.
    EXPECT_EQ(letto.marca, QStringLiteral("LANCIA"));
    EXPECT_EQ(letto.prezzo, Importo::daCentesimi(9050));
    EXPECT_EQ(letto.scadenza, QDate(2024, 4, 30));
    EXPECT_EQ(letto.tipologia, 5);
    EXPECT_FALSE(letto.inEssere);
    EXPECT_EQ(abbonamenti_sql::marche(db()), QStringList{QStringLiteral("LANCIA")});
    EXPECT_TRUE(abbonamenti_sql::targaPresente(db(), QStringLiteral("AA111AA")));
    // Plate lookup is exact: a plate missing its last character does not match.
    EXPECT_FALSE(abbonamenti_sql::targaPresente(db(), QStringLiteral("AA111A")));
}

// A subscriber with two vehicles deleted with both and their memos, in one go; the
// payments stay and the cash listing and the paid list still show them.
TEST_P(Abbonati, ClienteEliminatoConIDueVeicoli) {
    const qint64 rossi = cliente(QStringLiteral("Rossi Mario"));
    const qint64 altro = cliente(QStringLiteral("Verdi Luca"));
    const qint64 primo = veicolo(rossi, QStringLiteral("AA111AA"), QDate(2024, 3, 5));
    const qint64 secondo = veicolo(rossi, QStringLiteral("BB222BB"), QDate(2024, 3, 5));
    const qint64 restante = veicolo(altro, QStringLiteral("CC333CC"), QDate(2024, 3, 5));
    // One memo per vehicle, keyed by the vehicle id, so the deletion can be seen removing exactly
    // the memos of the deleted subscriber's two vehicles.
    for (qint64 m : {primo, secondo, restante})
        sql::esegui(db(), QStringLiteral("INSERT INTO Memo (Campo_Razione, Nota) VALUES (?, ?)"),
                    {m, QStringLiteral("x")});
    // A cash session is opened so both payments belong to it and appear in its listing.
    const qint64 cassa = *cassa_sql::apri(db(), 1, QStringLiteral("MARIO"),
                                          QDateTime(QDate(2024, 3, 1), QTime(8, 0)), {}, {}, nullptr);
    pagamento(primo, QDate(2024, 3, 2), cassa);
    pagamento(restante, QDate(2024, 3, 3), cassa);

    ASSERT_TRUE(clienti_sql::elimina(db(), rossi));
    // A second delete of the same id returns false, because no row is left to remove.
    EXPECT_FALSE(clienti_sql::elimina(db(), rossi));
    EXPECT_FALSE(clienti_sql::cliente(db(), rossi));
    EXPECT_TRUE(abbonamenti_sql::diCliente(db(), rossi).empty());
    EXPECT_EQ(
        sql::valoreSingolo(db(), QStringLiteral("SELECT count(*) FROM Mezzo WHERE Relazione = ?"), {rossi})
            .toInt(),
        0);
    // Of the three memos, only the one for the other subscriber's vehicle remains.
    EXPECT_EQ(sql::valoreSingolo(db(), QStringLiteral("SELECT count(*) FROM Memo")).toInt(), 1);
    EXPECT_EQ(abbonamenti_sql::diCliente(db(), altro).size(), 1u);
    // Both payments survive, including the one whose vehicle was deleted.
    EXPECT_EQ(sql::valoreSingolo(db(), QStringLiteral("SELECT count(*) FROM Lista_Pagamenti")).toInt(), 2);

    const auto movimenti = cassa_sql::pagamentiDelPeriodo(db(), cassa);
    ASSERT_EQ(movimenti.size(), 2u);
    // The payment of the deleted subscriber is listed under the kClienteEliminato name instead of
    // being dropped.
    EXPECT_EQ(movimenti[1].cliente, cassa_sql::kClienteEliminato);
    EXPECT_EQ(movimenti[0].cliente, QStringLiteral("Verdi Luca"));
    // 160 is the two 80-euro payments, so the one whose vehicle was deleted still counts in the
    // cash totals.
    EXPECT_EQ(cassa_sql::totaliDeiMovimenti(db(), cassa).abbonamenti(), Importo::daEuro(160));
    const auto pagati = pagamenti_rette_sql::pagati(db(), QDate(2024, 3, 1), QDate(2024, 3, 31));
    ASSERT_EQ(pagati.size(), 2u);
    EXPECT_EQ(pagati[0].cliente, cassa_sql::kClienteEliminato);
    EXPECT_EQ(pagati[0].importo, Importo::daEuro(80));
}

// The unpaid list: what expires in the range, and the running ones already past it
// (a stopped one past it is not listed); newest expiry first. The counts and sums.
TEST_P(Abbonati, NonPagatiEConteggi) {
    const qint64 c = cliente(QStringLiteral("Rossi"));
    // Trace for March 2024: NEL expires inside the range; PRIMA is running and already past; FERMO
    // is past but stopped; DOPO comes after the range. That leaves two rows, NEL (20 March) before
    // PRIMA (10 February).
    veicolo(c, QStringLiteral("NEL"), QDate(2024, 3, 20), true, 80);
    veicolo(c, QStringLiteral("PRIMA"), QDate(2024, 2, 10), true, 50);
    veicolo(c, QStringLiteral("FERMO"), QDate(2024, 2, 11), false, 40);
    veicolo(c, QStringLiteral("DOPO"), QDate(2024, 4, 2), true, 30);
    const auto righe = pagamenti_rette_sql::nonPagati(db(), QDate(2024, 3, 1), QDate(2024, 3, 31));
    ASSERT_EQ(righe.size(), 2u);
    EXPECT_EQ(righe[0].targa, QStringLiteral("NEL"));
    EXPECT_EQ(righe[1].targa, QStringLiteral("PRIMA"));
    EXPECT_EQ(righe[1].importo, Importo::daEuro(50));
    // An unpaid row carries no paid date.
    EXPECT_FALSE(righe[1].pagato.has_value());
    const auto conti = clienti_sql::conteggi(db());
    // Four vehicles, three of them running. Running prices: 80 + 50 + 30 = 160. All prices: 160 +
    // 40 = 200.
    EXPECT_EQ(conti.veicoli, 4);
    EXPECT_EQ(conti.inEssere, 3);
    EXPECT_EQ(conti.prezziInEssere, Importo::daEuro(160));
    EXPECT_EQ(conti.prezziTotali, Importo::daEuro(200));
}

// Instantiates each TEST_P above once for each engine.
SU_ENTRAMBI_I_MOTORI(Abbonati);

}  // namespace
