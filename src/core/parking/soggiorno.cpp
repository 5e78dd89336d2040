/*
 * Turns a stay row's date and "hh:mm" text fields into date-times and a display name. An
 * unreadable time becomes midnight, and uscita gives an invalid value until the stay is marked as
 * gone.
 */
#include "parking/soggiorno.h"

#include "common/date_italiane.h"

QDateTime Soggiorno::entrata() const {
    return QDateTime(data, date_italiane::leggiOra(oraEntrata).value_or(QTime(0, 0)));
}

QString Soggiorno::veicolo() const {
    return marca + QLatin1Char(' ') + modello + QStringLiteral(" (") + targa.toUpper() + QLatin1Char(')');
}

QDateTime Soggiorno::uscita() const {
    if (!uscito) return {};
    const QDate giorno = dataPagamento.isValid() ? dataPagamento : data;
    return QDateTime(giorno, date_italiane::leggiOra(oraUscita).value_or(QTime(0, 0)));
}
