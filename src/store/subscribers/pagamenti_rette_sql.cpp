/*
 * Reads and writes fee payments in Lista_Pagamenti and the extra charges in extra_relazione, and
 * builds the payment and extra lists from joins with Mezzo and Cliente. Each query shapes rows
 * through a fixed column list and one reader per table (kColonne with leggi, kColonneExtra with
 * leggiExtra), so a column list and the matching reader must change together. Steps that are parts
 * of a larger operation run in the caller's transaction. impostaExtraPagato, eliminaExtra and
 * inserisciExtra open a Transazione of their own and write a registro_sql journal entry, labelled
 * by nelRegistro, in it. The guarded UPDATEs (segnaFatturati, saldaExtra, impostaExtraPagato)
 * decide on the row as it is at that moment and report through their affected-row count.
 */
#include "subscribers/pagamenti_rette_sql.h"

#include "archivio/sql.h"
#include "archivio/transazione.h"
#include "cash/cassa_scritture.h"
#include "cash/cassa_sql.h"
#include "registro/registro_scritture.h"
#include "registro/registro_sql.h"
#include "subscribers/pagamenti_rette_scritture.h"
#include "subscribers/testa_righe_sql.h"

namespace pagamenti_rette_sql {

namespace {

// Order matters: leggi reads these columns by position 0 to 10.
const QString kColonne = QStringLiteral(
    "ID, ID_Relazione_Pagamenti, Data_Pagamento, Data_Pagato, Importo, Pagato, Ora_Pagato, ID_Utente, "
    "Stampata, Tipo_Pagamento, Fattura");

// Amounts are stored as integers, read back with Importo::daDecimi and written with decimillesimi.
// The payment type goes through incassi::tipoDaCodice and back through codice, so the field holds
// the code those functions produce rather than the raw stored text.
abbonati::Pagamento leggi(const QSqlQuery& q) {
    abbonati::Pagamento p;
    p.id = q.value(0).toLongLong();
    p.idMezzo = q.value(1).toLongLong();
    p.scadenza = sql::leggiData(q.value(2));
    p.pagato = sql::leggiData(q.value(3));
    p.importo = Importo::daDecimi(q.value(4).toLongLong());
    p.pagatoSiNo = q.value(5).toBool();
    p.quando = sql::leggiDataOra(q.value(6));
    p.idCassa = q.value(7).toLongLong();
    p.stampata = q.value(8).toBool();
    p.tipoPagamento = incassi::codice(incassi::tipoDaCodice(q.value(9).toString()));
    p.fattura = q.value(10).toString();
    return p;
}

// Takes the query by value and drains it; an empty result gives an empty vector.
std::vector<abbonati::Pagamento> elenco(QSqlQuery q) {
    std::vector<abbonati::Pagamento> righe;
    while (q.next()) righe.push_back(leggi(q));
    return righe;
}

// Column names are qualified with the table so the list still works in joined queries; leggiExtra
// reads them by position 0 to 10.
const QString kColonneExtra = QStringLiteral(
    "extra_relazione.ID, extra_relazione.campo_relazione, extra_relazione.Descrizione, "
    "extra_relazione.Cliente, extra_relazione.Datazione, extra_relazione.Importo, "
    "extra_relazione.Tipo, extra_relazione.Pagato, extra_relazione.ID_Cassa, "
    "extra_relazione.Tipo_Pagamento, extra_relazione.ID_Pagamento");

abbonati::Extra leggiExtra(const QSqlQuery& q) {
    abbonati::Extra e;
    e.id = q.value(0).toLongLong();
    e.idMezzo = q.value(1).toLongLong();
    e.descrizione = q.value(2).toString();
    e.cliente = q.value(3).toString();
    e.data = sql::leggiData(q.value(4));
    e.importo = Importo::daDecimi(q.value(5).toLongLong());
    e.tipo = q.value(6).toInt();
    e.pagato = q.value(7).toBool();
    e.idCassa = q.value(8).toLongLong();
    e.tipoPagamento = q.value(9).toString();
    e.idPagamento = q.value(10).toLongLong();
    return e;
}

// The label used in journal entries, e.g. id 15 with description " Lavaggio " gives "Extra 15
// (Lavaggio)".
QString nelRegistro(const abbonati::Extra& e) {
    return QStringLiteral("Extra %1 (%2)").arg(e.id).arg(e.descrizione.trimmed());
}

}  // namespace

// Equal due dates are kept in insertion order by the ID tie-break.
std::vector<abbonati::Pagamento> diMezzo(Database& archivio, qint64 idMezzo) {
    return elenco(
        sql::esegui(archivio,
                    QStringLiteral("SELECT %1 FROM Lista_Pagamenti WHERE ID_Relazione_Pagamenti = ? "
                                   "ORDER BY Data_Pagamento, ID")
                        .arg(kColonne),
                    {idMezzo}));
}

std::optional<abbonati::Pagamento> pagamento(Database& archivio, qint64 id) {
    auto righe = elenco(sql::esegui(
        archivio, QStringLiteral("SELECT %1 FROM Lista_Pagamenti WHERE ID = ?").arg(kColonne), {id}));
    if (righe.empty()) return std::nullopt;
    return righe.front();
}

// The same order as diMezzo, reversed, so the row returned is the last one diMezzo would list.
std::optional<abbonati::Pagamento> ultimo(Database& archivio, qint64 idMezzo) {
    auto righe =
        elenco(sql::esegui(archivio,
                           QStringLiteral("SELECT %1 FROM Lista_Pagamenti WHERE ID_Relazione_Pagamenti = ? "
                                          "ORDER BY Data_Pagamento DESC, ID DESC LIMIT 1")
                               .arg(kColonne),
                           {idMezzo}));
    if (righe.empty()) return std::nullopt;
    return righe.front();
}

// Stampata is always written false and ID_Auto 0, and Fattura is left out. Note the two dates:
// Data_Pagato takes p.pagato and Data_Pagamento takes p.scadenza, which matches how leggi reads
// them back.
qint64 inserisci(Database& archivio, const abbonati::Pagamento& p) {
    return sql::inserisci(
        archivio,
        QStringLiteral("INSERT INTO Lista_Pagamenti (ID_Relazione_Pagamenti, ID_Auto, Data_Pagato, "
                       "Data_Pagamento, Importo, Pagato, Ora_Pagato, ID_Utente, Stampata, Tipo_Pagamento) "
                       "VALUES (?, 0, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {p.idMezzo, sql::data(archivio, p.pagato), sql::data(archivio, p.scadenza), p.importo.decimillesimi(),
         p.pagatoSiNo, sql::dataOra(archivio, p.quando), p.idCassa, false, p.tipoPagamento},
        QStringLiteral("ID"));
}

// Exactly one row removed means it was there. Zero means another desk deleted it first.
bool elimina(Database& archivio, qint64 id) {
    return sql::esegui(archivio, QStringLiteral("DELETE FROM Lista_Pagamenti WHERE ID = ?"), {id})
               .numRowsAffected() == 1;
}

// Gone comes first. Otherwise an empty invoice name, which is what the coalesce in segnaFatturati
// gives for a row marked printed without a name, reads "IN UNA FATTURA". A name such as "Fattura
// 12/2026" reads "NELLA FATTURA 12/2026".
QString NonFatturabile::messaggio() const {
    if (eliminato)
        return QStringLiteral(
                   "ATTENZIONE!! IL PAGAMENTO N. %1 E' STATO ELIMINATO DA UN'ALTRA POSTAZIONE.\n"
                   "NESSUNA FATTURA E' STATA REGISTRATA.")
            .arg(idPagamento);
    return QStringLiteral(
               "ATTENZIONE!! IL PAGAMENTO N. %1 E' GIA' %2.\n"
               "NESSUNA FATTURA E' STATA REGISTRATA: UN PAGAMENTO SI FATTURA UNA SOLA VOLTA.")
        .arg(idPagamento)
        .arg(fattura.isEmpty() ? QStringLiteral("IN UNA FATTURA")
                               : QStringLiteral("NELLA ") + fattura.toUpper());
}

std::optional<NonFatturabile> segnaFatturati(Database& archivio, const std::vector<qint64>& ids,
                                             const QString& fattura) {
    // Conferma is reached only when every id was marked; an early return leaves the transaction
    // unconfirmed.
    Transazione t(archivio);
    for (qint64 id : ids) {
        // decided on the row as it is now: two desks invoicing one payment, the second changes nothing
        if (sql::esegui(
                archivio,
                QStringLiteral("UPDATE Lista_Pagamenti SET Stampata = ?, Fattura = ? WHERE ID = ? AND "
                               "(Stampata = ? OR Fattura = ?)"),
                {true, fattura, id, false, fattura})
                .numRowsAffected() == 1)
            continue;
        // Only reached when the guarded UPDATE matched no row, to tell why. No row at all makes
        // the value invalid and means deleted. A row with Stampata set under another invoice gives
        // that name, or '' through coalesce.
        const QVariant gia = sql::valoreSingolo(
            archivio, QStringLiteral("SELECT coalesce(Fattura, '') FROM Lista_Pagamenti WHERE ID = ?"), {id});
        return NonFatturabile{id, !gia.isValid() || gia.isNull(), gia.toString()};
    }
    t.conferma();
    return std::nullopt;
}

std::vector<abbonati::Extra> riapriExtraSaldati(Database& archivio, qint64 idPagamento) {
    // The extras are read before they are reopened, so the caller gets them as they were, still
    // paid and still linked to the payment.
    QSqlQuery q = sql::esegui(
        archivio,
        QStringLiteral("SELECT %1 FROM extra_relazione WHERE ID_Pagamento = ? AND Pagato = ? ORDER BY ID")
            .arg(kColonneExtra),
        {idPagamento, true});
    std::vector<abbonati::Extra> saldati;
    while (q.next()) saldati.push_back(leggiExtra(q));
    // Releases the SELECT's result set before the UPDATE runs on the same connection.
    q.finish();
    // Same condition as the SELECT, so the rows reopened are the ones returned, within the
    // caller's transaction. The link to the payment is cleared to NULL.
    sql::esegui(archivio,
                QStringLiteral(
                    "UPDATE extra_relazione SET Pagato = ?, ID_Pagamento = NULL WHERE ID_Pagamento = ? AND "
                    "Pagato = ?"),
                {false, idPagamento, true});
    return saldati;
}

// Only Tipo 1 rows, the subscriber extras charged to a vehicle. The free-standing ones (Tipo 0)
// never appear here.
std::vector<abbonati::Extra> extraNonPagati(Database& archivio, qint64 idMezzo) {
    QSqlQuery q = sql::esegui(archivio,
                              QStringLiteral("SELECT %1 FROM extra_relazione WHERE campo_relazione = ? AND "
                                             "Pagato = ? AND Tipo = 1 ORDER BY Datazione DESC, ID DESC")
                                  .arg(kColonneExtra),
                              {idMezzo, false});
    std::vector<abbonati::Extra> righe;
    while (q.next()) righe.push_back(leggiExtra(q));
    return righe;
}

// Each UPDATE is guarded by Pagato = false. The loop stops at the first extra already paid,
// leaving the earlier ones marked in the caller's transaction, which must then not be confirmed.
// An empty list returns true.
bool saldaExtra(Database& archivio, const std::vector<abbonati::Extra>& extra, qint64 idPagamento) {
    for (const abbonati::Extra& e : extra)
        if (sql::esegui(
                archivio,
                QStringLiteral("UPDATE extra_relazione SET Pagato = ?, ID_Pagamento = ? WHERE ID = ? AND "
                               "Pagato = ?"),
                {true, idPagamento, e.id, false})
                .numRowsAffected() != 1)
            return false;
    return true;
}

// Both days are included by BETWEEN. Only rows with Pagato true are selected, so pagato is always
// true on this list.
std::vector<RigaLista> pagati(Database& archivio, const QDate& dal, const QDate& al) {
    // outer joins: a payment stays in the list after its subscriber or vehicle is deleted
    QSqlQuery q = sql::esegui(
        archivio,
        QStringLiteral("SELECT %1, Lista_Pagamenti.Importo, Lista_Pagamenti.Data_Pagato, Mezzo.Ubicazione, "
                       "Lista_Pagamenti.Pagato FROM Lista_Pagamenti "
                       "LEFT JOIN Mezzo ON Mezzo.ID_Mezzo = Lista_Pagamenti.ID_Relazione_Pagamenti "
                       "LEFT JOIN Cliente ON Cliente.Id_Cliente = Mezzo.Relazione "
                       "WHERE Lista_Pagamenti.Data_Pagato BETWEEN ? AND ? AND Lista_Pagamenti.Pagato = ? "
                       "ORDER BY Lista_Pagamenti.Data_Pagato, Lista_Pagamenti.ID")
            .arg(testa_righe_sql::kColonne),
        {sql::data(archivio, dal), sql::data(archivio, al), true});
    // Columns 0–5 are the subscriber and vehicle head read by testa_righe_sql::leggi. Then come 6
    // amount, 7 day paid, 8 location and 9 the paid flag.
    std::vector<RigaLista> righe;
    while (q.next()) {
        auto r = testa_righe_sql::leggi<RigaLista>(q);
        r.importo = Importo::daDecimi(q.value(6).toLongLong());
        r.data = sql::leggiData(q.value(7));
        r.ubicazione = q.value(8).toString();
        r.pagato = q.value(9).toBool();
        righe.push_back(std::move(r));
    }
    return righe;
}

// The second half binds `dal`, not `al`: running vehicles that expired before the range, which
// cannot overlap the first half. ORDER BY 8 is Mezzo.Data_Scadenza and 10 is Mezzo.ID_Mezzo,
// counted 1-based over the six head columns and the four after them.
std::vector<RigaLista> nonPagati(Database& archivio, const QDate& dal, const QDate& al) {
    QSqlQuery q = sql::esegui(
        archivio,
        QStringLiteral(
            // two disjoint halves, each answered by an index (an OR would scan every expiry before `al`)
            "SELECT %1, Mezzo.Prezzo, Mezzo.Data_Scadenza, Mezzo.Ubicazione, Mezzo.ID_Mezzo "
            "FROM Mezzo LEFT JOIN Cliente ON Cliente.Id_Cliente = Mezzo.Relazione "
            "WHERE Mezzo.Data_Scadenza BETWEEN ? AND ? "
            "UNION ALL SELECT %1, Mezzo.Prezzo, Mezzo.Data_Scadenza, Mezzo.Ubicazione, Mezzo.ID_Mezzo "
            "FROM Mezzo LEFT JOIN Cliente ON Cliente.Id_Cliente = Mezzo.Relazione "
            "WHERE Mezzo.In_essere = ? AND Mezzo.Data_Scadenza < ? "
            "ORDER BY 8 DESC, 10")
            .arg(testa_righe_sql::kColonne),
        {sql::data(archivio, dal), sql::data(archivio, al), true, sql::data(archivio, dal)});
    // ID_Mezzo is selected only for the ordering and is not read. pagato stays empty on this list.
    std::vector<RigaLista> righe;
    while (q.next()) {
        auto r = testa_righe_sql::leggi<RigaLista>(q);
        r.importo = Importo::daDecimi(q.value(6).toLongLong());
        r.data = sql::leggiData(q.value(7));
        r.ubicazione = q.value(8).toString();
        righe.push_back(std::move(r));
    }
    return righe;
}

// Tutti adds no condition. Pagati binds true and NonPagati binds false to the optional `%2`
// condition.
std::vector<RigaExtra> extra(Database& archivio, const QDate& dal, const QDate& al, bool abbonati,
                             FiltroExtra filtro) {
    QString condizione;
    QVariantList valori{sql::data(archivio, dal), sql::data(archivio, al)};
    if (filtro != FiltroExtra::Tutti) {
        condizione = QStringLiteral(" AND extra_relazione.Pagato = ?");
        valori << (filtro == FiltroExtra::Pagati);
    }
    // With `abbonati` the inner JOIN on Mezzo keeps only extras whose vehicle row exists, and the
    // LEFT JOIN on Cliente lets nomeCliente show a deleted subscriber. Without it only Tipo 0 rows
    // are listed, with constant placeholders for the subscriber and vehicle columns, so the same
    // reading loop serves both.
    const QString testo =
        abbonati ? QStringLiteral(
                       "SELECT %1, Cliente.Cliente, Cliente.Telefono, Mezzo.Marca, Mezzo.Modello, "
                       "Mezzo.Targa, Mezzo.Prezzo FROM extra_relazione "
                       "JOIN Mezzo ON Mezzo.ID_Mezzo = extra_relazione.campo_relazione "
                       "LEFT JOIN Cliente ON Cliente.Id_Cliente = Mezzo.Relazione "
                       "WHERE extra_relazione.Datazione BETWEEN ? AND ?%2 "
                       "ORDER BY extra_relazione.Datazione DESC, extra_relazione.ID DESC")
                 : QStringLiteral(
                       "SELECT %1, extra_relazione.Cliente, '', '', '', '', 0 FROM extra_relazione "
                       "WHERE extra_relazione.Datazione BETWEEN ? AND ? AND extra_relazione.Tipo = 0%2 "
                       "ORDER BY extra_relazione.Datazione DESC, extra_relazione.ID DESC");
    // One arg call fills %1 with the extra columns and %2 with the optional filter; the bound
    // values follow that order.
    QSqlQuery q = sql::esegui(archivio, testo.arg(kColonneExtra, condizione), valori);
    std::vector<RigaExtra> righe;
    while (q.next()) {
        RigaExtra r;
        r.extra = leggiExtra(q);
        r.cliente = abbonati ? testa_righe_sql::nomeCliente(q.value(8)) : q.value(8).toString().trimmed();
        r.telefono = q.value(9).toString();
        r.marca = q.value(10).toString();
        r.modello = q.value(11).toString();
        r.targa = q.value(12).toString();
        r.prezzo = Importo::daDecimi(q.value(13).toLongLong());
        righe.push_back(std::move(r));
    }
    return righe;
}

std::optional<abbonati::Extra> unExtra(Database& archivio, qint64 id) {
    QSqlQuery q = sql::esegui(
        archivio, QStringLiteral("SELECT %1 FROM extra_relazione WHERE ID = ?").arg(kColonneExtra), {id});
    if (!q.next()) return std::nullopt;
    return leggiExtra(q);
}

// Paid by hand means cash into the period cassa_sql::perIncasso gives now. Unpaid means no period,
// and 0 is then written as a typed NULL.
bool impostaExtraPagato(Database& archivio, qint64 id, bool pagato, const QString& utente) {
    Transazione t(archivio);
    // paid now: taken in cash into the period open now; unpaid again: out of every period
    const qint64 idCassa = pagato ? cassa_sql::perIncasso(archivio) : 0;
    const auto prima = unExtra(archivio, id);
    // Missing, or already in the state asked, returns false with nothing written.
    if (!prima || prima->pagato == pagato) return false;
    // A NULL typed as a 64-bit integer, used for ID_Cassa when there is no period and for
    // ID_Pagamento, which is cleared either way because a hand change is tied to no fee payment.
    const QVariant nessuno(QMetaType(QMetaType::LongLong));
    // The guard Pagato = !pagato catches a change made at another desk between the read above and
    // this write. It then returns false without confirming and without a journal entry.
    if (sql::esegui(archivio,
                    QStringLiteral("UPDATE extra_relazione SET Pagato = ?, Utente = ?, ID_Cassa = ?, "
                                   "Tipo_Pagamento = ?, ID_Pagamento = ? WHERE ID = ? AND Pagato = ?"),
                    {pagato, utente.trimmed(), idCassa ? QVariant(idCassa) : nessuno,
                     pagato ? incassi::codice(incassi::Tipo::Contanti) : QString(), nessuno, id, !pagato})
            .numRowsAffected() != 1)
        return false;
    // The journal records the change from the state read before to the new one, with the extra's
    // amount.
    registro_sql::annota(
        archivio,
        {pagato ? registro_sql::Azione::ExtraPagato : registro_sql::Azione::ExtraNonPagato,
         nelRegistro(*prima), prima->pagato ? QStringLiteral("pagato") : QStringLiteral("non pagato"),
         pagato ? QStringLiteral("pagato") : QStringLiteral("non pagato"), prima->importo});
    t.conferma();
    return true;
}

// The extra is read first only to write its label, state and amount into the journal. The DELETE's
// row count is not checked.
bool eliminaExtra(Database& archivio, qint64 id) {
    Transazione t(archivio);
    const auto prima = unExtra(archivio, id);
    if (!prima) return false;
    sql::esegui(archivio, QStringLiteral("DELETE FROM extra_relazione WHERE ID = ?"), {id});
    registro_sql::annota(archivio, {registro_sql::Azione::ExtraEliminato, nelRegistro(*prima),
                                    prima->pagato ? QStringLiteral("pagato") : QStringLiteral("non pagato"),
                                    QStringLiteral("eliminato"), prima->importo});
    t.conferma();
    return true;
}

// A vehicle id picks Tipo 1 charges of any day. Id 0 picks Tipo 0 with campo_relazione = 0 and
// Datazione = `giorno`. For example (0, some day, Pagati) binds 0, 0, that day, true.
std::vector<abbonati::Extra> extraDellaScheda(Database& archivio, qint64 idMezzo, const QDate& giorno,
                                              FiltroExtra filtro) {
    QString testo = QStringLiteral("SELECT %1 FROM extra_relazione WHERE campo_relazione = ? AND Tipo = ?")
                        .arg(kColonneExtra);
    QVariantList valori{idMezzo, idMezzo != 0 ? 1 : 0};
    if (idMezzo == 0) {
        testo += QStringLiteral(" AND Datazione = ?");
        valori << sql::data(archivio, giorno);
    }
    if (filtro != FiltroExtra::Tutti) {
        testo += QStringLiteral(" AND Pagato = ?");
        valori << (filtro == FiltroExtra::Pagati);
    }
    QSqlQuery q = sql::esegui(archivio, testo + QStringLiteral(" ORDER BY Datazione DESC, ID DESC"), valori);
    std::vector<abbonati::Extra> righe;
    while (q.next()) righe.push_back(leggiExtra(q));
    return righe;
}

// Null or empty descriptions are dropped from the list.
QStringList descrizioniExtra(Database& archivio) {
    QSqlQuery q = sql::esegui(
        archivio, QStringLiteral("SELECT DISTINCT Descrizione FROM extra_relazione ORDER BY Descrizione"));
    QStringList voci;
    while (q.next())
        if (!q.value(0).toString().isEmpty()) voci << q.value(0).toString();
    return voci;
}

// Only free-standing charges (Tipo 0); unreadable dates are dropped.
std::vector<QDate> giorniExtraLiberi(Database& archivio) {
    QSqlQuery q = sql::esegui(
        archivio,
        QStringLiteral(
            "SELECT DISTINCT Datazione FROM extra_relazione WHERE Tipo = 0 ORDER BY Datazione DESC"));
    std::vector<QDate> giorni;
    while (q.next())
        if (const QDate d = sql::leggiData(q.value(0)); d.isValid()) giorni.push_back(d);
    return giorni;
}

// max over no matching rows is NULL, which gives nothing. The match is on the exact text.
std::optional<Importo> importoPiuAlto(Database& archivio, const QString& descrizione) {
    const QVariant v = sql::valoreSingolo(
        archivio, QStringLiteral("SELECT max(Importo) FROM extra_relazione WHERE Descrizione = ?"),
        {descrizione});
    if (v.isNull() || !v.isValid()) return std::nullopt;
    return Importo::daDecimi(v.toLongLong());
}

// A copy carries the new id so the journal label names the inserted row. The charge is always
// written unpaid, with no period or payment link.
qint64 inserisciExtra(Database& archivio, const abbonati::Extra& e, const QString& utente) {
    Transazione t(archivio);
    abbonati::Extra scritto = e;
    scritto.id = sql::inserisci(
        archivio,
        QStringLiteral("INSERT INTO extra_relazione (campo_relazione, Descrizione, Cliente, Datazione, "
                       "Importo, Tipo, Utente, Pagato) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        {e.idMezzo, e.descrizione, e.cliente, sql::data(archivio, e.data), e.importo.decimillesimi(), e.tipo,
         utente.trimmed(), false},
        QStringLiteral("ID"));
    // Journal entry with no previous state; the customer text is written as the new state.
    registro_sql::annota(archivio, {registro_sql::Azione::ExtraInserito, nelRegistro(scritto), QString(),
                                    e.cliente.trimmed(), e.importo});
    t.conferma();
    return scritto.id;
}

}  // namespace pagamenti_rette_sql
