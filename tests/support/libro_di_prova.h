#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <map>
#include <vector>

// A workbook the program wrote, read back from inside the file: every cell of
// its first sheet by reference ("B2"), the text of a string or the stored value
// of a number or formula. Empty when the file cannot be read.
inline std::map<QString, QString> celleDelLibro(const QString& file) {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"),
                {QStringLiteral("-p"), file, QStringLiteral("xl/worksheets/sheet1.xml")});
    unzip.waitForFinished(10000);
    QXmlStreamReader xml(unzip.readAllStandardOutput());
    std::map<QString, QString> trovate;
    QString cella;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        if (xml.name() == QStringLiteral("c"))
            cella = xml.attributes().value(QStringLiteral("r")).toString();
        else if (xml.name() == QStringLiteral("t") || xml.name() == QStringLiteral("v"))
            trovate[cella] = xml.readElementText();
    }
    return trovate;
}

// The rows of that sheet as lists of texts, column A first, from the heading on.
inline std::vector<QStringList> righeDelLibro(const QString& file) {
    std::vector<QStringList> righe;
    for (const auto& [riferimento, valore] : celleDelLibro(file)) {
        int i = 0;
        int colonna = 0;
        for (; i < riferimento.size() && riferimento[i].isLetter(); ++i)
            colonna = colonna * 26 + (riferimento[i].unicode() - u'A' + 1);
        const int riga = riferimento.mid(i).toInt();
        if (riga < 1 || colonna < 1) continue;
        if (int(righe.size()) < riga) righe.resize(size_t(riga));
        QStringList& r = righe[size_t(riga - 1)];
        while (r.size() < colonna) r << QString();
        r[colonna - 1] = valore;
    }
    return righe;
}
