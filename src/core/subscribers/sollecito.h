#pragma once

#include "subscribers/abbonati.h"

#include <QDate>
#include <QString>

// The payment reminder letter of an overdue subscription, as first composed:
// the operator may still edit it before printing.
namespace sollecito {

QString lettera(const QString& cliente, const abbonati::Mezzo& mezzo, const Importo& dovuto,
                const QDate& oggi, const QString& ditta);

}  // namespace sollecito
