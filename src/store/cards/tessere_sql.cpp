/*
 * Reads and writes the prepaid cards in the Tessere table, with their top-up rows
 * (Ricarica_Tessere_rel) and spending rows (Tabella_Spesa_Rel). Every read maps columns by
 * position through kColonne and leggi. Each write opens a Transazione and changes the card with
 * one conditional statement; its affected-row count decides the outcome. Only on success does it
 * add the history row and a journal entry through registro_sql::annota, then call conferma; any
 * earlier return leaves the transaction unconfirmed. Top-ups are booked to the cash period that
 * cassa_sql::perIncasso returns inside that same transaction.
 */
#include "cards/tessere_sql.h"

#include "archivio/sql.h"
#include "archivio/transazione.h"
#include "cards/tessere_scritture.h"
#include "cash/cassa_scritture.h"
#include "cash/cassa_sql.h"
#include "registro/registro_scritture.h"
#include "registro/registro_sql.h"

#include <QSqlQuery>

namespace tessere_sql {
namespace {

// leggi reads these columns by index 0 to 9, in this exact order, so adding or moving a column
// means changing both.
const QString kColonne = QStringLiteral(
    "ID_Tessere, Bar_Code, Cliente, Cod_Fiscale, Data_Emissione, Ora_Emissione, Importo, Tipologia, Altro, "
    "Attiva");

Tessera leggi(const QSqlQuery& q) {
    Tessera t;
    t.id = q.value(0).toLongLong();
    t.codice = q.value(1).toString();
    t.cliente = q.value(2).toString();
    t.codiceFiscale = q.value(3).toString();
    t.dataEmissione = sql::leggiData(q.value(4));
    t.oraEmissione = q.value(5).toString();
    t.saldo = Importo::daDecimi(q.value(6).toLongLong());
    // Tipologia is stored as text (emetti writes QString::number) and read back with toInt, so a
    // non-numeric value becomes 0.
    t.tipologia = q.value(7).toString().toInt();
    t.altro = q.value(8).toString();
    t.attiva = q.value(9).toBool();
    return t;
}

// Takes the query by value and reads it to the end; an empty result gives an empty vector.
std::vector<Tessera> tutteLe(QSqlQuery q) {
    std::vector<Tessera> righe;
    while (q.next()) righe.push_back(leggi(q));
    return righe;
}

// The history rows of one card with its code and holder, newest first.
std::vector<Movimento> movimenti(Database& archivio, const char* tabella, const char* id, const char* data,
                                 const char* ora, qint64 idTessera) {
    // The table and column names are spliced into the SQL text and only idTessera is bound, so
    // callers pass fixed literals. The inner join drops rows whose card no longer exists. Two rows
    // with the same date and time come out with the higher id first.
    QSqlQuery q = sql::esegui(
        archivio,
        QStringLiteral("SELECT m.%2, m.relazione, t.Bar_Code, t.Cliente, m.%3, m.%4, m.Importo FROM %1 m "
                       "JOIN Tessere t ON t.ID_Tessere = m.relazione WHERE m.relazione = ? "
                       "ORDER BY m.%3 DESC, m.%4 DESC, m.%2 DESC")
            .arg(QString::fromLatin1(tabella), QString::fromLatin1(id), QString::fromLatin1(data),
                 QString::fromLatin1(ora)),
        {idTessera});
    std::vector<Movimento> righe;
    while (q.next())
        righe.push_back({q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toString(),
                         q.value(3).toString(), sql::leggiData(q.value(4)), q.value(5).toString(),
                         Importo::daDecimi(q.value(6).toLongLong())});
    return righe;
}

// The journal subject, e.g. code "A1" and holder "Bar" give "Tessera A1 (Bar)".
QString nelRegistro(const Tessera& t) {
    return QStringLiteral("Tessera %1 (%2)").arg(t.codice, t.cliente);
}

QString saldo(const Importo& importo) {
    return QStringLiteral("saldo ") + importo.formatoMigliaia();
}

// Compares the code exactly as given, active cards only; callers trim or transform it first.
bool codiceAttivo(Database& archivio, const QString& codice) {
    return sql::valoreSingolo(
               archivio, QStringLiteral("SELECT count(*) FROM Tessere WHERE Bar_Code = ? AND Attiva = ?"),
               {codice, true})
               .toInt() > 0;
}

}  // namespace

// An empty code lists every card, active or not; otherwise the code must match exactly, untrimmed.
// A card renamed by disattiva no longer matches its old code.
std::vector<Tessera> elenco(Database& archivio, const QString& codice) {
    if (codice.isEmpty())
        return tutteLe(sql::esegui(
            archivio, QStringLiteral("SELECT %1 FROM Tessere ORDER BY Cliente, ID_Tessere").arg(kColonne)));
    return tutteLe(
        sql::esegui(archivio,
                    QStringLiteral("SELECT %1 FROM Tessere WHERE Bar_Code = ? ORDER BY Cliente, ID_Tessere")
                        .arg(kColonne),
                    {codice}));
}

// Only the first row is returned, or nullopt when the id is unknown.
std::optional<Tessera> tessera(Database& archivio, qint64 id) {
    auto righe = tutteLe(sql::esegui(
        archivio, QStringLiteral("SELECT %1 FROM Tessere WHERE ID_Tessere = ?").arg(kColonne), {id}));
    if (righe.empty()) return std::nullopt;
    return righe.front();
}

// Trims the code before the exact match, so " A1 " finds the active card "A1".
std::optional<Tessera> attiva(Database& archivio, const QString& codice) {
    auto righe = tutteLe(sql::esegui(
        archivio, QStringLiteral("SELECT %1 FROM Tessere WHERE Bar_Code = ? AND Attiva = ?").arg(kColonne),
        {codice.trimmed(), true}));
    if (righe.empty()) return std::nullopt;
    return righe.front();
}

namespace {

// A top-up row (the first one of a new card too): money taken, booked to the period
// open now, read in the caller's transaction.
void scriviRicarica(Database& archivio, qint64 idTessera, const QDate& giorno, const QString& ora,
                    const Importo& importo, incassi::Tipo tipo) {
    // 0 means no period is open; it is stored as a typed NULL, and cassa_sql::incassi, which
    // filters on ID_Cassa = ?, then counts this top-up in no period. Tipo_Pagamento holds
    // incassi::codice, the letter that incassi decodes with tipoDaCodice.
    const qint64 idCassa = cassa_sql::perIncasso(archivio);
    sql::esegui(
        archivio,
        QStringLiteral("INSERT INTO Ricarica_Tessere_rel (relazione, Data_Ricarica, Ora_Ricarica, Importo, "
                       "ID_Cassa, Tipo_Pagamento) VALUES (?, ?, ?, ?, ?, ?)"),
        {idTessera, sql::data(archivio, giorno), ora, importo.decimillesimi(),
         idCassa ? QVariant(idCassa) : QVariant(QMetaType(QMetaType::LongLong)), incassi::codice(tipo)});
}

}  // namespace

// The code is checked and inserted within one transaction. The initial balance is also written as
// the first top-up, so the open period's takings include it.
std::optional<qint64> emetti(Database& archivio, const Tessera& t) {
    Transazione transazione(archivio);
    const QString codice = t.codice.trimmed();
    if (codiceAttivo(archivio, codice)) return std::nullopt;
    // another desk issuing the same code meanwhile: the unique index on the
    // active codes lets one of the two in and the other insert nothing
    QSqlQuery q = sql::esegui(
        archivio,
        QStringLiteral("INSERT INTO Tessere (Bar_Code, Cliente, Cod_Fiscale, Data_Emissione, Ora_Emissione, "
                       "Importo, Tipologia, Altro, Attiva) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) "
                       "ON CONFLICT DO NOTHING RETURNING ID_Tessere"),
        {codice, t.cliente, t.codiceFiscale, sql::data(archivio, t.dataEmissione), t.oraEmissione,
         t.saldo.decimillesimi(), QString::number(t.tipologia), t.altro, true});
    // No returned row means the insert hit the unique index; the result is nullopt and nothing is
    // confirmed.
    if (!q.next()) return std::nullopt;
    const qint64 id = q.value(0).toLongLong();
    q.finish();  // SQLite commits only with no statement left running
    // the initial amount is money taken now, paid as the card's "Tipologia" says
    scriviRicarica(archivio, id, t.dataEmissione, t.oraEmissione, t.saldo,
                   incassi::tipoDaTipologiaTessera(t.tipologia));
    // The journal names the trimmed code that was stored, e.g. " A1 " is recorded as "A1".
    Tessera emessa = t;
    emessa.codice = codice;
    registro_sql::annota(archivio, {registro_sql::Azione::TesseraRicaricata, nelRegistro(emessa),
                                    QStringLiteral("nuova tessera"), saldo(t.saldo), t.saldo});
    transazione.conferma();
    return id;
}

bool ricarica(Database& archivio, qint64 id, const QDate& giorno, const QString& ora,
              const Importo& importo) {
    // Zero or negative amounts and invalid days are refused before any transaction opens.
    if (importo <= Importo() || !giorno.isValid()) return false;
    Transazione transazione(archivio);
    // The WHERE clause tests Attiva itself, so a card disabled at another desk meanwhile matches
    // no row.
    const int cambiate =
        sql::esegui(
            archivio,
            QStringLiteral("UPDATE Tessere SET Importo = Importo + ? WHERE ID_Tessere = ? AND Attiva = ?"),
            {importo.decimillesimi(), id, true})
            .numRowsAffected();
    // 0 rows means the id is unknown or the card is inactive; nothing is written.
    if (cambiate != 1) return false;
    // Top-ups made here are always booked as cash, unlike the issue amount in emetti.
    scriviRicarica(archivio, id, giorno, ora, importo, incassi::Tipo::Contanti);
    // The update has just matched this row in the same transaction, so the card exists. The
    // previous balance is derived: after 25 with a top-up of 10, the journal shows "saldo 15"
    // before "saldo 25".
    const Tessera dopo = *tessera(archivio, id);
    registro_sql::annota(archivio, {registro_sql::Azione::TesseraRicaricata, nelRegistro(dopo),
                                    saldo(dopo.saldo - importo), saldo(dopo.saldo), importo});
    transazione.conferma();
    return true;
}

// The card is reread whatever the outcome, to fill the balance and to tell the failures apart.
EsitoAddebito addebita(Database& archivio, const Addebito& a, Importo* residuo) {
    Transazione transazione(archivio);
    // one statement decides and writes: a balance read before could be spent meanwhile at another desk
    const int cambiate =
        sql::esegui(archivio,
                    QStringLiteral("UPDATE Tessere SET Importo = Importo - ? "
                                   "WHERE ID_Tessere = ? AND Attiva = ? AND Importo >= ?"),
                    {a.importo.decimillesimi(), a.idTessera, true, a.importo.decimillesimi()})
            .numRowsAffected();
    const auto t = tessera(archivio, a.idTessera);
    // An unknown card leaves an empty Importo in the balance.
    if (residuo) *residuo = t ? t->saldo : Importo();
    // Balance 5 and a charge of 8: Importo >= 8 fails, 0 rows, the card is active, so the result
    // is CreditoInsufficiente with the balance 5. A missing or inactive card gives NonTrovata.
    if (cambiate != 1)
        return t && t->attiva ? EsitoAddebito::CreditoInsufficiente : EsitoAddebito::NonTrovata;
    // The spending row takes its day from quando, and its time formatted as HH:mm:ss.
    sql::esegui(archivio,
                QStringLiteral("INSERT INTO Tabella_Spesa_Rel (relazione, Data_Spesa, Ora_Spesa, Importo) "
                               "VALUES (?, ?, ?, ?)"),
                {a.idTessera, sql::data(archivio, a.quando.date()),
                 a.quando.time().toString(QStringLiteral("HH:mm:ss")), a.importo.decimillesimi()});
    // The journal reconstructs the balance before as the balance after plus the amount. A causale
    // is appended to the after text, e.g. "saldo 12, sosta 123".
    QString dopo = saldo(t->saldo);
    if (!a.causale.isEmpty()) dopo += QStringLiteral(", ") + a.causale;
    registro_sql::annota(archivio, {registro_sql::Azione::TesseraAddebitata, nelRegistro(*t),
                                    saldo(t->saldo + a.importo), dopo, a.importo});
    transazione.conferma();
    return EsitoAddebito::Addebitato;
}

// The card is read first to get the code being renamed. The update also requires Attiva, so a
// change made at the same time yields 0 rows and false.
bool disattiva(Database& archivio, qint64 id) {
    Transazione transazione(archivio);
    const auto prima = tessera(archivio, id);
    if (!prima || !prima->attiva) return false;
    const int cambiate =
        sql::esegui(
            archivio,
            QStringLiteral("UPDATE Tessere SET Attiva = ?, Bar_Code = ? WHERE ID_Tessere = ? AND Attiva = ?"),
            {false, tessere::codiceDisattivato(prima->codice), id, true})
            .numRowsAffected();
    if (cambiate != 1) return false;
    // Journaled with the code from before the rename.
    registro_sql::annota(archivio, {registro_sql::Azione::TesseraDisattivata, nelRegistro(*prima),
                                    QStringLiteral("attiva, ") + saldo(prima->saldo),
                                    QStringLiteral("disattivata"), prima->saldo});
    transazione.conferma();
    return true;
}

// An unknown id is also reported as GiaAttiva.
EsitoRiattivazione riattiva(Database& archivio, qint64 id) {
    Transazione transazione(archivio);
    const auto prima = tessera(archivio, id);
    if (!prima || prima->attiva) return EsitoRiattivazione::GiaAttiva;
    const QString codice = tessere::codiceRiattivato(prima->codice);
    // The restored code is checked against the active cards; if another card already holds it,
    // nothing is written.
    if (codiceAttivo(archivio, codice)) return EsitoRiattivazione::CodiceAttivo;
    const int cambiate =
        sql::esegui(
            archivio,
            QStringLiteral("UPDATE Tessere SET Attiva = ?, Bar_Code = ? WHERE ID_Tessere = ? AND Attiva = ?"),
            {true, codice, id, false})
            .numRowsAffected();
    // 0 rows means the card became active meanwhile.
    if (cambiate != 1) return EsitoRiattivazione::GiaAttiva;
    registro_sql::annota(archivio, {registro_sql::Azione::TesseraRiattivata, nelRegistro(*prima),
                                    QStringLiteral("disattivata"),
                                    QStringLiteral("attiva, ") + saldo(prima->saldo), prima->saldo});
    transazione.conferma();
    return EsitoRiattivazione::Riattivata;
}

// Only the Tessere row is deleted. Its history rows are left in place, but movimenti's inner join
// no longer returns them.
bool elimina(Database& archivio, qint64 id) {
    Transazione transazione(archivio);
    const auto prima = tessera(archivio, id);
    if (!prima) return false;
    if (sql::esegui(archivio, QStringLiteral("DELETE FROM Tessere WHERE ID_Tessere = ?"), {id})
            .numRowsAffected() != 1)
        return false;
    registro_sql::annota(archivio, {registro_sql::Azione::TesseraEliminata, nelRegistro(*prima),
                                    saldo(prima->saldo), QStringLiteral("eliminata"), prima->saldo});
    transazione.conferma();
    return true;
}

// Fixed table and column names for movimenti, which splices them into the SQL.
std::vector<Movimento> ricariche(Database& archivio, qint64 id) {
    return movimenti(archivio, "Ricarica_Tessere_rel", "ID_Ricarica", "Data_Ricarica", "Ora_Ricarica", id);
}

std::vector<Movimento> spese(Database& archivio, qint64 id) {
    return movimenti(archivio, "Tabella_Spesa_Rel", "ID_Spesa", "Data_Spesa", "Ora_Spesa", id);
}

}  // namespace tessere_sql
