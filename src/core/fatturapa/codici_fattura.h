/*
 * The fixed code lists the invoice window offers, one per field. Each item reads "code -
 * description"; codiceDa takes the code from an item and voceDi finds the item of a code, so the
 * window can show the item and the file can get the code. A list's default is given by position
 * ("the first", "the second"), so reordering a list changes its default and the index of every
 * item after the moved one. The lists are inline const QStringList objects built at start-up, one
 * shared object per list across the program.
 */
#pragma once

#include <QString>
#include <QStringList>

// The code lists the invoice window offers: the item is shown, the file gets
// the code before " - ".
namespace fatturapa {

// "Regime Fiscale", default the first
inline const QStringList kRegimiFiscali = {
    QStringLiteral("RF01 - Ordinario"),
    QStringLiteral("RF02 - Contribuenti minimi (art.1, c.96-117, L. 244/07)"),
    QStringLiteral("RF03 - Nuove iniziative produttive (art.13, L. 388/00)"),
    QStringLiteral("RF04 - Agricoltura e attività connesse e pesca (artt.34 e 34-bis, DPR 633/72)"),
    QStringLiteral("RF05 - Vendita sali e tabacchi (art.74, c.1, DPR. 633/72)"),
    QStringLiteral("RF06 - Commercio fiammiferi (art.74, c.1, DPR 633/72)"),
    QStringLiteral("RF07 - Editoria (art.74, c.1, DPR 633/72)"),
    QStringLiteral("RF08 - Gestione servizi telefonia pubblica (art.74, c.1, DPR 633/72)"),
    QStringLiteral("RF09 - Rivendita documenti di trasporto pubblico e di sosta (art.74, c.1, DPR 633/72)"),
    QStringLiteral("RF10 - Intrattenimenti, giochi e altre attività di cui alla tariffa allegata al DPR 640/72 (art.74, c.6, DPR 633/72)"),
    QStringLiteral("RF11 - Agenzie viaggi e turismo (art.74-ter, DPR 633/72)"),
    QStringLiteral("RF12 - Agriturismo (art.5, c.2, L. 413/91)"),
    QStringLiteral("RF13 - Vendite a domicilio (art.25-bis, c.6, DPR 600/73)"),
    QStringLiteral("RF14 - Rivendita beni usati, oggetti d’arte, d’antiquariato o da collezione (art.36, DL 41/95)"),
    QStringLiteral("RF15 - Agenzie di vendite all’asta di oggetti d’arte, antiquariato o da collezione (art.40-bis, DL 41/95)"),
    QStringLiteral("RF16 - IVA per cassa P.A. (art.6, c.5, DPR 633/72)"),
    QStringLiteral("RF17 - IVA per cassa (art. 32-bis, DL 83/2012)"),
    QStringLiteral("RF18 -Altro"),
    QStringLiteral("RF19 - Regime forfettario (art.1, c.54-89, L. 190/2014)"),
    QStringLiteral("RF20 - Regime transfrontaliero di Franchigia IVA (Direttiva UE 2020/285)"),
};

// "Tipologia Documento", default the first
inline const QStringList kTipiDocumento = {
    QStringLiteral("TD01 - fattura"),
    QStringLiteral("TD02 - acconto/anticipo su fattura"),
    QStringLiteral("TD03 - acconto/anticipo su parcella"),
    QStringLiteral("TD04 - nota di credito"),
    QStringLiteral("TD05 - nota di debito"),
    QStringLiteral("TD06 - parcella"),
};

// "Modalita'", default the first
inline const QStringList kModalitaPagamento = {
    QStringLiteral("MP01 - contanti"),
    QStringLiteral("MP02 - assegno"),
    QStringLiteral("MP03 - assegno circolare"),
    QStringLiteral("MP04 - contanti presso Tesoreria"),
    QStringLiteral("MP05 - bonifico"),
    QStringLiteral("MP06 - vaglia cambiario"),
    QStringLiteral("MP07 - bollettino bancario"),
    QStringLiteral("MP08 - carta di pagamento"),
    QStringLiteral("MP09 - RID"),
    QStringLiteral("MP10 - RID utenze"),
    QStringLiteral("MP11 - RID veloce"),
    QStringLiteral("MP12 - RIBA"),
    QStringLiteral("MP13 - MAV"),
    QStringLiteral("MP14 - quietanza erario"),
    QStringLiteral("MP15 - giroconto su conti di contabilità speciale"),
    QStringLiteral("MP16 - domiciliazione bancaria"),
    QStringLiteral("MP17 - domiciliazione postale"),
    QStringLiteral("MP18 - bollettino di c/c postale"),
    QStringLiteral("MP19 - SEPA Direct Debit"),
    QStringLiteral("MP20 - SEPA Direct Debit CORE"),
    QStringLiteral("MP21 - SEPA Direct Debit B2B"),
    QStringLiteral("MP22 - Trattenuta su somme già riscosse"),
};

// "Condizioni di pagamento", default the second
inline const QStringList kCondizioniPagamento = {
    QStringLiteral("TP01 - pagamento a rate"),
    QStringLiteral("TP02 - pagamento completo"),
    QStringLiteral("TP03 - anticipo"),
};

// "Esigibilita' IVA", default the first
inline const QStringList kEsigibilitaIva = {
    QStringLiteral("I - IVA ad esigibilità immediata"),
    QStringLiteral("D - IVA ad esigibilità differita"),
    QStringLiteral("S - scissione dei pagamenti"),
};

// the natures of a 0 % line the exchange system accepts
inline const QStringList kNature = {
    QStringLiteral("N1 - escluse ex art. 15"),
    QStringLiteral("N2.1 - non soggette ad IVA ai sensi degli artt. da 7 a 7-septies del DPR 633/72"),
    QStringLiteral("N2.2 - non soggette - altri casi"),
    QStringLiteral("N3.1 - non imponibili - esportazioni"),
    QStringLiteral("N3.2 - non imponibili - cessioni intracomunitarie"),
    QStringLiteral("N3.3 - non imponibili - cessioni verso San Marino"),
    QStringLiteral("N3.4 - non imponibili - operazioni assimilate alle cessioni all'esportazione"),
    QStringLiteral("N3.5 - non imponibili - a seguito di dichiarazioni d'intento"),
    QStringLiteral("N3.6 - non imponibili - altre operazioni"),
    QStringLiteral("N4 - esenti"),
    QStringLiteral("N5 - regime del margine / IVA non esposta in fattura"),
    QStringLiteral("N6.1 - inversione contabile - cessione di rottami e altri materiali di recupero"),
    QStringLiteral("N6.2 - inversione contabile - cessione di oro e argento"),
    QStringLiteral("N6.3 - inversione contabile - subappalto nel settore edile"),
    QStringLiteral("N6.4 - inversione contabile - cessione di fabbricati"),
    QStringLiteral("N6.5 - inversione contabile - cessione di telefoni cellulari"),
    QStringLiteral("N6.6 - inversione contabile - cessione di prodotti elettronici"),
    QStringLiteral("N6.7 - inversione contabile - prestazioni comparto edile e settori connessi"),
    QStringLiteral("N6.8 - inversione contabile - operazioni settore energetico"),
    QStringLiteral("N6.9 - inversione contabile - altri casi"),
    QStringLiteral("N7 - IVA assolta in altro stato UE"),
};

// "MP05 - bonifico" -> "MP05"
inline QString codiceDa(const QString& voce) {
    // The code ends at the first space, not at " - ", so "RF18 -Altro" still gives "RF18" and
    // "N2.1 - non soggette..." gives "N2.1". An item with no space at all is returned whole as its
    // own code.
    const qsizetype fine = voce.indexOf(QLatin1Char(' '));
    // For "MP05 - bonifico", fine is 4 and left(4) is "MP05".
    return fine < 0 ? voce : voce.left(fine);
}

// The item of `voci` whose code is `codice`, or -1.
inline int voceDi(const QStringList& voci, const QString& codice) {
    // A linear scan that compares the code of each item exactly, case included: "MP05" finds index
    // 4 in kModalitaPagamento, while "mp05" or "MP5" finds nothing. When two items share a code,
    // the first one in the list is returned.
    for (int i = 0; i < voci.size(); ++i)
        if (codiceDa(voci[i]) == codice) return i;
    // -1 when no item has the code, empty code included; the caller must check for it before
    // indexing the list.
    return -1;
}

}  // namespace fatturapa
