#pragma once

#include "common/importo.h"
#include "subscribers/abbonati.h"

#include <QDate>
#include <QString>

class Database;

// The subscribers, vehicles and extras the subscription tests start from. Each
// test changes what it is about and leaves the rest as here.
namespace abbonati_di_prova {

// A subscriber at "Via Po 2, Torino", phone "333 1", written; its number.
qint64 cliente(Database& archivio, const QString& nome, const QString& via = QStringLiteral("Via Po 2"),
               const QString& telefono = QStringLiteral("333 1"));

// A car, FIAT PANDA, of the subscriber: a running "Mensile" of 80,00 expiring on
// `scadenza`, started a month before. Not written.
abbonati::Mezzo mezzo(qint64 idCliente, const QString& targa, const QDate& scadenza);

// A subscriber extra written straight into its table, as older desks left them (no journal):
// "Lavaggio", charged to the vehicle (kind 1), unpaid unless told.
struct Extra {
    QDate giorno;
    Importo importo;
    bool pagato = false;
    int tipo = 1;
    QString descrizione = QStringLiteral("Lavaggio");
};
void extra(Database& archivio, qint64 idMezzo, const Extra& e);

}  // namespace abbonati_di_prova
