/*
 * Keeps the Password table: listing, login, the administrator prompt and the writes. Every write
 * stores a hash from hashOErrore and runs inside a Transazione confirmed last, so a throw or early
 * return leaves it unconfirmed. The administrator is the row whose lowercased name equals
 * kNomeAmministratore; modifica and elimina refuse to rename or delete it.
 */
#include "shell/utenti_sql.h"

#include "archivio/sql.h"
#include "archivio/transazione.h"
#include "shell/credenziali.h"
#include "shell/utenti_scritture.h"

#include <QSqlQuery>

namespace utenti_sql {
namespace {

// The hash of the password exactly as typed; refused when it cannot be set.
QString hashOErrore(const QString& password) {
    // A refused password throws the checker's own message before hashing; an empty hash throws
    // too, so no write stores one.
    if (const QString problema = credenziali::problemaNuovaPassword(password); !problema.isEmpty())
        throw ErroreArchivio(problema);
    const QString hash = credenziali::hashPassword(password);
    if (hash.isEmpty()) throw ErroreArchivio(QStringLiteral("IMPOSSIBILE CIFRARE LA PASSWORD."));
    return hash;
}

// As the login decides who is the administrator.
bool eAmministratore(const QString& nome) {
    return nome.toLower() == QLatin1String(kNomeAmministratore);
}

QString nomeDi(Database& archivio, qint64 id) {
    return sql::valoreSingolo(archivio,
                              QStringLiteral("SELECT nome_utente FROM Password WHERE ID_Utente = ?"), {id})
        .toString();
}

}  // namespace

std::vector<Utente> elenco(Database& archivio) {
    std::vector<Utente> utenti;
    QSqlQuery q = sql::esegui(
        archivio, QStringLiteral("SELECT ID_Utente, nome_utente FROM Password ORDER BY ID_Utente"));
    while (q.next()) utenti.push_back({q.value(0).toLongLong(), q.value(1).toString()});
    return utenti;
}

std::optional<Sessione> accedi(Database& archivio, const QString& nome, const QString& password) {
    const QString nomeDigitato = nome.trimmed();
    // A blank name returns nothing without querying.
    if (nomeDigitato.isEmpty()) return std::nullopt;
    QSqlQuery q = sql::esegui(
        archivio,
        QStringLiteral("SELECT nome_utente, password FROM Password WHERE nome_utente = ? ORDER BY ID_Utente"),
        {nomeDigitato});
    // Rows come in ID order; one whose name differs in case or whose hash does not verify is
    // skipped, so duplicate names fall through to the next.
    while (q.next()) {
        if (q.value(0).toString() != nomeDigitato) continue;  // same letters, same case
        if (!credenziali::verificaPassword(q.value(1).toString(), password)) continue;
        // The session name is the typed one uppercased; the administrator flag is the same
        // lowercase test as eAmministratore.
        return Sessione{nomeDigitato.toUpper(), nomeDigitato.toLower() == QLatin1String(kNomeAmministratore)};
    }
    return std::nullopt;
}

bool passwordAmministratoreGiusta(Database& archivio, const QString& password) {
    // A missing administrator row gives an empty hash from hashDi, passed to verificaPassword as
    // it is.
    return credenziali::verificaPassword(hashDi(archivio, QString::fromLatin1(kNomeAmministratore)),
                                         password);
}

bool esiste(Database& archivio, const QString& nome, qint64 tranneId) {
    // tranneId lets an edit skip its own row; with the default 0 only a row with ID 0 is skipped.
    return sql::valoreSingolo(
               archivio,

               QStringLiteral("SELECT count(*) FROM Password WHERE nome_utente = ? AND ID_Utente <> ?"),
               {nome.trimmed(), tranneId})
               .toInt() > 0;
}

qint64 aggiungi(Database& archivio, const QString& nome, const QString& password) {
    // Both checks run before the transaction opens, so a taken name or a refused password writes
    // nothing.
    if (esiste(archivio, nome)) throw ErroreArchivio(QStringLiteral("Attenzione Nome Utente già presente"));
    const QString hash = hashOErrore(password);
    Transazione t(archivio);
    const qint64 id =
        sql::inserisci(archivio, QStringLiteral("INSERT INTO Password (nome_utente, password) VALUES (?, ?)"),
                       {nome.trimmed(), hash}, QStringLiteral("ID_Utente"));
    t.conferma();
    return id;
}

void modifica(Database& archivio, qint64 id, const QString& nome, const QString& password) {
    if (esiste(archivio, nome, id))
        throw ErroreArchivio(QStringLiteral("Attenzione Nome Utente già presente"));
    Transazione t(archivio);
    const QString attuale = nomeDi(archivio, id);
    // The current name is read inside the transaction; renaming the administrator throws before
    // any update, while keeping his name still lets his password change.
    if (eAmministratore(attuale) && nome.trimmed() != attuale)
        throw ErroreArchivio(QString::fromUtf8(kMsgAmministratoreNonRinominabile));
    sql::esegui(archivio, QStringLiteral("UPDATE Password SET nome_utente = ? WHERE ID_Utente = ?"),
                {nome.trimmed(), id});
    // An empty password leaves the hash alone; a refused one throws after the name update, before
    // conferma.
    if (!password.isEmpty())
        sql::esegui(archivio, QStringLiteral("UPDATE Password SET password = ? WHERE ID_Utente = ?"),
                    {hashOErrore(password), id});
    t.conferma();
}

bool elimina(Database& archivio, qint64 id) {
    Transazione t(archivio);
    // The administrator returns false before conferma; an unknown id reads an empty name, deletes
    // nothing and still returns true.
    if (eAmministratore(nomeDi(archivio, id))) return false;
    sql::esegui(archivio, QStringLiteral("DELETE FROM Password WHERE ID_Utente = ?"), {id});
    t.conferma();
    return true;
}

void impostaPassword(Database& archivio, const QString& nome, const QString& password) {
    const QString hash = hashOErrore(password);
    Transazione transazione(archivio);
    sql::esegui(archivio, QStringLiteral("UPDATE Password SET password = ? WHERE nome_utente = ?"),
                {hash, nome});
    transazione.conferma();
}

QString hashDi(Database& archivio, const QString& nome) {
    return sql::valoreSingolo(archivio, QStringLiteral("SELECT password FROM Password WHERE nome_utente = ?"),
                              {nome})
        .toString();
}

}  // namespace utenti_sql
