/*
 * Turns a drawer count (pieces per euro denomination) into its total and into the compact text
 * stored with the period, and parses that text back. It also classifies a counted-minus-expected
 * difference for labels and decides whether a note is required. Denomination indices address
 * kTagli directly, so callers must pass 0 to 14.
 */
#include "cash/conteggio_cassa.h"

#include <QStringList>

namespace conteggio_cassa {

Importo valore(int taglio) {
    return Importo::daCentesimi(kTagli[size_t(taglio)]);
}

QString nome(int taglio) {
    return valore(taglio).formatoMigliaia();
}

Importo Conteggio::totale() const {
    Importo t;
    // Each piece count multiplies its denomination: 2 pieces of 50000 cents and 3 of 500 give 1015
    // euro.
    for (size_t i = 0; i < kTagli.size(); ++i) t += Importo::daCentesimi(kTagli[i]) * m_pezzi[i];
    return t;
}

bool Conteggio::vuoto() const {
    for (int p : m_pezzi)
        if (p != 0) return false;
    return true;
}

QString Conteggio::testo() const {
    QStringList parti;
    for (size_t i = 0; i < kTagli.size(); ++i)
        if (m_pezzi[i] != 0) parti << QStringLiteral("%1x%2").arg(kTagli[i]).arg(m_pezzi[i]);
    return parti.join(QLatin1Char(' '));
}

// Any part that is not "cents x pieces", names an unknown denomination or has negative pieces
// rejects the whole text. Absent denominations stay at zero, an empty text gives an empty count,
// and a repeated denomination keeps its last count.
std::optional<Conteggio> Conteggio::daTesto(const QString& testo) {
    Conteggio c;
    for (const QString& parte : testo.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList campi = parte.split(QLatin1Char('x'));
        if (campi.size() != 2) return std::nullopt;
        bool okTaglio = false;
        bool okPezzi = false;
        const qint64 centesimi = campi[0].toLongLong(&okTaglio);
        const int pezzi = campi[1].toInt(&okPezzi);
        if (!okTaglio || !okPezzi || pezzi < 0) return std::nullopt;
        size_t i = 0;
        while (i < kTagli.size() && kTagli[i] != centesimi) ++i;
        if (i == kTagli.size()) return std::nullopt;
        c.m_pezzi[i] = pezzi;
    }
    return c;
}

Esito esito(const Importo& differenza) {
    if (differenza < Importo()) return Esito::Ammanco;
    if (differenza > Importo()) return Esito::Eccedenza;
    return Esito::Pari;
}

QString nomeEsito(Esito e) {
    switch (e) {
        case Esito::Ammanco:
            return QStringLiteral("Ammanco");
        case Esito::Eccedenza:
            return QStringLiteral("Eccedenza");
        case Esito::Pari:
            break;
    }
    return QStringLiteral("Nessuna differenza");
}

QString testoDifferenza(const Importo& differenza) {
    const Esito e = esito(differenza);
    // An even count shows only the label, with no amount.
    if (e == Esito::Pari) return nomeEsito(e);
    return nomeEsito(e) + QLatin1Char(' ') +
           differenza.assoluto().formatoMigliaia();
}

bool richiedeNota(const Importo& differenza, const Importo& soglia) {
    // With a zero threshold any nonzero difference needs a note; with 5,00 a difference of -5,00
    // does not, -5,01 does.
    return !differenza.zero() && differenza.assoluto() > soglia;
}

}  // namespace conteggio_cassa
