/*
 * Produces the cash printouts: the closing on the 80 mm roll and its A4 version, which share
 * corpoChiusura and righeFinali, and the landscape A4 list of a period's stays and payments. Each
 * builds a DocumentoStampa whose style setters (font, size, bold) apply to the lines written after
 * them, so the order of calls decides how each line looks. Every printout ends with fine().
 */
#include "cash/stampe_cassa.h"

#include "cash/firma_registro.h"
#include "common/date_italiane.h"

namespace stampe_cassa {

namespace {

// The 21-dash separator between header, body and cash total.
const QString kTrattini21(21, u'-');

// Text that ends at column `fine`.
void aDestra(DocumentoStampa& d, int fine, const QString& testo) {
    // The start column is chosen so the last character sits at fine: a 5-character "12.30" ending
    // at 57 starts at 57 - 5 + 1 = 53.
    d.testo(DocumentoStampa::colonna(fine - testo.size() + 1.0), testo);
}

void regola(DocumentoStampa& d) {
    // Two spaces then 136 dashes, 138 characters across the landscape list.
    d.riga(QStringLiteral("  ") + QString(136, u'-'));
}

// A section's total in bold, starting as many columns before `colonna` as the
// window's text of it is long.
void totaleDaColonna(DocumentoStampa& d, int colonna, const Importo& totale) {
    // The start is measured on the formatoMigliaia text while formatoValuta is printed; bold is
    // left on, and callers turn it off after.
    const double inizio = colonna - totale.formatoMigliaia().size();
    d.grassetto(true).testo(DocumentoStampa::colonna(inizio), totale.formatoValuta()).aCapo();
}

// "dd/MM/yyyy - HH:mm:ss", zeros for a period never closed.
QString dataEOra(const QDateTime& quando) {
    // An invalid date-time, as for a period not closed, prints as all zeros in the same layout.
    if (!quando.isValid()) return QStringLiteral("00/00/0000 - 00:00:00");
    return date_italiane::formatoData(quando.date()) + QStringLiteral(" - ") +
           quando.toString(QStringLiteral("HH:mm:ss"));
}

}  // namespace

namespace {

// The lines both closing printouts share, from the sources' cash to the journal.
void corpoChiusura(DocumentoStampa& d, const Chiusura& c, bool conTagli) {
    using incassi::Fonte;
    // Only each source's cash is listed, since only cash lands in the drawer.
    const auto contanti = [&](Fonte fonte) {
        return c.incassi.di(fonte, incassi::Tipo::Contanti).formatoValuta();
    };
    d.riga(QStringLiteral("Parcheggi: ") + contanti(Fonte::Parcheggi));
    d.riga(QStringLiteral("Abbonamenti: ") + contanti(Fonte::Abbonamenti));
    d.riga(QStringLiteral("Extra: ") + contanti(Fonte::Extra));
    d.riga(QStringLiteral("Tessere: ") + contanti(Fonte::Tessere));
    d.riga(QStringLiteral("Cifra Iniziale: ") + c.iniziale.formatoValuta());
    // The moves line is left out when they net to zero.
    if (!c.movimenti.zero()) d.riga(QStringLiteral("Versamenti/Prelievi: ") + c.movimenti.formatoValuta());
    d.riga(kTrattini21);
    d.riga(QStringLiteral("Totale Contanti: ") + c.contantiAttesi().formatoValuta());
    // After a blind count the difference is taken against the expected amount stored with the
    // count, not recomputed here; without a count only the recorded amount shows, and with neither
    // no line is printed.
    if (c.conteggio) {
        const Importo contato = c.conteggio->tagli.totale();
        // Counted 95,00 against 100,00 expected gives -5,00, printed as "Ammanco 5,00".
        const Importo differenza = contato - c.conteggio->atteso;
        d.riga(QStringLiteral("Contati: ") + contato.formatoValuta());
        d.riga(conteggio_cassa::testoDifferenza(differenza));
        if (!c.conteggio->nota.isEmpty()) d.riga(QStringLiteral("Nota: ") + c.conteggio->nota);
        // Only the A4 version lists the denominations.
        if (conTagli) {
            d.riga(QStringLiteral("Tagli contati:"));
            for (int k = 0; k < int(conteggio_cassa::kTagli.size()); ++k) {
                const int pezzi = c.conteggio->tagli.pezzi(k);
                if (pezzi == 0) continue;
                // Value, pieces and subtotal are right-aligned in 8, 5 and 10 characters so rows
                // line up in the fixed-width font.
                d.riga(QStringLiteral("  %1 x %2 = %3")
                           .arg(conteggio_cassa::nome(k), 8)
                           .arg(pezzi, 5)
                           .arg((conteggio_cassa::valore(k) * pezzi).formatoMigliaia(), 10));
            }
        }
    } else if (c.rilevato) {
        d.riga(QStringLiteral("Rilevato: ") + c.rilevato->formatoValuta());
    }
    // The "Non in contanti" heading prints once, before the first nonzero non-cash kind, and not
    // at all when every other kind is zero.
    bool intestato = false;
    for (int k = 0; k < incassi::kTipi; ++k) {
        const auto tipo = incassi::Tipo(k);
        if (tipo == incassi::Tipo::Contanti || c.incassi.diTipo(tipo).zero()) continue;
        if (!intestato) d.riga(QStringLiteral("Non in contanti:"));
        intestato = true;
        d.riga(incassi::nome(tipo) + QStringLiteral(": ") + c.incassi.diTipo(tipo).formatoValuta());
    }
}

void righeFinali(DocumentoStampa& d, const Chiusura& c) {
    // The number of voids and the money they took away.
    d.riga(QStringLiteral("Storni: %1 per ").arg(c.storni) + c.importoStorni.formatoValuta());
    // smaller, so that a long journal's line still fits an 80 mm roll
    if (c.vociRegistro > 0) d.punti(10).riga(firma_registro::rigaAncora(c.vociRegistro, c.improntaRegistro));
}

}  // namespace

DocumentoStampa chiusura(const Chiusura& c) {
    DocumentoStampa d(DocumentoStampa::Formato::Termico80);
    // The roll's header is bold at 14 points; bold stays on through the body and is turned off
    // before the final lines.
    d.font(c.carattere).grassetto(true).punti(14);
    d.riga(c.intestazione);
    d.riga(QStringLiteral("Stampa Chiusura "));
    d.aCapo();
    d.riga(QStringLiteral("Oper. ") + c.operatore);
    // The date line and the body print at 12 points.
    d.punti(12);
    d.riga(QStringLiteral("Data: ") + c.data.toString(QStringLiteral("dd/MM/yy")) +
           QStringLiteral(" - Ore: ") + c.ora.toString(QStringLiteral("HH:mm")));
    d.riga(kTrattini21);
    corpoChiusura(d, c, false);
    d.grassetto(false);
    righeFinali(d, c);
    d.aCapo();
    d.fine();
    return d;
}

DocumentoStampa chiusuraA4(const Chiusura& c) {
    DocumentoStampa d(DocumentoStampa::Formato::A4);
    // The A4 version always uses Courier New, whatever font the closing carries.
    d.font(QStringLiteral("Courier New")).punti(14).grassetto(true);
    d.riga(c.intestazione);
    d.riga(QStringLiteral("Resoconto di Chiusura Cassa"));
    d.grassetto(false).punti(11);
    d.aCapo();
    d.riga(QStringLiteral("Operatore: ") + c.operatore);
    d.riga(QStringLiteral("Chiusura: ") + date_italiane::formatoData(c.data) + QStringLiteral(" ore ") +
           c.ora.toString(QStringLiteral("HH:mm")));
    d.riga(kTrattini21);
    // True adds the counted denominations under the count.
    corpoChiusura(d, c, true);
    righeFinali(d, c);
    // Four blank lines leave room above the signature line.
    for (int i = 0; i < 4; ++i) d.aCapo();
    d.riga(QStringLiteral("  Firma dell'operatore ____________________"));
    d.fine();
    return d;
}

// Lista picks the sections: Parcheggi prints only stays, Abbonamenti only payments, Entrambi both.
DocumentoStampa listaMovimenti(const Movimenti& m, Lista lista) {
    DocumentoStampa d(DocumentoStampa::Formato::A4Orizzontale);
    d.font(QStringLiteral("Courier New"));
    d.aCapo();
    d.punti(14).grassetto(true).riga(QStringLiteral(" Utente: ") + m.operatore).grassetto(false);
    d.riga(QStringLiteral(" Data Apert.: ") + dataEOra(m.apertura) + QStringLiteral(" Cifra: ") +
           m.cifraApertura.formatoMigliaia());
    // The closing date and the net takings share one line: testo at columns 0 and 65, then aCapo
    // ends it.
    d.testo(0, QStringLiteral(" Data Chius.: ") + dataEOra(m.chiusura) + QStringLiteral(" Cifra: ") +
                   m.cifraChiusura.formatoMigliaia());
    d.testo(65, QStringLiteral(" Incasso Netto: ") + m.incassoNetto().formatoValuta()).aCapo();
    d.punti(10);
    regola(d);

    if (lista != Lista::Abbonamenti) {
        d.grassetto(true)
            .riga(QStringLiteral(
                "  data                Parcheggio      Targa         Entrata       Uscita         "
                "Tempo          Costo   "))
            .grassetto(false);
        // A rule above each stay separates the rows.
        for (const RigaSosta& r : m.soste) {
            regola(d);
            d.testo(3, date_italiane::formatoData(r.data))
                .testo(23, r.parcheggio.left(14))
                .testo(39, r.targa);
            // Entry, exit, time and cost are right-aligned at their columns' ends so they sit
            // under the headings.
            aDestra(d, 57, oraConPunto(r.entrata));
            aDestra(d, 71, oraConPunto(r.uscita));
            aDestra(d, 86, r.tempo);
            aDestra(d, 101, r.costo.formatoMigliaia());
            d.aCapo();
        }
        regola(d);
        // The stays' total begins from column 100, beside the cost column that ends at 101.
        totaleDaColonna(d, 100, m.totaleSoste);
        d.grassetto(false);
    }
    if (lista != Lista::Parcheggi) {
        // A blank line separates the two sections only when both print.
        if (lista == Lista::Entrambi) d.aCapo();
        d.grassetto(true)
            .riga(QStringLiteral(
                "  Cliente                 Marca                Targa           Importo        "
                "Data Pagamento    "))
            .grassetto(false);
        for (const RigaPagamento& r : m.pagamenti) {
            regola(d);
            d.testo(3, r.cliente).testo(27, r.marca.left(24)).testo(48, r.targa);
            aDestra(d, 70, r.importo.formatoValuta());
            aDestra(d, 97, r.quando.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
            d.aCapo();
        }
        regola(d);
        totaleDaColonna(d, 69, m.totalePagamenti);
        d.grassetto(false);
    }
    // Only the unpaid amounts of the sections printed count, and the line appears only when they
    // add up to more than zero.
    if (nonPagati(m, lista) > Importo())
        d.riga(QStringLiteral("  Non Pagati (esclusi dall'incasso): ") + nonPagati(m, lista).formatoValuta());
    for (int i = 0; i < 7; ++i) d.aCapo();
    // The stamp and signature line, with 15 trailing lines, belongs only to the stays-only list.
    if (lista == Lista::Parcheggi) {
        d.riga(QStringLiteral("  Timbro") + QString(122, u' ') + QStringLiteral("Firma "));
        for (int i = 0; i < 15; ++i) d.aCapo();
    }
    d.fine();
    return d;
}

// With Parcheggi only the stays' unpaid count, with Abbonamenti only the payments', with Entrambi
// their sum.
Importo nonPagati(const Movimenti& m, Lista lista) {
    return (lista != Lista::Abbonamenti ? m.nonPagatiSoste : Importo()) +
           (lista != Lista::Parcheggi ? m.nonPagatiPagamenti : Importo());
}

QString oraConPunto(const QString& ora) {
    // "H:mm" takes a one-digit hour, so "9:05" becomes "09.05"; text that does not parse, such as
    // a time with seconds, is returned unchanged.
    const QTime t = QTime::fromString(ora.trimmed(), QStringLiteral("H:mm"));
    return t.isValid() ? t.toString(QStringLiteral("HH.mm")) : ora;
}

}  // namespace stampe_cassa
