#pragma once

#include "cash/cassa_sql.h"

#include <QSqlQuery>
#include <QString>

// The subscriber and vehicle columns that open every row of the payment lists (the fees
// taken, the fees due, the fees taken by due date), and their reading. The query joins
// Cliente and Mezzo and selects testa_righe_sql::kColonne first.
namespace testa_righe_sql {

inline const QString kColonne = QStringLiteral(
    "Cliente.Cliente, Cliente.Telefono, Mezzo.Tipo_Mezzo, Mezzo.Marca, Mezzo.Modello, Mezzo.Targa");

// A subscriber's name; one missing from an outer join reads as cassa_sql::kClienteEliminato.
inline QString nomeCliente(const QVariant& valore) {
    return valore.isNull() ? cassa_sql::kClienteEliminato : valore.toString().trimmed();
}

// A row with its first six fields read from the first six columns.
template <typename Riga>
Riga leggi(const QSqlQuery& q) {
    Riga r;
    r.cliente = nomeCliente(q.value(0));
    r.telefono = q.value(1).toString();
    r.tipoMezzo = q.value(2).toString().trimmed();
    r.marca = q.value(3).toString();
    r.modello = q.value(4).toString();
    r.targa = q.value(5).toString();
    return r;
}

}  // namespace testa_righe_sql
