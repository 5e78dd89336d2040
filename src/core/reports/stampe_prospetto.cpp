/*
 * Builds three print layouts on a DocumentoStampa: a summary of the stays in the thermal format,
 * and a convention list in both the thermal and the A4 format. Each call starts a new document and
 * sets font, size or bold before the lines they should affect. Every layout is finished with fine.
 * The convention total is summed again from the rows through prospetto::totali, not carried in the
 * request.
 */
#include "reports/stampe_prospetto.h"

#include <iterator>

namespace stampe_prospetto {

namespace {

const QString kCourier = QStringLiteral("Courier New");

QString breve(const QDate& d) {
    return d.toString(QStringLiteral("dd/MM/yy"));
}

QString lunga(const QDate& d) {
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// Adds up the mioImporto of every row, so rows with different amounts are each counted as they
// are.
Importo totale(const ListaConvenzione& l) {
    return prospetto::totali(l.righe).entrate;
}

}  // namespace

DocumentoStampa riepilogoTermico(const Riepilogo& r) {
    DocumentoStampa d(DocumentoStampa::Formato::Termico80);
    d.carattere(r.carattere, 12, true);
    d.riga(r.intestazione);
    d.riga(QStringLiteral("Stampa Parcheggi "));
    d.grassetto(false).riga(QStringLiteral("intervallo Data : "));
    d.grassetto(true).riga(QStringLiteral("Da %1 a %2").arg(breve(r.dal), breve(r.al)));
    const QString trattini(21, QLatin1Char('-'));
    d.riga(trattini);
    // The labels follow Tipologia's order, so label i pairs with conteggi[i] and importi[i]. There
    // are six labels for the six counted kinds.
    const char* etichette[] = {
        "Orario: ", "Notturno: ", "Giornaliero: ", "In Convenzione: ", "Personalizzato: ", "Speciale: "};
    for (size_t i = 0; i < std::size(etichette); ++i)
        d.riga(QStringLiteral("%1%2 - (%3)")
                   .arg(QString::fromUtf8(etichette[i]))
                   .arg(r.totali.dettagli.conteggi[i])
                   .arg(r.totali.dettagli.importi[i].formatoMigliaia()));
    d.riga(trattini);
    d.riga(QStringLiteral("Totale : ") + r.totali.entrate.formatoMigliaia());
    // Closes with an empty line in regular weight.
    d.grassetto(false).riga();
    return d.fine();
}

DocumentoStampa convenzioneTermica(const ListaConvenzione& l) {
    DocumentoStampa d(DocumentoStampa::Formato::Termico80);
    const QString trattini(34, QLatin1Char('-'));
    d.riga();
    d.carattere(kCourier, 14, true);
    d.riga(QStringLiteral("Conv.: ") + l.convenzione);
    // The first row's amount stands for the list. With no rows, nothing follows the label.
    d.riga(QStringLiteral("Cifra:") +
           (l.righe.empty() ? QString() : l.righe.front().mioImporto.formatoMigliaia()));
    d.punti(12).riga(QStringLiteral("Stampa:%1 al.%2").arg(breve(l.dal), breve(l.al)));
    d.punti(10).riga(trattini);
    d.grassetto(true).riga(QStringLiteral("Data     Ora E.Ora U.Tempo Targa"));
    for (const auto& r : l.righe) {
        d.riga(trattini);
        // Columns are fixed along the 34-dash line: date at 1, entry at 10, exit at 16, duration
        // at 22 and plate at 28. Times are cut to their first five characters.
        d.testo(1, breve(r.dataPagamento))
            .testo(10, r.oraEntrata.left(5))
            .testo(16, r.oraUscita.left(5))
            .testo(22, r.tempo)
            .testo(28, r.targa)
            .aCapo();
    }
    d.riga(trattini);
    d.riga(QStringLiteral("  "));
    const QString somma = totale(l).formatoMigliaia();
    const QString veicoli = QString::number(l.righe.size());
    d.grassetto(true);
    // Right-aligned to column 34: a figure of 8 characters starts at 26. The labels all start at
    // 18.
    d.testo(18, QStringLiteral("Totale:")).testo(34 - int(somma.size()), somma).aCapo();
    d.testo(18, QStringLiteral("Veicoli:")).testo(34 - int(veicoli.size()), veicoli).aCapo();
    d.grassetto(false);
    // Four blank lines come before the signature line and five after it.
    for (int i = 0; i < 4; ++i) d.riga();
    const QString oggi = lunga(l.oggi);
    d.testo(1, QStringLiteral("  Firma ")).testo(34 - int(oggi.size()), oggi).aCapo();
    for (int i = 0; i < 5; ++i) d.riga();
    return d.fine();
}

DocumentoStampa convenzioneA4(const ListaConvenzione& l) {
    DocumentoStampa d(DocumentoStampa::Formato::A4);
    const QString colonne = QStringLiteral(
        " Cifra Patt.    Data              Ora E.         Ora U.          Tempo Perm.        Targa");
    // each value starts under its heading
    const auto sotto = [&colonne](const char* intestazione) {
        // The position of the heading in the header line, plus one. "Cifra" at index 1 gives 2,
        // and "Data" at index 16 gives 17.
        return int(colonne.indexOf(QString::fromUtf8(intestazione))) + 1;
    };
    d.carattere(kCourier, 12, true);
    d.riga(QStringLiteral("Nome Convenzione: ") + l.convenzione);
    d.carattere(kCourier, 10, false);
    d.riga(QStringLiteral(" Intervallo di Stampa dal.%1 al.%2").arg(lunga(l.dal), lunga(l.al)));
    d.riga(QStringLiteral("  Stampata il : ") + lunga(l.oggi));
    d.riga();
    // The header is bold, and bold is switched off in the same chain, so the dashes and rows below
    // it print plain.
    d.grassetto(true).riga(colonne).grassetto(false);
    // The rule lines take exactly the header's width.
    d.riga(QString(colonne.size(), QLatin1Char('-')));
    for (const auto& r : l.righe)
        d.testo(sotto("Cifra"), r.mioImporto.formatoMigliaia())
            .testo(sotto("Data"), lunga(r.dataPagamento))
            .testo(sotto("Ora E."), r.oraEntrata.left(5))
            .testo(sotto("Ora U."), r.oraUscita.left(5))
            .testo(sotto("Tempo"), r.tempo)
            .testo(sotto("Targa"), r.targa)
            .aCapo();
    d.riga(QString(colonne.size(), QLatin1Char('-')));
    d.grassetto(true);
    d.riga(QStringLiteral("Totale: ") + totale(l).formatoMigliaia());
    d.riga(QStringLiteral("Veicoli: ") + QString::number(l.righe.size()));
    d.grassetto(false);
    // Two blank lines, then a signature line of 30 underscores.
    d.riga().riga().riga(QStringLiteral("  Firma ") + QString(30, QLatin1Char('_')));
    return d.fine();
}

}  // namespace stampe_prospetto
