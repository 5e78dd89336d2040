#include "parking/tariffe.h"

#include "common/date_italiane.h"

#include <algorithm>

namespace tariffe {
namespace {

QString durataOreMinuti(qint64 minuti, bool oreADueCifre) {
    const QString minutiTesto = QStringLiteral("%1").arg(minuti % 60, 2, 10, QLatin1Char('0'));
    const QString ore = oreADueCifre ? QStringLiteral("%1").arg(minuti / 60, 2, 10, QLatin1Char('0'))
                                     : QString::number(minuti / 60);
    return ore + QLatin1Char(':') + minutiTesto;
}

}  // namespace

Esito prezzoOrario(Oraria tipo, const Pannello& p, const Regole& regole, const QDateTime& entrata,
                   const QDateTime& uscita) {
    // whole minutes from entry to exit, on the clock times the receipt shows
    const qint64 minuti = std::max<qint64>(0, date_italiane::minutiDiOrologio(entrata, uscita));
    const qint64 h = minuti / 60;
    const qint64 m = minuti % 60;
    const bool oltreMezzanotte = uscita.date() > entrata.date();

    Esito esito;
    esito.durata = durataOreMinuti(minuti, oltreMezzanotte);

    if (!regole.pagaPrimaOraInTolleranza && p.tolleranzaAttiva && h == 0 && m <= p.tolleranzaMinuti) {
        esito.avviso =
            QStringLiteral("Attenzione!!! il Tempo di permanenza %1 Min. è inferiore alla tolleranza!!")
                .arg(m);
        return esito;
    }

    Importo primaOra = (p.tariffaFestiva && !oltreMezzanotte) ? p.festivo : p.primaOra;
    Importo successiva = p.tariffaFestiva ? p.festivo : p.oreSuccessive;
    if (tipo == Oraria::Speciale) {
        // A reduction larger than the price makes that hour free, never a refund.
        primaOra = std::max(Importo(), primaOra - regole.cifraSpeciale);
        successiva = std::max(Importo(), successiva - regole.cifraSpeciale);
    }
    const qint64 perdonata = (p.tolleranzaAttiva && p.tolleranzaMinuti >= m) ? 1 : 0;
    if (h >= 1)
        esito.importo = primaOra + successiva * (h - perdonata);
    else if (m > 0)
        esito.importo = primaOra;
    else
        esito.importo = Importo();
    // Overtyped negative prices must not give a negative amount either.
    esito.importo = std::max(Importo(), *esito.importo);
    return esito;
}

int giorniDaPagare(const QDate& entrata, const QDate& oggi) {
    return std::max<int>(1, static_cast<int>(entrata.daysTo(oggi)));
}

Importo prezzoGiornaliero(const Pannello& p, const QDate& entrata, const QDate& oggi) {
    return p.giornaliero * giorniDaPagare(entrata, oggi);
}

EsitoNotturno prezzoNotturno(const Pannello& p, const QDate& entrata, const QDateTime& adesso,
                             const QTime& fineNotte, int oreMassime) {
    EsitoNotturno esito;
    const int notti = giorniDaPagare(entrata, adesso.date());
    esito.notti = notti;
    esito.importo = p.notturno * notti;
    if (entrata == adesso.date()) return esito;

    const int ora = adesso.time().hour();
    if (ora > fineNotte.hour() + oreMassime) {
        esito.notti = notti + 1;
        esito.importo = p.notturno * (notti + 1);
        esito.avviso =
            QStringLiteral("Attenzione!! il tempo di permanenza supera le %1 ore del giorno successivo!!")
                .arg(date_italiane::formatoDurata(oreMassime * 60));
        return esito;
    }
    if (ora <= fineNotte.hour()) return esito;

    const qint64 secondi = QDateTime(adesso.date(), fineNotte).secsTo(adesso);
    const qint64 ore = secondi / 3600 + ((secondi % 3600) / 60 > 0 ? 1 : 0);
    const Importo sforamento = p.oreSuccessive * ore;
    esito.importo = p.notturno * notti + sforamento;
    esito.giorniModificabili = false;
    esito.testoRicevuta = QStringLiteral("Cifra Oraria pari a :") + sforamento.formatoSemplice();
    esito.avviso =
        QStringLiteral(
            "Attenzione!! sono strascorse %1 ore oltre il periodo della tariffa NOTTURNA \n"
            " applicherò la tariffa Oraria di %2 in più sulla tariffa NOTTURNA")
            .arg(date_italiane::formatoDurata(static_cast<int>(secondi / 60)), sforamento.formatoSemplice());
    return esito;
}

QString domandaCambioInGiornaliero(GenereSosta tipoSoggiorno, const QString& tipoSelezionato,
                                   const QDateTime& entrata, const QDateTime& adesso, int oreLimite) {
    if (oreLimite <= 0 || tipoSoggiorno != GenereSosta::Orario) return QString();
    const qint64 oreDiCalendario = entrata.date().daysTo(adesso.date()) * 24;
    const qint64 oreTrascorse = date_italiane::minutiDiOrologio(entrata, adesso) / 60;
    if (entrata.date() >= adesso.date() || oreDiCalendario <= oreLimite) return QString();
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
    if (oggi.dayOfWeek() == Qt::Sunday) return QStringLiteral("Oggi DOMENICA") + coda;
    const QString oggiTesto = oggi.toString(QStringLiteral("dd/MM/yy"));
    int lette = 0;
    for (const Festa& f : feste) {
        if (++lette > 11) break;  // the holiday table holds at most eleven days
        if (!f.festiva) continue;
        if (f.giorno + QLatin1Char('/') + f.mese + QLatin1Char('/') + oggiTesto.right(2) == oggiTesto)
            return QStringLiteral("Oggi ") + f.descrizione.toUpper() + coda;
    }
    return QString();
}

}  // namespace tariffe
