/*
 * Builds the subscribers' receipts and lists as DocumentoStampa operations for a thermal roll, an
 * A6 sheet or A4. The public functions write from the top down and share intestazione for the shop
 * heading, corpoRetta for the fee lines, and rigaAuguri and righeExtra. Amounts are right-aligned
 * by deriving their start column from their length. Every fine() closes a job: rettaTermica,
 * scadenzaTermica, anticipo, extra and voceExtra give one job per copy, and pagamento one per row.
 * rettaA6, listaTermica and listaEspletate give a single job. Font, size and bold carry over from
 * one operation to the next, so each block sets them before writing.
 */
#include "printing/ricevute_abbonati.h"

#include "common/date_italiane.h"

namespace ricevute_abbonati {

namespace {

const QString kCourier = QStringLiteral("Courier New");
// Frame rule written between blocks of the thermal receipt and the thermal list.
const QString kCornice = QStringLiteral("+--------------------------------+");

// An invalid date prints as nothing, leaving its label alone.
QString data(const QDate& giorno) {
    return giorno.isValid() ? date_italiane::formatoData(giorno) : QString();
}

// Line 1 large and bold, lines 2-4 centred on 40 columns.
void intestazione(DocumentoStampa& d, const Stile& s, bool primaRigaPulita) {
    // With primaRigaPulita the first line is trimmed, both for the printed text and for the length
    // that places it.
    const QString prima = primaRigaPulita ? s.intestazione[0].trimmed() : s.intestazione[0];
    const double l1 = prima.size();
    d.font(kCourier).punti(14).grassetto(true);
    // Start column (24 − l1) − l1/4: 8 characters give 14, and 10 give 11.5, which
    // DocumentoStampa::colonna takes to 12. 20 or more go below 1 and so to column 1.
    d.testo(DocumentoStampa::colonna((24 - l1) - l1 / 4), prima).aCapo();
    d.punti(10).grassetto(false);
    // The style's heading must hold at least four lines; indexes 0 to 3 are read.
    for (size_t i = 1; i < 4; ++i) {
        const QString& riga = s.intestazione[i];
        // Centred on 40 columns: 15 characters give 12.5 and so column 12; 40 or more go to column
        // 1.
        d.testo(DocumentoStampa::colonna((40.0 - riga.size()) / 2), riga).aCapo();
    }
}

void rigaAuguri(DocumentoStampa& d, const Stile& s) {
    // Without wishes it still writes an empty line, so the receipt keeps the same number of lines.
    d.riga(s.auguri ? QStringLiteral("     Auguri di Buone Feste ") : QString());
}

// "Ric. del:" to "Costo   :", the amount ending at column 22.
void corpoRetta(DocumentoStampa& d, const Retta& r) {
    const abbonati::Mezzo& m = r.mezzo;
    d.riga(QStringLiteral("Ric. del:") + data(r.oggi));
    d.riga(QStringLiteral("Propriet:") + r.cliente);
    d.riga(QStringLiteral("Targa   :") + m.targa);
    d.riga(QStringLiteral("Veicolo :") + m.marca + QLatin1Char(' ') + m.modello + QStringLiteral(" (") +
           m.targa + QLatin1Char(')'));
    d.riga(QStringLiteral("Pros. S.:") + data(r.prossimaScadenza));
    const QString importo = r.importo.formatoSemplice();
    // The label goes where the line is, at column 1, and ends at column 9.
    d.testo(0, QStringLiteral("Costo   :"));
    // The last digit lands at column 22: "120,00" starts at 17. An amount of 14 or more characters
    // would start left of column 10, where the line has got to, and move to the next line.
    d.testo(DocumentoStampa::colonna(23.0 - importo.size()), importo).aCapo();
}

// Sum of the extras' amounts, starting from a default Importo; without extras it is that default.
Importo totaleExtra(const std::vector<abbonati::Extra>& extra) {
    Importo t;
    for (const auto& e : extra) t += e.importo;
    return t;
}

}  // namespace

// One line per extra: the date, the amount padded on the left to 8 characters, two spaces and the
// trimmed description. "15,00" gets three spaces in front; an amount of 8 or more characters gets
// none.
QStringList righeExtra(const std::vector<abbonati::Extra>& extra) {
    QStringList righe;
    for (const auto& e : extra) {
        const QString importo = e.importo.formatoSemplice();
        righe << data(e.data) + QString(std::max<qsizetype>(0, 8 - importo.size()), u' ') + importo +
                     QStringLiteral("  ") + e.descrizione.trimmed();
    }
    return righe;
}

DocumentoStampa rettaTermica(const Stile& s, const Retta& r) {
    DocumentoStampa d(DocumentoStampa::Formato::Termico80);
    const QStringList extra = righeExtra(r.extra);
    // This new line belongs only to the first copy's job, ahead of its two blank lines.
    d.aCapo();
    // Two identical copies, each closed by fine() and so each a job of its own.
    for (int copia = 0; copia < 2; ++copia) {
        d.aCapo().aCapo();
        intestazione(d, s, true);
        d.aCapo().grassetto(true);
        corpoRetta(d, r);
        d.riga(QStringLiteral("Ubicaz. :") + r.mezzo.ubicazione);
        d.grassetto(false).riga(kCornice).grassetto(true);
        rigaAuguri(d, s);
        for (const QString& riga : extra) d.riga(riga);
        d.grassetto(false);
        // The lower frame appears only when there are extras; otherwise the total follows the
        // wishes line.
        if (!extra.isEmpty()) d.riga(kCornice);
        d.grassetto(true);
        const QString totale = totaleExtra(r.extra).formatoValuta();
        // The extras' total in currency format ends at column 18, since its start is 19 − length.
        d.testo(DocumentoStampa::colonna(19.0 - totale.size()), totale).aCapo();
        d.aCapo().aCapo().aCapo().grassetto(false).fine();
    }
    return d;
}

// Two copies per fee, each a separate job. The heading is written at fixed indents rather than
// centred, and each body line has a leading space, so the labels end at column 10.
DocumentoStampa scadenzaTermica(const Stile& s, const std::vector<Retta>& rette) {
    DocumentoStampa d(DocumentoStampa::Formato::Termico80);
    d.aCapo();
    for (const Retta& r : rette) {
        const abbonati::Mezzo& m = r.mezzo;
        const QStringList extra = righeExtra(r.extra);
        for (int copia = 0; copia < 2; ++copia) {
            // Sets font, size and bold together at the start of every copy, because the previous
            // copy ended plain at 10 pt.
            d.carattere(kCourier, 14, true).riga(QLatin1Char(' ') + s.intestazione[0]);
            d.grassetto(false).punti(10);
            d.riga(QStringLiteral("    ") + s.intestazione[1]);
            d.riga(QLatin1Char(' ') + s.intestazione[2]);
            d.riga(QLatin1Char(' ') + s.intestazione[3]);
            d.aCapo().grassetto(true);
            d.riga(QStringLiteral(" Ric. del: ") + data(r.oggi));
            d.riga(QStringLiteral(" Propriet: ") + r.cliente);
            d.riga(QStringLiteral(" Targa   : ") + m.targa);
            d.riga(QStringLiteral(" Veicolo : ") + m.marca + QLatin1Char(' ') + m.modello +
                   QStringLiteral(" (") + m.targa + QLatin1Char(')'));
            d.riga(QStringLiteral(" Pros. S.: ") + data(r.prossimaScadenza));
            const QString importo = r.importo.formatoSemplice();
            d.testo(0, QStringLiteral(" Costo   :"));
            // Same end column, 22, as in corpoRetta, now one character after the longer label.
            d.testo(DocumentoStampa::colonna(23.0 - importo.size()), importo).aCapo();
            d.riga(QStringLiteral(" Ubicaz. :") + m.ubicazione);
            d.grassetto(false).riga(QStringLiteral("  ") + QString(42, u'-')).grassetto(true);
            rigaAuguri(d, s);
            for (const QString& riga : extra) d.riga(riga);
            // Unlike in rettaTermica, this rule is written even when there are no extras.
            d.grassetto(false).riga(QStringLiteral(" ") + QString(42, u'-')).grassetto(true);
            const QString totale = totaleExtra(r.extra).formatoValuta();
            d.testo(DocumentoStampa::colonna(19.0 - totale.size()), totale).aCapo();
            d.aCapo().aCapo().aCapo().grassetto(false).fine();
        }
    }
    return d;
}

// Two halves of the same receipt on one A6 sheet, in a single job. The first heading line is not
// trimmed, and there is no location or extras.
DocumentoStampa rettaA6(const Stile& s, const Retta& r) {
    DocumentoStampa d(DocumentoStampa::Formato::A6);
    for (int meta = 0; meta < 2; ++meta) {
        intestazione(d, s, false);
        d.punti(10).aCapo().grassetto(true);
        corpoRetta(d, r);
        d.grassetto(false).riga(QStringLiteral(" ") + QString(42, u'-')).grassetto(true);
        rigaAuguri(d, s);
        d.grassetto(false);
        // The cut line goes only between the halves, not after the second.
        if (meta == 0) d.riga(QStringLiteral("+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+"));
    }
    d.fine();
    return d;
}

// Two copies, each a separate job. The due day and cost come from the vehicle, `m.scadenza` and
// `m.prezzo`, and the cost follows its label without alignment.
DocumentoStampa anticipo(const Stile& s, const QDate& oggi, const QString& cliente,
                         const abbonati::Mezzo& m) {
    DocumentoStampa d(DocumentoStampa::Formato::Termico80);
    for (int copia = 0; copia < 2; ++copia) {
        intestazione(d, s, false);
        d.aCapo().grassetto(true);
        d.riga(QStringLiteral("Ric. del:") + data(oggi));
        d.riga(QStringLiteral("Propriet:") + cliente);
        d.riga(QStringLiteral("Targa   :") + m.targa);
        d.riga(QStringLiteral("Veicolo :") + m.marca + QLatin1Char(' ') + m.modello + QStringLiteral(" (") +
               m.targa + QLatin1Char(')'));
        d.riga(QStringLiteral("Pros. S.:") + data(m.scadenza));
        d.riga(QStringLiteral("Costo   :") + m.prezzo.formatoSemplice());
        d.grassetto(false).riga(QStringLiteral("  ") + QString(42, u'-')).grassetto(true);
        rigaAuguri(d, s);
        d.grassetto(false).fine();
    }
    return d;
}

// One job per row, with no second copy; with no rows the document has no operations.
DocumentoStampa pagamento(const Stile& s, const std::vector<RigaPagamento>& righe) {
    DocumentoStampa d(DocumentoStampa::Formato::Termico80);
    for (const RigaPagamento& r : righe) {
        intestazione(d, s, false);
        d.aCapo();
        d.riga(QStringLiteral("Cliente  :") + r.cliente);
        d.riga(QStringLiteral("Veicolo  :") + r.mezzo.marca + QLatin1Char(' ') + r.mezzo.modello);
        d.riga(QStringLiteral("Targa    :") + r.mezzo.targa);
        d.riga(QStringLiteral("Importo  :") + r.pagamento.importo.formatoSemplice());
        d.riga(QStringLiteral("Data Scad:") + data(r.pagamento.scadenza));
        d.riga(QStringLiteral("Data Pag.:") + data(r.pagamento.pagato));
        d.riga(QString(42, u'-'));
        d.aCapo().aCapo().fine();
    }
    return d;
}

DocumentoStampa extra(const Stile& s, const QDate& oggi, const abbonati::Extra& e, const abbonati::Mezzo* m) {
    DocumentoStampa d(DocumentoStampa::Formato::Termico80);
    for (int copia = 0; copia < 2; ++copia) {
        intestazione(d, s, false);
        d.aCapo().grassetto(true);
        // With a vehicle, its brand, model and plate are printed; with null, a generic block with
        // wider labels.
        if (m) {
            d.riga(QStringLiteral("Ric. del:") + data(oggi));
            d.riga(QStringLiteral("Cliente :") + e.cliente);
            d.riga(QStringLiteral("Marca   :") + m->marca);
            d.riga(QStringLiteral("Modello :") + m->modello);
            d.riga(QStringLiteral("Targa   :") + m->targa);
            d.riga(QStringLiteral("Servizio:") + e.descrizione.trimmed());
            d.riga(QStringLiteral("Costo   :") + e.importo.formatoSemplice());
        } else {
            d.riga(QStringLiteral("Ric. del   :") + data(oggi));
            d.riga(QStringLiteral("Descrizione:") + e.descrizione.trimmed());
            d.riga(QStringLiteral("Veicolo    : Generico"));
            d.riga(QStringLiteral("Costo      :") + e.importo.formatoSemplice());
        }
        d.grassetto(false).aCapo().aCapo().fine();
    }
    return d;
}

// A single job: the heading, the period, a two-line entry per row, then the row count and the
// currency total.
DocumentoStampa listaTermica(const Stile& s, const QDate& oggi, const QDate& dal, const QDate& al,
                             const std::vector<RigaLista>& righe) {
    DocumentoStampa d(DocumentoStampa::Formato::Termico80);
    intestazione(d, s, true);
    d.aCapo().grassetto(true);
    d.riga(QStringLiteral("Stampa del :") + data(oggi));
    d.riga(QStringLiteral("Periodo dal:") + data(dal) + QStringLiteral(" al ") + data(al));
    d.grassetto(false).riga(kCornice);
    Importo totale;
    for (const RigaLista& r : righe) {
        // The client, cut to 32 characters, gets a line of its own; the date, the plate cut to 9
        // characters and the amount go on the next line.
        d.riga(r.cliente.left(32));
        const QString importo = r.importo.formatoSemplice();
        d.testo(0, data(r.data) + QLatin1Char(' ') + r.targa.left(9));
        // Ends at column 32 like the total below: "1.200,00" (8 characters) starts at 25.
        d.testo(DocumentoStampa::colonna(33.0 - importo.size()), importo).aCapo();
        totale += r.importo;
    }
    d.riga(kCornice);
    const QString somma = totale.formatoValuta();
    // The count is of rows, not a sum.
    d.grassetto(true).testo(0, QStringLiteral("Totale: %1").arg(righe.size()));
    d.testo(DocumentoStampa::colonna(33.0 - somma.size()), somma).aCapo();
    d.grassetto(false).riga(kCornice);
    d.aCapo().aCapo().aCapo().fine();
    return d;
}

// Two copies, each a separate job, dated by the extra itself and with its cost in currency format.
DocumentoStampa voceExtra(const Stile& s, const abbonati::Extra& e) {
    DocumentoStampa d(DocumentoStampa::Formato::Termico80);
    for (int copia = 0; copia < 2; ++copia) {
        intestazione(d, s, true);
        d.aCapo().grassetto(true);
        d.riga(QStringLiteral("Ric. del   :") + data(e.data));
        d.riga(QStringLiteral("Descrizione:") + e.descrizione.trimmed());
        d.riga(QStringLiteral("Cliente    :") + e.cliente.trimmed());
        d.riga(QStringLiteral("Costo      :") + e.importo.formatoValuta());
        d.grassetto(false).riga(QStringLiteral(" ------------------------------------------"));
        d.aCapo().aCapo().fine();
    }
    return d;
}

// A single A4 job: title, period and day of printing, bold column headings between two rules, one
// line per row, the currency total and a signature line.
DocumentoStampa listaEspletate(const QDate& oggi, const QDate& dal, const QDate& al,
                               const std::vector<RigaEspletata>& righe) {
    // columns: client 3, brand 30, model 43, plate 58, amount ending at 77, day paid 79
    const auto colonne = [](DocumentoStampa& d, const QString& cliente, const QString& marca,
                            const QString& modello, const QString& targa, const QString& importo,
                            const QString& giorno) {
        // Each value is cut so it ends before the next column: client 3 to 28, brand 30 to 41,
        // model 43 to 56, plate 58 to 67.
        d.testo(3, cliente.left(26)).testo(30, marca.left(12)).testo(43, modello.left(14));
        // The start is not clamped: an amount longer than 10 characters would start left of where
        // a 10-character plate leaves the line, and would continue on the next line.
        d.testo(58, targa.left(10)).testo(78 - int(importo.size()), importo).testo(79, giorno).aCapo();
    };
    // Two spaces and 86 dashes, 88 characters in all.
    const QString regola = QStringLiteral("  ") + QString(86, u'-');
    DocumentoStampa d(DocumentoStampa::Formato::A4);
    d.carattere(kCourier, 12, true).riga(QStringLiteral("  STAMPA PAGAMENTO ABBONAMENTI"));
    // Same font at 10 pt; the default bold value of false ends the title's bold.
    d.carattere(kCourier, 10).aCapo();
    d.riga(QStringLiteral("  Intervallo di Stampa dal..") + data(dal) + QStringLiteral(" al..") + data(al));
    d.riga(QStringLiteral("   Stampata in data: ") + data(oggi));
    d.aCapo().riga(regola).grassetto(true);
    colonne(d, QStringLiteral("Cliente"), QStringLiteral("Marca"), QStringLiteral("Modello"),
            QStringLiteral("Targa"), QStringLiteral("Importo"), QStringLiteral("Data Pag."));
    d.grassetto(false).riga(regola);
    Importo totale;
    for (const RigaEspletata& r : righe) {
        colonne(d, r.cliente, r.marca, r.modello, r.targa, r.importo.formatoSemplice(), data(r.pagato));
        totale += r.importo;
    }
    d.riga(regola).grassetto(true);
    const QString somma = totale.formatoValuta();
    // The label goes at column 1 and the sum ends at column 77, like the amounts above.
    d.testo(0, QStringLiteral("    Totale: ")).testo(78 - int(somma.size()), somma).aCapo();
    d.grassetto(false).aCapo().aCapo().riga(QStringLiteral("  Firma ") + QString(30, u'_')).fine();
    return d;
}

}  // namespace ricevute_abbonati
