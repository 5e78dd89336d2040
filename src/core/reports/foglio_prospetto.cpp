/*
 * Turns report rows into a typed spreadsheet. colonne lays out the columns, and celle fills one
 * row from a stay. sotto places the vehicle count and the company lines under the table, and
 * foglio joins all three for rows held in memory. Entry and exit times stored as text become real
 * times where they can be read. The same conImporti flag must reach both colonne and celle, so
 * each row has as many cells as there are columns. nomeFile and fileLibero pick a timestamped
 * export name that no file in the folder uses yet.
 */
#include "reports/foglio_prospetto.h"

#include <QDir>
#include <QFileInfo>
#include <QTime>

namespace foglio_prospetto {

namespace {

using foglio_calcolo::Valore;

// Times are kept as "hh:mm" text, older rows with "." between: a time in the
// sheet when readable, the text otherwise.
Valore ora(const QString& testo) {
    // "hh:mm" or "h.mm" read by hand: QTime::fromString costs more than the rest of the row
    const qsizetype separatore = testo.size() - 3;
    // Reads the characters from da up to a as a number, or returns -1 as soon as one is not a
    // digit. The minutes are always the last two characters, because the separator sits three from
    // the end.
    const auto cifre = [&testo](qsizetype da, qsizetype a) {
        int n = 0;
        for (qsizetype i = da; i < a; ++i) {
            const char16_t c = testo.at(i).unicode();
            if (c < u'0' || c > u'9') return -1;
            n = n * 10 + (c - u'0');
        }
        return n;
    };
    // Only texts of 4 or 5 characters qualify, with ':' or '.' third from the end. "9.05" gives
    // separator 1, hours 9 and minutes 5; "09:05" gives separator 2. QTime::isValid then turns
    // away a reading such as "25:70".
    if ((separatore == 1 || separatore == 2) &&
        (testo.at(separatore) == u':' || testo.at(separatore) == u'.')) {
        const int ore = cifre(0, separatore);
        const int minuti = cifre(separatore + 1, testo.size());
        if (ore >= 0 && minuti >= 0 && QTime::isValid(ore, minuti, 0)) return QTime(ore, minuti);
    }
    // Anything that cannot be read goes in as text, with '.' turned into ':' so it reads like the
    // other times.
    return QString(testo).replace(QLatin1Char('.'), QLatin1Char(':'));
}

}  // namespace

const QString kNomeFoglio = QStringLiteral("Prospetto Parcheggi");

std::vector<foglio_calcolo::Colonna> colonne(bool conImporti) {
    const auto centro = foglio_calcolo::Allineamento::Centro;
    std::vector<foglio_calcolo::Colonna> c = {
        {QStringLiteral("Tipo Parcheggio"), 16, false, false, centro},
        {QStringLiteral("Marca/Modello Veicolo "), 22, false, false, centro},
        {QStringLiteral("Targa"), 16, false, true, centro},
        {QStringLiteral("Data Ingresso"), 16, false, true, centro},
        {QStringLiteral("Ora Ingresso"), 16, false, true, centro},
        {QStringLiteral("Data Uscita"), 16, false, true, centro},
        {QStringLiteral("Ora Uscita"), 16, false, true, centro},
        {QStringLiteral("Tempo di Permanenza"), 21, false, false, centro}};
    // the rows centred, the amounts left-aligned and summed
    if (conImporti)
        c.push_back({QStringLiteral("Costo"), 10, true, false, foglio_calcolo::Allineamento::Sinistra});
    return c;
}

void celle(const prospetto::Riga& r, bool conImporti, std::vector<Valore>& celle) {
    // Resizing instead of clearing keeps the vector's storage when the vector is reused for the
    // next row. Every cell up to the new size is overwritten below.
    celle.resize(conImporti ? 9 : 8);
    celle[0] = prospetto::tipoBreve(r.tipoAssistenza);
    celle[1] = r.marca + QLatin1Char(' ') + r.modello;
    celle[2] = r.targa;
    celle[3] = r.data;
    celle[4] = ora(r.oraEntrata);
    celle[5] = r.dataPagamento;
    celle[6] = ora(r.oraUscita);
    // Unlike the entry and exit times, the duration is never parsed into a QTime. It stays text,
    // with '.' swapped for ':'.
    celle[7] = QString(r.tempo).replace(QLatin1Char('.'), QLatin1Char(':'));
    if (conImporti) celle[8] = r.costo;
}

std::vector<foglio_calcolo::RigaSotto> sotto(qint64 righe, const std::array<QString, 4>& ditta) {
    std::vector<foglio_calcolo::RigaSotto> s;
    // The vehicle count is bold and sits two rows below the last stay. The four company lines
    // follow at distances 4, 5, 6 and 7, and only the last of them is bold.
    s.push_back({2, {QStringLiteral("Totale Veicoli:"), righe}, true});
    for (int i = 0; i < 4; ++i) s.push_back({4 + i, {ditta[size_t(i)]}, i == 3});
    return s;
}

foglio_calcolo::Foglio foglio(const std::vector<prospetto::Riga>& righe, bool conImporti,
                              const std::array<QString, 4>& ditta) {
    foglio_calcolo::Foglio f;
    f.nome = kNomeFoglio;
    f.colonne = colonne(conImporti);
    f.righe.resize(righe.size());
    for (size_t i = 0; i < righe.size(); ++i) celle(righe[i], conImporti, f.righe[i]);
    f.sotto = sotto(qint64(righe.size()), ditta);
    return f;
}

// Dots separate the time and underscores the date. With numero 1 the suffix is empty, so only a
// later export in the same second carries a number.
QString nomeFile(const QDateTime& adesso, int numero) {
    const QString ora = adesso.toString(QStringLiteral("HH.mm.ss"));
    return QStringLiteral("Data %1 Ora (%2)%3.xlsx")
        .arg(adesso.toString(QStringLiteral("dd_MM_yyyy")), ora,
             numero > 1 ? QStringLiteral(" %1").arg(numero) : QString());
}

QString fileLibero(const QString& cartella, const QDateTime& adesso) {
    const QDir dir(cartella);
    // Tries the numbers 1, 2, 3 and so on in order. A second export in the same second therefore
    // gets " 2" and a third gets " 3".
    for (int numero = 1;; ++numero) {
        const QString percorso = dir.filePath(nomeFile(adesso, numero));
        if (!QFileInfo::exists(percorso)) return percorso;
    }
}

}  // namespace foglio_prospetto
