#include "parking/parcheggio_scritture.h"
#include "parking/parcheggio_sql.h"
#include "parking/targhe_scritture.h"
#include "parking/targhe_sql.h"
#include "parking/uscite_scritture.h"
#include "parking/uscite_sql.h"
#include "support/archivio_di_prova.h"

#include <gtest/gtest.h>

namespace {

class TargheSql : public SuEntrambiIMotori {
  protected:
    qint64 ingresso(const QString& targa, const QDate& data) {
        Soggiorno s;
        s.data = data;
        s.targa = targa;
        s.tipoSosta = {GenereSosta::Orario};
        return parcheggio_sql::registraIngresso(db(), s);
    }
};

TEST_P(TargheSql, StoricoArchivioEVisite) {
    ingresso(QStringLiteral("AB123CD"), QDate(2026, 12, 1));
    const qint64 recente = ingresso(QStringLiteral("AB123CD"), QDate(2026, 12, 9));
    ingresso(QStringLiteral("ZZ000ZZ"), QDate(2026, 12, 9));
    const auto storico = targhe_sql::storico(db(), QStringLiteral("ab123"));
    ASSERT_EQ(storico.size(), 2u);
    EXPECT_EQ(storico.front().conta, recente);
    EXPECT_TRUE(targhe_sql::storico(db(), QStringLiteral("NESSUNA")).empty());

    uscita::Risultato r;
    r.costo = Importo::daEuro(2);
    uscite_sql::scriviUscita(db(), *uscite_sql::soggiorno(db(), recente), r, QStringLiteral("C"),
                             QDate(2026, 12, 9));
    const qint64 a = targhe_sql::aggiungi(db(), {0,
                                                 QStringLiteral("AB123CD"),
                                                 QStringLiteral("FIAT"),
                                                 QStringLiteral("500"),
                                                 QStringLiteral("P"),
                                                 {}});
    const qint64 b = targhe_sql::aggiungi(db(), {0,
                                                 QStringLiteral("ZZ000ZZ"),
                                                 QStringLiteral("AUDI"),
                                                 QStringLiteral("A4"),
                                                 QStringLiteral("G"),
                                                 {}});
    const auto visite = targhe_sql::visite(db(), QString());
    ASSERT_EQ(visite.size(), 2u);
    EXPECT_EQ(visite[0].targa, QStringLiteral("AB123CD"));
    EXPECT_EQ(visite[0].pagate, 1);

    // a plate another row holds is refused
    EXPECT_FALSE(targhe_sql::salva(db(), {b,
                                          QStringLiteral("ab123cd"),
                                          QStringLiteral("AUDI"),
                                          QStringLiteral("A4"),
                                          QStringLiteral("G"),
                                          {}}));
    EXPECT_TRUE(targhe_sql::salva(db(), {b,
                                         QStringLiteral("ZZ111ZZ"),
                                         QStringLiteral("AUDI"),
                                         QStringLiteral("A6"),
                                         QStringLiteral("G"),
                                         {}}));
    EXPECT_EQ(targhe_sql::cerca(db(), QStringLiteral("zz")).front().modello, QStringLiteral("A6"));
    targhe_sql::elimina(db(), a);
    EXPECT_EQ(targhe_sql::cerca(db(), QString()).size(), 1u);
}

SU_ENTRAMBI_I_MOTORI(TargheSql);

}  // namespace
