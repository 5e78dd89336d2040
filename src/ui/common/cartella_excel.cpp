/*
 * Reads the export folder from the settings and returns it only when it is set and exists;
 * otherwise it warns the operator.
 */
#include "common/cartella_excel.h"

#include "common/messaggi.h"
#include "config/impostazioni.h"

#include <QDir>

std::optional<QString> cartellaExcel(const Impostazioni& impostazioni, ServizioMessaggi& messaggi) {
    // Trimmed, so a path made only of blanks counts as unset.
    const QString cartella = impostazioni.leggi(chiavi::ZTL_Path).trimmed();
    if (cartella.isEmpty() || !QDir(cartella).exists()) {
        messaggi.avvisa(QStringLiteral("File Excel"),
                        QStringLiteral("PERCORSO NON TROVATO!! LA CARTELLA DI DESTINAZIONE PUO' ESSERE "
                                       "STATA CANCELLATA O SPOSTATA"),
                        ServizioMessaggi::Icona::Errore);
        return std::nullopt;
    }
    return cartella;
}
