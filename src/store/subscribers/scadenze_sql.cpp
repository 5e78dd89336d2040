/*
 * Builds the lists of the expirations window and keeps the per-vehicle memos. dovute and espletate
 * read subscriptions by expiry and by fee due date, with inner joins on Cliente and Mezzo, so a
 * vehicle without a subscriber row, or a memo whose vehicle or subscriber is gone, never appears.
 * Memo writes each open a Transazione of their own, and the reminder query matches a memo by day
 * and by minute.
 */
#include "subscribers/scadenze_sql.h"

#include "archivio/sql.h"
#include "archivio/transazione.h"
#include "subscribers/abbonamenti_sql.h"
#include "subscribers/scadenze_scritture.h"
#include "subscribers/testa_righe_sql.h"

namespace scadenze_sql {

std::vector<Dovuta> dovute(Database& archivio, const QDate& riferimento) {
    // The expiry range comes from scadenze::finestraDovute for the reference day.
    const scadenze::Finestra f = scadenze::finestraDovute(riferimento);
    // The correlated subquery sums the vehicle's unpaid Tipo 1 extras, with COALESCE giving 0 when
    // there are none. Its `?` comes first in the text, so `false` is bound before the range and
    // the running flag.
    QSqlQuery q = sql::esegui(
        archivio,
        QStringLiteral(
            "SELECT Cliente.Cliente, Cliente.Telefono, "
            "(SELECT COALESCE(SUM(extra_relazione.Importo), 0) FROM extra_relazione "
            "WHERE extra_relazione.campo_relazione = Mezzo.ID_Mezzo AND extra_relazione.Pagato = ? "
            "AND extra_relazione.Tipo = 1), %1 "
            "FROM Cliente INNER JOIN Mezzo ON Cliente.Id_Cliente = Mezzo.Relazione "
            "WHERE Mezzo.Data_Scadenza BETWEEN ? AND ? AND Mezzo.In_essere = ? "
            "ORDER BY Cliente.Cliente, Mezzo.Data_Scadenza, Mezzo.ID_Mezzo")
            .arg(abbonamenti_sql::colonneMezzo()),
        {false, sql::data(archivio, f.dal), sql::data(archivio, f.al), true});
    std::vector<Dovuta> righe;
    // The vehicle is read from column 3 onward, after the name, phone and extras sum.
    while (q.next())
        righe.push_back({q.value(0).toString().trimmed(), q.value(1).toString(),
                         abbonamenti_sql::leggiMezzo(q, 3), Importo::daDecimi(q.value(2).toLongLong())});
    return righe;
}

// The range is on the due date (Data_Pagamento), while the rows are ordered by the day the money
// was taken.
std::vector<Espletata> espletate(Database& archivio, const QDate& dal, const QDate& al) {
    QSqlQuery q = sql::esegui(
        archivio,
        QStringLiteral(
            "SELECT %1, Mezzo.Prezzo, Mezzo.Ubicazione, Lista_Pagamenti.Data_Pagato, "
            "Lista_Pagamenti.Data_Pagamento, Lista_Pagamenti.Importo "
            "FROM (Cliente INNER JOIN Mezzo ON Cliente.Id_Cliente = Mezzo.Relazione) "
            "INNER JOIN Lista_Pagamenti ON Mezzo.ID_Mezzo = Lista_Pagamenti.ID_Relazione_Pagamenti "
            "WHERE Lista_Pagamenti.Data_Pagamento BETWEEN ? AND ? AND Mezzo.In_essere = ? "
            "ORDER BY Lista_Pagamenti.Data_Pagato, Lista_Pagamenti.ID")
            .arg(testa_righe_sql::kColonne),
        {sql::data(archivio, dal), sql::data(archivio, al), true});
    std::vector<Espletata> righe;
    while (q.next()) {
        auto r = testa_righe_sql::leggi<Espletata>(q);
        r.cliente = q.value(0).toString().trimmed();  // joined, so present: an empty name stays empty
        r.prezzo = Importo::daDecimi(q.value(6).toLongLong());
        r.ubicazione = q.value(7).toString();
        r.pagato = sql::leggiData(q.value(8));
        r.scadenza = sql::leggiData(q.value(9));
        r.importo = Importo::daDecimi(q.value(10).toLongLong());
        righe.push_back(std::move(r));
    }
    return righe;
}

void inserisciMemo(Database& archivio, const scadenze::Memo& m) {
    Transazione t(archivio);
    // The memo's day and time are written twice, as the memo's own and as its reminder day and
    // time. The note is cut to scadenze::kLunghezzaNota characters, and the memo starts active.
    sql::esegui(archivio,
                QStringLiteral("INSERT INTO Memo (Campo_Razione, Data_Memo, Ora_Memo, Nota, Avvisami, "
                               "Avvisa_il_giorno, Avvisa_ora, Attivo) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                {m.idMezzo, sql::data(archivio, m.giorno), m.ora, m.nota.left(scadenze::kLunghezzaNota),
                 m.avvisami, sql::data(archivio, m.giorno), m.ora, true});
    t.conferma();
}

std::vector<scadenze::Memo> memoAttivi(Database& archivio, qint64 idMezzo) {
    QSqlQuery q = sql::esegui(archivio,
                              QStringLiteral("SELECT Campo_Razione, Data_Memo, Ora_Memo, Nota, Avvisami "
                                             "FROM Memo WHERE Campo_Razione = ? AND Attivo = ? "
                                             "ORDER BY Data_Memo, Ora_Memo"),
                              {idMezzo, true});
    std::vector<scadenze::Memo> memo;
    while (q.next())
        memo.push_back({q.value(0).toLongLong(), sql::leggiData(q.value(1)), q.value(2).toString(),
                        q.value(3).toString(), q.value(4).toBool()});
    return memo;
}

// Deletes every memo of the vehicle, active or not. The count is the driver's affected-row figure.
int eliminaMemo(Database& archivio, qint64 idMezzo) {
    Transazione t(archivio);
    const int tolti =
        sql::esegui(archivio, QStringLiteral("DELETE FROM Memo WHERE Campo_Razione = ?"), {idMezzo})
            .numRowsAffected();
    t.conferma();
    return tolti;
}

// The reminder time is compared as the text "hh:mm" of `adesso`. A memo is found only when its
// stored Avvisa_ora has that exact form and minute, and only on its Avvisa_il_giorno.
std::vector<scadenze::Avviso> daAvvisare(Database& archivio, const QDateTime& adesso) {
    QSqlQuery q = sql::esegui(
        archivio,
        QStringLiteral(
            "SELECT Memo.Campo_Razione, Memo.Data_Memo, Memo.Ora_Memo, Memo.Nota, Memo.Avvisami, "
            "Cliente.Cliente, Mezzo.Modello, Mezzo.Targa "
            "FROM Cliente INNER JOIN (Mezzo INNER JOIN Memo ON Mezzo.ID_Mezzo = Memo.Campo_Razione) "
            "ON Cliente.Id_Cliente = Mezzo.Relazione "
            "WHERE Memo.Avvisami = ? AND Memo.Avvisa_il_giorno = ? AND Memo.Avvisa_ora = ? "
            "AND Memo.Attivo = ? ORDER BY Cliente.Cliente, Mezzo.ID_Mezzo"),
        {true, sql::data(archivio, adesso.date()), adesso.time().toString(QStringLiteral("hh:mm")), true});
    std::vector<scadenze::Avviso> avvisi;
    while (q.next())
        avvisi.push_back({{q.value(0).toLongLong(), sql::leggiData(q.value(1)), q.value(2).toString(),
                           q.value(3).toString(), q.value(4).toBool()},
                          q.value(5).toString().trimmed(),
                          q.value(6).toString(),
                          q.value(7).toString()});
    return avvisi;
}

}  // namespace scadenze_sql
