/*
 * Formats and reads the program's "dd/MM/yyyy" dates, "HH:mm" times and hour:minute durations.
 * Each reader trims the text, matches a strict pattern and then lets QDate or QTime reject
 * impossible values, so it gives nullopt rather than a wrong day or time.
 */
#include "common/date_italiane.h"

#include <QRegularExpression>

namespace date_italiane {

QString formatoData(const QDate& data) {
    return data.toString(QStringLiteral("dd/MM/yyyy"));
}

QString formatoOra(const QTime& ora) {
    return ora.toString(QStringLiteral("HH:mm"));
}

QString formatoDataOra(const QDateTime& quando) {
    return quando.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

std::optional<QDate> leggiData(const QString& testo) {
    static const QRegularExpression forma(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    const auto m = forma.match(testo.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    // "31/02/2024" matches the pattern, but the QDate is invalid, so the result is nullopt.
    const QDate data(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (!data.isValid()) return std::nullopt;
    return data;
}

std::optional<QTime> leggiOra(const QString& testo) {
    static const QRegularExpression forma(QStringLiteral("^(\\d{1,2})[:.](\\d{2})(?::(\\d{2}))?$"));
    const auto m = forma.match(testo.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    // An absent seconds group reads as 0: "9.05" gives 09:05:00, while "24:00" is an invalid QTime
    // and is refused.
    const QTime ora(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!ora.isValid()) return std::nullopt;
    return ora;
}

QString formatoDurata(int minuti) {
    // The sign is written apart and the digits come from the absolute value, so -65 gives "-01:05"
    // and not the "-1:-5" that negative division and remainder would give.
    const QString segno = minuti < 0 ? QStringLiteral("-") : QString();
    const int assoluti = minuti < 0 ? -minuti : minuti;
    return segno + QStringLiteral("%1:%2")
                       .arg(assoluti / 60, 2, 10, QLatin1Char('0'))
                       .arg(assoluti % 60, 2, 10, QLatin1Char('0'));
}

std::optional<int> leggiDurata(const QString& testo) {
    static const QRegularExpression forma(QStringLiteral("^(\\d{1,5})[:.](\\d{2})$"));
    const auto m = forma.match(testo.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    // "26:05" gives 26*60+5 = 1565; hours may have up to five digits, and minutes above 59 are
    // refused.
    const int minuti = m.captured(2).toInt();
    if (minuti > 59) return std::nullopt;
    return m.captured(1).toInt() * 60 + minuti;
}

qint64 minutiDiOrologio(const QDateTime& da, const QDateTime& a) {
    const auto minutoDelGiorno = [](const QTime& t) { return qint64(t.hour()) * 60 + t.minute(); };
    // Whole calendar days times 1440, plus the difference of the clock minutes: 23:59 to 00:01 on
    // the next day gives 1440 + 1 - 1439 = 2. Seconds and the real elapsed time are ignored.
    return da.date().daysTo(a.date()) * 24 * 60 + minutoDelGiorno(a.time()) - minutoDelGiorno(da.time());
}

}  // namespace date_italiane
