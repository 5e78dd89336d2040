/*
 * Sets the computer's clock by calling timedated's SetTime over the system D-Bus. It turns each
 * failure into a message for the operator, and std::nullopt means the time was set.
 */
#include "shell/OrologioTimedated.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>

std::optional<QString> OrologioTimedated::imposta(const QDateTime& quando) {
    QDBusConnection sistema = QDBusConnection::systemBus();
    if (!sistema.isConnected())
        return QStringLiteral("Il servizio dell'ora del sistema non è raggiungibile (%1).")
            .arg(sistema.lastError().message());
    QDBusInterface servizio(QStringLiteral("org.freedesktop.timedate1"),
                            QStringLiteral("/org/freedesktop/timedate1"),
                            QStringLiteral("org.freedesktop.timedate1"), sistema);
    if (!servizio.isValid())
        return QStringLiteral("Il servizio dell'ora del sistema non è disponibile (%1).")
            .arg(servizio.lastError().message());
    // the authorisation dialog can take the operator a while
    servizio.setTimeout(120000);
    // SetTime takes microseconds since the epoch in UTC, so 1,500 ms becomes 1,500,000 µs. The
    // false and true arguments ask for an absolute time and let polkit prompt the user.
    const qint64 microsecondi = quando.toUTC().toMSecsSinceEpoch() * 1000;
    const QDBusReply<void> risposta =
        servizio.call(QStringLiteral("SetTime"), QVariant::fromValue(microsecondi), false, true);
    if (!risposta.isValid()) {
        const QString nome = risposta.error().name();
        if (nome == QStringLiteral("org.freedesktop.timedate1.AutomaticTimeSyncEnabled"))
            return QStringLiteral(
                "L'ora è sincronizzata automaticamente: disattivare la sincronizzazione "
                "automatica per cambiarla a mano.");
        // Matched by suffix, so these errors are caught whatever prefix their name carries.
        if (nome.endsWith(QStringLiteral("AccessDenied")) ||
            nome.endsWith(QStringLiteral("InteractiveAuthorizationRequired")))
            return QStringLiteral("Non si hanno i permessi per cambiare l'ora del computer.");
        // Any other error is passed on with D-Bus's own message.
        return risposta.error().message();
    }
    // No value means success.
    return std::nullopt;
}
