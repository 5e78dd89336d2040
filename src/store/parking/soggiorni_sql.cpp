/*
 * Reads and writes stays in Auto and their further payments in Pagamenti_Sosta. Every stay query
 * selects the column list from colonne, which ends with the sum of further payments, and leggi
 * maps those nineteen positions onto a Soggiorno. pagamenti and somma join a condition on first
 * payments in Auto with one on further payments, for lists and for totals. cancellaGiorno and
 * periodiDelGiorno share the condition built by sosteDelGiorno. Deleting reads the cones and the
 * takings before it removes the rows.
 */
#include "parking/soggiorni_sql.h"

#include "archivio/sql.h"
#include "archivio/transazione.h"
#include "common/date_italiane.h"
#include "parking/birilli_scritture.h"
#include "parking/birilli_sql.h"
#include "parking/soggiorni_scritture.h"
#include "registro/registro_scritture.h"
#include "registro/registro_sql.h"

#include <QSqlQuery>
#include <algorithm>
#include <tuple>

namespace soggiorni_sql {

// The last column is a correlated subquery: the sum of that stay's further payments, 0 when it has
// none. leggi reads it at position 18 as pagatoDopo.
QString colonne() {
    return QStringLiteral(
        "conta, Data, Tipo_Assistenza, Targa, Marca, Modello, Data_Entrata, Data_Uscita, Tempo, Costo, "
        "Pagato, "
        "Utente, Birillo, Tipo, Uscita, Data_Pagamento, ID_Utente, Tipo_Pagamento, "
        "(SELECT coalesce(sum(Pagamenti_Sosta.Importo), 0) FROM Pagamenti_Sosta "
        "WHERE Pagamenti_Sosta.conta = Auto.conta)");
}

// Positions follow colonne(), and ID_Utente fills idCassa. selectPagamentiUlteriori keeps the same
// positions, so its rows are read here too.
Soggiorno leggi(const sql::Righe& r) {
    Soggiorno s;
    s.conta = r.intero(0);
    s.data = r.data(1);
    s.tipoSosta = TipoSosta::daTesto(r.testo(2));
    s.targa = r.testo(3);
    s.marca = r.testo(4);
    s.modello = r.testo(5);
    s.oraEntrata = r.testo(6);
    s.oraUscita = r.testo(7);
    s.tempo = r.testo(8);
    s.costo = Importo::daDecimi(r.intero(9));
    s.pagato = r.siNo(10);
    s.utente = r.testo(11);
    s.birillo = r.testo(12);
    s.tipo = r.testo(13);
    s.uscito = r.siNo(14);
    s.dataPagamento = r.data(15);
    s.idCassa = r.intero(16);
    s.tipoPagamento = r.testo(17);
    s.pagatoDopo = Importo::daDecimi(r.intero(18));
    return s;
}

// The ? placeholders in testo are bound from valori in order. A result with no rows gives an empty
// vector.
std::vector<Soggiorno> tutti(Database& archivio, const QString& testo, const QVariantList& valori) {
    sql::Righe r(archivio, testo, valori);
    std::vector<Soggiorno> righe;
    while (r.prossima()) righe.push_back(leggi(r));
    return righe;
}

// Gives one row per further payment, shaped like a stay. The payment's amount, date, ID_Utente and
// type take the places of Costo, Data_Pagamento, ID_Utente and Tipo_Pagamento. Position 18 is 0,
// so pagatoDopo is not counted a second time. The text ends with "WHERE " so callers append their
// condition.
QString selectPagamentiUlteriori() {
    return QStringLiteral(
        "SELECT Auto.conta, Auto.Data, Auto.Tipo_Assistenza, Auto.Targa, Auto.Marca, Auto.Modello, "
        "Auto.Data_Entrata, Auto.Data_Uscita, Auto.Tempo, Pagamenti_Sosta.Importo, Auto.Pagato, Auto.Utente, "
        "Auto.Birillo, Auto.Tipo, Auto.Uscita, Pagamenti_Sosta.Data_Pagamento, Pagamenti_Sosta.ID_Utente, "
        "Pagamenti_Sosta.Tipo_Pagamento, 0 FROM Pagamenti_Sosta JOIN Auto ON Auto.conta = "
        "Pagamenti_Sosta.conta "
        "WHERE ");
}

namespace {

// Built once, when the program loads, and reused by every stay query.
const QString kColonne = colonne();
const QString kPagamentiUlteriori = selectPagamentiUlteriori();

// Every payment taken for stays, one row each: the first payments of the
// stays of Auto where `primi` holds and the further payments where `ulteriori`
// holds (over Pagamenti_Sosta and Auto); newest payment day first.
std::vector<Soggiorno> pagamenti(Database& archivio, const QString& primi, const QVariantList& valoriPrimi,
                                 const QString& ulteriori, const QVariantList& valoriUlteriori) {
    auto righe =
        tutti(archivio, QStringLiteral("SELECT %1 FROM Auto WHERE %2").arg(kColonne, primi), valoriPrimi);
    auto altre = tutti(archivio, kPagamentiUlteriori + ulteriori, valoriUlteriori);
    righe.insert(righe.end(), altre.begin(), altre.end());
    // Rows are sorted by payment date, then by conta, both descending: a payment on the 5th comes
    // before one on the 3rd. stable_sort keeps rows that tie on both keys in their read order, so
    // a stay's first payment comes before its further payments on the same day.
    std::stable_sort(righe.begin(), righe.end(), [](const Soggiorno& a, const Soggiorno& b) {
        return std::tie(a.dataPagamento, a.conta) > std::tie(b.dataPagamento, b.conta);
    });
    return righe;
}

// The sum of the same payments.
Importo somma(Database& archivio, const QString& primi, const QVariantList& valoriPrimi,
              const QString& ulteriori, const QVariantList& valoriUlteriori) {
    // Each part sums to 0 when nothing matches, and the two parts are added.
    const auto valore = [&](const QString& testo, const QVariantList& valori) {
        return Importo::daDecimi(sql::valoreSingolo(archivio, testo, valori).toLongLong());
    };
    return valore(QStringLiteral("SELECT coalesce(sum(Costo), 0) FROM Auto WHERE %1").arg(primi),
                  valoriPrimi) +
           valore(QStringLiteral("SELECT coalesce(sum(Pagamenti_Sosta.Importo), 0) FROM Pagamenti_Sosta JOIN "
                                 "Auto ON Auto.conta = Pagamenti_Sosta.conta WHERE %1")
                      .arg(ulteriori),
                  valoriUlteriori);
}

}  // namespace

// For example, stay 12 with plate AB123 gives "Sosta 12 AB123 del " followed by its date in the
// date_italiane format.
QString nelRegistro(const Soggiorno& s) {
    return QStringLiteral("Sosta %1 %2 del %3").arg(s.conta).arg(s.targa, date_italiane::formatoData(s.data));
}

// The cash period is added only for a paid stay with a nonzero idCassa. The text then ends with ",
// uscita" or ", in garage".
QString statoNelRegistro(const Soggiorno& s) {
    QString stato =
        s.pagato ? QStringLiteral("pagata %1 (%2)").arg(s.costoTotale().formatoMigliaia(), s.tipoPagamento)
                 : QStringLiteral("non pagata");
    if (s.pagato && s.idCassa) stato += QStringLiteral(" cassa %1").arg(s.idCassa);
    return stato + (s.uscito ? QStringLiteral(", uscita") : QStringLiteral(", in garage"));
}

// Uscita is not in the column list, so the table's default applies. An idCassa of 0 is written as
// a typed LongLong NULL. The new conta comes back from sql::inserisci.
qint64 inserisci(Database& archivio, const Soggiorno& s) {
    return sql::inserisci(
        archivio,
        QStringLiteral(
            "INSERT INTO Auto (Data, Tipo_Assistenza, Targa, Marca, Modello, Data_Entrata, Data_Uscita, "
            "Tempo, Costo, Pagato, Utente, Birillo, Tipo, Data_Pagamento, ID_Utente) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {sql::data(archivio, s.data), s.tipoSosta.testo(), s.targa, s.marca, s.modello, s.oraEntrata,
         s.oraUscita, s.tempo, s.costo.decimillesimi(), s.pagato, s.utente, s.birillo, s.tipo,
         sql::data(archivio, s.dataPagamento),
         s.idCassa != 0 ? QVariant(s.idCassa) : QVariant(QMetaType(QMetaType::LongLong))},
        QStringLiteral("conta"));
}

std::vector<Soggiorno> delGiorno(Database& archivio, const QDate& giorno) {
    return tutti(archivio, QStringLiteral("SELECT %1 FROM Auto WHERE Data = ? ORDER BY conta").arg(kColonne),
                 {sql::data(archivio, giorno)});
}

// Returns stays not yet out whose entry day is on or before finoAl, lowest number first.
std::vector<Soggiorno> inGarage(Database& archivio, const QDate& finoAl) {
    return tutti(
        archivio,
        QStringLiteral("SELECT %1 FROM Auto WHERE Uscita = ? AND Data <= ? ORDER BY conta").arg(kColonne),
        {false, sql::data(archivio, finoAl)});
}

// With ancheInGarage, stays of any day that are still inside are added. Highest number first.
std::vector<Soggiorno> perTabellone(Database& archivio, const QDate& giorno, bool ancheInGarage) {
    if (!ancheInGarage)
        return tutti(archivio,
                     QStringLiteral("SELECT %1 FROM Auto WHERE Data = ? ORDER BY conta DESC").arg(kColonne),
                     {sql::data(archivio, giorno)});
    return tutti(
        archivio,
        QStringLiteral("SELECT %1 FROM Auto WHERE Data = ? OR Uscita = ? ORDER BY conta DESC").arg(kColonne),
        {sql::data(archivio, giorno), false});
}

// Takings by payment day: paid stays whose Data_Pagamento is giorno, plus further payments dated
// giorno, whatever day their stay entered.
Importo incassoPerPagamento(Database& archivio, const QDate& giorno) {
    const QVariant d = sql::data(archivio, giorno);
    return somma(archivio, QStringLiteral("Data_Pagamento = ? AND Pagato = ?"), {d, true},
                 QStringLiteral("Pagamenti_Sosta.Data_Pagamento = ?"), {d});
}

// Takings by entry day: paid stays entered on giorno, plus every further payment of stays entered
// that day, whatever day it was paid.
Importo incassoPerEntrata(Database& archivio, const QDate& giorno) {
    const QVariant d = sql::data(archivio, giorno);
    return somma(archivio, QStringLiteral("Data = ? AND Pagato = ?"), {d, true},
                 QStringLiteral("Auto.Data = ?"), {d});
}

// The same two ways of counting as the totals above, as one row per payment.
std::vector<Soggiorno> pagati(Database& archivio, const QDate& giorno, bool perPagamento) {
    const QVariant d = sql::data(archivio, giorno);
    if (perPagamento)
        return pagamenti(archivio, QStringLiteral("Data_Pagamento = ? AND Pagato = ?"), {d, true},
                         QStringLiteral("Pagamenti_Sosta.Data_Pagamento = ?"), {d});
    return pagamenti(archivio, QStringLiteral("Data = ? AND Pagato = ?"), {d, true},
                     QStringLiteral("Auto.Data = ?"), {d});
}

// Stays of other days that are unpaid or still inside. Newest day first, then by number.
std::vector<Soggiorno> nonEspletatiAltriGiorni(Database& archivio, const QDate& giorno) {
    return tutti(
        archivio,
        QStringLiteral(
            "SELECT %1 FROM Auto WHERE (Pagato = ? OR Uscita = ?) AND Data <> ? ORDER BY Data DESC, conta")
            .arg(kColonne),
        {false, false, sql::data(archivio, giorno)});
}

namespace {

// The stays of a day cancellaGiorno deletes: the condition and its values.
std::pair<QString, QVariantList> sosteDelGiorno(Database& archivio, const QDate& giorno, bool soloEspletati) {
    // With soloEspletati, only stays that are both out and paid qualify. The condition holds only
    // placeholders, so callers put it into their text with arg and bind the values.
    if (soloEspletati)
        return {QStringLiteral("Data = ? AND Uscita = ? AND Pagato = ?"),
                {sql::data(archivio, giorno), true, true}};
    return {QStringLiteral("Data = ?"), {sql::data(archivio, giorno)}};
}

// IDs of 0 are dropped, and a NULL reads as 0, so it is dropped too. The UNION in the callers
// removes duplicates.
std::vector<qint64> periodi(Database& archivio, const QString& testo, const QVariantList& valori) {
    QSqlQuery q = sql::esegui(archivio, testo, valori);
    std::vector<qint64> ids;
    while (q.next())
        if (const qint64 id = q.value(0).toLongLong(); id != 0) ids.push_back(id);
    return ids;
}

}  // namespace

// Returns the cash periods that took money for this stay: its own when it is paid, and each
// further payment's.
std::vector<qint64> periodiDelSoggiorno(Database& archivio, qint64 conta) {
    return periodi(archivio,
                   QStringLiteral("SELECT ID_Utente FROM Auto WHERE conta = ? AND Pagato = ? "
                                  "UNION SELECT ID_Utente FROM Pagamenti_Sosta WHERE conta = ?"),
                   {conta, true, conta});
}

// The condition appears twice in the text, so its values are bound twice, with true for Pagato in
// between. With soloEspletati this gives {day, true, true, true, day, true, true}.
std::vector<qint64> periodiDelGiorno(Database& archivio, const QDate& giorno, bool soloEspletati) {
    const auto [quali, valori] = sosteDelGiorno(archivio, giorno, soloEspletati);
    return periodi(
        archivio,
        QStringLiteral("SELECT ID_Utente FROM Auto WHERE %1 AND Pagato = ? UNION SELECT ID_Utente FROM "
                       "Pagamenti_Sosta WHERE conta IN (SELECT conta FROM Auto WHERE %1)")
            .arg(quali),
        valori + QVariantList{true} + valori);
}

// The steps run in order: read the cones, sum the takings, delete the further payments, delete the
// stays, free the cones, write the journal entry. The takings must be summed while the rows still
// exist. finish releases each result before the next statement runs. The cones are freed even when
// nothing was deleted, but the journal entry is written only when at least one stay went.
int cancellaGiorno(Database& archivio, const QDate& giorno, bool soloEspletati) {
    Transazione t(archivio);
    const auto [quali, valori] = sosteDelGiorno(archivio, giorno, soloEspletati);
    // the cones of the deleted stays, to give back after the delete
    QStringList birilli;
    QSqlQuery daCancellare =
        sql::esegui(archivio, QStringLiteral("SELECT Birillo FROM Auto WHERE %1").arg(quali), valori);
    while (daCancellare.next()) birilli << daCancellare.value(0).toString();
    daCancellare.finish();
    // The first-payment part adds Pagato = true. Further payments count for every stay that
    // matches the condition.
    const Importo incasso = somma(archivio, quali + QStringLiteral(" AND Pagato = ?"),
                                  valori + QVariantList{true}, quali, valori);
    // their further payments go with them, or the takings would count money of no stay
    sql::esegui(archivio,
                QStringLiteral("DELETE FROM Pagamenti_Sosta WHERE conta IN (SELECT conta FROM Auto WHERE %1)")
                    .arg(quali),
                valori);
    QSqlQuery q = sql::esegui(archivio, QStringLiteral("DELETE FROM Auto WHERE %1").arg(quali), valori);
    const int cancellati = q.numRowsAffected();
    q.finish();
    birilli_sql::liberaDopoCancellazione(archivio, birilli);
    if (cancellati > 0)
        registro_sql::annota(
            archivio,
            {registro_sql::Azione::GiornoEliminato,
             QStringLiteral("Giornata del %1").arg(date_italiane::formatoData(giorno)),
             QStringLiteral("%1 soste%2, incasso %3")
                 .arg(cancellati)
                 .arg(soloEspletati ? QStringLiteral(" espletate") : QString(), incasso.formatoMigliaia()),
             QStringLiteral("eliminate"), incasso});
    t.conferma();
    return cancellati;
}

// Stays booked on the period, or with any further payment booked on it. Each stay appears once,
// highest number first.
std::vector<Soggiorno> dellaCassa(Database& archivio, qint64 idCassa) {
    return tutti(archivio,
                 QStringLiteral(
                     "SELECT %1 FROM Auto WHERE ID_Utente = ? OR conta IN (SELECT conta FROM Pagamenti_Sosta "
                     "WHERE ID_Utente = ?) ORDER BY conta DESC")
                     .arg(kColonne),
                 {idCassa, idCassa});
}

// Gives one row per payment taken on the period, first or further.
std::vector<Soggiorno> dellaCassaPerPagamento(Database& archivio, qint64 idCassa) {
    return pagamenti(archivio, QStringLiteral("ID_Utente = ?"), {idCassa},
                     QStringLiteral("Pagamenti_Sosta.ID_Utente = ?"), {idCassa});
}

// The recursion ends when no earlier day exists; that final NULL is dropped, and the days come out
// newest first.
std::vector<QDate> giorniConSoste(Database& archivio) {
    // a few thousand days among a million stays: one seek on ix_auto_data per day, from
    // the newest back, instead of a walk over every stay's entry in that index
    sql::Righe r(archivio,
                 QStringLiteral("WITH RECURSIVE giorni(giorno) AS ("
                                "SELECT max(Data) FROM Auto "
                                "UNION ALL SELECT (SELECT max(Data) FROM Auto WHERE Data < giorni.giorno) "
                                "FROM giorni WHERE giorni.giorno IS NOT NULL) "
                                "SELECT giorno FROM giorni WHERE giorno IS NOT NULL"));
    std::vector<QDate> giorni;
    while (r.prossima()) giorni.push_back(r.data(0));
    return giorni;
}

// oggi is always in the list, even when it has no stays, and it is never repeated. With soloSette
// the seven newest days are read before oggi is added, so the list holds at most eight days.
// Invalid dates are skipped, and the result is sorted newest first.
std::vector<QDate> giorniDelTabellone(Database& archivio, const QDate& oggi, bool soloSette) {
    QSqlQuery q = sql::esegui(
        archivio, QStringLiteral("SELECT DISTINCT Data FROM Auto WHERE Data IS NOT NULL ORDER BY Data DESC%1")
                      .arg(soloSette ? QStringLiteral(" LIMIT 7") : QString()));
    std::vector<QDate> giorni{oggi};
    while (q.next()) {
        const QDate d = sql::leggiData(q.value(0));
        if (d.isValid() && d != oggi) giorni.push_back(d);
    }
    std::sort(giorni.begin(), giorni.end(), std::greater<>());
    return giorni;
}

// Counts stays not yet out, grouped by the first 14 characters of their kind. Kinds that share
// those characters are counted together.
std::map<QString, int> contatoriInGarage(Database& archivio) {
    QSqlQuery q = sql::esegui(
        archivio,
        QStringLiteral("SELECT substr(Tipo_Assistenza, 1, 14) AS tipo, count(*) FROM Auto WHERE Uscita = ? "
                       "GROUP BY substr(Tipo_Assistenza, 1, 14)"),
        {false});
    std::map<QString, int> contatori;
    while (q.next()) contatori[q.value(0).toString()] = q.value(1).toInt();
    return contatori;
}

// The same grouping, for the stays entered on giorno.
std::map<QString, int> contatoriPerTipo(Database& archivio, const QDate& giorno) {
    QSqlQuery q = sql::esegui(
        archivio,
        QStringLiteral("SELECT substr(Tipo_Assistenza, 1, 14) AS tipo, count(*) FROM Auto WHERE Data = ? "
                       "GROUP BY substr(Tipo_Assistenza, 1, 14)"),
        {sql::data(archivio, giorno)});
    std::map<QString, int> contatori;
    while (q.next()) contatori[q.value(0).toString()] = q.value(1).toInt();
    return contatori;
}

}  // namespace soggiorni_sql
