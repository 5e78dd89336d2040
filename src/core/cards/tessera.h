#pragma once

#include "common/importo.h"

#include <QDate>
#include <QString>
#include <QStringList>

// Prepaid cards: a card keeps its balance on its own row; its top-ups and the
// payments made with it are history rows beside it, summed only for display.
namespace tessere {

struct Tessera {
    qint64 id = 0;
    QString codice;  // Bar_Code: a disabled card's ends with "~"
    QString cliente;
    QString codiceFiscale;  // the tax code or a mobile number
    QDate dataEmissione;
    QString oraEmissione;  // "hh:mm"
    Importo saldo;         // the balance; at issue the initial amount
    int tipologia = 0;     // how the initial amount was paid: index in tipologie()
    QString altro;
    bool attiva = true;
    bool operator==(const Tessera&) const = default;
};

// A top-up or a payment with the card, with the card's code and holder.
struct Movimento {
    qint64 id = 0;
    qint64 idTessera = 0;
    QString codice;
    QString cliente;
    QDate data;
    QString ora;  // "hh:mm" for a top-up, "hh:mm:ss" for a payment
    Importo importo;
};

inline constexpr int kLunghezzaCodice = 16;

// What the operator is told: no active card with the code; a balance that does
// not cover the amount; a new card whose code an active card has.
inline const QString kNessunaTessera =
    QStringLiteral("Attenzione!!, Nessun Tessera trovato con queste specifiche");
inline const QString kCreditoInsufficiente =
    QStringLiteral("Attenzione! Non hai credito sufficiente sulla Card");
inline const QString kTesseraAttiva = QStringLiteral("Attenzione questa tessera è ancora attiva");
inline constexpr int kLunghezzaCliente = 40;

// "Contante", "Assegno", "Carta Credito", "Bancomat", "Altro".
const QStringList& tipologie();
QString testoTipologia(int tipologia);

// The code a card takes when disabled, and back: only a trailing "~" is
// removed, so a code that never had one is not cut.
QString codiceDisattivato(const QString& codice);
QString codiceRiattivato(const QString& codice);

}  // namespace tessere
