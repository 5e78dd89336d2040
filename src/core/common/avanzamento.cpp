/*
 * Keeps one Stato behind a mutex: the job's thread changes it through fase, avanza and
 * inizioScrittura, and the window reads or cancels it through stato, annullato and annulla. Each
 * change is copied while the lock is held, and the observer is called with the copy only after the
 * lock is released, so an observer that calls stato() does not block on the non-recursive mutex.
 */
#include "common/avanzamento.h"

#include <QMutexLocker>

void Avanzamento::fase(const QString& testo, qint64 totale, bool contiNelTesto) {
    Stato s;
    {
        QMutexLocker l(&m_mutex);
        if (m_stato.annullato) throw LavoroAnnullato();
        m_stato.fase = testo;
        m_stato.fatti = 0;
        m_stato.totale = totale;
        m_stato.contiNelTesto = contiNelTesto;
        // Reset to 0 so that the new step reports again as soon as it reaches its first
        // thousandth.
        m_ultimoMillesimo = 0;
        s = m_stato;
    }
    notifica(s);
}

void Avanzamento::avanza(qint64 fatti) {
    Stato s;
    {
        QMutexLocker l(&m_mutex);
        // Once inizioScrittura has run, a cancel no longer stops the job here.
        if (m_stato.annullato && m_stato.annullabile) throw LavoroAnnullato();
        m_stato.fatti = fatti;
        // a million rows tell the window a thousand times at most
        const qint64 millesimo = m_stato.totale > 0 ? fatti * 1000 / m_stato.totale : fatti;
        if (millesimo == m_ultimoMillesimo) return;
        m_ultimoMillesimo = millesimo;
        s = m_stato;
    }
    notifica(s);
}

void Avanzamento::controlla() {
    QMutexLocker l(&m_mutex);
    if (m_stato.annullato && m_stato.annullabile) throw LavoroAnnullato();
}

void Avanzamento::inizioScrittura() {
    Stato s;
    {
        QMutexLocker l(&m_mutex);
        if (m_stato.annullato) throw LavoroAnnullato();
        // A second call changes nothing and reports nothing.
        if (!m_stato.annullabile) return;
        m_stato.annullabile = false;
        s = m_stato;
    }
    notifica(s);
}

bool Avanzamento::annulla() {
    QMutexLocker l(&m_mutex);
    // Refused once writing has begun, so a job in its writing part is never marked cancelled.
    if (!m_stato.annullabile) return false;
    m_stato.annullato = true;
    return true;
}

bool Avanzamento::annullato() const {
    QMutexLocker l(&m_mutex);
    return m_stato.annullato;
}

Avanzamento::Stato Avanzamento::stato() const {
    QMutexLocker l(&m_mutex);
    return m_stato;
}

void Avanzamento::notifica(const Stato& s) {
    if (m_osservatore) m_osservatore(s);
}
