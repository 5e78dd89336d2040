#pragma once

#include "common/importo.h"
#include "subscribers/cliente.h"
#include "subscribers/periodi.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// Subscribers (Cliente), their subscription vehicles (Mezzo) and the payments
// of their fees (Lista_Pagamenti), as the windows and the receipts read them.
namespace abbonati {

// A subscriber, as the registry and the subscriber chooser read it.
using Cliente = ::Cliente;

// A vehicle and the subscription it carries.
struct Mezzo {
    qint64 id = 0;
    qint64 idCliente = 0;  // Relazione
    QString tipoMezzo;
    QString marca;
    QString modello;
    int tipologia = 1;  // size class 1-5
    QString targa;
    Importo prezzo;  // the fee of one period
    QDate inizio;
    QDate scadenza;                               // the day the next payment falls due
    QString codicePeriodo = QStringLiteral("0");  // tipo_abbonamento as stored
    QString ubicazione;
    bool inEssere = true;

    std::optional<periodi::Periodo> periodo() const { return periodi::daTesto(codicePeriodo); }
    // The day of the month the month steps keep: the start's, or the expiry's without a start.
    int giornoAncora() const { return inizio.isValid() ? inizio.day() : scadenza.day(); }
    // "FIAT PANDA (AB123CD)"
    QString descrizione() const;
    bool operator==(const Mezzo&) const = default;
};

struct Pagamento {
    qint64 id = 0;
    qint64 idMezzo = 0;
    QDate scadenza;  // Data_Pagamento: the due date it settles
    QDate pagato;    // Data_Pagato: the day the money was taken
    Importo importo;
    bool pagatoSiNo = true;
    QDateTime quando;  // Ora_Pagato
    qint64 idCassa = 0;
    QString tipoPagamento = QStringLiteral("C");  // incassi::codice: fees are taken in cash
    bool stampata = false;                        // put into an invoice
    QString fattura;  // the invoice it was put into ("Fattura 12/2026"); empty when unknown
    bool operator==(const Pagamento&) const = default;
};

// An extra charge of a vehicle (extra_relazione).
struct Extra {
    qint64 id = 0;
    qint64 idMezzo = 0;
    QString descrizione;
    QString cliente;
    QDate data;
    Importo importo;
    int tipo = 1;  // 1 charged to a subscriber, 0 free-standing
    bool pagato = false;
    // paid on its own: the period and kind (incassi::codice) it was taken with; settled
    // with a fee: that payment, which holds the money
    qint64 idCassa = 0;
    QString tipoPagamento;
    qint64 idPagamento = 0;
    bool operator==(const Extra&) const = default;
};

// "1 - Piccola" ... "5 - Motociclo o Ciclomotore", in that order.
QStringList testiTipologia();
// The size digit of a text of the list (its first character); 1 when there is none.
int tipologiaDaTesto(const QString& testo);

// The expiry a new subscription starts with: one period after its start.
QDate scadenzaIniziale(const QDate& inizio, periodi::Periodo periodo);

// A typed fee ("80", "1.234,50", "12.5"): nothing when it is no amount or negative.
std::optional<Importo> leggiPrezzo(const QString& testo);

// What the vehicle window says of an empty or unreadable field (title "Controllo dati").
inline const QString kCampoDaRiempire = QStringLiteral("Devi riempire il campo");

// Telephones take digits and spaces only.
bool telefonoAmmesso(const QString& testo);

// The amount a fee payment takes: the fee and the vehicle's unpaid extras.
Importo importoDovuto(const Importo& prezzo, const std::vector<Extra>& extraNonPagati);

// Whole days from the expiry to `oggi` (negative before the expiry).
int giorniDallaScadenza(const QDate& scadenza, const QDate& oggi);
// Overdue: the expiry 11 or more days past. The first ten days after it the
// fee is due but not yet overdue.
bool inRitardo(const QDate& scadenza, const QDate& oggi);

// The VAT share of an amount that includes it, in cents: imponibile + iva == importo.
struct Scorporo {
    Importo imponibile;
    Importo iva;
};
Scorporo scorporo(const Importo& importo, int aliquota = 22);

// A chosen payment as one line of an invoice: brand and model, quantity 1,
// the amount (or its taxable part with "Scorporo Iva"), VAT 22 per cent.
struct RigaFattura {
    qint64 idPagamento = 0;
    QString descrizione;
    int quantita = 1;
    Importo prezzoUnitario;
    Importo totale;
    int aliquota = 22;
    std::optional<Importo> lordo;  // the amount paid, when the price is its taxable part
};
RigaFattura rigaFattura(const Pagamento& pagamento, const Mezzo& mezzo, bool scorporoIva);

}  // namespace abbonati
