/*
 * Keeps one fixed layout per ArchivioLavoro kind and uses it to create, empty, fill and read the
 * small work files. Opening prepares each table so its columns match the layout exactly,
 * recreating it when they differ. Filling empties both tables and inserts the heading row and the
 * lines in one transaction, matching field names to layout columns without regard to case. Reading
 * returns every table's rows in rowid order with only the non-NULL fields. A kind missing from the
 * layout map makes std::map::at throw std::out_of_range.
 */
#include "archivio/archivi_lavoro.h"

#include "archivio/errore_archivio.h"
#include "archivio/sql.h"
#include "archivio/transazione.h"

#include <QFileInfo>
#include <QSqlRecord>
#include <algorithm>
#include <map>

namespace {

// Example: ("Colonna", 3) gives Colonna0, Colonna1, Colonna2; zero or a negative count gives an
// empty list.
QStringList colonneNumerate(const QString& prefisso, int quante) {
    QStringList c;
    for (int i = 0; i < quante; ++i) c << prefisso + QString::number(i);
    return c;
}

// Built once on the first call as a function-local static; Abbonati has no heading columns.
const std::map<ArchivioLavoro, StrutturaArchivioLavoro>& strutture() {
    static const std::map<ArchivioLavoro, StrutturaArchivioLavoro> s = {
        {ArchivioLavoro::GrigliaParcheggio,
         {"REPORT_Griglia_parcheggio.mdb",
          {"data_Giorno_da", "data_Giorno_a"},
          "Mobile",
          {"Tipologia", "Veicolo", "Data", "entrata", "uscita", "Tempo", "Altro1", "Costo"}}},
        {ArchivioLavoro::Abbonati,
         {"report.mdb",
          {},
          "Mobile",
          {"Cliente", "Tel", "Veicolo", "Marca", "Modello", "Tipo", "Targa", "Altro", "Tada_Arrivo"}}},
        {ArchivioLavoro::Rette,
         {"report_rette.mdb",
          {"Titolo", "Genere"},
          "Mobile",
          {"Cliente", "Targa", "Tada_Arrivo", "Altro", "Tel", "Veicolo", "Marca", "Modello", "Tipo"}}},
        {ArchivioLavoro::Fatture,
         {"Fatture.mdb",
          {"rep_nome", "rep_Via_Citta", "rep_partita_iva", "rep_data", "rep_numero", "imponibile", "Iva",
           "Totale", "Iban", "Pagamento", "Esenzione"},
          "variabile",
          {"rep_mob_Tipo", "rep_mob_Descrizione", "rep_mob_Prezzo"}}},
        {ArchivioLavoro::AgendaSettimana,
         {"Agenda_Appuntamenti.mdb",
          {"Ora", "Lunedi", "Martedi", "Mercoledi", "Giovedi", "Venerdi", "Sabato", "Domenica"},
          "Variabile",
          colonneNumerate("Colonna", 8)}},
        {ArchivioLavoro::AgendaGiorno,
         {"Agenda_Appuntamenti_giorno.mdb", {"Ora", "Giorno"}, "Variabile", colonneNumerate("Colonna", 2)}},
        {ArchivioLavoro::Registro,
         {"report_registro.mdb",
          {"Titolo", "Periodo"},
          "Mobile",
          {"Quando", "Postazione", "Operatore", "Azione", "Oggetto", "Importo", "Motivo"}}},
    };
    return s;
}

// A table needs at least one column, so an empty layout becomes the single column Vuoto; prepara
// compares against the same substitution, so such a table is not dropped and recreated on every
// open.
QStringList colonneDaCreare(const QStringList& colonne) {
    return colonne.isEmpty() ? QStringList{QStringLiteral("Vuoto")} : colonne;
}

// Column and table names are pasted into the SQL unquoted, so they must come from the layout map;
// every column is TEXT.
QString crea(const QString& tabella, const QStringList& colonne) {
    QStringList definizioni;
    for (const QString& c : colonneDaCreare(colonne)) definizioni << c + QStringLiteral(" TEXT");
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)")
        .arg(tabella, definizioni.join(QStringLiteral(", ")));
}

// A work database only holds the last report's rows: a table of an older layout is made anew.
void prepara(Database& lavoro, const QString& tabella, const QStringList& colonne) {
    // The SELECT with LIMIT 0 returns no rows but still carries the table's column names in its
    // record.
    sql::esegui(lavoro, crea(tabella, colonne));
    const QSqlRecord presenti =
        sql::esegui(lavoro, QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(tabella)).record();
    QStringList nomi;
    for (int i = 0; i < presenti.count(); ++i) nomi << presenti.fieldName(i);
    // The QStringList comparison is order- and case-sensitive: a table with the same columns in
    // another order is dropped too, losing its rows.
    if (nomi == colonneDaCreare(colonne)) return;
    sql::esegui(lavoro, QStringLiteral("DROP TABLE ") + tabella);
    sql::esegui(lavoro, crea(tabella, colonne));
}

}  // namespace

