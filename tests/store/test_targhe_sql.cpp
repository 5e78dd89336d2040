/*
 * Tests the plate archive queries of targhe_sql against stays registered through parcheggio_sql
 * and paid through uscite_sql, on both engines. The first test follows one plate from its stay
 * history to its archive row, its count of paid visits, an edit that must not take another row's
 * plate, and deletion. The second reads the archive a page at a time, with the last row's plate
 * and id as the cursor for the next page, and checks that every page size gives the same list.
 */
#include "parking/parcheggio_scritture.h"
#include "parking/parcheggio_sql.h"
#include "parking/targhe_scritture.h"
#include "parking/targhe_sql.h"
#include "parking/uscite_scritture.h"
#include "parking/uscite_sql.h"
#include "support/archivio_di_prova.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

class TargheSql : public SuEntrambiIMotori {
  protected:
    // Registers an hourly stay for the plate on the given day; history and exit queries report the
    // returned id as the stay's number.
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
    // A lower-case fragment finds both stays of AB123CD and neither of ZZ000ZZ; the first row is
    // the stay entered second, on the later day.
    const auto storico = targhe_sql::storico(db(), QStringLiteral("ab123"));
    ASSERT_EQ(storico.size(), 2u);
    EXPECT_EQ(storico.front().conta, recente);
    EXPECT_TRUE(targhe_sql::storico(db(), QStringLiteral("NESSUNA")).empty());

    // Paying the later stay gives AB123CD exactly one paid visit in the list below.
    uscita::Risultato r;
    r.costo = Importo::daEuro(2);
    uscite_sql::scriviUscita(db(), *uscite_sql::soggiorno(db(), recente), r, QStringLiteral("C"),
                             QDate(2026, 12, 9));
    // An id of 0 asks for a new row; the returned id is used below to edit and delete it.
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
    // A plate no other row holds is accepted, and the new model is stored with it.
    EXPECT_TRUE(targhe_sql::salva(db(), {b,
                                         QStringLiteral("ZZ111ZZ"),
                                         QStringLiteral("AUDI"),
                                         QStringLiteral("A6"),
                                         QStringLiteral("G"),
                                         {}}));
    // Without a cursor the page starts at the beginning; the lower-case fragment finds the renamed
    // row.
    EXPECT_EQ(targhe_sql::pagina(db(), QStringLiteral("zz"), {}, 10).front().modello, QStringLiteral("A6"));
    targhe_sql::elimina(db(), a);
    EXPECT_EQ(targhe_sql::quante(db(), QString()), 1);
}

// Read a page at a time, the archive comes back whole, once, in the order of the plates
// (without regard to case; rows holding the same plate by their number); a text narrows it.
TEST_P(TargheSql, ArchivioAPagine) {
    // Keyed by the returned id so the expected order can fall back on it; aggiungi accepts the
    // same plate three times in two cases, and an empty one.
    std::map<qint64, QString> inseriti;
    for (const char* t : {"ZZ000ZZ", "ab123cd", "AB123CD", "", "CD999EF", "AB123CD", "ef123gh", "BX5"})
        inseriti[targhe_sql::aggiungi(
            db(),
            {0, QString::fromLatin1(t), QStringLiteral("M"), QStringLiteral("N"), QStringLiteral("P"), {}})] =
            QString::fromLatin1(t);
    // Reads pages of up to quante rows, each starting after the last row read; the 20-round cap
    // ends the loop if the cursor never advances.
    const auto tutte = [&](const QString& testo, int quante) {
        QStringList letti;
        std::optional<targhe_sql::Segno> dopo;
        for (int giri = 0; giri < 20; ++giri) {
            const auto pagina = targhe_sql::pagina(db(), testo, dopo, quante);
            EXPECT_LE(int(pagina.size()), quante);
            for (const auto& v : pagina) letti << QStringLiteral("%1#%2").arg(v.targa).arg(v.id);
            // A short page is the last, so with 7 rows and quante 7 an empty second page is read
            // before stopping.
            if (int(pagina.size()) < quante) break;
            dopo = targhe_sql::Segno{pagina.back().targa, pagina.back().id};
        }
        return letti;
    };
    // the expected order: plate without case, then the row's number; the empty plate never listed
    std::vector<std::pair<qint64, QString>> attese(inseriti.begin(), inseriti.end());
    std::erase_if(attese, [](const auto& r) { return r.second.isEmpty(); });
    // ab123cd and both AB123CD compare equal without case and so follow one another by id.
    std::stable_sort(attese.begin(), attese.end(), [](const auto& x, const auto& y) {
        const int c = x.second.compare(y.second, Qt::CaseInsensitive);
        return c < 0 || (c == 0 && x.first < y.first);
    });
    QStringList tutteAttese;
    for (const auto& [id, targa] : attese) tutteAttese << QStringLiteral("%1#%2").arg(targa).arg(id);
    // Sizes 1 and 2 split the run of equal plates across pages, 7 fills one page exactly and 100
    // holds all, so a row lost or repeated at a page boundary would show.
    for (int quante : {1, 2, 3, 7, 100}) EXPECT_EQ(tutte(QString(), quante), tutteAttese) << quante;
    EXPECT_EQ(targhe_sql::quante(db(), QString()), 7);

    // The text occurs in ab123cd, both AB123CD and ef123gh; with pages of 2 they arrive as 2, 2,
    // then an empty page.
    const QStringList con123 = tutte(QStringLiteral("123"), 2);
    ASSERT_EQ(con123.size(), 4);
    for (const QString& t : con123) EXPECT_TRUE(t.contains(QStringLiteral("123"))) << t.toStdString();
    EXPECT_EQ(targhe_sql::quante(db(), QStringLiteral("123")), 4);
    EXPECT_EQ(tutte(QStringLiteral("b"), 1).size(), 4);  // lower case finds upper
    // a wildcard typed is a character, not a pattern
    EXPECT_TRUE(tutte(QStringLiteral("_"), 5).isEmpty());
    EXPECT_EQ(targhe_sql::quante(db(), QStringLiteral("%")), 0);
}

SU_ENTRAMBI_I_MOTORI(TargheSql);

}  // namespace
