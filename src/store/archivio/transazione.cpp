#include "archivio/transazione.h"

#include "archivio/sql.h"

#include <QSqlError>

Transazione::Transazione(Database& archivio) : m_archivio(archivio) {
    QSqlDatabase db = sql::connessione(m_archivio);
    if (!db.transaction())
        throw ErroreArchivio(QStringLiteral("ERRORE NELL'ARCHIVIO: IMPOSSIBILE INIZIARE L'OPERAZIONE."),
                             db.lastError().text());
}

Transazione::~Transazione() {
    if (!m_chiusa) sql::connessione(m_archivio).rollback();
}

void Transazione::conferma() {
    QSqlDatabase db = sql::connessione(m_archivio);
    if (!db.commit()) {
        const QString dettaglio = db.lastError().text();
        db.rollback();
        m_chiusa = true;
        throw ErroreArchivio(QStringLiteral("ERRORE NELL'ARCHIVIO: OPERAZIONE NON SALVATA."), dettaglio);
    }
    m_chiusa = true;
}
