/*
 * Builds texts and a printout from stays and prices. testoTariffe lists each category in kOrdine
 * order under three headings, then the auxiliary tariffs, always padded to five lines.
 * testoNonEspletati numbers the stays it is given. resocontoGiorno sums the given paid stays by
 * kind into a DocumentoStampa, setting a font before the lines that use it.
 */
#include "parking/resoconti.h"

#include "common/date_italiane.h"
#include "parking/ingresso.h"

namespace resoconti {
namespace {

// Pairs a stored category letter with the label the balloon shows; kOrdine lists them by function
// key, from F4 to F9.
struct CategoriaTariffe {
    const char* lettera;
    const char* nome;  // as the balloon names it
};

const CategoriaTariffe kOrdine[] = {
    {"C", "(F4) Moto"},         {"S", "(F5) Scooter"},        {"P", "(F6) Veicoli Piccoli"},
    {"M", "(F7) Veicoli Medi"}, {"G", "(F8) Veicoli Grandi"}, {"X", "(F9) Veicoli Molto Grandi"}};

}  // namespace

QString testoTariffe(const Listino& l, const std::vector<TariffaAusiliaria>& ausiliarie) {
    QStringList righe;
    // A letter missing from the list shows default prices instead of being left out, so each of
    // the three sections always has six lines.
    const auto prezzi = [&l](const char* lettera) {
        const auto it = l.categorie.find(QString::fromLatin1(lettera));
        return it == l.categorie.end() ? PrezziCategoria{} : it->second;
    };
    righe << QStringLiteral("---------------------------------ORARIE------------------------------------");
    for (const auto& c : kOrdine)
        righe << QStringLiteral("%1 1° Ora: %2 Ore Succ. %3")
                     .arg(QString::fromLatin1(c.nome), prezzi(c.lettera).primaOra.formatoValuta(),
                          prezzi(c.lettera).oreSuccessive.formatoValuta());
    righe << QString()
          << QStringLiteral("------------------------------GIORNALIERE----------------------------------");
    for (const auto& c : kOrdine)
        righe << QStringLiteral("%1 Giornaliero: %2")
                     .arg(QString::fromLatin1(c.nome), prezzi(c.lettera).giorno.formatoValuta());
    righe << QString()
          << QStringLiteral("-------------------------------NOTTURNE-----------------------------------");
    for (const auto& c : kOrdine)
        righe << QStringLiteral("%1 Notturno: %2")
                     .arg(QString::fromLatin1(c.nome), prezzi(c.lettera).notte.formatoValuta());
    righe << QString()
          << QStringLiteral("------------------------------AUSILIARIE-----------------------------------");
    int scritte = 0;
    for (const TariffaAusiliaria& a : ausiliarie) {
        // Inactive tariffs are skipped, and once five lines are written every later tariff is
        // skipped too.
        if (!a.attiva || scritte == 5) continue;
        righe << QStringLiteral("(%1) '%2' Prima Ora: %3 Ora Successiva: %4")
                     .arg(a.tasto.toUpper(), a.descrizione.trimmed().toUpper(), a.primaOra.formatoValuta(),
                          a.oreSuccessive.formatoValuta());
        ++scritte;
    }
    // Blank lines fill the section up to five, so the text has the same number of lines whatever
    // the number of active tariffs.
    for (; scritte < 5; ++scritte) righe << QString();
    return righe.join(QLatin1Char('\n'));
}

QString testoNonEspletati(const std::vector<Soggiorno>& soggiorni) {
    // With no stays there is no notice, only the empty text.
    if (soggiorni.empty()) return QString();
    QStringList righe{
        QStringLiteral(" Esistono%1 indicazione/i di Veicoli non espletate").arg(soggiorni.size())};
    int numero = 0;
    // ++numero inside arg numbers the stays from 1, one line pair per stay.
    for (const Soggiorno& s : soggiorni)
        righe << QStringLiteral("%1) Data ingresso: %2\nParcheggio: %3, %4 %5, (%6)")
                     .arg(++numero)
                     .arg(date_italiane::formatoData(s.data), s.tipoSosta.nome(), s.marca, s.modello,
                          s.targa);
    return righe.join(QLatin1Char('\n'));
}

DocumentoStampa resocontoGiorno(const QDate& giorno, const std::vector<Soggiorno>& pagati) {
    // Six kinds in printed order; a stay whose genere is none of these is counted in no line and
    // not in the total.
    const std::pair<const char*, GenereSosta> tipi[] = {{"Orario: ", GenereSosta::Orario},
                                                        {"Giornaliero: ", GenereSosta::Giornaliero},
                                                        {"Notturno: ", GenereSosta::Notturno},
                                                        {"In Convenzione: ", GenereSosta::Convenzione},
                                                        {"Personalizzato: ", GenereSosta::Personalizzato},
                                                        {"Speciale: ", GenereSosta::Speciale}};
    DocumentoStampa d;
    // carattere returns the document, so each line follows in the font just set: a 12-point bold
    // title, then 10-point text.
    d.carattere(QStringLiteral("DejaVu Sans Mono"), 12, true).riga(QStringLiteral("Stampa Fine Giornata "));
    d.carattere(QStringLiteral("DejaVu Sans Mono"), 10)
        .riga(QStringLiteral("Data : ") + date_italiane::formatoData(giorno));
    d.riga(QString(40, QLatin1Char('-')));
    Importo totale;
    for (const auto& [etichetta, tipo] : tipi) {
        Importo somma;
        for (const Soggiorno& s : pagati)
            if (s.tipoSosta.genere == tipo) somma += s.costo;
        // The total is built from the six kind sums, so it always matches the lines printed above
        // it.
        totale += somma;
        d.riga(QString::fromLatin1(etichetta) + somma.formatoValuta());
    }
    d.riga(QString(40, QLatin1Char('-')));
    d.carattere(QStringLiteral("DejaVu Sans Mono"), 10, true)
        .riga(QStringLiteral("Totale : ") + totale.formatoValuta());
    return d.fine();
}

}  // namespace resoconti
