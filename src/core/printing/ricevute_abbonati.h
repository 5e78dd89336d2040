#pragma once

#include "common/importo.h"
#include "printing/documento_stampa.h"
#include "subscribers/abbonati.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

// The receipts of the subscribers: pure layouts from what was recorded to a
// print document, tested as text. They read no setting and no database.
namespace ricevute_abbonati {

struct Stile {
    std::array<QString, 4> intestazione;  // the company lines 1-4
    bool auguri = false;                  // season's greetings
};

// A fee just paid, as recorded.
struct Retta {
    QDate oggi;
    QString cliente;
    abbonati::Mezzo mezzo;               // as read when the payment was recorded
    Importo importo;                     // fee plus the extras it settled
    QDate prossimaScadenza;              // the expiry after this payment; invalid prints nothing
    std::vector<abbonati::Extra> extra;  // the extras it settled, newest first
};

// The lines of the extras: date, amount ending in one column, description.
QStringList righeExtra(const std::vector<abbonati::Extra>& extra);

// The receipt of a fee payment: two copies on the 80 mm roll, each its own job.
DocumentoStampa rettaTermica(const Stile& s, const Retta& r);
// The same on an A6 sheet: two halves and the cut line, one job, no extras.
DocumentoStampa rettaA6(const Stile& s, const Retta& r);

// The receipt of the expirations window: for each fee two copies, each its own
// job, the lines set one column in and the extras always closed by a rule.
DocumentoStampa scadenzaTermica(const Stile& s, const std::vector<Retta>& rette);

// The advance payment of a new vehicle: two copies, each its own job.
DocumentoStampa anticipo(const Stile& s, const QDate& oggi, const QString& cliente,
                         const abbonati::Mezzo& mezzo);

// A payment of the payments window, one job.
struct RigaPagamento {
    QString cliente;
    abbonati::Mezzo mezzo;
    abbonati::Pagamento pagamento;
};
DocumentoStampa pagamento(const Stile& s, const std::vector<RigaPagamento>& righe);

// An extra charge marked paid by hand: two copies, each its own job.
DocumentoStampa extra(const Stile& s, const QDate& oggi, const abbonati::Extra& e,
                      const abbonati::Mezzo* mezzo);

// A charge of the window "Importi Extra", as stored: its day, description, name and
// amount; two copies, each its own job.
DocumentoStampa voceExtra(const Stile& s, const abbonati::Extra& e);

// The paid fees of a period on the roll.
struct RigaLista {
    QString cliente;
    QString targa;
    Importo importo;
    QDate data;
};
DocumentoStampa listaTermica(const Stile& s, const QDate& oggi, const QDate& dal, const QDate& al,
                             const std::vector<RigaLista>& righe);

// The fees taken for a range of due dates, on an A4 sheet in "Courier New".
struct RigaEspletata {
    QString cliente;
    QString marca;
    QString modello;
    QString targa;
    Importo importo;
    QDate pagato;
};
DocumentoStampa listaEspletate(const QDate& oggi, const QDate& dal, const QDate& al,
                               const std::vector<RigaEspletata>& righe);

}  // namespace ricevute_abbonati
