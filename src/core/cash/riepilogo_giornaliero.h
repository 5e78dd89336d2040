#pragma once

#include "cash/incassi.h"
#include "common/importo.h"
#include "printing/documento_stampa.h"
#include "reports/foglio_calcolo.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

// The day's summary of the cash, printable at any hour: each period opened that
// day with its operator, the payments and takings by kind, the cash put in and
// taken out, the voids and overrides with their reasons, and what its closing
// counted against the cash expected; then the day's figures by operator and in
// all. On the receipt roll, on A4 and as a workbook.
namespace riepilogo_giornaliero {

// The summary is laid out in a fixed-width font so that its figures line up:
// this many columns of it at this size fit the printable width of the 80 mm roll.
inline const QString kCarattere = QStringLiteral("Courier New");
inline constexpr int kColonneRotolo = 40;
inline constexpr int kPuntiRotolo = 8;
inline constexpr int kColonneA4 = 80;
inline constexpr int kPuntiA4 = 10;

// Cash put into or taken out of the drawer.
struct Movimento {
    QDateTime quando;
    QString tipo;     // "Versamento", "Prelievo", "Fondo"
    Importo effetto;  // what it did to the drawer: taken out is below zero
    QString motivo;
};

// A void or override of the period, from the journal.
struct Storno {
    QDateTime quando;
    QString operatore;
    QString azione;   // "Uscita annullata", ...
    QString oggetto;  // "Sosta 3 BB222BB del 13/12/2026"
    Importo importo;  // the money it took away
    QString motivo;
};

struct Periodo {
    qint64 numero = 0;
    QString operatore;
    QDateTime apertura;
    QDateTime chiusura;  // invalid while open
    bool chiusa = false;
    Importo iniziale;
    incassi::Incassi incassi;
    incassi::Numeri numeri;
    std::vector<Movimento> movimenti;
    std::vector<Storno> storni;
    // closed: what the closing stored; open: the float, cash taken and moved so far
    Importo contantiAttesi;
    // closed only: the amount it was closed with, and, counted blind, the
    // difference from the cash expected with the operator's note
    Importo rilevato;
    std::optional<Importo> differenza;
    QString notaConteggio;
};

struct Riepilogo {
    QDate giorno;
    QDateTime letto;  // the figures of a day still open change: when they were read
    QString intestazione;
    std::vector<Periodo> periodi;  // in the order they were opened
};

// What several periods add up to.
struct Somma {
    incassi::Incassi incassi;
    incassi::Numeri numeri;
    Importo movimenti;  // put in less taken out
    int storni = 0;
    Importo importoStorni;
    Importo differenze;  // of the periods counted blind
    int contate = 0;     // how many of them
};
Somma somma(const std::vector<const Periodo*>& periodi);
Somma delGiorno(const Riepilogo& r);
// Each operator's periods added up, in the order the operators first opened one.
std::vector<std::pair<QString, Somma>> perOperatore(const Riepilogo& r);

DocumentoStampa rotolo(const Riepilogo& r);
DocumentoStampa a4(const Riepilogo& r);
foglio_calcolo::Foglio foglio(const Riepilogo& r);
// "Riepilogo giornaliero 13_12_2026 (20.30.15).xlsx", the second of the same
// second with " 2": the first name not yet taken in `cartella`.
QString fileLibero(const QString& cartella, const QDate& giorno, const QDateTime& adesso);

}  // namespace riepilogo_giornaliero
