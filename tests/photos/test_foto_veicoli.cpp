/*
 * Unit tests for the foto_veicoli helpers: reading a stay number back from a file name, building
 * names and the Photos folder path, deleting old photos, and measuring and formatting the folder's
 * size. The Conservazione fixture makes a Photos folder inside a temporary directory and fills it
 * with small files whose modification times are set back a chosen number of days. The deletion
 * tests check that only program-named photos older than the limit go.
 */
#include "photos/foto_veicoli.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

TEST(FotoVeicoli, NumeroDellaSostaDalNomeDelFile) {
    // Only decimal digits followed by lowercase ".bmp" give a number. Leading zeros are accepted
    // ("007" is 7); signs, spaces, other extensions, an empty stem and a value too large for
    // qint64 all give nullopt.
    const std::pair<const char*, std::optional<qint64>> casi[] = {
        {"57.bmp", 57},
        {"1.bmp", 1},
        {"007.bmp", 7},
        {"abc.bmp", std::nullopt},
        {"57.BMP", std::nullopt},  // the program writes one spelling only
        {"57.jpg", std::nullopt},
        {"-3.bmp", std::nullopt},
        {".bmp", std::nullopt},
        {"5 7.bmp", std::nullopt},
        {"57.bmp.bak", std::nullopt},
        {"99999999999999999999.bmp", std::nullopt},
    };
    for (const auto& [nome, atteso] : casi)
        EXPECT_EQ(foto_veicoli::contaDaNome(QString::fromLatin1(nome)), atteso) << nome;
    EXPECT_EQ(foto_veicoli::nomeFile(57), QStringLiteral("57.bmp"));
    EXPECT_EQ(foto_veicoli::cartella(QStringLiteral("/dati/")), QStringLiteral("/dati/Photos/"));
}

class Conservazione : public testing::Test {
  protected:
    // preparaCartella has to create the Photos folder, because crea writes straight into it.
    void SetUp() override { ASSERT_TRUE(foto_veicoli::preparaCartella(m_cartella)); }

    void crea(const QString& nome, int giorniFa) {
        QFile f(m_cartella + nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Each file holds 6 bytes, which is the size the dimensione check below expects for one
        // file.
        f.write("BM....");
        f.flush();  // a later write would move the time again
        ASSERT_TRUE(
            f.setFileTime(m_adesso.addDays(-giorniFa).addSecs(-60), QFileDevice::FileModificationTime));
    }
    QStringList rimasti() const { return QDir(m_cartella).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir m_dati;
    // m_dati is declared first, so the temporary directory exists before this path is built from
    // it.
    QString m_cartella = foto_veicoli::cartella(m_dati.path() + QLatin1Char('/'));
    QDateTime m_adesso = QDateTime(QDate(2026, 12, 14), QTime(9, 0));
};

TEST_F(Conservazione, TogliSoloLeFotoPiuVecchieDelLimite) {
    crea(QStringLiteral("10.bmp"), 31);
    crea(QStringLiteral("11.bmp"), 30);  // older than 30 days by a minute
    crea(QStringLiteral("12.bmp"), 29);
    crea(QStringLiteral("13.bmp"), 0);
    // not photos of the program: kept however old
    crea(QStringLiteral("abc.bmp"), 400);
    crea(QStringLiteral("14.jpg"), 400);
    crea(QStringLiteral("note.txt"), 400);
    // With a 30-day limit, 10.bmp and 11.bmp (31 and 30 days plus a minute) are removed, so the
    // count is 2. 12.bmp at 29 days stays, and names that are not program photos stay at any age.
    EXPECT_EQ(foto_veicoli::eliminaScadute(m_cartella, 30, m_adesso), 2);
    EXPECT_EQ(rimasti(), QStringList({"12.bmp", "13.bmp", "14.jpg", "abc.bmp", "note.txt"}));
}

TEST_F(Conservazione, ZeroTieneTuttoECartellaMancanteNonEUnErrore) {
    crea(QStringLiteral("10.bmp"), 4000);
    // A limit of 0 deletes nothing, even a file 4000 days old.
    EXPECT_EQ(foto_veicoli::eliminaScadute(m_cartella, 0, m_adesso), 0);
    EXPECT_EQ(rimasti(), QStringList({"10.bmp"}));
    // A folder that does not exist is not an error: nothing is deleted and 0 is returned.
    EXPECT_EQ(foto_veicoli::eliminaScadute(m_dati.path() + QStringLiteral("/manca/"), 1, m_adesso), 0);
    EXPECT_EQ(foto_veicoli::dimensione(m_cartella), 6);
}

TEST(FotoVeicoli, DimensioneLeggibile) {
    EXPECT_EQ(foto_veicoli::dimensioneLeggibile(0), QStringLiteral("0 byte"));
    // 230454 bytes / 1024 = 225.05, shown as "225 KB". 3.5 MiB shows one decimal with a comma,
    // "3,5 MB".
    EXPECT_EQ(foto_veicoli::dimensioneLeggibile(230454), QStringLiteral("225 KB"));
    EXPECT_EQ(foto_veicoli::dimensioneLeggibile(3 * 1024 * 1024 + 512 * 1024), QStringLiteral("3,5 MB"));
}

}  // namespace
