/*
 * Tests cone bookkeeping on both database engines. rigenera builds a set of numbered cones.
 * assegna links a cone to a stay and gives back the cone the stay held before. An exit, a deleted
 * stay or a deleted day gives cones back. The fixture registers hourly stays with cone "0", reads
 * back the cone text stored on a stay, and lists the occupied cone numbers.
 */
#include "parking/birilli_scritture.h"
#include "parking/birilli_sql.h"
#include "parking/parcheggio_scritture.h"
#include "parking/parcheggio_sql.h"
#include "parking/soggiorni_scritture.h"
#include "parking/soggiorni_sql.h"
#include "parking/uscite_scritture.h"
#include "parking/uscite_sql.h"
#include "support/archivio_di_prova.h"

#include <gtest/gtest.h>

namespace {

class BirilliSql : public SuEntrambiIMotori {
  protected:
    // Registers an hourly stay with cone "0" and returns its conta, the key the other helpers use.
    qint64 ingresso(const QString& targa, const QDate& giorno = QDate(2026, 12, 10)) {
        Soggiorno s;
        s.data = giorno;
        s.targa = targa;
        s.tipoSosta = {GenereSosta::Orario};
        s.birillo = QStringLiteral("0");
        return parcheggio_sql::registraIngresso(db(), s);
    }
    // Cone text stored on the stay row: two digits, as in "03".
    QString birilloDi(qint64 conta) { return uscite_sql::soggiorno(db(), conta)->birillo; }
    // Numbers of occupied cones, in the order tutti returns them.
    std::vector<int> occupati() {
        std::vector<int> numeri;
        for (const auto& b : birilli_sql::tutti(db()))
            if (b.occupato) numeri.push_back(b.numero);
        return numeri;
    }
};

TEST_P(BirilliSql, AssegnaRiassegnaELiberaAllUscita) {
    birilli_sql::rigenera(db(), 10);
    ASSERT_EQ(birilli_sql::liberi(db()).size(), 10u);
    const qint64 conta = ingresso(QStringLiteral("AB123CD"));
    birilli_sql::assegna(db(), conta, 3);
    // Cone 3 is stored on the stay with two digits.
    EXPECT_EQ(birilloDi(conta), QStringLiteral("03"));
    birilli_sql::assegna(db(), conta, 7);  // the old cone comes back
    EXPECT_EQ(birilloDi(conta), QStringLiteral("07"));
    const auto liberi = birilli_sql::liberi(db());
    EXPECT_EQ(liberi.size(), 9u);
    EXPECT_TRUE(std::any_of(liberi.begin(), liberi.end(), [](const auto& b) { return b.numero == 3; }));
    EXPECT_EQ(birilli_sql::soggiornoConBirillo(db(), 7), conta);

    uscita::Risultato r;
    r.oraUscita = QStringLiteral("11:00");
    r.costo = Importo::daEuro(2);
    bool liberato = false;
    // liberato reports whether the exit released the stay's cone.
    EXPECT_TRUE(uscite_sql::scriviUscita(db(), *uscite_sql::soggiorno(db(), conta), r, QStringLiteral("C"),
                                         QDate(2026, 12, 10), true, &liberato));
    EXPECT_TRUE(liberato);
    // After the exit the stay row shows "..." instead of a number, and all ten cones are free
    // again.
    EXPECT_EQ(birilloDi(conta), QStringLiteral("..."));
    EXPECT_EQ(birilli_sql::liberi(db()).size(), 10u);
    EXPECT_FALSE(birilli_sql::soggiornoConBirillo(db(), 7).has_value());
}

TEST_P(BirilliSql, RigenerazioneLiberaTuttoMaISoggiorniTengonoIlNumero) {
    birilli_sql::rigenera(db(), 5);
    const qint64 conta = ingresso(QStringLiteral("AB123CD"));
    birilli_sql::assegna(db(), conta, 2);
    // Regenerating with three cones frees them all. The stay row still reads "02", though cone 2
    // no longer belongs to it.
    birilli_sql::rigenera(db(), 3);
    EXPECT_EQ(birilli_sql::liberi(db()).size(), 3u);
    EXPECT_EQ(birilloDi(conta), QStringLiteral("02"));
    // Label format of cone 1 as stored by rigenera.
    EXPECT_EQ(birilli_sql::tutti(db()).front().etichetta, QStringLiteral("Birillo,(1)"));
}

// A deleted stay gives its cone back, unless a vehicle still inside holds the same number.
TEST_P(BirilliSql, CancellareSosteLiberaIBirilli) {
    const QDate ieri(2026, 12, 9);
    const QDate oggi(2026, 12, 10);
    birilli_sql::rigenera(db(), 10);
    const qint64 sola = ingresso(QStringLiteral("AA111AA"), oggi);
    birilli_sql::assegna(db(), sola, 1);
    const qint64 dentroIeri = ingresso(QStringLiteral("BB222BB"), ieri);
    birilli_sql::assegna(db(), dentroIeri, 2);
    // out with cones off: its row still says 05, and another vehicle got 05 since
    const qint64 uscitaIeri = ingresso(QStringLiteral("CC333CC"), ieri);
    birilli_sql::assegna(db(), uscitaIeri, 5);
    uscita::Risultato r;
    r.oraUscita = QStringLiteral("11:00");
    r.costo = Importo::daEuro(2);
    ASSERT_TRUE(uscite_sql::scriviUscita(db(), *uscite_sql::soggiorno(db(), uscitaIeri), r,
                                         QStringLiteral("C"), ieri));
    // DD444DD takes cone 05 while the settled CC333CC row still reads 05.
    birilli_sql::assegna(db(), ingresso(QStringLiteral("DD444DD"), oggi), 5);
    const qint64 altroDentroIeri = ingresso(QStringLiteral("EE555EE"), ieri);
    birilli_sql::assegna(db(), altroDentroIeri, 7);
    ASSERT_EQ(occupati(), (std::vector<int>{1, 2, 5, 7}));

    parcheggio_sql::eliminaSoggiorno(db(), sola);
    EXPECT_EQ(occupati(), (std::vector<int>{2, 5, 7}));

    // With true, only yesterday's settled stay, CC333CC, is deleted. Cone 05 stays occupied
    // because DD444DD holds it.
    EXPECT_EQ(soggiorni_sql::cancellaGiorno(db(), ieri, true), 1);  // the settled one: 05 is still in use
    EXPECT_EQ(occupati(), (std::vector<int>{2, 5, 7}));

    // With false, the two stays from yesterday still inside are deleted, freeing cones 2 and 7. Of
    // ten cones only 5 stays occupied, so nine are free.
    EXPECT_EQ(soggiorni_sql::cancellaGiorno(db(), ieri, false), 2);
    EXPECT_EQ(occupati(), (std::vector<int>{5}));
    EXPECT_EQ(birilli_sql::liberi(db()).size(), 9u);
}

// Runs every BirilliSql test once on each engine.
SU_ENTRAMBI_I_MOTORI(BirilliSql);

}  // namespace
