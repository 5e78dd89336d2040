/*
 * Prices hourly, daily and night stays, and words the desk's questions about switching to a daily
 * stay or using the holiday tariff. Each price is built as a Conteggio step by step and its amount
 * taken from that total, so the working and the price cannot differ. perPrezzo writes the shared
 * "n units × price" text. Day and night prices count days with giorniDaPagare, and the night price
 * then adds an extra night or an hourly overrun, depending on the exit hour.
 */
#include "parking/tariffe.h"

#include "common/date_italiane.h"

#include <algorithm>

namespace tariffe {
namespace {

// Hours are zero-padded only when asked: 75 minutes gives "1:15", or "01:15" with padding.
QString durataOreMinuti(qint64 minuti, bool oreADueCifre) {
    const QString minutiTesto = QStringLiteral("%1").arg(minuti % 60, 2, 10, QLatin1Char('0'));
    const QString ore = oreADueCifre ? QStringLiteral("%1").arg(minuti / 60, 2, 10, QLatin1Char('0'))
                                     : QString::number(minuti / 60);
    return ore + QLatin1Char(':') + minutiTesto;
}

}  // namespace

QString perPrezzo(qint64 quante, const QString& singolare, const QString& plurale, const Importo& prezzo) {
    // Only exactly one takes the singular, so 0 and 2 both take the plural.
    return QStringLiteral("%1 %2 × %3")
        .arg(QString::number(quante), quante == 1 ? singolare : plurale, Conteggio::testoImporto(prezzo));
}

Esito prezzoOrario(Oraria tipo, const Pannello& p, const Regole& regole, const QDateTime& entrata,
                   const QDateTime& uscita) {
    // whole minutes from entry to exit, on the clock times the receipt shows
    const qint64 minuti = std::max<qint64>(0, date_italiane::minutiDiOrologio(entrata, uscita));
    const qint64 h = minuti / 60;
    const qint64 m = minuti % 60;
    // Crossing midnight pads the shown hours and, below, takes the holiday price off the first
    // hour.
    const bool oltreMezzanotte = uscita.date() > entrata.date();

    Esito esito;
    esito.durata = durataOreMinuti(minuti, oltreMezzanotte);

    // Only stays under an hour can be free: with a tolerance of 10, an 8-minute stay is free
    // unless the rules say the first hour is paid anyway.
    if (!regole.pagaPrimaOraInTolleranza && p.tolleranzaAttiva && h == 0 && m <= p.tolleranzaMinuti) {
        esito.avviso =
            QStringLiteral("Attenzione!!! il Tempo di permanenza %1 Min. è inferiore alla tolleranza!!")
                .arg(m);
        esito.conteggio.aggiungi(QStringLiteral("%1 min entro la tolleranza di %2 min: nulla da pagare")
                                     .arg(m)
                                     .arg(p.tolleranzaMinuti),
                                 Importo());
        return esito;
    }

    // Past midnight the first hour is at the normal price, while following hours stay festive.
    const bool primaOraFestiva = p.tariffaFestiva && !oltreMezzanotte;
    Importo primaOra = primaOraFestiva ? p.festivo : p.primaOra;
    Importo successiva = p.tariffaFestiva ? p.festivo : p.oreSuccessive;
    QString testoPrimaOra =
        primaOraFestiva ? QStringLiteral("Prima ora festiva") : QStringLiteral("Prima ora");
    const QString successive =
        p.tariffaFestiva ? QStringLiteral("ora successiva festiva") : QStringLiteral("ora successiva");
    const QString successivePlurale =
        p.tariffaFestiva ? QStringLiteral("ore successive festive") : QStringLiteral("ore successive");
    if (tipo == Oraria::Speciale) {
        // A reduction larger than the price makes that hour free, never a refund.
        testoPrimaOra +=
            QStringLiteral(" speciale (%1 − %2)")
                .arg(Conteggio::testoImporto(primaOra), Conteggio::testoImporto(regole.cifraSpeciale));
        primaOra = std::max(Importo(), primaOra - regole.cifraSpeciale);
        successiva = std::max(Importo(), successiva - regole.cifraSpeciale);
    }
    // Tolerance is measured on the minutes past the last full hour. With a tolerance of 10 active,
    // a 2h05 stay charges the first hour plus 2 following hours, then takes one back: first hour
    // plus 1. A stay of exactly 2h00 gets the same.
    const qint64 perdonata = (p.tolleranzaAttiva && p.tolleranzaMinuti >= m) ? 1 : 0;
    Conteggio& c = esito.conteggio;
    if (h >= 1) {
        c.aggiungi(testoPrimaOra, primaOra);
        c.aggiungi(perPrezzo(h, successive, successivePlurale, successiva), successiva * h);
        if (perdonata)
            c.aggiungi(QStringLiteral("Tolleranza %1 min: ultima ora non contata").arg(p.tolleranzaMinuti),
                       -successiva);
    } else if (m > 0) {
        c.aggiungi(testoPrimaOra, primaOra);
    } else {
        c.aggiungi(QStringLiteral("Nessun minuto di sosta"), Importo());
    }
    // Overtyped negative prices must not give a negative amount either.
    c.portaA(QStringLiteral("Importo negativo portato a zero"), std::max(Importo(), c.totale()));
    esito.importo = c.totale();
    return esito;
}

int giorniDaPagare(const QDate& entrata, const QDate& oggi) {
    // Same day, or an earlier exit date, gives 1. Entry on the 3rd and exit on the 5th gives 2.
    return std::max<int>(1, static_cast<int>(entrata.daysTo(oggi)));
}

Conteggio conteggioGiornaliero(const Pannello& p, const QDate& entrata, const QDate& oggi) {
    const int giorni = giorniDaPagare(entrata, oggi);
    Conteggio c;
    c.aggiungi(perPrezzo(giorni, QStringLiteral("giorno"), QStringLiteral("giorni"), p.giornaliero),
               p.giornaliero * giorni);
    return c;
}

Importo prezzoGiornaliero(const Pannello& p, const QDate& entrata, const QDate& oggi) {
    return conteggioGiornaliero(p, entrata, oggi).totale();
}

EsitoNotturno prezzoNotturno(const Pannello& p, const QDate& entrata, const QDateTime& adesso,
                             const QTime& fineNotte, int oreMassime) {
    EsitoNotturno esito;
    const int notti = giorniDaPagare(entrata, adesso.date());
    esito.notti = notti;
    Conteggio& c = esito.conteggio;
    c.aggiungi(perPrezzo(notti, QStringLiteral("notte"), QStringLiteral("notti"), p.notturno),
               p.notturno * notti);
    const auto chiudi = [&esito] {
        esito.importo = esito.conteggio.totale();
        return esito;
    };
    // Leaving on the entry day pays one night and nothing more.
    if (entrata == adesso.date()) return chiudi();

    const int ora = adesso.time().hour();
    const QString massimo = date_italiane::formatoDurata(oreMassime * 60);
    // Only hours are compared. With the night ending at 8:00 and oreMassime 4, leaving at 13:00
    // adds a night, since 13 > 12, but leaving at 12:59 does not.
    if (ora > fineNotte.hour() + oreMassime) {
        esito.notti = notti + 1;
        c.aggiungi(QStringLiteral("Oltre le %1 ore del giorno successivo: una notte in più").arg(massimo),
                   p.notturno);
        esito.avviso =
            QStringLiteral("Attenzione!! il tempo di permanenza supera le %1 ore del giorno successivo!!")
                .arg(massimo);
        return chiudi();
    }
    // Since only the hour is compared, leaving at 8:59 with the night ending at 8:00 still adds no
    // overrun.
    if (ora <= fineNotte.hour()) return chiudi();

    const qint64 secondi = QDateTime(adesso.date(), fineNotte).secsTo(adesso);
    // Any started minute opens a new hour: 8:00 to 9:01 is 3660 seconds, which is one hour and one
    // minute, so 2 hours.
    const qint64 ore = secondi / 3600 + ((secondi % 3600) / 60 > 0 ? 1 : 0);
    const Importo sforamento = p.oreSuccessive * ore;
    c.aggiungi(QStringLiteral("Dopo la fine della notte (%1): ").arg(date_italiane::formatoOra(fineNotte)) +
                   perPrezzo(ore, QStringLiteral("ora"), QStringLiteral("ore"), p.oreSuccessive),
               sforamento);
    esito.giorniModificabili = false;
    esito.testoRicevuta = QStringLiteral("Cifra Oraria pari a :") + sforamento.formatoSemplice();
    esito.avviso =
        QStringLiteral(
            "Attenzione!! sono strascorse %1 ore oltre il periodo della tariffa NOTTURNA \n"
            " applicherò la tariffa Oraria di %2 in più sulla tariffa NOTTURNA")
            .arg(date_italiane::formatoDurata(static_cast<int>(secondi / 60)), sforamento.formatoSemplice());
    return chiudi();
}

QString domandaCambioInGiornaliero(GenereSosta tipoSoggiorno, const QString& tipoSelezionato,
                                   const QDateTime& entrata, const QDateTime& adesso, int oreLimite) {
    // With no limit set, or for a stay that is not hourly, there is no question.
    if (oreLimite <= 0 || tipoSoggiorno != GenereSosta::Orario) return QString();
    const qint64 oreDiCalendario = entrata.date().daysTo(adesso.date()) * 24;
    const qint64 oreTrascorse = date_italiane::minutiDiOrologio(entrata, adesso) / 60;
    // Calendar hours count whole days, so an entry yesterday at 23:00 with now 01:00 gives 24 even
    // though 2 hours passed. The count must exceed the limit.
    if (entrata.date() >= adesso.date() || oreDiCalendario <= oreLimite) return QString();
    // With a kind other than Orario selected, the real elapsed hours must also reach the limit.
    if (tipoSelezionato != QStringLiteral("Orario") && oreTrascorse < oreLimite) return QString();
    return QStringLiteral(
               "ATTENZIONE!! Sono state superate le ore che consentono il parcheggio ORARIO (%1)\n"
               "Se vuoi trasformarlo in GIORNALIERO premi 'SI', se, invece, vuoi continuare con il calcolo "
               "ORARIO premi 'NO'? \n")
        .arg(oreLimite);
}

QString cambioAutomaticoInGiornaliero(GenereSosta tipoSoggiorno, const QDateTime& entrata,
                                      const QDateTime& adesso, const QString& limite) {
    const std::optional<int> minutiLimite = date_italiane::leggiDurata(limite);
    // An unreadable or zero limit turns the switch off, and same-day stays below never switch.
    if (!minutiLimite || *minutiLimite == 0) return QString();
    if (tipoSoggiorno != GenereSosta::Orario || entrata.date() >= adesso.date()) return QString();
    const qint64 minuti = date_italiane::minutiDiOrologio(entrata, adesso);
    if (minuti <= *minutiLimite) return QString();
    return QStringLiteral(
               "ATTENZIONE!!! Le ore trascorse %1 superano quelle consentire per il parcheggio 'ORARIO',\n"
               "trasformo in parcheggio GIORNALIERO!!")
        .arg(date_italiane::formatoDurata(static_cast<int>(minuti)));
}

QString domandaFestivo(const QDate& oggi, const std::vector<Festa>& feste, const QString& prezzoFestivo) {
    const QString coda = QStringLiteral(
                             "! Vuoi considerare la Tariffa Festiva di %1\n"
                             "per il parcheggio Orario, per l'intero arco della giornata?")
                             .arg(prezzoFestivo);
    // A Sunday always asks, whatever the table holds.
    if (oggi.dayOfWeek() == Qt::Sunday) return QStringLiteral("Oggi DOMENICA") + coda;
    const QString oggiTesto = oggi.toString(QStringLiteral("dd/MM/yy"));
    int lette = 0;
    for (const Festa& f : feste) {
        // Only the first eleven entries are read, whether festive or not.
        if (++lette > 11) break;  // the holiday table holds at most eleven days
        if (!f.festiva) continue;
        // Day and month are joined with today's two-digit year and compared as text with today's
        // "dd/MM/yy". So giorno and mese only match when written with two digits, "05" and not
        // "5".
        if (f.giorno + QLatin1Char('/') + f.mese + QLatin1Char('/') + oggiTesto.right(2) == oggiTesto)
            return QStringLiteral("Oggi ") + f.descrizione.toUpper() + coda;
    }
    return QString();
}

}  // namespace tariffe
