/*
 * Builds the reminder letter as one string from the customer, the vehicle, the amount due, today's
 * date and the company name.
 */
#include "subscribers/sollecito.h"

#include "common/date_italiane.h"

namespace sollecito {

QString lettera(const QString& cliente, const abbonati::Mezzo& m, const Importo& dovuto, const QDate& oggi,
                const QString& ditta) {
    const QString scadenza = date_italiane::formatoData(m.scadenza);
    // The day count comes from giorniDallaScadenza, so an expiry of 01/03 read on 15/03 prints "14
    // giorni fa". Customer, vehicle type and company are trimmed, while brand, model and plate are
    // used as stored. Seventy spaces separate the date from the company on the last line.
    return QStringLiteral("Egregio Sig. ") + cliente.trimmed() +
           QStringLiteral(
               " Le comunichiamo che la retta per il parcheggio presso il Nostro Garage è scaduta il "
               "giorno ") +
           scadenza + QStringLiteral(" (") +
           QString::number(abbonati::giorniDallaScadenza(m.scadenza, oggi)) +
           QStringLiteral(" giorni fa) dell'importo di ") + dovuto.formatoValuta() +
           QStringLiteral(" per il suo veicolo ") + m.tipoMezzo.trimmed() + QLatin1Char(' ') + m.marca +
           QLatin1Char(' ') + m.modello + QStringLiteral(" targato ") + m.targa +
           QStringLiteral(", pertanto la preghiamo di voler provvedere al più presto al pagamento.") +
           QStringLiteral("\n\nCordiali Saluti la direzione \n\nLi... ") + date_italiane::formatoData(oggi) +
           QString(70, u' ') + ditta.trimmed();
}

}  // namespace sollecito
