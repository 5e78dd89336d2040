#pragma once

#include <QString>

// A subscriber (a row of Cliente) as the lists show it.
struct Cliente {
    qint64 id = 0;
    QString nome;
    QString via;
    QString citta;
    QString telefono;
    QString note;
    int veicoli = 0;  // the subscriber's vehicles (rows of Mezzo)
    bool operator==(const Cliente&) const = default;
};
