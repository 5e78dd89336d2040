/*
 * Builds the category dialog's entries for a kind of stay. The six fixed categories come first,
 * with the price that matters for the kind when asked. Then, for Orario and Speciale only, come
 * the active auxiliary tariffs. Each entry pairs the text shown with the letter the caller stores,
 * and intestazionePrezzi names the matching price column.
 */
#include "parking/scelta_tipo.h"

#include "parking/ingresso.h"

namespace {

// Day and night kinds show a single price, while every other kind shows the first hour and
// following hours as "a/b".
QString prezzi(const QString& tipo, const PrezziCategoria& p) {
    if (tipo == ingresso::kGiornaliero) return p.giorno.formatoMigliaia();
    if (tipo == ingresso::kNotturno) return p.notte.formatoMigliaia();
    return p.primaOra.formatoMigliaia() + QLatin1Char('/') + p.oreSuccessive.formatoMigliaia();
}

}  // namespace

std::vector<VoceCategoria> vociCategoria(const QString& tipo, const Listino& listino,
                                         const std::vector<TariffaAusiliaria>& ausiliarie, bool conPrezzi) {
    std::vector<VoceCategoria> voci;
    for (const CategoriaFissa& c : categorieFisse()) {
        const QString lettera = QString::fromLatin1(c.lettera);
        QString testo = QString::fromLatin1(c.nome);
        if (conPrezzi) {
            const auto it = listino.categorie.find(lettera);
            // Names are padded to 15 characters so the "|" lines up, and a letter missing from the
            // list gets an empty price.
            testo = testo.leftJustified(15) + QStringLiteral("| ") +
                    (it == listino.categorie.end() ? QString() : prezzi(tipo, it->second));
        }
        voci.push_back({testo, lettera});
    }
    if (tipo != ingresso::kOrario && tipo != ingresso::kSpeciale) return voci;
    for (const TariffaAusiliaria& a : ausiliarie) {
        if (!a.attiva) continue;
        // Descriptions are cut or padded to exactly 14 characters, the same column as the fixed
        // names' 15 minus the leading space of " | ".
        QString testo = a.descrizione.left(14).leftJustified(14);
        if (conPrezzi)
            testo += QStringLiteral(" | ") + a.primaOra.formatoMigliaia() + QLatin1Char('/') +
                     a.oreSuccessive.formatoMigliaia();
        // The letter also ends the text, after 30 spaces, besides being stored in lettera.
        voci.push_back({testo + QString(30, QLatin1Char(' ')) + a.lettera, a.lettera});
    }
    return voci;
}

QString intestazionePrezzi(const QString& tipo) {
    if (tipo == ingresso::kGiornaliero) return QStringLiteral("Tariffa Giornaliera");
    if (tipo == ingresso::kNotturno) return QStringLiteral("Tariffa Notturna ");
    // Every other kind gets the hourly heading.
    return QStringLiteral("Tariffa 1° Ora e Succ.");
}
