/*
 * Lays out a card's A4 statement in a fixed-width font: the print date, a block of top-ups, a
 * block of payments, the remaining balance, and room for stamp and signature, with dashed rules
 * between the parts. Column positions are read from the heading strings themselves, so moving a
 * word in a heading moves its column.
 */
#include "cards/prospetto_tessera.h"

#include "common/date_italiane.h"

namespace tessere {

namespace {

const QString kIntestazioneRicariche =
    QStringLiteral("  Tessera             Cliente               Data e Ora Ricarica         Importo ");
const QString kIntestazioneSpese =
    QStringLiteral("  Tessera            Cliente              Data  e Ora Spes          Importo ");

void regola(DocumentoStampa& d) {
    d.riga(QStringLiteral("  ") + QString(78, u'-'));
}

// The rows of a block under their heading: each value starts where its
// heading's word does, the amount ends where "Importo" does.
void blocco(DocumentoStampa& d, const QString& intestazione, const std::vector<Movimento>& righe,
            const QString& etichettaTotale, const Importo& totale) {
    const auto colonna = [&](const char* parola) {
        // The column of a heading word is its 0-based index plus one.
        return int(intestazione.indexOf(QString::fromLatin1(parola))) + 1;
    };
    const int cliente = colonna("Cliente");
    const int data = colonna("Data");
    // "Importo" has seven letters, so adding 6 gives the column of its last letter, where the
    // amounts end.
    const int fineImporto = colonna("Importo") + 6;
    d.grassetto(true).riga(intestazione).grassetto(false);
    for (const Movimento& m : righe) {
        const QString importo = m.importo.formatoMigliaia();
        // The code and the name are cut so that each ends one column before the next heading word
        // starts.
        d.testo(colonna("Tessera"), m.codice.left(cliente - colonna("Tessera") - 1))
            .testo(cliente, m.cliente.left(data - cliente - 1))
            .testo(data, date_italiane::formatoData(m.data) + QLatin1Char(' ') + m.ora)
            .testo(DocumentoStampa::colonna(fineImporto - importo.size() + 1.0), importo)
            .aCapo();
    }
    d.grassetto(true).testo(3, etichettaTotale + totale.formatoValuta()).aCapo().grassetto(false);
}

}  // namespace

DocumentoStampa prospetto(const Prospetto& p) {
    DocumentoStampa d(DocumentoStampa::Formato::A4);
    d.font(QStringLiteral("Courier New")).punti(10);
    d.aCapo();
    d.riga(QStringLiteral(" Data Stampa  :") + date_italiane::formatoData(p.oggi));
    regola(d);
    blocco(d, kIntestazioneRicariche, p.ricariche, QStringLiteral("Totale Ricariche: "), p.totaleRicariche);
    regola(d);
    blocco(d, kIntestazioneSpese, p.spese, QStringLiteral("Tot. Speso: "), p.totaleSpeso);
    regola(d);
    d.grassetto(true).testo(3, QStringLiteral("Resto: ") + p.saldo.formatoValuta()).aCapo().grassetto(false);
    regola(d);
    // Four blank lines leave room for the stamp and the signature.
    for (int i = 0; i < 4; ++i) d.aCapo();
    d.riga(QStringLiteral("  Timbro") + QString(64, u' ') + QStringLiteral("Firma "));
    d.fine();
    return d;
}

}  // namespace tessere
