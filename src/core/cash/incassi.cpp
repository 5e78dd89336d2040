/*
 * Maps payment kinds to the one-letter codes stored in money rows and to display names, and turns
 * a prepaid card's Tipologia index into a kind. Incassi and Numeri keep source-by-kind tables
 * indexed by the enums' values, so the order of Fonte and Tipo must stay consistent with kFonti
 * and kTipi; the sums here walk those tables by row or by column.
 */
#include "cash/incassi.h"

namespace incassi {

Tipo tipoDaCodice(const QString& codice) {
    // Blanks and case are ignored, so " b" reads as a card; an empty or unknown code falls back to
    // cash.
    const QString c = codice.trimmed().toUpper();
    if (c == QLatin1String("B")) return Tipo::Carta;
    if (c == QLatin1String("T")) return Tipo::Tessera;
    if (c == QLatin1String("A")) return Tipo::Assegno;
    if (c == QLatin1String("X")) return Tipo::Altro;
    return Tipo::Contanti;
}

QString codice(Tipo tipo) {
    switch (tipo) {
        case Tipo::Contanti:
            return QStringLiteral("C");
        case Tipo::Carta:
            return QStringLiteral("B");
        case Tipo::Tessera:
            return QStringLiteral("T");
        case Tipo::Assegno:
            return QStringLiteral("A");
        case Tipo::Altro:
            return QStringLiteral("X");
    }
    // Reached only for a value outside the enum; falls back to the cash letter.
    return QStringLiteral("C");
}

QString nome(Tipo tipo) {
    switch (tipo) {
        case Tipo::Contanti:
            return QStringLiteral("Contanti");
        case Tipo::Carta:
            return QStringLiteral("Carta");
        case Tipo::Tessera:
            return QStringLiteral("Tessera prepagata");
        case Tipo::Assegno:
            return QStringLiteral("Assegno");
        case Tipo::Altro:
            return QStringLiteral("Altro");
    }
    return QString();
}

// Indices follow the list above: 0 and any value outside 1 to 4 mean cash, while 2 and 3 both mean
// a card.
Tipo tipoDaTipologiaTessera(int tipologia) {
    // "Contante", "Assegno", "Carta Credito", "Bancomat", "Altro"
    switch (tipologia) {
        case 1:
            return Tipo::Assegno;
        case 2:
        case 3:
            return Tipo::Carta;
        case 4:
            return Tipo::Altro;
        default:
            return Tipo::Contanti;
    }
}

Importo Incassi::diFonte(Fonte fonte) const {
    Importo s;
    // One source's row summed across all five kinds.
    for (const Importo& i : m_importi[size_t(fonte)]) s += i;
    return s;
}

Importo Incassi::diTipo(Tipo tipo) const {
    Importo s;
    // The same kind's column taken from every source row.
    for (const auto& fonte : m_importi) s += fonte[size_t(tipo)];
    return s;
}

int Numeri::diTipo(Tipo tipo) const {
    int n = 0;
    for (const auto& fonte : m_numeri) n += fonte[size_t(tipo)];
    return n;
}

Importo Incassi::totale() const {
    Importo s;
    // Every cell of the 4 by 5 table, so this equals the sum of diFonte over all sources.
    for (const auto& fonte : m_importi)
        for (const Importo& i : fonte) s += i;
    return s;
}

}  // namespace incassi
