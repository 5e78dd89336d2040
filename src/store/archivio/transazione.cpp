#include "archivio/transazione.h"

#include "archivio/sql.h"

#include <QSqlError>

namespace {

// SQLite: the statement is run here, because Qt's own BEGIN is deferred. A
// deferred transaction that reads and then writes while another desk writes
// fails at once, without waiting for the busy timeout.
bool eseguiSqlite(Database& archivio, const QString& istruzione, QString* errore) {
    if (const auto& osservatore = archivio.osservatore()) osservatore(istruzione);
    QSqlQuery q(sql::connessione(archivio));
    if (q.exec(istruzione)) return true;
    if (errore) *errore = q.lastError().text();
    return false;
}

}  // namespace

Transazione::Transazione(Database& archivio) : m_archivio(archivio) {
    if (m_archivio.m_transazioniAperte > 0) {
        m_puntoDiRipristino = QStringLiteral("interna_%1").arg(m_archivio.m_transazioniAperte);
        sql::esegui(m_archivio, QStringLiteral("SAVEPOINT ") + m_puntoDiRipristino);
        ++m_archivio.m_transazioniAperte;
        return;
    }
    QString errore;
    bool iniziata = false;
    if (m_archivio.motore() == Motore::SQLite) {
        iniziata = eseguiSqlite(m_archivio, QStringLiteral("BEGIN IMMEDIATE"), &errore);
    } else {
        m_archivio.assicuraCollegamento();
        QSqlDatabase db = sql::connessione(m_archivio);
        iniziata = db.transaction();
        if (!iniziata && m_archivio.collegamentoPerso(db.lastError())) {
            // Nothing of the operation has been sent yet: beginning it on a new
            // connection cannot do anything twice.
            m_archivio.ricollega(false);
            iniziata = db.transaction();
        }
        if (!iniziata) errore = db.lastError().text();
    }
    if (!iniziata)
        throw ErroreArchivio(QStringLiteral("ERRORE NELL'ARCHIVIO: IMPOSSIBILE INIZIARE L'OPERAZIONE."),
                             errore);
    ++m_archivio.m_transazioniAperte;
}

Transazione::~Transazione() {
    if (!m_chiusa) {
        annulla();
        chiudi();
    }
}

void Transazione::chiudi() {
    m_chiusa = true;
    if (--m_archivio.m_transazioniAperte == 0) m_archivio.m_transazionePersa = false;
}

void Transazione::annulla() {
    if (!m_puntoDiRipristino.isEmpty()) {
        // a lost connection took the whole transaction; the outer one reports it
        if (m_archivio.m_transazionePersa) return;
        try {
            sql::esegui(m_archivio, QStringLiteral("ROLLBACK TO SAVEPOINT ") + m_puntoDiRipristino);
            sql::esegui(m_archivio, QStringLiteral("RELEASE SAVEPOINT ") + m_puntoDiRipristino);
        } catch (const ErroreArchivio&) {
            // the outer transaction's own statements or commit will fail in turn
        }
        return;
    }
    if (m_archivio.motore() == Motore::SQLite) {
        eseguiSqlite(m_archivio, QStringLiteral("ROLLBACK"), nullptr);
        return;
    }
    // A lost connection took the transaction with it: there is nothing left to roll back,
    // and the next statement opens a new connection.
    QSqlDatabase db = sql::connessione(m_archivio);
    if (!m_archivio.m_transazionePersa && db.isOpen()) db.rollback();
}

void Transazione::conferma() {
    if (!m_puntoDiRipristino.isEmpty() && !m_archivio.m_transazionePersa) {
        // kept for the outer transaction, which commits or undoes it with its own
        const struct Chiudi {
            Transazione* t;
            ~Chiudi() { t->chiudi(); }
        } chiudi{this};
        sql::esegui(m_archivio, QStringLiteral("RELEASE SAVEPOINT ") + m_puntoDiRipristino);
        return;
    }
    if (m_archivio.m_transazionePersa) {
        // a caller went on after a statement of it failed: none of it is saved
        chiudi();
        throw ErroreArchivio(sql::connessione(m_archivio).isOpen()
                                 ? ErroreArchivio::Collegamento::Ripristinato
                                 : ErroreArchivio::Collegamento::Irraggiungibile,
                             false, QString());
    }
    QString dettaglio;
    bool salvata = false;
    if (m_archivio.motore() == Motore::SQLite) {
        salvata = eseguiSqlite(m_archivio, QStringLiteral("COMMIT"), &dettaglio);
    } else {
        QSqlDatabase db = sql::connessione(m_archivio);
        salvata = db.commit();
        if (!salvata && m_archivio.collegamentoPerso(db.lastError())) {
            // The server may have saved it before the connection broke: reported as such,
            // never committed again.
            const QString perso = db.lastError().databaseText().trimmed();
            chiudi();
            m_archivio.ricollega(true);
            throw ErroreArchivio(ErroreArchivio::Collegamento::Ripristinato, true, perso);
        }
        if (!salvata) dettaglio = db.lastError().text();
    }
    if (!salvata) {
        annulla();
        chiudi();
        throw ErroreArchivio(QStringLiteral("ERRORE NELL'ARCHIVIO: OPERAZIONE NON SALVATA."), dettaglio);
    }
    chiudi();
}
