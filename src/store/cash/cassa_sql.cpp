/*
 * Manages cash periods in the cassa table: opening, closing (plain or with a blind count),
 * reopening, and reading periods and what they took. Steps that decide which period is open first
 * lock the table through bloccaCassa. Bookings call attendiAperturaOChiusura or perIncasso, so
 * they wait for any opening or closing under way. A closing writes the row, then its journal
 * entries, then stores the journal's head on the row. Totals combine incassi, a single UNION query
 * over the payment tables grouped by source and payment letter, with the opening amount, the cash
 * movements and the voids from the journal.
 */
#include "cash/cassa_sql.h"

#include "archivio/sql.h"
#include "archivio/transazione.h"
#include "cash/movimenti_contanti_sql.h"
#include "cash/cassa_scritture.h"
#include "registro/registro_scritture.h"
#include "registro/registro_sql.h"

#include <QSqlQuery>

namespace cassa_sql {

namespace {

// leggi reads these columns by index 0 to 17, in this order.
const QString kColonne = QStringLiteral(
    "ID_Cassa, Campo_Relazione, Operatore, Data_Apertura, Cifra_Apertura, Data_Chiusura, Cifra_Chiusura, "
    "Notes, Chiusa, Contanti_Attesi, Differenza, Tagli, Nota_Conteggio, Conteggio_Cieco, Registro_Voci, "
    "Registro_Ultima, Registro_Impronta, Registro_Firma");

// The payments booked to a period, with their vehicle and customer: outer joins,
// since a deleted subscriber takes its vehicles but its payments stay in the cash.
const QString kPagamenti = QStringLiteral(
    "FROM Lista_Pagamenti LEFT JOIN Mezzo ON Mezzo.ID_Mezzo = Lista_Pagamenti.ID_Relazione_Pagamenti "
    "LEFT JOIN Cliente ON Cliente.Id_Cliente = Mezzo.Relazione WHERE Lista_Pagamenti.ID_Utente = ?");

// Indexes 14 to 17 are the journal head that scriviChiusura stores on closing.
Periodo leggi(const QSqlQuery& q) {
    Periodo p;
    p.id = q.value(0).toLongLong();
    p.idOperatore = q.value(1).toLongLong();
    // The operator name is trimmed on reading, as in operatori.
    p.operatore = q.value(2).toString().trimmed();
    p.apertura = sql::leggiDataOra(q.value(3));
    p.cifraApertura = Importo::daDecimi(q.value(4).toLongLong());
    p.chiusura = sql::leggiDataOra(q.value(5));
    p.cifraChiusura = Importo::daDecimi(q.value(6).toLongLong());
    p.note = q.value(7).toString();
    p.chiusa = q.value(8).toBool();
    p.contantiAttesi = Importo::daDecimi(q.value(9).toLongLong());
    p.differenza = Importo::daDecimi(q.value(10).toLongLong());
    p.tagli = q.value(11).toString();
    p.notaConteggio = q.value(12).toString();
    p.conteggioCieco = q.value(13).toBool();
    p.ancora = {q.value(14).toLongLong(), q.value(15).toLongLong(), q.value(16).toString(),
                q.value(17).toString()};
    return p;
}

// dove is spliced as raw text after FROM cassa; its placeholders must match valori in order.
std::vector<Periodo> elenco(Database& archivio, const QString& dove, const QVariantList& valori) {
    QSqlQuery q =
        sql::esegui(archivio, QStringLiteral("SELECT %1 FROM cassa %2").arg(kColonne, dove), valori);
    std::vector<Periodo> righe;
    while (q.next()) righe.push_back(leggi(q));
    return righe;
}

// Opening, reopening and closing are decided with the table locked, so that two
// desks cannot both find no period open and both open one, and no stay is
// booked to a period while it closes.
void bloccaCassa(Database& archivio) {
    // SHARE ROW EXCLUSIVE conflicts with itself and with SHARE, so openings, closings and
    // reopenings run one at a time, and bookings holding SHARE wait for them.
    if (archivio.motore() == Motore::PostgreSQL)
        sql::esegui(archivio, QStringLiteral("LOCK TABLE cassa IN SHARE ROW EXCLUSIVE MODE"));
    else  // any write takes SQLite's write lock for the whole transaction
        sql::esegui(archivio, QStringLiteral("UPDATE cassa SET Chiusa = Chiusa WHERE 1 = 0"));
}

// The voids and overrides of the period, from the journal.
void aggiungiStorni(Database& archivio, qint64 id, Totali& t) {
    // Copies the count and the total of the period's voids into the totals.
    const auto storni = registro_sql::storniDelPeriodo(archivio, id);
    t.storni = storni.numero;
    t.importoStorni = storni.totale;
}

}  // namespace

// The open period with the lowest id, or nullopt when every period is closed.
std::optional<Periodo> aperto(Database& archivio) {
    const auto righe =
        elenco(archivio, QStringLiteral("WHERE Chiusa = ? ORDER BY ID_Cassa LIMIT 1"), {false});
    if (righe.empty()) return std::nullopt;
    return righe.front();
}

std::optional<qint64> apri(Database& archivio, qint64 idOperatore, const QString& operatore,
                           const QDateTime& apertura, const Importo& cifra, const QString& note,
                           std::optional<Periodo>* giaAperto) {
    // The lock is taken before the open check, so the check and the insert act as one step against
    // other desks.
    Transazione t(archivio);
    bloccaCassa(archivio);
    // When another period is open, it is handed back through giaAperto if given, and nothing is
    // inserted.
    if (auto altro = aperto(archivio)) {
        if (giaAperto) *giaAperto = std::move(altro);
        return std::nullopt;
    }
    // A new period starts with a closing amount of 0 and Chiusa false.
    const qint64 id = sql::inserisci(
        archivio,
        QStringLiteral("INSERT INTO cassa (Campo_Relazione, Operatore, Data_Apertura, Cifra_Apertura, "
                       "Cifra_Chiusura, Notes, Chiusa) VALUES (?, ?, ?, ?, ?, ?, ?)"),
        {idOperatore, operatore, sql::dataOra(archivio, apertura), cifra.decimillesimi(), qint64(0), note,
         false},
        QStringLiteral("ID_Cassa"));
    registro_sql::annota(
        archivio, {registro_sql::Azione::CassaAperta, QStringLiteral("Cassa %1").arg(id), QString(),
                   QStringLiteral("aperta da %1, cifra %2").arg(operatore, cifra.formatoMigliaia()), cifra,
                   QString(), id});
    t.conferma();
    return id;
}

namespace {

// The closing itself, in the caller's transaction with the table locked: the
// row closed with what was counted, the journal entries, and the journal's
// head as it stands once they are written.
bool scriviChiusura(Database& archivio, qint64 id, const QDateTime& chiusura, const Importo& cifra,
                    const Conteggio* conteggio) {
    // Without a count, the expected cash is the declared amount and the difference is 0. With a
    // count of 95 against 100 expected, Differenza is -5. Chiusa = false in the WHERE clause makes
    // an already closed period match no row.
    QSqlQuery q = sql::esegui(
        archivio,
        QStringLiteral(
            "UPDATE cassa SET Data_Chiusura = ?, Cifra_Chiusura = ?, Chiusa = ?, Contanti_Attesi = ?, "
            "Differenza = ?, Tagli = ?, Nota_Conteggio = ?, Conteggio_Cieco = ? WHERE ID_Cassa = ? AND "
            "Chiusa = ?"),
        {sql::dataOra(archivio, chiusura), cifra.decimillesimi(), true,
         conteggio ? conteggio->atteso.decimillesimi() : cifra.decimillesimi(),
         conteggio ? (conteggio->contato - conteggio->atteso).decimillesimi() : qint64(0),
         conteggio ? conteggio->tagli : QString(), conteggio ? conteggio->nota : QString(),
         conteggio != nullptr, id, false});
    if (q.numRowsAffected() != 1) return false;
    q.finish();
    // The counted entry is written before the closing entry, and both before the head is read.
    if (conteggio) {
        const Importo differenza = conteggio->contato - conteggio->atteso;
        registro_sql::annota(
            archivio,
            {registro_sql::Azione::CassaContata, QStringLiteral("Cassa %1").arg(id),
             QStringLiteral("attesi %1").arg(conteggio->atteso.formatoMigliaia()),
             QStringLiteral("contati %1, differenza %2 (%3)")
                 .arg(conteggio->contato.formatoMigliaia(), differenza.formatoMigliaia(), conteggio->tagli),
             differenza, conteggio->nota, id});
    }
    registro_sql::annota(
        archivio,
        {registro_sql::Azione::CassaChiusa, QStringLiteral("Cassa %1").arg(id), QStringLiteral("aperta"),
         QStringLiteral("chiusa, cifra %1").arg(cifra.formatoMigliaia()), cifra, QString(), id});
    // Reading the head after the annota calls is what includes those entries; reading it earlier
    // would store a head without them.
    const registro_sql::Testa testa = registro_sql::testa(archivio);
    sql::esegui(
        archivio,
        QStringLiteral("UPDATE cassa SET Registro_Voci = ?, Registro_Ultima = ?, Registro_Impronta = ?, "
                       "Registro_Firma = ? WHERE ID_Cassa = ?"),
        {testa.voci, testa.ultima, testa.impronta, testa.firma, id});
    return true;
}

}  // namespace

// The closed row and the totals are read in the same transaction, before conferma.
bool chiudi(Database& archivio, qint64 id, const QDateTime& chiusura, const Importo& cifra, Totali* totali,
            Periodo* chiuso) {
    Transazione t(archivio);
    bloccaCassa(archivio);
    if (!scriviChiusura(archivio, id, chiusura, cifra, nullptr)) return false;
    // scriviChiusura has just closed this id, so the row exists.
    if (chiuso) *chiuso = *periodo(archivio, id);
    if (totali) *totali = cassa_sql::totali(archivio, id);
    t.conferma();
    return true;
}

// The closing amount stored is what was counted.
EsitoConteggio chiudiContata(Database& archivio, qint64 id, const QDateTime& chiusura,
                             const Conteggio& conteggio, Totali* totali, Periodo* chiuso) {
    Transazione t(archivio);
    bloccaCassa(archivio);
    const auto prima = periodo(archivio, id);
    if (!prima || prima->chiusa) return EsitoConteggio::NonAperta;
    // Example: the operator was shown 100. A cash stay of 5 is booked before the lock is taken, so
    // the expected cash becomes 105. The result is AttesoCambiato, with the new totals returned
    // and nothing written.
    const Totali adesso = cassa_sql::totali(archivio, id);
    if (totali) *totali = adesso;
    // the operator judged the difference against what they were shown
    if (adesso.contantiAttesi() != conteggio.atteso) return EsitoConteggio::AttesoCambiato;
    // The period can still fail to close here; that is reported as NonAperta.
    if (!scriviChiusura(archivio, id, chiusura, conteggio.contato, &conteggio))
        return EsitoConteggio::NonAperta;
    if (chiuso) *chiuso = *periodo(archivio, id);
    t.conferma();
    return EsitoConteggio::Chiusa;
}

// Waits for any opening or closing first, then reads the open period. It returns 0 when none is
// open, and scriviRicarica stores that 0 as NULL.
qint64 perIncasso(Database& archivio) {
    attendiAperturaOChiusura(archivio);
    const auto cassa = aperto(archivio);
    return cassa ? cassa->id : 0;
}

// On SQLite no statement runs here.
void attendiAperturaOChiusura(Database& archivio) {
    // SHARE: bookings do not wait for one another, only for the SHARE ROW EXCLUSIVE of bloccaCassa
    if (archivio.motore() == Motore::PostgreSQL)
        sql::esegui(archivio, QStringLiteral("LOCK TABLE cassa IN SHARE MODE"));
    // SQLite: the transaction holds the write lock from its BEGIN IMMEDIATE
}

// Refused only when a different period is open; if this same period is already open, the update
// and the journal entry still run.
bool riapri(Database& archivio, qint64 id, std::optional<Periodo>* giaAperto) {
    Transazione t(archivio);
    bloccaCassa(archivio);
    if (auto altro = aperto(archivio); altro && altro->id != id) {
        if (giaAperto) *giaAperto = std::move(altro);
        return false;
    }
    // Read before the update, so the journal can show the closing amount and the period's takings.
    const auto prima = periodo(archivio, id);
    sql::esegui(archivio, QStringLiteral("UPDATE cassa SET Chiusa = ? WHERE ID_Cassa = ?"), {false, id});
    registro_sql::annota(
        archivio,
        {registro_sql::Azione::CassaRiaperta, QStringLiteral("Cassa %1").arg(id),
         prima ? QStringLiteral("chiusa, cifra %1").arg(prima->cifraChiusura.formatoMigliaia()) : QString(),
         QStringLiteral("riaperta"), prima ? prima->incasso() : Importo(), QString(), id});
    t.conferma();
    return true;
}

std::optional<Periodo> periodo(Database& archivio, qint64 id) {
    const auto righe = elenco(archivio, QStringLiteral("WHERE ID_Cassa = ?"), {id});
    if (righe.empty()) return std::nullopt;
    return righe.front();
}

// Every open period, newest first, unlike aperto, which returns only the one with the lowest id.
std::vector<Periodo> aperti(Database& archivio) {
    return elenco(archivio, QStringLiteral("WHERE Chiusa = ? ORDER BY Data_Apertura DESC, ID_Cassa DESC"),
                  {false});
}

std::vector<Periodo> tutti(Database& archivio) {
    return elenco(archivio, QStringLiteral("ORDER BY ID_Cassa DESC"), {});
}

std::vector<Periodo> diOperatore(Database& archivio, const QString& operatore) {
    return elenco(archivio, QStringLiteral("WHERE Operatore = ? ORDER BY Data_Apertura DESC, ID_Cassa DESC"),
                  {operatore});
}

// Both days are included: the range runs from the start of da to the start of the day after a.
// With da equal to a, that gives that whole day.
std::vector<Periodo> apertiTra(Database& archivio, const QDate& da, const QDate& a) {
    return elenco(
        archivio,
        QStringLiteral("WHERE Data_Apertura >= ? AND Data_Apertura < ? ORDER BY Data_Apertura DESC, "
                       "ID_Cassa DESC"),
        {sql::dataOra(archivio, da.startOfDay()), sql::dataOra(archivio, a.addDays(1).startOfDay())});
}

// The same day range, limited to closed periods of one operator.
std::vector<Periodo> chiusiDiOperatoreTra(Database& archivio, const QString& operatore, const QDate& da,
                                          const QDate& a) {
    return elenco(
        archivio,
        QStringLiteral("WHERE Operatore = ? AND Data_Apertura >= ? AND Data_Apertura < ? AND Chiusa = ? "
                       "ORDER BY ID_Cassa DESC"),
        {operatore, sql::dataOra(archivio, da.startOfDay()),
         sql::dataOra(archivio, a.addDays(1).startOfDay()), true});
}

// DISTINCT works on the raw values; trimming and checking again merges "ab " and "ab" into one
// name.
QStringList operatori(Database& archivio) {
    QSqlQuery q =
        sql::esegui(archivio, QStringLiteral("SELECT DISTINCT Operatore FROM cassa ORDER BY Operatore"));
    QStringList nomi;
    while (q.next()) {
        const QString nome = q.value(0).toString().trimmed();
        if (!nomi.contains(nome)) nomi << nome;
    }
    return nomi;
}

QStringList utenti(Database& archivio) {
    QSqlQuery q = sql::esegui(
        archivio, QStringLiteral("SELECT DISTINCT nome_utente FROM Password ORDER BY nome_utente"));
    QStringList nomi;
    while (q.next()) nomi << q.value(0).toString();
    return nomi;
}

// nullopt when no row matches or the stored id is NULL.
std::optional<qint64> idUtente(Database& archivio, const QString& nome) {
    const QVariant id = sql::valoreSingolo(
        archivio, QStringLiteral("SELECT ID_Utente FROM Password WHERE nome_utente = ? ORDER BY nome_utente"),
        {nome});
    if (!id.isValid() || id.isNull()) return std::nullopt;
    return id.toLongLong();
}

// Auto, Pagamenti_Sosta and Lista_Pagamenti tie a row to its period through ID_Utente;
// extra_relazione and Ricarica_Tessere_rel use ID_Cassa. Top-ups have no Pagato filter. The bound
// values follow the placeholders in order. The count column counts only nonzero amounts.
incassi::Incassi incassi(Database& archivio, qint64 id, incassi::Numeri* numeri) {
    using incassi::Fonte;
    // one statement over every money table: each row's kind is the letter it was written with
    QSqlQuery q = sql::esegui(
        archivio,
        QStringLiteral(
            "SELECT fonte, tipo, sum(importo), sum(CASE WHEN importo <> 0 THEN 1 ELSE 0 END) FROM ("
            "SELECT %1 AS fonte, Tipo_Pagamento AS tipo, Costo AS importo FROM Auto WHERE ID_Utente = ? AND "
            "Pagato = ? "
            "UNION ALL SELECT %1, Tipo_Pagamento, Importo FROM Pagamenti_Sosta WHERE ID_Utente = ? "
            "UNION ALL SELECT %2, Tipo_Pagamento, Importo FROM Lista_Pagamenti WHERE ID_Utente = ? AND "
            "Pagato = ? "
            "UNION ALL SELECT %3, Tipo_Pagamento, Importo FROM extra_relazione WHERE ID_Cassa = ? AND Pagato "
            "= ? "
            "UNION ALL SELECT %4, Tipo_Pagamento, Importo FROM Ricarica_Tessere_rel WHERE ID_Cassa = ?"
            ") movimenti GROUP BY fonte, tipo")
            .arg(int(Fonte::Parcheggi))
            .arg(int(Fonte::Abbonamenti))
            .arg(int(Fonte::Extra))
            .arg(int(Fonte::Tessere)),
        {id, true, id, id, true, id, true, id});
    incassi::Incassi i;
    while (q.next()) {
        const int fonte = q.value(0).toInt();
        // A source value outside 0 to kFonti-1 is skipped, not added.
        if (fonte < 0 || fonte >= incassi::kFonti) continue;
        const incassi::Tipo tipo = incassi::tipoDaCodice(q.value(1).toString());
        i.aggiungi(Fonte(fonte), tipo, Importo::daDecimi(q.value(2).toLongLong()));
        if (numeri) numeri->aggiungi(Fonte(fonte), tipo, q.value(3).toInt());
    }
    return i;
}

// When the period is unknown, iniziale keeps its default.
Totali totali(Database& archivio, qint64 id) {
    Totali t;
    t.incassi = incassi(archivio, id);
    if (const auto p = periodo(archivio, id)) t.iniziale = p->cifraApertura;
    t.movimenti = movimenti_contanti_sql::netto(archivio, id);
    aggiungiStorni(archivio, id, t);
    return t;
}

// Adds the unpaid sums (Pagato false). somma binds the period id and false, which fit both
// queries: kPagamenti's own placeholder takes the id and the appended Pagato = ? takes false.
Totali totaliDeiMovimenti(Database& archivio, qint64 id) {
    Totali t = totali(archivio, id);
    // listed by soggiorni_sql::dellaCassaPerPagamento and pagamentiDelPeriodo, not taken
    const auto somma = [&](const QString& testo) {
        return Importo::daDecimi(sql::valoreSingolo(archivio, testo, {id, false}).toLongLong());
    };
    t.nonPagatiSoste =
        somma(QStringLiteral("SELECT coalesce(sum(Costo), 0) FROM Auto WHERE ID_Utente = ? AND Pagato = ?"));
    t.nonPagatiPagamenti = somma(
        QStringLiteral("SELECT coalesce(sum(Lista_Pagamenti.Importo), 0) %1 AND Lista_Pagamenti.Pagato = ?")
            .arg(kPagamenti));
    return t;
}

// Lists every payment of the period, paid or not. A payment whose customer was deleted comes back
// with a NULL name, shown as kClienteEliminato.
std::vector<PagamentoDelPeriodo> pagamentiDelPeriodo(Database& archivio, qint64 id) {
    QSqlQuery q = sql::esegui(
        archivio,
        QStringLiteral(
            "SELECT Cliente.Cliente, Mezzo.Marca, Mezzo.Modello, Mezzo.Targa, Lista_Pagamenti.Importo, "
            "Lista_Pagamenti.Ora_Pagato %1 ORDER BY Lista_Pagamenti.Ora_Pagato DESC")
            .arg(kPagamenti),
        {id});
    std::vector<PagamentoDelPeriodo> righe;
    while (q.next())
        righe.push_back({q.value(0).isNull() ? kClienteEliminato : q.value(0).toString().trimmed(),
                         q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                         Importo::daDecimi(q.value(4).toLongLong()), sql::leggiDataOra(q.value(5))});
    return righe;
}

}  // namespace cassa_sql
