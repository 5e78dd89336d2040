#include "parking/soggiorno.h"

#include "common/date_italiane.h"

QDateTime Soggiorno::entrata() const {
    return QDateTime(data, date_italiane::leggiOra(oraEntrata).value_or(QTime(0, 0)));
}

QDateTime Soggiorno::uscita() const {
    if (!uscito) return {};
    const QDate giorno = dataPagamento.isValid() ? dataPagamento : data;
    return QDateTime(giorno, date_italiane::leggiOra(oraUscita).value_or(QTime(0, 0)));
}
