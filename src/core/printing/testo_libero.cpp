/*
 * Splits a letter into paragraphs, wraps each one at word boundaries and prints the lines on A4 in
 * a monospace font, so a character count matches the printed width.
 */
#include "printing/testo_libero.h"

#include <QRegularExpression>

namespace testo_libero {

namespace {

constexpr int kColonneA4 = 84;  // 10-point monospace between the A4 margins

}  // namespace

QStringList righe(const QString& testo, int larghezza) {
    QStringList risultato;
    const QStringList paragrafi =
        QString(testo).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
    for (const QString& paragrafo : paragrafi) {
        QString riga;
        // runs of spaces are kept: the letter aligns its signature with them
        const QStringList parole = paragrafo.split(u' ');
        for (const QString& parola : parole) {
            const QString conSpazio = riga.isEmpty() ? parola : riga + QLatin1Char(' ') + parola;
            // A word joins the line if the line still fits with it, or if the line is empty. An
            // over-long word is therefore never cut. At width 5, "ab cdefghijkl" gives "ab" and
            // then "cdefghijkl".
            if (conSpazio.size() <= larghezza || riga.isEmpty()) {
                riga = conSpazio;
            } else {
                risultato << riga;
                riga = parola;
            }
        }
        // An empty paragraph still adds one empty line, which keeps the blank lines of the letter.
        risultato << riga;
    }
    return risultato;
}

DocumentoStampa documento(const QString& testo) {
    DocumentoStampa d(DocumentoStampa::Formato::A4);
    d.carattere(QStringLiteral("Courier New"), 10);
    for (const QString& r : righe(testo, kColonneA4)) d.riga(r);
    d.fine();
    return d;
}

}  // namespace testo_libero
