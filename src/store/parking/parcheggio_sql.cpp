/*
 * Reads and writes for the timed-parking window: the price list in Parametri, the auxiliary
 * tariffs, the kinds of stay, the plate archive Traccia_Auto, stays in Auto and the cards in
 * Anagrafica_giornaliera_notturna. Each write runs inside a Transazione that is confirmed with
 * conferma only after its last statement. Reads give nothing rather than a value when no row
 * matches. A new stay is inserted through soggiorni_sql::inserisci. Deleting a stay also removes
 * its further payments, gives its cone back through birilli_sql and notes the deletion in the
 * journal.
 */
#include "parking/parcheggio_sql.h"

#include "archivio/sql.h"
#include "archivio/transazione.h"
#include "cash/cassa_sql.h"
#include "parking/birilli_scritture.h"
#include "parking/birilli_sql.h"
#include "parking/colonne_parametri.h"
#include "parking/ingresso.h"
#include "parking/parcheggio_scritture.h"
#include "parking/soggiorni_scritture.h"
#include "parking/soggiorni_sql.h"
#include "parking/uscite_sql.h"
#include "registro/registro_scritture.h"
#include "registro/registro_sql.h"

#include <QSqlQuery>

namespace parcheggio_sql {
namespace {

// Reads a money column by name, so the column order of Parametri does not matter. The stored
// integer goes to Importo::daDecimi.
Importo importo(const QSqlQuery& q, const char* campo) {
    return Importo::daDecimi(q.value(QString::fromLatin1(campo)).toLongLong());
}

// Collects the first column of each row, in the query's order.
QStringList colonna(QSqlQuery q) {
    QStringList valori;
    while (q.next()) valori << q.value(0).toString();
    return valori;
}

}  // namespace

// Only the row with the lowest Cod_Parametri is read, and any later rows are ignored. Each letter
// in kColonneCategorie gets its four prices, so a category added to that table appears in
// l.categorie with no change here.
std::optional<Listino> listino(Database& archivio) {
    QSqlQuery q = sql::esegui(archivio, QStringLiteral("SELECT * FROM Parametri ORDER BY Cod_Parametri"));
    if (!q.next()) return std::nullopt;
    Listino l;
    l.codice = q.value(QStringLiteral("Cod_Parametri")).toInt();
    for (const ColonneCategoria& c : kColonneCategorie)
        l.categorie[QString::fromLatin1(c.lettera)] = {importo(q, c.primaOra), importo(q, c.oreSuccessive),
                                                       importo(q, c.giorno), importo(q, c.notte)};
    l.giornaliero = importo(q, "Costo_Giornaliero");
    l.notturno = importo(q, "Costo_Notturno");
    l.festivo = importo(q, "Costo_Festivo");
    l.tolleranza = q.value(QStringLiteral("Tolleranza")).toInt();
    l.tolleranzaAttiva = q.value(QStringLiteral("Tolleranza_si_no")).toBool();
    l.frazionamento = q.value(QStringLiteral("Frazionamento")).toInt();
    l.copieIngresso = q.value(QStringLiteral("N_Stampe")).toInt();
    return l;
}

// Rows come in ID_Tariffe order, inactive ones included with their Attivo flag. Only the
// description is trimmed.
std::vector<TariffaAusiliaria> tariffeAusiliarie(Database& archivio) {
    QSqlQuery q = sql::esegui(
        archivio, QStringLiteral("SELECT ID_Tariffe, Descrizione, Tasto, Lettera, Prima_Ora, "
                                 "Ora_Successiva, Attivo FROM tariffe_Parcheggio ORDER BY ID_Tariffe"));
    std::vector<TariffaAusiliaria> righe;
    while (q.next())
        righe.push_back({q.value(0).toLongLong(), q.value(1).toString().trimmed(), q.value(2).toString(),
                         q.value(3).toString(), Importo::daDecimi(q.value(4).toLongLong()),
                         Importo::daDecimi(q.value(5).toLongLong()), q.value(6).toBool()});
    return righe;
}

// When specialeAttivo is false, "Speciale" is left out in SQL. The list is otherwise the same
// distinct, sorted Cliente values.
QStringList tipiDiSosta(Database& archivio, bool specialeAttivo) {
    if (specialeAttivo)
        return colonna(sql::esegui(
            archivio, QStringLiteral("SELECT DISTINCT Cliente FROM Lista_azioni ORDER BY Cliente")));
    return colonna(sql::esegui(
        archivio,
        QStringLiteral("SELECT DISTINCT Cliente FROM Lista_azioni WHERE Cliente <> ? ORDER BY Cliente"),
        {QStringLiteral("Speciale")}));
}

// Several archive rows may share a plate. The one with the lowest ID_Traccia_Auto wins, and its
// Altro column becomes the category.
std::optional<VeicoloNoto> veicoloInArchivio(Database& archivio, const QString& targa) {
    QSqlQuery q = sql::esegui(
        archivio,
        QStringLiteral(
            "SELECT Marca, Modello, Altro FROM Traccia_Auto WHERE Targa = ? ORDER BY ID_Traccia_Auto"),
        {targa});
    if (!q.next()) return std::nullopt;
    return VeicoloNoto{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
}

// Altro holds the category. Altro1 gets an empty string, not NULL.
void aggiungiAdArchivio(Database& archivio, const QString& targa, const VeicoloNoto& v) {
    Transazione t(archivio);
    sql::esegui(archivio,
                QStringLiteral(
                    "INSERT INTO Traccia_Auto (Targa, Marca, Modello, Altro, Altro1) VALUES (?, ?, ?, ?, ?)"),
                {targa, v.marca, v.modello, v.categoria, QString(QLatin1String(""))});
    t.conferma();
}

// The recursion stops when max finds no smaller value and yields NULL, and the outer WHERE drops
// that last row. Only the fixed names Marca or Modello are put into the text with arg.
QStringList valoriArchivio(Database& archivio, CampoArchivio campo) {
    const QString nome = campo == CampoArchivio::Marca ? QStringLiteral("Marca") : QStringLiteral("Modello");
    // DISTINCT would read every row of the archive; each step here is one seek in the
    // column's index, from the greatest value down (the same values in the same order).
    // It begins with SELECT, as reads do: a read lost with the connection is run again.
    return colonna(sql::esegui(
        archivio,
        QStringLiteral("SELECT valore FROM (WITH RECURSIVE v(valore) AS (SELECT max(%1) FROM "
                       "Traccia_Auto UNION ALL SELECT (SELECT max(%1) FROM Traccia_Auto WHERE %1 < "
                       "v.valore) FROM v WHERE v.valore IS NOT NULL) SELECT valore FROM v) AS valori "
                       "WHERE valore IS NOT NULL")
            .arg(nome)));
}

// The LIKE condition comes from sql::comeInizio and its pattern from sql::iniziaCon. quante is
// bound as the LIMIT, so quante = 10 gives at most ten plates, from the highest down.
QStringList targheCheInizianoCon(Database& archivio, const QString& inizio, int quante) {
    return colonna(sql::esegui(
        archivio,
        QStringLiteral("SELECT DISTINCT Targa FROM Traccia_Auto WHERE %1 ORDER BY Targa DESC LIMIT ?")
            .arg(sql::comeInizio(archivio, QStringLiteral("Targa"))),
        {sql::iniziaCon(inizio), quante}));
}

QStringList marcheUsate(Database& archivio) {
    return colonna(sql::esegui(
        archivio, QStringLiteral("SELECT DISTINCT Marca FROM Auto WHERE Marca IS NOT NULL ORDER BY Marca")));
}

// Matches stays entered on giorno or not yet out (Uscita false), that are unpaid, and whose plate
// contains targa. The pattern comes from sql::contiene and the operator from the engine, with
// backslash as the escape. When several stays match, the highest conta wins.
std::optional<qint64> soggiornoApertoConTarga(Database& archivio, const QString& targa, const QDate& giorno) {
    const QVariant conta = sql::valoreSingolo(
        archivio,
        QStringLiteral("SELECT conta FROM Auto WHERE (Data = ? OR Uscita = ?) AND Pagato = ? AND Targa %1 ? "
                       "ESCAPE '\\' ORDER BY conta DESC")
            .arg(sql::operatoreLike(archivio)),
        {sql::data(archivio, giorno), false, false, sql::contiene(targa)});
    if (!conta.isValid()) return std::nullopt;
    return conta.toLongLong();
}

// The result is the larger of max(conta) + 1 and counter + 1. For example, max conta 40 with the
// counter at 55 (stays 41 to 55 deleted) gives 56. An empty table with no counter row gives 1,
// because both sides fall back to 0. SQLite reads sqlite_sequence; the other engine reads the
// serial sequence of auto.conta.
qint64 prossimoNumero(Database& archivio) {
    // The counter, not max + 1: after old stays are deleted the database does not
    // hand out their numbers again.
    const QString contatore =
        archivio.motore() == Motore::SQLite
            ? QStringLiteral("(SELECT seq FROM sqlite_sequence WHERE name = 'Auto')")
            : QStringLiteral("pg_sequence_last_value(pg_get_serial_sequence('auto', 'conta')::regclass)");
    return sql::valoreSingolo(
               archivio,
               QStringLiteral(
                   "SELECT max(n) + 1 FROM (SELECT coalesce(max(conta), 0) AS n FROM Auto UNION ALL "
                   "SELECT coalesce(%1, 0)) AS numeri")
                   .arg(contatore))
        .toLongLong();
}

// The stay is taken by value and returned with conta filled in, plus the padded plate when
// targaDalNumero is set. With no open cash period, idCassa is 0, which inserisci writes as NULL.
Soggiorno scriviIngresso(Database& archivio, Soggiorno s, bool targaDalNumero) {
    Transazione t(archivio);
    if (s.pagato) {
        // paid at the desk on entering: the day's takings and the closing of the period count it
        const auto cassa = cassa_sql::aperto(archivio);
        s.dataPagamento = s.data;
        s.idCassa = cassa ? cassa->id : 0;
    }
    s.conta = soggiorni_sql::inserisci(archivio, s);
    // The plate needs a second UPDATE because the number is known only after the insert. Both
    // statements run in the same transaction.
    if (targaDalNumero) {
        // the key the insert gave is unique across desks; a number shown earlier was only a guess
        s.targa = ingresso::numeroProgressivo(s.conta);
        sql::esegui(archivio, QStringLiteral("UPDATE Auto SET Targa = ? WHERE conta = ?"),
                    {s.targa, s.conta});
    }
    t.conferma();
    return s;
}

// The stay is written as given, and only its new number comes back.
qint64 registraIngresso(Database& archivio, const Soggiorno& soggiorno) {
    return scriviIngresso(archivio, soggiorno, false).conta;
}

// The current kind is read inside the transaction, before the update. Leaving a convention sets
// Tipo to "P" and returns true. Entering a convention, or moving from one convention to another,
// sets Tipo to "-". Any other change touches only Tipo_Assistenza.
bool cambiaTipo(Database& archivio, qint64 conta, const TipoSosta& nuovo) {
    Transazione t(archivio);
    const TipoSosta vecchio = TipoSosta::daTesto(
        sql::valoreSingolo(archivio, QStringLiteral("SELECT Tipo_Assistenza FROM Auto WHERE conta = ?"),
                           {conta})
            .toString());
    const bool daConvenzione = vecchio.inConvenzione() && !nuovo.inConvenzione();
    const QString nuovoTipo = nuovo.testo();
    if (daConvenzione)
        sql::esegui(archivio, QStringLiteral("UPDATE Auto SET Tipo_Assistenza = ?, Tipo = ? WHERE conta = ?"),
                    {nuovoTipo, QStringLiteral("P"), conta});
    else if (nuovo.inConvenzione())
        sql::esegui(archivio, QStringLiteral("UPDATE Auto SET Tipo_Assistenza = ?, Tipo = ? WHERE conta = ?"),
                    {nuovoTipo, QStringLiteral("-"), conta});
    else
        sql::esegui(archivio, QStringLiteral("UPDATE Auto SET Tipo_Assistenza = ? WHERE conta = ?"),
                    {nuovoTipo, conta});
    t.conferma();
    return daConvenzione;
}

void cambiaCategoria(Database& archivio, qint64 conta, const QString& lettera) {
    Transazione t(archivio);
    sql::esegui(archivio, QStringLiteral("UPDATE Auto SET Tipo = ? WHERE conta = ?"), {lettera, conta});
    t.conferma();
}

// The stay is read first; when none has this number, the function returns before any write. The
// cone text is read before the Auto row is deleted. Further payments are deleted before the stay.
// The journal records the total cost when the stay was paid, and an empty Importo otherwise.
void eliminaSoggiorno(Database& archivio, qint64 conta, const QString& motivo) {
    Transazione t(archivio);
    const auto s = uscite_sql::soggiorno(archivio, conta);
    if (!s) return;
    const QString birillo = birilli_sql::birilloDelSoggiorno(archivio, conta);
    sql::esegui(archivio, QStringLiteral("DELETE FROM Pagamenti_Sosta WHERE conta = ?"), {conta});
    sql::esegui(archivio, QStringLiteral("DELETE FROM Auto WHERE conta = ?"), {conta});
    birilli_sql::liberaDopoCancellazione(archivio, {birillo});
    registro_sql::annota(archivio, {registro_sql::Azione::SoggiornoEliminato, soggiorni_sql::nelRegistro(*s),
                                    soggiorni_sql::statoNelRegistro(*s), QStringLiteral("eliminata"),
                                    s->pagato ? s->costoTotale() : Importo(), motivo});
    t.conferma();
}

// A card is returned only when exactly one row has this key. Zero rows or several rows both give
// nothing.
std::optional<Anagrafica> anagrafica(Database& archivio, qint64 conta) {
    QSqlQuery q = sql::esegui(
        archivio,
        QStringLiteral(
            "SELECT Anagrafica_cli, telefono, Altro FROM Anagrafica_giornaliera_notturna WHERE Chiave = ?"),
        {conta});
    if (!q.next()) return std::nullopt;
    Anagrafica a{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
    if (q.next()) return std::nullopt;  // more than one card: treated as none, as the card window does
    return a;
}

// The count is read before the transaction opens. With exactly one card, that card is updated.
// With zero, or with several, a new row is inserted.
void salvaAnagrafica(Database& archivio, qint64 conta, const Anagrafica& dati) {
    const bool esiste =
        sql::valoreSingolo(archivio,
                           QStringLiteral("SELECT count(*) FROM Anagrafica_giornaliera_notturna "
                                          "WHERE Chiave = ?"),
                           {conta})
            .toInt() == 1;
    Transazione t(archivio);
    if (esiste)
        sql::esegui(
            archivio,
            QStringLiteral("UPDATE Anagrafica_giornaliera_notturna SET Anagrafica_cli = ?, telefono = ?, "
                           "Altro = ? WHERE Chiave = ?"),
            {dati.nome, dati.telefono, dati.altro, conta});
    else
        sql::esegui(
            archivio,
            QStringLiteral("INSERT INTO Anagrafica_giornaliera_notturna (Chiave, Anagrafica_cli, telefono, "
                           "Altro) VALUES (?, ?, ?, ?)"),
            {conta, dati.nome, dati.telefono, dati.altro});
    t.conferma();
}

}  // namespace parcheggio_sql
