// The .xlsx workbook read back from inside the file: typed cells, the total
// as a formula with its value, widths and the frozen heading.
#include "common/esportazione_xlsx.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

using foglio_calcolo::Foglio;

QString parteDelLibro(const QString& file, const QString& parte) {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, parte});
    unzip.waitForFinished(10000);
    return QString::fromUtf8(unzip.readAllStandardOutput());
}

Foglio foglioDiProva() {
    Foglio f;
    f.nome = QStringLiteral("Soste");
    f.colonne = {{QStringLiteral("Targa"), 14},
                 {QStringLiteral("Data"), 11},
                 {QStringLiteral("Entrata"), 8},
                 {QStringLiteral("Costo"), 12, true}};
    f.righe = {{QStringLiteral("AB123CD"), QDate(2026, 12, 13), QTime(9, 30), Importo::daCentesimi(350)},
               {QStringLiteral("EF456GH"), QDate(2026, 12, 14), QTime(18, 0), Importo::daCentesimi(1200)}};
    return f;
}

TEST(EsportazioneXlsx, CelleTipizzateTotaleEIntestazioneBloccata) {
    QTemporaryDir cartella;
    const QString file = cartella.filePath(QStringLiteral("soste.xlsx"));
    std::vector<int> avanzamento;
    const QString errore = esportaXlsx(foglioDiProva(), file, [&](int righe) {
        avanzamento.push_back(righe);
        return true;
    });
    ASSERT_TRUE(errore.isEmpty()) << errore.toStdString();
    EXPECT_EQ(avanzamento, std::vector<int>{2});
    const QString foglio = parteDelLibro(file, QStringLiteral("xl/worksheets/sheet1.xml"));
    ASSERT_FALSE(foglio.isEmpty()) << "unzip could not read the workbook";
    // the day as Excel counts it, the time as the fraction of a day, the amount in euros
    const qint64 giorno = QDate(1899, 12, 30).daysTo(QDate(2026, 12, 13));
    EXPECT_TRUE(foglio.contains(QStringLiteral("<v>%1</v>").arg(giorno))) << foglio.toStdString();
    EXPECT_TRUE(foglio.contains(QStringLiteral("<v>0.39583333333333331</v>")) ||
                foglio.contains(QStringLiteral("<v>0.395833333333333")));
    EXPECT_TRUE(foglio.contains(QStringLiteral("<v>3.5</v>")));
    EXPECT_TRUE(foglio.contains(QStringLiteral("<f>SUM(D2:D3)</f><v>15.5</v>")));
    EXPECT_TRUE(foglio.contains(QStringLiteral("state=\"frozen\"")));
    EXPECT_TRUE(foglio.contains(QStringLiteral("<col min=\"1\" max=\"1\" width=\"14.7109375\"")));
    const QString stili = parteDelLibro(file, QStringLiteral("xl/styles.xml"));
    for (const char* formato : {"dd/mm/yyyy", "hh:mm", "#,##0.00 [$€-410]"})
        EXPECT_TRUE(stili.contains(QString::fromUtf8(formato))) << formato;
    EXPECT_TRUE(
        parteDelLibro(file, QStringLiteral("xl/workbook.xml")).contains(QStringLiteral("name=\"Soste\"")));
}

// Stopped halfway or unwritable: an error to show and no file, an older one kept.
TEST(EsportazioneXlsx, InterrottaOImpossibileNonLasciaFile) {
    QTemporaryDir cartella;
    const QString file = cartella.filePath(QStringLiteral("soste.xlsx"));
    {
        QFile vecchio(file);
        ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
        vecchio.write("vecchio");
    }
    Foglio grande = foglioDiProva();
    for (int i = 0; i < 2500; ++i) grande.righe.push_back(grande.righe[0]);
    EXPECT_EQ(esportaXlsx(grande, file, [](int righe) { return righe < 2000; }),
              QStringLiteral("ESPORTAZIONE INTERROTTA: NESSUN FILE SCRITTO."));
    QFile vecchio(file);
    ASSERT_TRUE(vecchio.open(QIODevice::ReadOnly));
    EXPECT_EQ(vecchio.readAll(), QByteArray("vecchio"));
    EXPECT_FALSE(QFile::exists(file + QStringLiteral(".parziale")));

    const QString errore =
        esportaXlsx(foglioDiProva(), cartella.filePath(QStringLiteral("manca/soste.xlsx")));
    EXPECT_TRUE(errore.startsWith(QStringLiteral("IMPOSSIBILE"))) << errore.toStdString();
}

}  // namespace
