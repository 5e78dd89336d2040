/*
 * Polls the cash machine's RESPONSE.TXT on a 3-second timer owned by the object and emits risposta
 * whenever the first five lines differ from the last reply emitted. Polling begins only after
 * avvia; leggi can also be called directly to check at once.
 */
#include "printing/cassa_automatica.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTextStream>
#include <QTimer>

RispostaCassaAutomatica::RispostaCassaAutomatica(const QString& cartellaDati, QObject* genitore)
    : QObject(genitore),
      m_percorso(QDir(cartellaDati).filePath(QStringLiteral("RESPONSE.TXT"))),
      m_timer(new QTimer(this)) {
    m_timer->setInterval(3000);
    connect(m_timer, &QTimer::timeout, this, [this] { leggi(); });
}

void RispostaCassaAutomatica::avvia() {
    m_timer->start();
}

bool RispostaCassaAutomatica::leggi() {
    const QString testo = primeCinqueRighe(m_percorso);
    // the same reply is not shown again every 3 seconds
    if (testo.isEmpty() || testo == m_ultima) return false;
    m_ultima = testo;
    emit risposta(testo);
    return true;
}

QString RispostaCassaAutomatica::primeCinqueRighe(const QString& percorso) {
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return QString();
    QTextStream flusso(&file);
    // Decoded as Latin-1, and reading stops after five lines however long the file is.
    flusso.setEncoding(QStringConverter::Latin1);
    QStringList righe;
    while (righe.size() < 5 && !flusso.atEnd()) righe << flusso.readLine();
    return righe.join(QLatin1Char('\n'));
}
