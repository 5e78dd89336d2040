#include "archivio/transazione.h"

#include "archivio/sql.h"

#include <QSqlError>

namespace {

// SQLite: the statement is run here, because Qt's own BEGIN is deferred. A
// deferred transaction that reads and then writes while another desk writes
// fails at once, without waiting for the busy timeout.
bool eseguiSqlite(Database& archivio, const QString& istruzione, QString* errore) {
    QSqlQuery q(sql::connessione(archivio));
    if (q.exec(istruzione)) return true;
    if (errore) *errore = q.lastError().text();
    return false;
}

}  // namespace

Transazione::Transazione(Database& archivio) : m_archivio(archivio) {
    QString errore;
    bool iniziata = false;
    if (m_archivio.motore() == Motore::SQLite) {
        iniziata = eseguiSqlite(m_archivio, QStringLiteral("BEGIN IMMEDIATE"), &errore);
    } else {
        QSqlDatabase db = sql::connessione(m_archivio);
        iniziata = db.transaction();
        if (!iniziata) errore = db.lastError().text();
    }
    if (!iniziata)
        throw ErroreArchivio(QStringLiteral("ERRORE NELL'ARCHIVIO: IMPOSSIBILE INIZIARE L'OPERAZIONE."),
                             errore);
}

Transazione::~Transazione() {
    if (!m_chiusa) annulla();
}

void Transazione::annulla() {
    if (m_archivio.motore() == Motore::SQLite)
        eseguiSqlite(m_archivio, QStringLiteral("ROLLBACK"), nullptr);
    else
        sql::connessione(m_archivio).rollback();
}

void Transazione::conferma() {
    QString dettaglio;
    bool salvata = false;
    if (m_archivio.motore() == Motore::SQLite) {
        salvata = eseguiSqlite(m_archivio, QStringLiteral("COMMIT"), &dettaglio);
    } else {
        QSqlDatabase db = sql::connessione(m_archivio);
        salvata = db.commit();
        if (!salvata) dettaglio = db.lastError().text();
    }
    if (!salvata) {
        annulla();
        m_chiusa = true;
        throw ErroreArchivio(QStringLiteral("ERRORE NELL'ARCHIVIO: OPERAZIONE NON SALVATA."), dettaglio);
    }
    m_chiusa = true;
}
