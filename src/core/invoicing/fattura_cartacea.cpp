/*
 * Turns paid stays and subscription payments into invoice lines, then derives from those lines the
 * VAT totals, the field maps for the A4 template, the archive lines and a thermal receipt. totali
 * adds up the lines and rounds the VAT once, while righeArchivio rounds each line on its own
 * through totaliDi, so archived VAT values need not add up to the invoice's VAT. All amounts stay
 * in Importo, and quotaAlCentesimo goes from ten-thousandths straight to cents.
 */
#include "invoicing/fattura_cartacea.h"

namespace fattura_cartacea {

namespace {

// numeratore/denominatore of an amount straight to the cent, half away from
// zero: one rounding, not one to the ten-thousandth and then another.
Importo quotaAlCentesimo(const Importo& importo, qint64 numeratore, qint64 denominatore) {
    // Works in ten-thousandths: for 10.00 at 22/100, scalato = 100000 × 22 = 2200000 and divisore
    // = 10000, giving 220 cents with no remainder, that is 2.20.
    const qint64 scalato = importo.decimillesimi() * numeratore;
    const qint64 divisore = denominatore * 100;
    qint64 centesimi = scalato / divisore;
    const qint64 resto = scalato % divisore;
    // Integer division truncates toward zero and the remainder keeps the sign of scalato, so
    // halves move one cent away from zero: 0.25 at 22% gives 55000 / 10000 = 5 remainder 5000,
    // rounded to 6 cents; −0.25 gives −6.
    if (2 * (resto < 0 ? -resto : resto) >= divisore) centesimi += scalato < 0 ? -1 : 1;
    return Importo::daCentesimi(centesimi);
}

// Speciale gets no code, so its line shows an empty type.
QString tipoDellaSosta(const TipoSosta& tipo) {
    switch (tipo.genere) {
        case GenereSosta::Orario:
            return QStringLiteral("P.O");
        case GenereSosta::Notturno:
            return QStringLiteral("P.N");
        case GenereSosta::Giornaliero:
            return QStringLiteral("P.G");
        case GenereSosta::Convenzione:
            return QStringLiteral("P.C");
        case GenereSosta::Personalizzato:
            return QStringLiteral("P.P");
        case GenereSosta::Speciale:
            break;
    }
    return QString();
}

// Stay lines read as vehicle, entry, exit and time. Subscription lines read as label, plate, model
// and make, cut to 75 characters before the closing bracket is added, so the bracket always
// survives the cut.
QString descrizioneReport(Fonte fonte, const Riga& r) {
    if (fonte == Fonte::Parcheggio)
        return r.campi[0] + QStringLiteral("- E. ") + r.campi[1] + QStringLiteral("- U. ") + r.campi[2] +
               QStringLiteral("- Tempo ") + r.campi[3];
    const QString testo = r.campi[0] + QStringLiteral(" Targa ") + r.campi[1] + QStringLiteral(" Modello ") +
                          r.campi[2] + QStringLiteral(" (") + r.campi[3];
    return testo.left(75) + QLatin1Char(')');
}

}  // namespace

std::optional<Riga> rigaSosta(const Soggiorno& s) {
    // An unpaid stay yields no line, so it never reaches the totals.
    if (!s.pagato) return std::nullopt;
    Riga r;
    r.tipo = tipoDellaSosta(s.tipoSosta);
    // The order matters: descrizioneReport and termica read campi[0] as the vehicle of a stay.
    r.campi = {s.veicolo(), s.oraEntrata, s.oraUscita, s.tempo};
    r.costo = s.costoTotale();
    return r;
}

std::optional<Riga> rigaAbbonamento(const abbonati::Pagamento& p, const abbonati::Mezzo& m) {
    // A plate of spaces alone also counts as no plate.
    if (m.targa.trimmed().isEmpty()) return std::nullopt;
    Riga r;
    r.tipo = QStringLiteral("ABB");
    // termica shows campi[1] and campi[2], plate and model, as the vehicle of a subscription
    // invoice.
    r.campi = {QStringLiteral("Abbonamento Veicolo"), m.targa, m.modello, m.marca};
    r.costo = p.importo;
    r.idPagamento = p.id;
    return r;
}

Totali totaliDi(const Importo& s, ModoIva modo) {
    Totali t;
    switch (modo) {
        case ModoIva::Aggiungi:
            t.imponibile = s;
            // The amount is the taxable base: 10.00 gives VAT 2.20 and a total of 12.20.
            t.iva = quotaAlCentesimo(s, kAliquotaIva, 100);
            t.totale = s + t.iva;
            break;
        case ModoIva::Scorpora:
            // The amount already includes VAT, so VAT = amount × 22/122: 12.20 gives 2.20. The
            // base is taken as the difference, so base and VAT always add up to the amount.
            t.iva = quotaAlCentesimo(s, kAliquotaIva, 100 + kAliquotaIva);
            t.imponibile = s - t.iva;
            t.totale = s;
            break;
        // iva is not set here; esente alone makes ivaMostrata show it empty.
        case ModoIva::Esenzione:
            t.imponibile = s;
            t.totale = s;
            t.esente = true;
            break;
    }
    return t;
}

Totali totali(const std::vector<Riga>& righe, ModoIva modo) {
    Importo somma;
    for (const Riga& r : righe) somma += r.costo;
    return totaliDi(somma, modo);
}

QString ivaMostrata(const Totali& t) {
    return t.esente ? QString() : t.iva.formatoValuta();
}

// Each line becomes its own map of type, description and price, while the fixed map carries the
// header and the totals computed over all the lines.
DatiReport datiReport(const Testata& testata, Fonte fonte, const std::vector<Riga>& righe, ModoIva modo) {
    DatiReport d;
    for (const Riga& r : righe)
        d.righe.push_back({{QStringLiteral("rep_mob_Tipo"), r.tipo},
                           {QStringLiteral("rep_mob_Descrizione"), descrizioneReport(fonte, r)},
                           {QStringLiteral("rep_mob_Prezzo"), r.costo.formatoValuta()}});
    const Totali t = totali(righe, modo);
    d.fisso = {{QStringLiteral("rep_nome"), testata.ragioneSociale},
               {QStringLiteral("rep_Via_Citta"), testata.indirizzo},
               {QStringLiteral("rep_partita_iva"), testata.partitaIva},
               {QStringLiteral("rep_data"), testata.data.toString(QStringLiteral("dd/MM/yyyy"))},
               {QStringLiteral("rep_numero"), QString::number(testata.numero)},
               {QStringLiteral("imponibile"), t.imponibile.formatoValuta()},
               {QStringLiteral("Iva"), ivaMostrata(t)},
               {QStringLiteral("Totale"), t.totale.formatoValuta()},
               {QStringLiteral("Iban"), testata.iban},
               {QStringLiteral("Pagamento"), testata.pagamento},
               {QStringLiteral("Esenzione"),
                t.esente ? QStringLiteral("Operazione in franchigia da Iva") : QStringLiteral("Iva")}};
    return d;
}

std::vector<RigaArchiviata> righeArchivio(const std::vector<Riga>& righe, ModoIva modo) {
    std::vector<RigaArchiviata> archivio;
    for (const Riga& r : righe) {
        // Each line is rounded on its own, so the VAT of the archived lines can differ from the
        // invoice's VAT: two lines of 0.02 at 22% each round to 0.00, while their sum rounds to
        // 0.01.
        const Totali t = totaliDi(r.costo, modo);
        QStringList campi(r.campi.begin(), r.campi.end());
        archivio.push_back(
            {r.tipo, campi.join(QStringLiteral(", ")), t.imponibile, t.totale, ivaMostrata(t)});
    }
    return archivio;
}

DocumentoStampa termica(const Testata& testata, Fonte fonte, const std::vector<Riga>& righe, ModoIva modo,
                        const std::array<QString, 4>& intestazione, bool auguri) {
    const Totali t = totali(righe, modo);
    QString veicolo;
    // The vehicle comes from the first line only: plate and model for subscriptions, campi[0] for
    // stays, and empty when there are no lines.
    if (!righe.empty())
        veicolo = fonte == Fonte::Abbonamenti
                      ? righe.front().campi[1] + QLatin1Char(' ') + righe.front().campi[2]
                      : righe.front().campi[0];
    DocumentoStampa d(DocumentoStampa::Formato::Termico80);
    // The same body is produced twice, and fine() closes each copy so it prints as a separate job.
    for (int copia = 0; copia < 2; ++copia) {
        d.riga();
        // The calls chain: the heading goes out in 14-point bold, then the rest drops to 10-point
        // regular.
        d.carattere(QStringLiteral("Courier New"), 14, true).riga(QLatin1Char(' ') + intestazione[0]);
        d.punti(10).grassetto(false);
        d.riga(QStringLiteral("    ") + intestazione[1]);
        d.riga(QLatin1Char(' ') + intestazione[2]);
        d.riga(QLatin1Char(' ') + intestazione[3]);
        d.riga();
        d.grassetto(true);
        d.riga(QStringLiteral(" Fatt. N. : %1 del %2")
                   .arg(testata.numero)
                   .arg(testata.data.toString(QStringLiteral("dd/MM/yyyy"))));
        d.riga(QStringLiteral(" Rag. Soc.: ") + testata.ragioneSociale);
        d.riga(QStringLiteral(" Via,Città: ") + testata.indirizzo);
        d.riga(QStringLiteral(" Par. IVA : ") + testata.partitaIva);
        d.riga(QStringLiteral(" Veicolo  : ") + veicolo);
        d.riga(QStringLiteral(" Imponib  : ") + t.imponibile.formatoValuta());
        d.riga(QStringLiteral(" Iva.     : ") + ivaMostrata(t));
        d.riga(QStringLiteral(" Totale.  : ") + t.totale.formatoValuta());
        d.grassetto(false);
        d.riga(QStringLiteral(" ----------------------------------------"));
        // With auguri the greeting takes the place of the blank closing line, so each copy keeps
        // the same number of lines.
        if (auguri) {
            d.grassetto(true).riga(QStringLiteral("     Auguri di Buone Feste "));
            d.grassetto(false);
        } else {
            d.riga();
        }
        d.fine();
    }
    return d;
}

}  // namespace fattura_cartacea
