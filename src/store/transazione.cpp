/*
 * Ties a database transaction to this object's lifetime: the constructor begins it, conferma
 * commits it, and the destructor rolls back whatever conferma did not close.
 */
#include "store/transazione.h"

#include "store/database.h"

#include <QSqlError>

Transazione::Transazione(Database& archivio) : m_archivio(archivio) {
    QSqlDatabase db = m_archivio.connessione();
    if (!db.transaction())
        throw ErroreArchivio(QStringLiteral("ERRORE NELL'ARCHIVIO: IMPOSSIBILE INIZIARE L'OPERAZIONE."),
                             db.lastError().text());
}

Transazione::~Transazione() {
    if (!m_chiusa) m_archivio.connessione().rollback();
}

void Transazione::conferma() {
    QSqlDatabase db = m_archivio.connessione();
    if (!db.commit()) {
        const QString dettaglio = db.lastError().text();
        db.rollback();
        // Marked closed after the failed commit's rollback, so the destructor does not roll back
        // again.
        m_chiusa = true;
        throw ErroreArchivio(QStringLiteral("ERRORE NELL'ARCHIVIO: OPERAZIONE NON SALVATA."), dettaglio);
    }
    m_chiusa = true;
}
