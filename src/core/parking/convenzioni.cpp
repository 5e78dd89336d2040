/*
 * Prices a convention stay. The free time is read from its "HH.MM" text into minutes, and the
 * elapsed clock minutes then pick one of four cases. Each case writes its steps into the Esito's
 * Conteggio, whose total becomes the amount. When the free time cannot be read, prezzo returns
 * nothing.
 */
#include "parking/convenzioni.h"

#include "common/date_italiane.h"
#include "parking/tariffe.h"

#include <cmath>

namespace convenzioni {

std::optional<int> minutiLiberi(const QString& tempo) {
    const auto ora = date_italiane::leggiOra(tempo);
    if (!ora) return std::nullopt;
    return ora->hour() * 60 + ora->minute();
}

std::optional<Esito> prezzo(const QDateTime& entrata, const QDateTime& adesso,
                            const QString& tempoConvenzione, const Importo& prezzoConvenzione,
                            const Importo& prezzoSforamento, int tolleranzaMinuti) {
    const auto libero = minutiLiberi(tempoConvenzione);
    if (!libero) return std::nullopt;
    // An exit before the entry counts as zero minutes, so it falls in the within-time case.
    const int trascorsi = std::max<int>(0, int(date_italiane::minutiDiOrologio(entrata, adesso)));

    Esito e;
    e.trascorso = date_italiane::formatoDurata(trascorsi);
    e.libero = date_italiane::formatoDurata(*libero);
    const int residui = std::max(0, trascorsi - *libero);
    e.residuo = date_italiane::formatoDurata(residui);
    e.entroTempo = trascorsi <= *libero;
    Conteggio& c = e.conteggio;
    const QString prezzoLibero = QStringLiteral("Convenzione, %1 di tempo libero").arg(e.libero);
    if (e.entroTempo) {
        c.aggiungi(prezzoLibero, prezzoConvenzione);
    } else if (*libero >= 60) {
        // Each full hour of overrun is charged, and the leftover minutes add one more hour only
        // when they exceed the tolerance. With a tolerance of 10, 130 minutes over gives 2 + 1 = 3
        // hours, while 125 minutes over gives 2.
        const int ore = residui / 60 + (residui % 60 > tolleranzaMinuti ? 1 : 0);
        e.parteOraria = prezzoSforamento * ore;
        c.aggiungi(prezzoLibero, prezzoConvenzione);
        c.aggiungi(
            QStringLiteral("Sforamento %1 (tolleranza %2 min): ").arg(e.residuo).arg(tolleranzaMinuti) +
                tariffe::perPrezzo(ore, QStringLiteral("ora"), QStringLiteral("ore"), prezzoSforamento),
            e.parteOraria);
    } else if (*libero > 0) {
        // blocks of the free time, to two decimals; whole blocks are charged and the price is not added
        const double blocchi = std::round(double(trascorsi) / *libero * 100.0) / 100.0;
        const auto interi = static_cast<qint64>(blocchi);
        e.parteOraria = prezzoSforamento * interi;
        c.aggiungi(QStringLiteral("%1 di sosta in blocchi da %2 min: ").arg(e.trascorso).arg(*libero) +
                       tariffe::perPrezzo(interi, QStringLiteral("blocco"), QStringLiteral("blocchi"),
                                          prezzoSforamento),
                   e.parteOraria);
    } else {
        c.aggiungi(QStringLiteral("Convenzione senza tempo libero"), prezzoConvenzione);  // the price alone
    }
    e.importo = c.totale();
    // The receipt text shows only the overrun part, which stays at its default zero in the
    // within-time and no-free-time cases.
    e.testoRicevuta = QStringLiteral("Cifra Oraria pari a :") + e.parteOraria.formatoSemplice();
    return e;
}

}  // namespace convenzioni
