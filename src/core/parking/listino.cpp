/*
 * Maps categories to function keys and builds the tariff panel for a stay from the stored price
 * list. categorieFisse is built once and shared by every caller. pannelloPer starts from the
 * category's prices, lets matching auxiliary tariffs replace the two hourly prices, and then
 * copies the list-wide settings.
 */
#include "parking/listino.h"

#include <QtCore/qnamespace.h>

const std::vector<CategoriaFissa>& categorieFisse() {
    static const std::vector<CategoriaFissa> c = {
        {"P", "Piccolo ", Qt::Key_F6},      {"M", "Medio ", Qt::Key_F7},   {"G", "Grande ", Qt::Key_F8},
        {"X", "Molto Grande ", Qt::Key_F9}, {"S", "Scooter ", Qt::Key_F5}, {"C", "Moto ", Qt::Key_F4},
    };
    return c;
}

// Any other letter gives 0, meaning no key.
int tastoAusiliario(const QString& lettera) {
    if (lettera == QLatin1String("K")) return Qt::Key_F2;
    if (lettera == QLatin1String("R")) return Qt::Key_F3;
    if (lettera == QLatin1String("O")) return Qt::Key_F10;
    if (lettera == QLatin1String("T")) return Qt::Key_F11;
    if (lettera == QLatin1String("U")) return Qt::Key_F12;
    return 0;
}

tariffe::Pannello pannelloPer(const Listino& listino, const std::vector<TariffaAusiliaria>& ausiliarie,
                              const QString& lettera, GenereSosta genere, bool notteComeGiorno,
                              std::optional<Importo> prezzoConvenzione) {
    const auto cerca = [&listino](const QString& l) {
        const auto it = listino.categorie.find(l);
        return it == listino.categorie.end() ? PrezziCategoria{} : it->second;
    };
    // A letter missing from the list falls back to P's row, and to default prices when P is
    // missing too.
    PrezziCategoria categoria =
        listino.categorie.count(lettera) ? cerca(lettera) : cerca(QStringLiteral("P"));
    // Every matching auxiliary row is applied in turn, so when letters repeat, the last row wins.
    for (const TariffaAusiliaria& a : ausiliarie) {
        if (a.lettera == lettera) {
            categoria.primaOra = a.primaOra;
            categoria.oreSuccessive = a.oreSuccessive;
        }
    }
    tariffe::Pannello p;
    p.primaOra = categoria.primaOra;
    p.oreSuccessive = categoria.oreSuccessive;
    const bool giornaliero = genere == GenereSosta::Giornaliero;
    const bool notturno = genere == GenereSosta::Notturno;
    // Day and night stays both take the category's day price, while any other kind takes the
    // list-wide Costo_Giornaliero.
    p.giornaliero = (giornaliero || notturno) ? categoria.giorno : listino.giornaliero;
    p.notturno = notteComeGiorno ? categoria.giorno : categoria.notte;
    p.festivo = listino.festivo;
    // Without a convention price, the integer fraction setting is turned into an amount in euros.
    p.convenzioneOFrazione = prezzoConvenzione.value_or(Importo::daEuro(listino.frazionamento));
    p.tolleranzaMinuti = listino.tolleranza;
    p.tolleranzaAttiva = listino.tolleranzaAttiva;
    return p;
}