const StrutturaArchivioLavoro& strutturaArchivioLavoro(ArchivioLavoro archivio) {
    return strutture().at(archivio);
}

// apriFileLocale creates the file when it does not exist; both tables are prepared in one
// transaction so a failure does not leave one table updated and the other not.
std::unique_ptr<Database> apriArchivioLavoro(const QString& cartellaDati, ArchivioLavoro archivio) {
    const StrutturaArchivioLavoro& s = strutturaArchivioLavoro(archivio);
    auto lavoro = Database::apriFileLocale(cartellaDati + s.nomeFile);
    Transazione transazione(*lavoro);
    prepara(*lavoro, QStringLiteral("Fisso"), s.colonneFisso);
    prepara(*lavoro, s.tabellaRighe, s.colonneRighe);
    transazione.conferma();
    return lavoro;
}

void svuotaArchivioLavoro(Database& lavoro, ArchivioLavoro archivio) {
    Transazione transazione(lavoro);
    sql::esegui(lavoro, QStringLiteral("DELETE FROM Fisso"));
    sql::esegui(lavoro, QStringLiteral("DELETE FROM ") + strutturaArchivioLavoro(archivio).tabellaRighe);
    transazione.conferma();
}

namespace {

// Each key of riga is looked up among the layout columns ignoring case and stored under the
// layout's spelling: key "targa" for Rette is written to column Targa. An unknown key throws
// before any INSERT of this row.
void inserisci(Database& lavoro, const QString& tabella, const QStringList& colonne,
               const DatiReport::Riga& riga) {
    QStringList campi;
    QVariantList valori;
    for (auto it = riga.cbegin(); it != riga.cend(); ++it) {
        const auto nome = std::find_if(colonne.cbegin(), colonne.cend(), [&](const QString& c) {
            return c.compare(it.key(), Qt::CaseInsensitive) == 0;
        });
        if (nome == colonne.cend())
            throw ErroreArchivio(
                QStringLiteral("Il campo %1 non esiste nella tabella %2 dell'archivio di stampa.")
                    .arg(it.key(), tabella));
        campi << *nome;
        valori << it.value();
    }
    // An empty row writes nothing, so an empty heading leaves Fisso without rows and leggi later
    // returns no heading.
    if (campi.isEmpty()) return;
    sql::esegui(lavoro,
                QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(tabella, campi.join(QStringLiteral(", ")),
                         QStringList(campi.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                valori);
}

// Returns nothing without a query for an empty layout; NULL columns are left out of the map, so a
// row read back holds just the fields that were written.
std::vector<DatiReport::Riga> leggi(Database& lavoro, const QString& tabella, const QStringList& colonne) {
    std::vector<DatiReport::Riga> righe;
    if (colonne.isEmpty()) return righe;
    QSqlQuery q = sql::esegui(
        lavoro,
        QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(colonne.join(QStringLiteral(", ")), tabella));
    while (q.next()) {
        DatiReport::Riga riga;
        for (int i = 0; i < colonne.size(); ++i)
            if (!q.isNull(i)) riga.insert(colonne[i], q.value(i).toString());
        righe.push_back(riga);
    }
    return righe;
}

}  // namespace

// Both DELETEs and every INSERT share one transaction; an unknown field thrown by inserisci
// happens before conferma.
void riempiArchivioLavoro(Database& lavoro, ArchivioLavoro archivio, const DatiReport& dati) {
    const StrutturaArchivioLavoro& s = strutturaArchivioLavoro(archivio);
    Transazione transazione(lavoro);
    sql::esegui(lavoro, QStringLiteral("DELETE FROM Fisso"));
    sql::esegui(lavoro, QStringLiteral("DELETE FROM ") + s.tabellaRighe);
    inserisci(lavoro, QStringLiteral("Fisso"), s.colonneFisso, dati.fisso);
    for (const DatiReport::Riga& riga : dati.righe) inserisci(lavoro, s.tabellaRighe, s.colonneRighe, riga);
    transazione.conferma();
}

// Checks for the file first so that reading never creates a work file; when it exists,
// apriArchivioLavoro may still recreate tables whose layout changed, and only the first Fisso row
// becomes the heading.
std::optional<DatiReport> leggiArchivioLavoro(const QString& cartellaDati, ArchivioLavoro archivio) {
    const StrutturaArchivioLavoro& s = strutturaArchivioLavoro(archivio);
    if (!QFileInfo(cartellaDati + s.nomeFile).isFile()) return std::nullopt;
    const auto lavoro = apriArchivioLavoro(cartellaDati, archivio);
    DatiReport dati;
    const std::vector<DatiReport::Riga> fisso = leggi(*lavoro, QStringLiteral("Fisso"), s.colonneFisso);
    if (!fisso.empty()) dati.fisso = fisso.front();
    dati.righe = leggi(*lavoro, s.tabellaRighe, s.colonneRighe);
    return dati;
}
