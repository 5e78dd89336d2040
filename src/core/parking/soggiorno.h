#pragma once

#include "common/importo.h"

#include <QDate>
#include <QString>

// One walk-in stay: a row of Auto.
struct Soggiorno {
    qint64 conta = 0;
    QDate data;
    QString tipoAssistenza;
    QString targa;
    QString marca;
    QString modello;
    QString oraEntrata = QStringLiteral("00:00");
    QString oraUscita = QStringLiteral("00:00");
    QString tempo = QStringLiteral("00:00");
    Importo costo;
    bool pagato = false;
    QString utente;
    QString birillo = QStringLiteral("...");
    QString tipo;
    bool uscita = false;
    QDate dataPagamento;
    qint64 idCassa = 0;
    QString tipoPagamento;
};
