/*
 * Subscriber helpers: vehicle descriptions, size-class labels and their parsing, the first expiry,
 * fee parsing, amounts due, lateness and the VAT split of invoice lines. The labels come from
 * descrivi_tipologia, so testiTipologia and tipologiaDaTesto agree on the leading digit. scorporo
 * feeds rigaFattura, which prices the line at the taxable part and keeps the gross amount beside
 * it.
 */
#include "subscribers/abbonati.h"

#include "shell/routine_condivise.h"

namespace abbonati {

QString Mezzo::descrizione() const {
    return QStringLiteral("%1 %2 (%3)").arg(marca, modello, targa).toUpper();
}

QStringList testiTipologia() {
    QStringList testi;
    for (int classe = 1; classe <= 5; ++classe) testi << descrivi_tipologia(classe);
    return testi;
}

int tipologiaDaTesto(const QString& testo) {
    const QString t = testo.trimmed();
    // Text not starting with a digit, or a digit outside 1-5 such as "0" or "9", falls back to
    // class 1.
    if (t.isEmpty() || !t.at(0).isDigit()) return 1;
    const int classe = t.at(0).digitValue();
    return classe >= 1 && classe <= 5 ? classe : 1;
}

QDate scadenzaIniziale(const QDate& inizio, periodi::Periodo periodo) {
    // The start's own day becomes the anchor for every later month step.
    return periodi::prossimaScadenza(inizio, inizio.day(), periodo);
}

std::optional<Importo> leggiPrezzo(const QString& testo) {
    const auto importo = Importo::daTesto(testo.trimmed());
    if (!importo || *importo < Importo()) return std::nullopt;
    return importo;
}

bool telefonoAmmesso(const QString& testo) {
    for (QChar c : testo)
        if (!c.isDigit() && c != QLatin1Char(' ')) return false;
    return true;
}

Importo importoDovuto(const Importo& prezzo, const std::vector<Extra>& extraNonPagati) {
    Importo totale = prezzo;
    for (const Extra& e : extraNonPagati) totale += e.importo;
    return totale;
}

int giorniDallaScadenza(const QDate& scadenza, const QDate& oggi) {
    // Counts from scadenza to oggi, so an expiry of 01/03 read on 05/03 gives 4.
    return int(scadenza.daysTo(oggi));
}

bool inRitardo(const QDate& scadenza, const QDate& oggi) {
    // Example: expiry 01/03 read on 12/03 gives 11 days, minus 1 is 10, so it is overdue; on 11/03
    // it gives 9 and is not yet overdue. An invalid expiry is never overdue.
    return scadenza.isValid() && giorniDallaScadenza(scadenza, oggi) - 1 >= 10;
}

Scorporo scorporo(const Importo& importo, int aliquota) {
    // the taxable part is rounded; the VAT is what is left, so the two add up to the amount
    const Importo imponibile = importo.scorporoIva(aliquota).arrotondatoAlCentesimo();
    return {imponibile, importo - imponibile};
}

RigaFattura rigaFattura(const Pagamento& pagamento, const Mezzo& mezzo, bool scorporoIva) {
    RigaFattura r;
    r.idPagamento = pagamento.id;
    r.descrizione = mezzo.marca + QLatin1Char(' ') + mezzo.modello;
    // With scorporo the unit price is the taxable part and lordo keeps the amount paid; without it
    // the price is the full amount and lordo stays empty.
    r.prezzoUnitario = scorporoIva ? scorporo(pagamento.importo, r.aliquota).imponibile : pagamento.importo;
    r.totale = r.prezzoUnitario;
    if (scorporoIva) r.lordo = pagamento.importo;
    return r;
}

}  // namespace abbonati
