/*
 * Keeps the working of a price as an ordered list of text-and-amount steps that are only ever
 * appended. totale() sums them again on each call, portaA adds whatever difference reaches a
 * target, and righe formats each step through testoImporto.
 */
#include "parking/conteggio.h"

void Conteggio::aggiungi(const QString& testo, const Importo& importo) {
    m_passi.push_back({testo, importo});
}

void Conteggio::portaA(const QString& testo, const Importo& nuovoTotale) {
    const Importo differenza = nuovoTotale - totale();
    if (!differenza.zero()) aggiungi(testo, differenza);
}

Importo Conteggio::totale() const {
    Importo somma;
    for (const PassoConteggio& p : m_passi) somma += p.importo;
    return somma;
}

QString Conteggio::testoImporto(const Importo& importo) {
    const qint64 v = importo.decimillesimi();
    // Amounts are held in ten-thousandths, so a remainder of zero modulo 100 means nothing below
    // the cent. Otherwise the sign is set aside first, so that no minus sign lands mid-text. For v
    // = -15050 the remainder is 50: 15000 is formatted, "50" is appended, the trailing 0 is
    // chopped and the minus sign goes back in front.
    if (v % 100 == 0) return importo.formatoMigliaia();
    // below the cent: the two further digits, without a trailing zero
    const qint64 assoluto = v < 0 ? -v : v;
    QString testo = Importo::daDecimi(assoluto - assoluto % 100).formatoMigliaia() +
                    QStringLiteral("%1").arg(assoluto % 100, 2, 10, QLatin1Char('0'));
    if (testo.endsWith(QLatin1Char('0'))) testo.chop(1);
    return v < 0 ? QLatin1Char('-') + testo : testo;
}

QStringList Conteggio::righe() const {
    QStringList righe;
    for (const PassoConteggio& p : m_passi) righe << p.testo + QStringLiteral("  ") + testoImporto(p.importo);
    return righe;
}
