#pragma once

#include "subscribers/abbonati.h"

#include <QStringList>
#include <optional>
#include <vector>

class Database;

// Fee payments (Lista_Pagamenti) and the extras they settle (extra_relazione).
// Functions marked "in the caller's transaction" are steps of an operation
// that wraps them in one. Throw ErroreArchivio.
namespace pagamenti_rette_sql {

// The payments of a vehicle by due date.
std::vector<abbonati::Pagamento> diMezzo(Database& archivio, qint64 idMezzo);
std::optional<abbonati::Pagamento> pagamento(Database& archivio, qint64 id);
// The one a cancellation takes back: the latest due date, then the latest number
// (an advance payment and the first fee may settle the same due date).
std::optional<abbonati::Pagamento> ultimo(Database& archivio, qint64 idMezzo);

// A payment that could not be put into an invoice: gone (deleted at another desk),
// or on another invoice already (`fattura`: its name, "Fattura 12/2026").
struct NonFatturabile {
    qint64 idPagamento = 0;
    bool eliminato = false;
    QString fattura;
    QString messaggio() const;  // what the desk is told; nothing was written
};

// The unpaid subscriber extras of a vehicle, newest first.
std::vector<abbonati::Extra> extraNonPagati(Database& archivio, qint64 idMezzo);

// The lists of the subscriber window.
struct RigaLista {
    QString cliente;  // cassa_sql::kClienteEliminato when the subscriber is gone
    QString telefono;
    QString tipoMezzo;
    QString marca;
    QString modello;
    QString targa;
    Importo importo;  // the payment, or the fee for the unpaid list
    QDate data;       // the day paid, or the expiry for the unpaid list
    QString ubicazione;
    std::optional<bool> pagato;  // nothing on the unpaid list
};
// The payments taken between two days (both included), by day.
std::vector<RigaLista> pagati(Database& archivio, const QDate& dal, const QDate& al);
// The vehicles expiring between two days, and the running ones already past due, newest expiry first.
std::vector<RigaLista> nonPagati(Database& archivio, const QDate& dal, const QDate& al);

enum class FiltroExtra { Tutti, Pagati, NonPagati };
struct RigaExtra {
    abbonati::Extra extra;
    QString cliente;  // the subscriber's name, or the text of a free-standing extra
    QString telefono;
    QString marca;
    QString modello;
    QString targa;
    Importo prezzo;
};
// The extras dated between two days, newest first: the subscribers' or the free-standing ones.
std::vector<RigaExtra> extra(Database& archivio, const QDate& dal, const QDate& al, bool abbonati,
                             FiltroExtra filtro);
std::optional<abbonati::Extra> unExtra(Database& archivio, qint64 id);

// The charges of the window "Importi Extra", newest first: with `idMezzo` those charged to that
// vehicle, whatever their day; with 0 the free-standing ones of `giorno`.
std::vector<abbonati::Extra> extraDellaScheda(Database& archivio, qint64 idMezzo, const QDate& giorno,
                                              FiltroExtra filtro);
// The descriptions already used, in order.
QStringList descrizioniExtra(Database& archivio);
// The days that have free-standing charges, newest first.
std::vector<QDate> giorniExtraLiberi(Database& archivio);
// The highest amount ever charged under exactly this description; nothing when never used.
std::optional<Importo> importoPiuAlto(Database& archivio, const QString& descrizione);

}  // namespace pagamenti_rette_sql
