#include "archivio/archivi_lavoro.h"

#include "archivio/sql.h"
#include "archivio/transazione.h"

#include <map>

namespace {

QStringList colonneNumerate(const QString& prefisso, int quante) {
    QStringList c;
    for (int i = 0; i < quante; ++i) c << prefisso + QString::number(i);
    return c;
}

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
          {"Cliente", "Tel", "Veicolo", "Marca", "Modello", "Tipo", "Targa", "Tada_Arrivo"}}},
        {ArchivioLavoro::Rette,
         {"report_rette.mdb",
          {"Titolo", "Genere"},
          "Mobile",
          {"Cliente", "Targa", "Tada_Arrivo", "Altro", "Tel", "Veicolo", "Marca", "Modello", "Tipo"}}},
        {ArchivioLavoro::Fatture,
         {"Fatture.mdb",
          {"Numero_Fattura", "Data", "Cliente", "Via_Citta_Cap", "Partita_Iva", "Codice_Fiscale",
           "Imponibile", "Iva", "Totale"},
          "Variabile",
          {"rep_mob_Tipo", "rep_mob_Descrizione", "rep_mob_Prezzo", "Esenzione"}}},
        {ArchivioLavoro::AgendaSettimana,
         {"Agenda_Appuntamenti.mdb",
          {"Ora", "Lunedi", "Martedi", "Mercoledi", "Giovedi", "Venerdi", "Sabato", "Domenica"},
          "Variabile",
          colonneNumerate("Colonna", 8)}},
        {ArchivioLavoro::AgendaGiorno,
         {"Agenda_Appuntamenti_giorno.mdb", {"Ora", "Giorno"}, "Variabile", colonneNumerate("Colonna", 2)}},
    };
    return s;
}

QString crea(const QString& tabella, const QStringList& colonne) {
    QStringList definizioni;
    for (const QString& c : colonne) definizioni << c + QStringLiteral(" TEXT");
    if (definizioni.isEmpty()) definizioni << QStringLiteral("Vuoto TEXT");
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)")
        .arg(tabella, definizioni.join(QStringLiteral(", ")));
}

}  // namespace

const StrutturaArchivioLavoro& strutturaArchivioLavoro(ArchivioLavoro archivio) {
    return strutture().at(archivio);
}

std::unique_ptr<Database> apriArchivioLavoro(const QString& cartellaDati, ArchivioLavoro archivio) {
    const StrutturaArchivioLavoro& s = strutturaArchivioLavoro(archivio);
    auto lavoro = Database::apriFileLocale(cartellaDati + s.nomeFile);
    Transazione transazione(*lavoro);
    sql::esegui(*lavoro, crea(QStringLiteral("Fisso"), s.colonneFisso));
    sql::esegui(*lavoro, crea(s.tabellaRighe, s.colonneRighe));
    transazione.conferma();
    return lavoro;
}

void svuotaArchivioLavoro(Database& lavoro, ArchivioLavoro archivio) {
    Transazione transazione(lavoro);
    sql::esegui(lavoro, QStringLiteral("DELETE FROM Fisso"));
    sql::esegui(lavoro, QStringLiteral("DELETE FROM ") + strutturaArchivioLavoro(archivio).tabellaRighe);
    transazione.conferma();
}
