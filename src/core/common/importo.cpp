/*
 * Reads Italian amount texts into ten-thousandths of a euro, writes them back rounded to the cent,
 * and computes shares with rounding half away from zero. daTesto first strips the euro sign and
 * the spaces, then takes the sign. It splits the text into integer and decimal parts, checks the
 * thousands groups and the digits, and scales the result. Every format first rounds to the cent,
 * then splits the value into euros and two cent digits.
 */
#include "common/importo.h"

#include <QStringList>

namespace {

QString conMigliaia(const QString& cifre) {
    QString risultato;
    const int n = static_cast<int>(cifre.size());
    for (int i = 0; i < n; ++i) {
        // A dot goes before each digit whose count of remaining digits is a multiple of three:
        // "1234567" gives "1.234.567".
        if (i > 0 && (n - i) % 3 == 0) risultato += QLatin1Char('.');
        risultato += cifre[i];
    }
    return risultato;
}

// "1.234.567": a first group of one to three digits, not a lone zero, then
// groups of exactly three. Anything else ("0.505", "1.2.3") is a typing slip
// that must not become a different amount.
bool migliaiaRegolari(const QString& intera) {
    const QStringList gruppi = intera.split(QLatin1Char('.'));
    const QString& primo = gruppi.front();
    // "0.505" is refused because its first group starts with zero.
    if (primo.isEmpty() || primo.size() > 3 || primo.startsWith(QLatin1Char('0'))) return false;
    for (qsizetype i = 1; i < gruppi.size(); ++i)
        if (gruppi[i].size() != 3) return false;
    return true;
}

}  // namespace

std::optional<Importo> Importo::daTesto(const QString& testo) {
    QString t = testo.trimmed();
    t.remove(QChar(0x20AC));  // €
    t.remove(QLatin1Char(' '));
    t.remove(QChar(0x00A0));
    if (t.isEmpty()) return std::nullopt;

    bool negativo = false;
    if (t.startsWith(QLatin1Char('-'))) {
        negativo = true;
        t.remove(0, 1);
    } else if (t.startsWith(QLatin1Char('+'))) {
        t.remove(0, 1);
    }

    QString intera;
    QString decimale;
    // When there is a comma, everything after the first comma is decimal, and any dots before it
    // are thousands separators.
    const qsizetype virgola = t.indexOf(QLatin1Char(','));
    if (virgola >= 0) {
        intera = t.left(virgola);
        decimale = t.mid(virgola + 1);
    } else {
        const qsizetype punto = t.lastIndexOf(QLatin1Char('.'));
        const qsizetype cifreDopo = t.size() - punto - 1;
        // Without a comma, only a single dot followed by one or two digits is decimal: "2.5" gives
        // 2 and 5. "1.234" has three digits after the dot, so it is read as thousands, and
        // "1.234.5" fails the group check.
        if (punto >= 0 && t.count(QLatin1Char('.')) == 1 && (cifreDopo == 1 || cifreDopo == 2)) {
            intera = t.left(punto);
            decimale = t.mid(punto + 1);
        } else {
            intera = t;
        }
    }
    if (intera.contains(QLatin1Char('.'))) {
        if (!migliaiaRegolari(intera)) return std::nullopt;
        intera.remove(QLatin1Char('.'));
    }
    // A bare sign or a lone comma leaves both parts empty and is refused.
    if (intera.isEmpty() && decimale.isEmpty()) return std::nullopt;
    // More than four decimals cannot be held in ten-thousandths, so the text is refused rather
    // than rounded.
    if (decimale.size() > 4) return std::nullopt;
    for (const QString* parte : {&intera, &decimale}) {
        for (QChar c : *parte)
            if (!c.isDigit() || c.unicode() > '9') return std::nullopt;
    }
    // At most 14 integer digits, so that multiplying by Scala stays below about 1e18 and inside
    // qint64.
    if (intera.size() > 14) return std::nullopt;

    qint64 valore = intera.isEmpty() ? 0 : intera.toLongLong() * Scala;
    // "12,5" gives "5000" after padding, so 12*10000 + 5000 = 125000.
    if (!decimale.isEmpty()) valore += decimale.leftJustified(4, QLatin1Char('0')).toLongLong();
    return Importo(negativo ? -valore : valore);
}

Importo Importo::daTestoOZero(const QString& testo) {
    return daTesto(testo).value_or(Importo());
}

Importo Importo::arrotondatoAlCentesimo() const {
    // The remainder keeps the sign of the value, so -12350 has a remainder of -50 and rounds to
    // -12400, away from zero.
    const qint64 resto = m_valore % 100;
    qint64 base = m_valore - resto;
    if (resto >= 50) base += 100;
    if (resto <= -50) base -= 100;
    return Importo(base);
}

QString Importo::formato(bool migliaia) const {
    // 12345 rounds to 12300, which is 123 cents, formatted as "1,23".
    const qint64 centesimi = arrotondatoAlCentesimo().m_valore / 100;
    const qint64 assoluto = centesimi < 0 ? -centesimi : centesimi;
    const QString euro = QString::number(assoluto / 100);
    const QString cent = QStringLiteral("%1").arg(assoluto % 100, 2, 10, QLatin1Char('0'));
    return (centesimi < 0 ? QStringLiteral("-") : QString()) + (migliaia ? conMigliaia(euro) : euro) +
           QLatin1Char(',') + cent;
}

QString Importo::formatoMigliaia() const {
    return formato(true);
}

QString Importo::formatoSemplice() const {
    return formato(false);
}

QString Importo::formatoValuta() const {
    QString t = formato(true);
    // The minus goes before the euro sign: "-€ 3,20".
    if (t.startsWith(QLatin1Char('-'))) return QStringLiteral("-€ ") + t.mid(1);
    return QStringLiteral("€ ") + t;
}

std::optional<Importo> Importo::proporzione(qint64 numeratore, qint64 denominatore) const {
    if (denominatore <= 0) return std::nullopt;
    // 128 bits: a large amount times a numerator must not overflow before dividing
    __extension__ using Largo = __int128;
    const Largo prodotto = static_cast<Largo>(m_valore) * numeratore;
    const Largo meta = denominatore / 2;
    // Half the denominator is added toward the sign before the division truncates. For example,
    // 5/2 becomes (5+1)/2 = 3 and -5/2 becomes -3.
    const Largo quoziente = (prodotto >= 0 ? prodotto + meta : prodotto - meta) / denominatore;
    return Importo(static_cast<qint64>(quoziente));
}

Importo Importo::divisoPer(qint64 parti) const {
    if (parti <= 0) return *this;
    // parti is positive here, so proporzione always returns a value.
    return *proporzione(1, parti);
}

Importo Importo::percentuale(qint64 aliquota) const {
    return *proporzione(aliquota, 100);
}

Importo Importo::scorporoIva(qint64 aliquota) const {
    // 1220000 (122 €) at 22 per cent gives 1220000*100/122 = 1000000, which is 100 €.
    return proporzione(100, 100 + aliquota).value_or(*this);
}
