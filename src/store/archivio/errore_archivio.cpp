#include "archivio/errore_archivio.h"

ErroreArchivio::ErroreArchivio(const QString& messaggio, const QString& dettaglio)
    : std::runtime_error((messaggio + QLatin1Char(' ') + dettaglio).toStdString()),
      m_messaggio(messaggio),
      m_dettaglio(dettaglio) {}

QString ErroreArchivio::testoCompleto() const {
    return m_dettaglio.isEmpty() ? m_messaggio : m_messaggio + QStringLiteral("\n\n") + m_dettaglio;
}
