/*
 * Text helpers shared across windows: doubling apostrophes, removing or swapping characters in
 * values that may be null, Italian number words, word wrapping, and the size and category labels.
 * Every QVariant overload goes through testoDi, so a null value becomes an empty text before any
 * replacement. importo_in_lettere splits the number into groups of three digits from the right.
 * gruppoInLettere then spells each group with its scale word, reading the word tables defined
 * above it.
 */
#include "shell/routine_condivise.h"

#include <array>

namespace {

QString testoDi(const QVariant& valore) {
    return valore.isNull() ? QString() : valore.toString();
}

// Index 0 is empty so that a zero units digit adds nothing, as in venti or cento.
const std::array<const char*, 10> kUnita = {"",       "uno", "due",   "tre",  "quattro",
                                            "cinque", "sei", "sette", "otto", "nove"};
const std::array<const char*, 10> kDieci = {"dieci",    "undici", "dodici",      "tredici",  "quattordici",
                                            "quindici", "sedici", "diciassette", "diciotto", "diciannove"};
// Entries 0 and 1 are never read, because two-digit values below 20 are taken from kUnita and
// kDieci.
const std::array<const char*, 10> kDecine = {"",          "",         "venti",    "trenta",  "quaranta",
                                             "cinquanta", "sessanta", "settanta", "ottanta", "novanta"};
const std::array<const char*, 4> kScalaPlurale = {"", "mila", "milioni", "miliardi"};
// Used when a group above the units is exactly 1, so 1000 is mille and not unomila.
const std::array<const char*, 4> kScalaSingolare = {"", "mille", "unmilione", "unmiliardo"};

// Spells one group of 0-999 and appends the scale word for its position: indice 0 units, 1
// thousands, 2 millions, 3 billions. Example: 328 at indice 1 gives h 3, t 2, u 8; venti loses its
// i and takes otto, giving ventotto, and the hundreds give trecento, so the result is
// trecentoventottomila.
QString gruppoInLettere(int valore, int indice) {
    if (valore == 1 && indice > 0) return QString::fromLatin1(kScalaSingolare[static_cast<size_t>(indice)]);
    const int h = valore / 100;
    const int t = (valore / 10) % 10;
    const int u = valore % 10;

    QString decineUnita;
    const int dueCifre = 10 * t + u;
    if (dueCifre <= 9) {
        decineUnita = QString::fromLatin1(kUnita[static_cast<size_t>(u)]);
    } else if (dueCifre <= 19) {
        decineUnita = QString::fromLatin1(kDieci[static_cast<size_t>(u)]);
    } else {
        QString decina = QString::fromLatin1(kDecine[static_cast<size_t>(t)]);
        // The tens word drops its final vowel before uno and otto, so 21 is ventuno and 38 is
        // trentotto.
        if (u == 1 || u == 8) decina.chop(1);
        decineUnita = decina + QString::fromLatin1(kUnita[static_cast<size_t>(u)]);
    }

    QString centinaia;
    if (h > 0) {
        // cento drops its o before ottanta and before a bare otto: 180 is centottanta and 108 is
        // centotto.
        centinaia = (t == 8 || (t == 0 && u == 8)) ? QStringLiteral("cent") : QStringLiteral("cento");
        if (h > 1) centinaia.prepend(QString::fromLatin1(kUnita[static_cast<size_t>(h)]));
    }
    return centinaia + decineUnita + QString::fromLatin1(kScalaPlurale[static_cast<size_t>(indice)]);
}

}  // namespace

QString Doppio_apice(const QString& testo) {
    QString risultato = testo;
    risultato.replace(QLatin1Char('\''), QStringLiteral("''"));
    return risultato;
}

QString Doppio_apice(const QVariant& valore) {
    return Doppio_apice(testoDi(valore));
}

QString togli_trattini(const QVariant& valore) {
    return testoDi(valore).remove(QLatin1Char('-'));
}

QString punto_per_due_punti(const QVariant& valore) {
    return testoDi(valore).replace(QLatin1Char(':'), QLatin1Char('.'));
}

QString apice_per_circonflesso(const QVariant& valore) {
    return testoDi(valore).replace(QLatin1Char('^'), QLatin1Char('\''));
}

// Groups are taken from the lowest three digits up and prepended, so higher groups end up in
// front, and a zero group adds nothing. Example: 2500000 gives groups 0 (skipped), 500 with mila
// and 2 with milioni, so duemilioni comes before cinquecentomila.
QString importo_in_lettere(qint32 numero) {
    if (numero < 0) return QStringLiteral("Minimo 0!");
    if (numero == 0) return QStringLiteral("zero");
    QString risultato;
    int indice = 0;
    // indice never passes 3, because a qint32 has at most four groups of three digits, one for
    // each scale entry.
    for (qint64 resto = numero; resto > 0; resto /= 1000, ++indice) {
        const int gruppo = static_cast<int>(resto % 1000);
        if (gruppo != 0) risultato.prepend(gruppoInLettere(gruppo, indice));
    }
    return risultato;
}

// Each pass looks at the first larghezza+1 characters to choose where the line ends, and it
// repeats until the rest fits. Example with width 5 and "ab cdefgh": the window "ab cde" breaks at
// its space and emits "ab". The window "cdefgh" has no space, so "cdefg" is cut. The result is
// "ab", "cdefg", "h".
QString a_capo_parole(const QString& testo, int larghezza) {
    if (larghezza <= 0) return testo;
    QString resto = testo;
    QString risultato;
    const QChar spazio = QLatin1Char(' ');
    while (resto.size() > larghezza) {
        const QString finestra = resto.left(larghezza + 1);
        // A space just past the width means the first larghezza characters end on a word boundary;
        // trailing spaces are trimmed and that space is skipped.
        if (finestra.back() == spazio) {
            QString riga = resto.left(larghezza);
            while (riga.endsWith(spazio)) riga.chop(1);
            risultato += riga + QLatin1Char('\n');
            resto = resto.mid(larghezza + 1);
        } else if (const qsizetype ultimo = finestra.lastIndexOf(spazio); ultimo >= 0) {
            risultato += resto.left(ultimo) + QLatin1Char('\n');
            resto = resto.mid(ultimo + 1);
        } else {
            risultato += resto.left(larghezza) + QLatin1Char('\n');
            resto = resto.mid(larghezza);
        }
    }
    return risultato + resto;
}

QString descrivi_tipologia(int classe) {
    switch (classe) {
        case 1:
            return QStringLiteral("1 - Piccola");
        case 2:
            return QStringLiteral("2 - Media");
        case 3:
            return QStringLiteral("3 - Grande");
        case 4:
            return QStringLiteral("4 - Molto Grande");
        case 5:
            return QStringLiteral("5 - Motociclo o Ciclomotore");
        default:
            return QString();
    }
}

// The whole text must match one letter exactly and case-sensitively, so "p" or "P " gives the
// empty text.
QString descrivi_categoria_fissa(const QString& lettera) {
    static const std::pair<const char*, const char*> kCategorie[] = {{"S", "Scooter"}, {"C", "Moto"},
                                                                     {"P", "Piccola"}, {"M", "Media"},
                                                                     {"G", "Grande"},  {"X", "Molto Grande"}};
    for (const auto& [l, nome] : kCategorie)
        if (lettera == QLatin1String(l)) return QString::fromLatin1(nome);
    return QString();
}
