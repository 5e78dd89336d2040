/*
 * Checks a typed VAT rate against a pattern, caps it at 100 and normalises it. formatoAliquota
 * reuses the same check to show a stored rate with a comma.
 */
#include "settings/aliquota.h"

#include <QRegularExpression>

std::optional<QString> aliquotaDaTesto(const QString& testo) {
    static const QRegularExpression forma(QStringLiteral("^\\s*(\\d{1,3})(?:[.,](\\d{1,2}))?\\s*$"));
    const auto m = forma.match(testo);
    if (!m.hasMatch()) return std::nullopt;
    const int intero = m.captured(1).toInt();
    // One decimal counts as tenths: "4,5" pads to "50" and gives "4.50". No decimals pad to "00".
    const int centesimi = m.captured(2).leftJustified(2, QLatin1Char('0')).toInt();
    // 100 passes only with zero decimals: "100,00" is accepted and "100,01" is not.
    if (intero > 100 || (intero == 100 && centesimi > 0)) return std::nullopt;
    return QStringLiteral("%1.%2").arg(intero).arg(centesimi, 2, 10, QLatin1Char('0'));
}

QString formatoAliquota(const QString& valore) {
    const auto a = aliquotaDaTesto(valore);
    return a ? QString(*a).replace(QLatin1Char('.'), QLatin1Char(',')) : valore;
}
