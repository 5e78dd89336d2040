/*
 * Reads and writes the Mezzo table, each row mapped to abbonati::Mezzo through kColonne and
 * leggiMezzo, whose positions must stay in step. Writes either open their own Transazione,
 * confirmed only on success, or run bare inside the caller's (inserisci, spostaScadenza).
 * spostaScadenza, correggi and impostaInEssere put the expected old values in the WHERE clause and
 * succeed only on exactly one affected row, so a change made meanwhile elsewhere makes them return
 * false. correggi and impostaInEssere also write a journal entry through registro_sql::annota in
 * the same transaction.
 */
#include "subscribers/abbonamenti_sql.h"

#include "archivio/sql.h"
#include "archivio/transazione.h"
#include "registro/registro_scritture.h"
#include "registro/registro_sql.h"
#include "subscribers/abbonamenti_scritture.h"

namespace abbonamenti_sql {

namespace {

// Thirteen columns, read from leggiMezzo's `da` as offsets 0 to 12; lista_abbonamenti_sql reads
// its own columns from 13 on, so adding one here shifts those.
const QString kColonne = QStringLiteral(
    "Mezzo.ID_Mezzo, Mezzo.Relazione, Mezzo.Tipo_Mezzo, Mezzo.Marca, Mezzo.Modello, Mezzo.Tipologia, "
    "Mezzo.Targa, Mezzo.Prezzo, Mezzo.Data_Inizio, Mezzo.Data_Scadenza, Mezzo.tipo_abbonamento, "
    "Mezzo.Ubicazione, Mezzo.In_essere");

// Takes the first column of each row, trimmed, in the query's order.
QStringList colonna(QSqlQuery q) {
    QStringList valori;
    while (q.next()) valori << q.value(0).toString().trimmed();
    return valori;
}

}  // namespace

QString colonneMezzo() {
    return kColonne;
}

abbonati::Mezzo leggiMezzo(const QSqlQuery& q, int da) {
    abbonati::Mezzo m;
    m.id = q.value(da + 0).toLongLong();
    m.idCliente = q.value(da + 1).toLongLong();
    m.tipoMezzo = q.value(da + 2).toString().trimmed();
    m.marca = q.value(da + 3).toString();
    m.modello = q.value(da + 4).toString();
    // A NULL Tipologia reads as 1, not as 0.
    m.tipologia = q.value(da + 5).isNull() ? 1 : q.value(da + 5).toInt();
    m.targa = q.value(da + 6).toString();
    // Prezzo holds the integer from Importo::decimillesimi and is read back with
    // Importo::daDecimi.
    m.prezzo = Importo::daDecimi(q.value(da + 7).toLongLong());
    m.inizio = sql::leggiData(q.value(da + 8));
    m.scadenza = sql::leggiData(q.value(da + 9));
    m.codicePeriodo = q.value(da + 10).toString().trimmed();
    m.ubicazione = q.value(da + 11).toString();
    m.inEssere = q.value(da + 12).toBool();
    return m;
}

std::vector<abbonati::Mezzo> diCliente(Database& archivio, qint64 idCliente) {
    QSqlQuery q =
        sql::esegui(archivio,
                    QStringLiteral("SELECT %1 FROM Mezzo WHERE Relazione = ? ORDER BY Tipo_Mezzo, ID_Mezzo")
                        .arg(kColonne),
                    {idCliente});
    std::vector<abbonati::Mezzo> righe;
    while (q.next()) righe.push_back(leggiMezzo(q));
    return righe;
}

std::optional<abbonati::Mezzo> mezzo(Database& archivio, qint64 id) {
    QSqlQuery q =
        sql::esegui(archivio, QStringLiteral("SELECT %1 FROM Mezzo WHERE ID_Mezzo = ?").arg(kColonne), {id});
    if (!q.next()) return std::nullopt;
    return leggiMezzo(q);
}

// Runs no transaction of its own; brand, model, plate and location are uppercased and every new
// vehicle starts running.
qint64 inserisci(Database& archivio, const abbonati::Mezzo& m) {
    return sql::inserisci(
        archivio,
        QStringLiteral("INSERT INTO Mezzo (Relazione, Tipo_Mezzo, Marca, Modello, Tipologia, Targa, Prezzo, "
                       "Data_Inizio, Data_Scadenza, tipo_abbonamento, Ubicazione, In_essere) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {m.idCliente, m.tipoMezzo, m.marca.toUpper(), m.modello.toUpper(), m.tipologia, m.targa.toUpper(),
         m.prezzo.decimillesimi(), sql::data(archivio, m.inizio), sql::data(archivio, m.scadenza),
         m.codicePeriodo, m.ubicazione.toUpper(), true},
        QStringLiteral("ID_Mezzo"));
}

// Leaves tipo_abbonamento and In_essere untouched; a gone row affects zero rows and returns false,
// though the transaction is still confirmed.
bool aggiorna(Database& archivio, const abbonati::Mezzo& m) {
    Transazione t(archivio);
    const int cambiate =
        sql::esegui(
            archivio,
            QStringLiteral("UPDATE Mezzo SET Tipo_Mezzo = ?, Marca = ?, Modello = ?, Tipologia = ?, "
                           "Targa = ?, Prezzo = ?, Data_Inizio = ?, Data_Scadenza = ?, Ubicazione = ? "
                           "WHERE ID_Mezzo = ?"),
            {m.tipoMezzo, m.marca.toUpper(), m.modello.toUpper(), m.tipologia, m.targa.toUpper(),
             m.prezzo.decimillesimi(), sql::data(archivio, m.inizio), sql::data(archivio, m.scadenza),
             m.ubicazione.toUpper(), m.id})
            .numRowsAffected();
    t.conferma();
    return cambiate == 1;
}

bool elimina(Database& archivio, qint64 id) {
    Transazione t(archivio);
    // Memos go first, keyed by Campo_Razione; if the vehicle delete then affects no row the
    // function returns before conferma.
    sql::esegui(archivio, QStringLiteral("DELETE FROM Memo WHERE Campo_Razione = ?"), {id});
    if (sql::esegui(archivio, QStringLiteral("DELETE FROM Mezzo WHERE ID_Mezzo = ?"), {id})
            .numRowsAffected() != 1)
        return false;
    t.conferma();
    return true;
}

bool spostaScadenza(Database& archivio, qint64 id, const QDate& da, const QDate& a) {
    // Success means exactly one row matched both the id and the old expiry as written by
    // sql::data.
    return sql::esegui(
               archivio,
               QStringLiteral("UPDATE Mezzo SET Data_Scadenza = ? WHERE ID_Mezzo = ? AND Data_Scadenza = ?"),
               {sql::data(archivio, a), id, sql::data(archivio, da)})
               .numRowsAffected() == 1;
}

QStringList tipiMezzo(Database& archivio) {
    // Empty kinds are excluded by the query; the lists come back in the database's sort order.
    return colonna(sql::esegui(
        archivio,
        QStringLiteral("SELECT DISTINCT Tipo_Mezzo FROM Mezzo WHERE Tipo_Mezzo <> '' ORDER BY Tipo_Mezzo")));
}

QStringList marche(Database& archivio) {
    return colonna(sql::esegui(
        archivio, QStringLiteral("SELECT DISTINCT Marca FROM Mezzo WHERE Marca <> '' ORDER BY Marca")));
}

QStringList modelli(Database& archivio, const QString& marca) {
    return colonna(sql::esegui(
        archivio,
        QStringLiteral(
            "SELECT DISTINCT Modello FROM Mezzo WHERE Marca = ? AND Modello <> '' ORDER BY Modello"),
        {marca}));
}

// Counts every row with the plate, no id excluded, as the database compares them.
bool targaPresente(Database& archivio, const QString& targa) {
    return sql::valoreSingolo(archivio, QStringLiteral("SELECT count(*) FROM Mezzo WHERE Targa = ?"), {targa})
               .toInt() > 0;
}

bool correggi(Database& archivio, const abbonati::Mezzo& prima, const abbonati::Mezzo& dopo) {
    Transazione t(archivio);
    // the fee, the period and the expiry the operator saw, or another desk has changed them
    QString condizione = QStringLiteral(" WHERE ID_Mezzo = ? AND Prezzo = ? AND tipo_abbonamento = ?");
    // The first nine values fill the SET placeholders in order, then the id, old fee and old
    // period fill the WHERE; the old expiry, when valid, is appended last to match.
    QVariantList valori{dopo.tipoMezzo,
                        dopo.marca.toUpper(),
                        dopo.modello.toUpper(),
                        dopo.tipologia,
                        dopo.targa.toUpper(),
                        dopo.prezzo.decimillesimi(),
                        sql::data(archivio, dopo.inizio),
                        sql::data(archivio, dopo.scadenza),
                        dopo.codicePeriodo,
                        prima.id,
                        prima.prezzo.decimillesimi(),
                        prima.codicePeriodo};
    // An invalid old expiry is matched with IS NULL, since an = comparison never matches a NULL
    // column.
    if (prima.scadenza.isValid()) {
        condizione += QStringLiteral(" AND Data_Scadenza = ?");
        valori << sql::data(archivio, prima.scadenza);
    } else {
        condizione += QStringLiteral(" AND Data_Scadenza IS NULL");
    }
    // No row affected means the vehicle is gone or its fee, period or expiry changed; the return
    // skips the journal and conferma.
    if (sql::esegui(archivio,
                    QStringLiteral("UPDATE Mezzo SET Tipo_Mezzo = ?, Marca = ?, Modello = ?, Tipologia = ?, "
                                   "Targa = ?, Prezzo = ?, Data_Inizio = ?, Data_Scadenza = ?, "
                                   "tipo_abbonamento = ?") +
                        condizione,
                    valori)
            .numRowsAffected() != 1)
        return false;
    // Formats the fields a correction may change, so the entry shows before and after in one
    // layout.
    const auto testo = [](const abbonati::Mezzo& m) {
        return QStringLiteral("%1 %2 %3 %4 retta %5 scadenza %6 periodo %7")
            .arg(m.tipoMezzo, m.marca, m.modello, m.targa, m.prezzo.formatoSemplice(),
                 m.scadenza.toString(QStringLiteral("dd/MM/yyyy")), m.codicePeriodo);
    };
    // The last value is the fee difference, dopo minus prima: a fee raised from 50 to 60 records
    // 10.
    registro_sql::annota(archivio, {registro_sql::Azione::AbbonamentoModificato,
                                    QStringLiteral("Veicolo %1 (%2)").arg(prima.id).arg(prima.descrizione()),
                                    testo(prima), testo(dopo), dopo.prezzo - prima.prezzo});
    t.conferma();
    return true;
}

bool impostaInEssere(Database& archivio, qint64 id, bool inEssere) {
    Transazione t(archivio);
    // Requiring the opposite state makes a repeated call, or a gone vehicle, affect no row and
    // return false with nothing journaled.
    if (sql::esegui(archivio,
                    QStringLiteral("UPDATE Mezzo SET In_essere = ? WHERE ID_Mezzo = ? AND In_essere = ?"),
                    {inEssere, id, !inEssere})
            .numRowsAffected() != 1)
        return false;
    // The vehicle is re-read only for its description; if it is missing the label is empty.
    const auto m = mezzo(archivio, id);
    const QString attivo = QStringLiteral("attivo"), fermo = QStringLiteral("disattivato");
    // Old value then new: turning on records "disattivato" to "attivo", turning off the reverse.
    registro_sql::annota(archivio,
                         {registro_sql::Azione::AbbonamentoModificato,
                          QStringLiteral("Veicolo %1 (%2)").arg(id).arg(m ? m->descrizione() : QString()),
                          inEssere ? fermo : attivo, inEssere ? attivo : fermo});
    t.conferma();
    return true;
}

}  // namespace abbonamenti_sql
