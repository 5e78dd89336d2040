/*
 * Prepares text for the invoice and checks IBANs: testoPerFattura rewrites typographic punctuation
 * and the euro sign into ASCII, upper-cases what it can, then refuses the text if any code unit
 * above 0xFF remains; primoFuoriLatin1 is the test used on each capital, and ibanValido stands
 * apart from the other two.
 */
#include "fatturapa/testi_fattura.h"

namespace fatturapa {

// Works on UTF-16 code units, so a surrogate half counts too and any character outside the BMP is
// found.
QChar primoFuoriLatin1(const QString& testo) {
    for (QChar c : testo)
        if (c.unicode() > 0xFF) return c;
    return QChar();
}

std::optional<QString> testoPerFattura(const QString& testo, QString* errore) {
    QString t;
    t.reserve(testo.size());
    for (QChar c : testo) {
        switch (c.unicode()) {
            case 0x2018: case 0x2019: case 0x201A: case 0x2032: t += QLatin1Char('\''); break;
            case 0x201C: case 0x201D: case 0x201E: case 0x2033: t += QLatin1Char('"'); break;
            case 0x2010: case 0x2011: case 0x2012: case 0x2013: case 0x2014: case 0x2212:
                t += QLatin1Char('-');
                break;
            case 0x2026: t += QStringLiteral("..."); break;
            case 0x20AC: t += QStringLiteral("EUR"); break;
            default: {
                // a letter whose capital lies outside Latin-1 (ÿ) stays as typed
                const QString grande = QString(c).toUpper();
                // The capital is kept only if every unit of it is Latin-1, so a capital outside
                // that range never replaces a letter that was inside it.
                t += primoFuoriLatin1(grande).isNull() ? grande : QString(c);
            }
        }
    }
    // A second pass over the rewritten text: the first unit above 0xFF fails the whole text, and
    // for a surrogate pair both halves are quoted so the message names the whole character.
    for (qsizetype i = 0; i < t.size(); ++i) {
        const char32_t u = t[i].unicode();
        if (u <= 0xFF) continue;
        if (errore) {
            const QString carattere = t[i].isHighSurrogate() && i + 1 < t.size() ? t.mid(i, 2) : QString(t[i]);
            *errore = QStringLiteral("il carattere «%1» non è ammesso nella fattura elettronica").arg(carattere);
        }
        return std::nullopt;
    }
    return t;
}

bool ibanValido(const QString& iban) {
    QString s = iban;
    s.remove(QLatin1Char(' '));
    s = s.toUpper();
    if (s.size() < 15 || s.size() > 34) return false;
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        const bool lettera = c >= QLatin1Char('A') && c <= QLatin1Char('Z');
        const bool cifra = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        // Positions 0–1 must be letters and 2–3 digits, and the rest may be either.
        if (i < 2 ? !lettera : (i < 4 ? !cifra : !(lettera || cifra))) return false;
    }
    const QString riordinato = s.mid(4) + s.left(4);
    int resto = 0;
    for (QChar c : riordinato) {
        const int v = c.isDigit() ? c.digitValue() : c.unicode() - 'A' + 10;
        // A letter counts as two digits, so remainder 5 followed by B (11) gives 511 % 97 = 26,
        // and then a 7 gives 267 % 97 = 73; the remainder stays below 97, so int never overflows.
        resto = v >= 10 ? (resto * 100 + v) % 97 : (resto * 10 + v) % 97;
    }
    return resto == 1;
}

}  // namespace fatturapa
