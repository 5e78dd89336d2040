/*
 * Asks for a reason until a line that is not blank is given or the operator cancels, and warns
 * after each blank answer.
 */
#include "common/motivo.h"

std::optional<QString> chiediMotivo(ServizioMessaggi& messaggi, const QString& titolo) {
    for (;;) {
        const auto risposta =
            messaggi.chiediTesto(titolo, QStringLiteral("Motivo (obbligatorio, resta nel registro):"), false);
        if (!risposta) return std::nullopt;
        // simplified collapses whitespace, so an answer of only spaces counts as blank.
        const QString motivo = risposta->simplified();
        if (!motivo.isEmpty()) return motivo;
        messaggi.avvisa(titolo, QStringLiteral("ATTENZIONE!! SCRIVERE IL MOTIVO PER PROSEGUIRE."),
                        ServizioMessaggi::Icona::Avviso);
    }
}
