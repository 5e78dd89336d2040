#pragma once

#include "cash/incassi.h"
#include "common/importo.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class Database;

// Cash periods: the rows of cassa, and the payments booked to them (a stay
// or a subscription payment carries the period's number in ID_Utente).
namespace cassa_sql {

struct Periodo {
    qint64 id = 0;
    qint64 idOperatore = 0;  // Campo_Relazione: ID_Utente of Password
    QString operatore;
    QDateTime apertura;
    Importo cifraApertura;
    QDateTime chiusura;  // invalid while never closed
    Importo cifraChiusura;
    QString note;
    bool chiusa = false;
    // what the last closing found: the cash expected, counted minus expected, the
    // notes and coins counted (conteggio_cassa::Conteggio::testo), the operator's note
    Importo contantiAttesi;
    Importo differenza;
    QString tagli;
    QString notaConteggio;
    bool conteggioCieco = false;
    // where the journal stood when it closed (0 entries: closed before the journal was anchored)
    struct Ancora {
        qint64 voci = 0;
        qint64 ultima = 0;  // ID_Registro of the last entry
        QString impronta;   // its hash
        QString firma;      // its keyed link, empty when unkeyed
        bool operator==(const Ancora&) const = default;
    } ancora;

    // What the period took: closing minus opening.
    Importo incasso() const { return cifraChiusura - cifraApertura; }
    bool operator==(const Periodo&) const = default;
};

// The period that is open, if any (the oldest, should an abnormal end have left two).
std::optional<Periodo> aperto(Database& archivio);

struct Totali;

// The drawer as the operator counted it, and the cash expected as shown to them.
struct Conteggio {
    Importo atteso;
    Importo contato;
    QString tagli;
    QString nota;
};

std::optional<Periodo> periodo(Database& archivio, qint64 id);

// The lists of the period window.
std::vector<Periodo> aperti(Database& archivio);                                      // newest opening first
std::vector<Periodo> tutti(Database& archivio);                                       // newest number first
std::vector<Periodo> diOperatore(Database& archivio, const QString& operatore);       // newest opening first
std::vector<Periodo> apertiTra(Database& archivio, const QDate& da, const QDate& a);  // both days included
// The closed periods of an operator opened between two days, newest number first.
std::vector<Periodo> chiusiDiOperatoreTra(Database& archivio, const QString& operatore, const QDate& da,
                                          const QDate& a);
QStringList operatori(Database& archivio);  // distinct Operatore of cassa, trimmed
QStringList utenti(Database& archivio);     // every nome_utente of Password
std::optional<qint64> idUtente(Database& archivio, const QString& nome);

// What a period took from every money table, by source and kind: paid stays and
// their further payments, paid fees, extras paid on their own, cards sold and
// topped up. Every view of the cash reads it; `numeri`, when given, hears how
// many payments make up each figure (rows that took no money, such as a card
// handed out empty, are not payments).
incassi::Incassi incassi(Database& archivio, qint64 id, incassi::Numeri* numeri = nullptr);

struct Totali {
    incassi::Incassi incassi;
    Importo iniziale;   // the opening float
    Importo movimenti;  // cash put into the drawer less cash taken out (movimenti_contanti_sql)
    // unpaid stays and payments booked to the period (review only): not takings
    Importo nonPagatiSoste;
    Importo nonPagatiPagamenti;
    // voids and overrides of the period, from the journal (apart: they are not takings)
    int storni = 0;
    Importo importoStorni;
    // by source, every kind
    Importo parcheggi() const { return incassi.diFonte(incassi::Fonte::Parcheggi); }
    Importo abbonamenti() const { return incassi.diFonte(incassi::Fonte::Abbonamenti); }
    // what the drawer should hold: the float, the cash taken, cash put in less taken out
    Importo contantiAttesi() const { return iniziale + incassi.diTipo(incassi::Tipo::Contanti) + movimenti; }
    Importo nonPagati() const { return nonPagatiSoste + nonPagatiPagamenti; }
    bool operator==(const Totali&) const = default;
};
// What the closing counts: the money booked to the period, and its float.
Totali totali(Database& archivio, qint64 id);
// The same, with the unpaid stays and payments the movement review lists apart.
Totali totaliDeiMovimenti(Database& archivio, qint64 id);

// The subscription payments booked to a period, newest first (its stays:
// soggiorni_sql::dellaCassaPerPagamento).

struct PagamentoDelPeriodo {
    QString cliente;
    QString marca;
    QString modello;
    QString targa;
    Importo importo;
    QDateTime quando;
};
// A payment whose subscriber was deleted is still listed, under this name.
inline const QString kClienteEliminato = QStringLiteral("cliente eliminato");
std::vector<PagamentoDelPeriodo> pagamentiDelPeriodo(Database& archivio, qint64 id);

}  // namespace cassa_sql
