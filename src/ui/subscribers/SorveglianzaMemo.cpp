#include "subscribers/SorveglianzaMemo.h"

#include "archivio/errore_archivio.h"
#include "common/messaggi.h"
#include "common/orologio.h"
#include "config/impostazioni.h"
#include "shell/programma.h"
#include "subscribers/scadenze_sql.h"

#include <QTimer>

namespace {

// The table has no key of its own: a memo is what it says, for which vehicle and when.
QString chiave(const scadenze::Memo& m) {
    return QStringLiteral("%1|%2|%3|%4").arg(m.idMezzo).arg(m.giorno.toJulianDay()).arg(m.ora, m.nota);
}

}  // namespace

SorveglianzaMemo::SorveglianzaMemo(Programma& programma, QObject* genitore)
    : QObject(genitore), m_programma(programma), m_timer(new QTimer(this)) {
    m_timer->setInterval(10000);
    connect(m_timer, &QTimer::timeout, this, &SorveglianzaMemo::controlla);
}

void SorveglianzaMemo::avvia() {
    m_timer->start();
}

void SorveglianzaMemo::controlla() {
    // read at each look: switching notifications off in the options stops them at once
    if (!m_programma.impostazioni.leggi(chiavi::Notifica_Attivo)) return;
    const QDateTime adesso = m_programma.orologio.adesso();
    const QString minuto = adesso.toString(QStringLiteral("yyyyMMddhhmm"));
    if (minuto != m_minuto) {
        // a memo matches only in its own minute: what was shown before can go
        m_minuto = minuto;
        m_giaMostrati.clear();
    }
    std::vector<scadenze::Avviso> nuovi;
    try {
        for (auto& a : scadenze_sql::daAvvisare(m_programma.archivio, adesso))
            if (!m_giaMostrati.contains(chiave(a.memo))) nuovi.push_back(std::move(a));
    } catch (const ErroreArchivio&) {
        return;  // a reminder is no reason to interrupt the desk: the next look tries again
    }
    if (nuovi.empty()) return;
    if (nuovi.size() > 5) nuovi.resize(5);
    for (const auto& a : nuovi) m_giaMostrati.insert(chiave(a.memo));
    m_programma.messaggi.notifica(scadenze::testoAvvisi(nuovi));
}
