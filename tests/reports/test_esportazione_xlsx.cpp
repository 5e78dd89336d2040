// The .xlsx workbook read back from inside the file: typed cells, the total
// as a formula with its value, widths and the frozen heading.
#include "common/esportazione_xlsx.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <map>

namespace {

using foglio_calcolo::Foglio;

// unzip -p writes one member of the workbook to standard output. A missing member, a missing unzip
// or a 10 s timeout gives an empty string.
QString parteDelLibro(const QString& file, const QString& parte) {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, parte});
    unzip.waitForFinished(10000);
    return QString::fromUtf8(unzip.readAllStandardOutput());
}

// Every cell of the first sheet by its reference ("B2"): the text of a string,
// the stored value of a number or formula.
std::map<QString, QString> celle(const QString& file) {
    // cella keeps the reference of the last <c> seen, and the text of any <t> or <v> that follows
    // is stored under it. A formula cell therefore records its stored <v>, not its <f>.
    std::map<QString, QString> trovate;
    QXmlStreamReader xml(parteDelLibro(file, QStringLiteral("xl/worksheets/sheet1.xml")));
    QString cella;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        if (xml.name() == QStringLiteral("c")) cella = xml.attributes().value(QStringLiteral("r")).toString();
        else if (xml.name() == QStringLiteral("t") || xml.name() == QStringLiteral("v"))
            trovate[cella] = xml.readElementText();
    }
    return trovate;
}

// The sheet has four columns with widths, and two rows mixing text, date, time and amount. The
// test expects a total only for Costo, in D4.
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
    // The progress callback gets the number of rows written and returns true to go on; with two
    // rows it is called once, with 2.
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
    // Either way of writing the 09:30 fraction is accepted.
    EXPECT_TRUE(foglio.contains(QStringLiteral("<v>0.39583333333333331</v>")) ||
                foglio.contains(QStringLiteral("<v>0.395833333333333")));
    EXPECT_TRUE(foglio.contains(QStringLiteral("<v>3.5</v>")));
    EXPECT_TRUE(foglio.contains(QStringLiteral("<f>SUM(D2:D3)</f><v>15.5</v>")));
    const std::map<QString, QString> attese = {
        {"A1", "Targa"},   {"B1", "Data"}, {"C1", "Entrata"},     {"D1", "Costo"},
        {"A2", "AB123CD"}, {"B2", QString::number(giorno)},       {"D2", "3.5"},
        {"A3", "EF456GH"}, {"B3", QString::number(giorno + 1)},   {"C3", "0.75"},
        {"D3", "12"},      {"D4", "15.5"}};
    auto lette = celle(file);
    // C2 is checked only by its leading digits and then dropped, so the exact comparison below
    // does not depend on how the fraction is rounded.
    EXPECT_TRUE(lette.at(QStringLiteral("C2")).startsWith(QStringLiteral("0.3958333333333")));
    lette.erase(QStringLiteral("C2"));
    EXPECT_EQ(lette, attese);
    EXPECT_TRUE(foglio.contains(QStringLiteral("state=\"frozen\"")));
    // The first column, given width 14, is stored with this width value.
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
    // 2502 rows in all; the callback returns false once 2000 rows are reached, which stops the
    // export.
    for (int i = 0; i < 2500; ++i) grande.righe.push_back(grande.righe[0]);
    EXPECT_EQ(esportaXlsx(grande, file, [](int righe) { return righe < 2000; }),
              QStringLiteral("ESPORTAZIONE INTERROTTA: NESSUN FILE SCRITTO."));
    QFile vecchio(file);
    ASSERT_TRUE(vecchio.open(QIODevice::ReadOnly));
    EXPECT_EQ(vecchio.readAll(), QByteArray("vecchio"));
    // Neither the old file nor the temporary ".parziale" file is touched by the stopped export.
    EXPECT_FALSE(QFile::exists(file + QStringLiteral(".parziale")));

    const QString errore =
        esportaXlsx(foglioDiProva(), cartella.filePath(QStringLiteral("manca/soste.xlsx")));
    EXPECT_TRUE(errore.startsWith(QStringLiteral("IMPOSSIBILE"))) << errore.toStdString();

    // told to keep an existing file, the export fails rather than replace it
    EXPECT_TRUE(
        esportaXlsx(foglioDiProva(), file, {}, SeEsiste::Rifiuta).contains(QStringLiteral("esiste già")));
    // vecchio is still open from the first check, so it is rewound and read again.
    vecchio.seek(0);
    EXPECT_EQ(vecchio.readAll(), QByteArray("vecchio"));
    EXPECT_FALSE(QFile::exists(file + QStringLiteral(".parziale")));
    const QString nuovo = cartella.filePath(QStringLiteral("nuovo.xlsx"));
    // Rifiuta fails only when the file exists; for a new name the export succeeds and returns an
    // empty string.
    EXPECT_EQ(esportaXlsx(foglioDiProva(), nuovo, {}, SeEsiste::Rifiuta), QString());
    EXPECT_TRUE(QFileInfo(nuovo).size() > 0);
}

// A column's alignment reaches its cells, not its heading.
TEST(EsportazioneXlsx, AllineamentoDelleColonne) {
    QTemporaryDir cartella;
    const QString file = cartella.filePath(QStringLiteral("soste.xlsx"));
    Foglio f = foglioDiProva();
    f.colonne[0].allineamento = foglio_calcolo::Allineamento::Centro;
    f.colonne[3].allineamento = foglio_calcolo::Allineamento::Sinistra;
    ASSERT_EQ(esportaXlsx(f, file), QString());
    const QString stili = parteDelLibro(file, QStringLiteral("xl/styles.xml"));
    const QString foglio = parteDelLibro(file, QStringLiteral("xl/worksheets/sheet1.xml"));
    // the style index of a cell, looked up among the cell formats
    const auto allineamento = [&](const QString& cella) {
        const QRegularExpression re(QStringLiteral("<c r=\"%1\" s=\"(\\d+)\"").arg(cella));
        const auto m = re.match(foglio);
        if (!m.hasMatch()) return QStringLiteral("nessuno");
        const QString formati =
            stili.section(QStringLiteral("<cellXfs"), 1).section(QStringLiteral("</cellXfs>"), 0, 0);
        const QStringList xf = formati.split(QStringLiteral("<xf "), Qt::SkipEmptyParts).mid(1);
        const QString voce = xf.value(m.captured(1).toInt());
        const auto h = QRegularExpression(QStringLiteral("horizontal=\"(\\w+)\"")).match(voce);
        return h.hasMatch() ? h.captured(1) : QStringLiteral("nessuno");
    };
    EXPECT_EQ(allineamento(QStringLiteral("A2")), QStringLiteral("center")) << stili.toStdString();
    EXPECT_EQ(allineamento(QStringLiteral("A3")), QStringLiteral("center"));
    EXPECT_EQ(allineamento(QStringLiteral("D2")), QStringLiteral("left"));
    // The heading A1 has no horizontal alignment, and neither does B2, since the Data column was
    // given none.
    EXPECT_EQ(allineamento(QStringLiteral("A1")), QStringLiteral("nessuno"));
    EXPECT_EQ(allineamento(QStringLiteral("B2")), QStringLiteral("nessuno"));
}

}  // namespace
