#pragma once

#include "common/importo.h"
#include "parking/tipo_sosta.h"

#include <QDate>
#include <QDateTime>
#include <QString>

// One walk-in stay: a row of Auto.
struct Soggiorno {
    qint64 conta = 0;
    QDate data;
    TipoSosta tipoSosta;
    QString targa;
    QString marca;
    QString modello;
    QString oraEntrata = QStringLiteral("00:00");
    QString oraUscita = QStringLiteral("00:00");
    QString tempo = QStringLiteral("00:00");
    Importo costo;  // the first payment (or, unpaid, what is owed)
    bool pagato = false;
    QString utente;
    QString birillo = QStringLiteral("...");
    QString tipo;
    bool uscito = false;
    QDate dataPagamento;
    qint64 idCassa = 0;
    QString tipoPagamento;
    Importo pagatoDopo;  // further payments taken at later exits, each booked on its own

    // What the stay has cost in all: the first payment and the further ones.
    Importo costoTotale() const { return costo + pagatoDopo; }

    // The moment of entry: the day and the "hh:mm" of the row (midnight when unreadable).
    QDateTime entrata() const;
    // The moment of exit, invalid while the vehicle is inside: the payment day
    // (the entry day when there is none) at the exit time.
    QDateTime uscita() const;
    // The vehicle as the board and the exit show it: "FIAT PANDA (AB123CD)".
    QString veicolo() const;

    bool operator==(const Soggiorno&) const = default;
};
