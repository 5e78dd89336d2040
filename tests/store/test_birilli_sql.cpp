#include "parking/birilli_sql.h"
#include "parking/parcheggio_sql.h"
#include "parking/uscite_sql.h"
#include "support/archivio_di_prova.h"

#include <gtest/gtest.h>

namespace {

class BirilliSql : public SuEntrambiIMotori {
  protected:
    qint64 ingresso(const QString& targa) {
        Soggiorno s;
        s.data = QDate(2026, 12, 10);
        s.targa = targa;
        s.tipoSosta = {GenereSosta::Orario};
        s.birillo = QStringLiteral("0");
        return parcheggio_sql::registraIngresso(db(), s);
    }
    QString birilloDi(qint64 conta) { return uscite_sql::soggiorno(db(), conta)->birillo; }
};

TEST_P(BirilliSql, AssegnaRiassegnaELiberaAllUscita) {
    birilli_sql::rigenera(db(), 10);
    ASSERT_EQ(birilli_sql::liberi(db()).size(), 10u);
    const qint64 conta = ingresso(QStringLiteral("AB123CD"));
    birilli_sql::assegna(db(), conta, 3);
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
    EXPECT_TRUE(uscite_sql::scriviUscita(db(), *uscite_sql::soggiorno(db(), conta), r, QStringLiteral("C"),
                                         QDate(2026, 12, 10), true, &liberato));
    EXPECT_TRUE(liberato);
    EXPECT_EQ(birilloDi(conta), QStringLiteral("..."));
    EXPECT_EQ(birilli_sql::liberi(db()).size(), 10u);
    EXPECT_FALSE(birilli_sql::soggiornoConBirillo(db(), 7).has_value());
}

TEST_P(BirilliSql, RigenerazioneLiberaTuttoMaISoggiorniTengonoIlNumero) {
    birilli_sql::rigenera(db(), 5);
    const qint64 conta = ingresso(QStringLiteral("AB123CD"));
    birilli_sql::assegna(db(), conta, 2);
    birilli_sql::rigenera(db(), 3);
    EXPECT_EQ(birilli_sql::liberi(db()).size(), 3u);
    EXPECT_EQ(birilloDi(conta), QStringLiteral("02"));
    EXPECT_EQ(birilli_sql::tutti(db()).front().etichetta, QStringLiteral("Birillo,(1)"));
}

SU_ENTRAMBI_I_MOTORI(BirilliSql);

}  // namespace
