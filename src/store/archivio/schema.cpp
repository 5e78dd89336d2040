#include "archivio/schema.h"

#include "archivio/dati_consegnati.h"
#include "archivio/sql.h"
#include "archivio/transazione.h"

#include <QUuid>
#include <algorithm>
#include <functional>

namespace schema {
namespace {

using enum Tipo;

// The tables of the first version.
const std::vector<Tabella> kTabelleIniziali = {
    {"Auto",
     {{"conta", Contatore},
      {"Data", Data},
      {"Tipo_Assistenza", Testo},
      {"Targa", Testo},
      {"Marca", Testo},
      {"Modello", Testo},
      {"Data_Entrata", Testo},
      {"Data_Uscita", Testo},
      {"Tempo", Testo},
      {"Costo", Importo},
      {"Pagato", SiNo},
      {"Utente", Testo},
      {"Birillo", Testo},
      {"Tipo", Testo},
      {"Uscita", SiNo},
      {"Data_Pagamento", Data},
      {"ID_Utente", Intero},
      {"Tipo_Pagamento", Testo}}},
    {"Traccia_Auto",
     {{"ID_Traccia_Auto", Contatore},
      {"Targa", Testo},
      {"Marca", Testo},
      {"Modello", Testo},
      {"Altro", Testo},
      {"Altro1", Testo}}},
    {"Anagrafica_giornaliera_notturna",
     {{"Chiave", Intero}, {"Anagrafica_cli", Testo}, {"telefono", Testo}, {"Altro", Testo}}},
    {"Birilli",
     {{"ID_Birillo", Contatore}, {"Tipo", Testo}, {"Numero", Intero}, {"Occupato", SiNo}, {"Uscita", SiNo}}},
    {"Lista_azioni", {{"Cliente", Testo}}},
    {"tariffe_Parcheggio",
     {{"ID_Tariffe", Contatore},
      {"Descrizione", Testo},
      {"Tasto", Testo},
      {"Lettera", Testo},
      {"Prima_Ora", Importo},
      {"Ora_Successiva", Importo},
      {"Attivo", SiNo}}},
    {"Parametri",
     {{"Cod_Parametri", ChiaveIntera},
      {"Costo_I_Ora", Importo},
      {"Costo__altre_ore", Importo},
      {"Costo_I_Ora_m", Importo},
      {"Costo__altre_ore_m", Importo},
      {"Costo_I_Ora_g", Importo},
      {"Costo__altre_ore_g", Importo},
      {"Costo_I_Ora_x", Importo},
      {"Costo__altre_ore_x", Importo},
      {"Scooter_Costo_I_Ora", Importo},
      {"Scooter_Costo_Alter_ore", Importo},
      {"Moto_Costo_I_Ora", Importo},
      {"Moto_Costo_Alter_ore", Importo},
      {"Costo_I_Ora_giorno_p", Importo},
      {"Costo_I_Ora_giorno_m", Importo},
      {"Costo_I_Ora_giorno_g", Importo},
      {"Costo_I_Ora_giorno_x", Importo},
      {"Costo_I_Ora_giorno_s", Importo},
      {"Costo_I_Ora_giorno_c", Importo},
      {"Costo_I_Ora_Notturno_p", Importo},
      {"Costo_I_Ora_Notturno_m", Importo},
      {"Costo_I_Ora_Notturno_g", Importo},
      {"Costo_I_Ora_Notturno_x", Importo},
      {"Costo_I_Ora_Notturno_s", Importo},
      {"Costo_I_Ora_Notturno_c", Importo},
      {"Costo_Notturno", Importo},
      {"Costo_Giornaliero", Importo},
      {"Costo_Festivo", Importo},
      {"Tolleranza", Intero},
      {"Tolleranza_si_no", SiNo},
      {"Frazionamento", Intero},
      {"N_Stampe", Intero}}},
    // Giorno and Mese are two-digit texts: the holiday check compares them with "dd/mm".
    {"Festivita",
     {{"ID_Feste", Contatore},
      {"Mese", Testo},
      {"Giorno", Testo},
      {"Descrizione", Testo},
      {"Festivita", SiNo}}},
    {"Le_Convenzioni",
     {{"Id_convenzione", Contatore},
      {"Nome_Convenzione", Testo},
      {"Tipo_Convenzione", Testo},
      {"Importo_convenzione", Importo},
      {"Importo_Sforamento", Importo},
      {"tempo_Convenzione", Testo},
      {"Attivo", SiNo},
      {"Mio_importo", Importo}}},
    {"Cliente",
     {{"Id_Cliente", Contatore},
      {"Cliente", Testo},
      {"Via", Testo},
      {"Citta", Testo},
      {"Telefono", Testo},
      {"Notes", Testo}}},
    {"Mezzo",
     {{"ID_Mezzo", Contatore},
      {"Relazione", Intero},
      {"Tipo_Mezzo", Testo},
      {"Marca", Testo},
      {"Modello", Testo},
      {"Tipologia", Intero},
      {"Targa", Testo},
      {"Prezzo", Importo},
      {"Data_Inizio", Data},
      {"Data_Scadenza", Data},
      {"tipo_abbonamento", Testo},
      {"Ubicazione", Testo},
      {"In_essere", SiNo}}},
    {"Lista_Pagamenti",
     {{"ID", Contatore},
      {"ID_Relazione_Pagamenti", Intero},
      {"ID_Auto", Intero},
      {"Data_Pagato", Data},
      {"Data_Pagamento", Data},
      {"Importo", Importo},
      {"Pagato", SiNo},
      {"Ora_Pagato", DataOra},
      {"ID_Utente", Intero},
      {"Stampata", SiNo}}},
    {"Memo",
     {{"Campo_Razione", Intero},
      {"Data_Memo", Data},
      {"Ora_Memo", Testo},
      {"Nota", Testo},
      {"Avvisami", SiNo},
      {"Avvisa_il_giorno", Data},
      {"Avvisa_ora", Testo},
      {"Attivo", SiNo}}},
    {"extra_relazione",
     {{"ID", Contatore},
      {"campo_relazione", Intero},
      {"Descrizione", Testo},
      {"Cliente", Testo},
      {"Datazione", Data},
      {"Importo", Importo},
      {"Tipo", Intero},
      {"Utente", Testo},
      {"Pagato", SiNo}}},
    {"cassa",
     {{"ID_Cassa", Contatore},
      {"Campo_Relazione", Intero},
      {"Operatore", Testo},
      {"Data_Apertura", DataOra},
      {"Cifra_Apertura", Importo},
      {"Cifra_Chiusura", Importo},
      {"Notes", Testo},
      {"Chiusa", SiNo},
      {"Data_Chiusura", DataOra},
      {"Conto", Importo},
      {"Conto_Pagamenti", Importo}}},
    // password holds an Argon2id hash, never the password itself.
    {"Password", {{"ID_Utente", Contatore}, {"nome_utente", Testo}, {"password", Testo}}},
    {"Settaggi_fissi",
     {{"ID_Settaggi", ChiaveIntera},
      {"Prima_Riga", Testo},
      {"Seconda_Riga", Testo},
      {"Terza_Riga", Testo},
      {"Quarta_Riga", Testo},
      {"Quinta_Riga", Testo}}},
    {"testo_da_aggiungere_alla_ricevuta", {{"Id_Testo", ChiaveIntera}, {"Testo_da_aggiungere", Testo}}},
    {"word_processor", {{"ID", Contatore}}},
    {"Tessere",
     {{"ID_Tessere", Contatore},
      {"Bar_Code", Testo},
      {"Cliente", Testo},
      {"Cod_Fiscale", Testo},
      {"Data_Emissione", Data},
      {"Ora_Emissione", Testo},
      {"Importo", Importo},
      {"Tipologia", Testo},
      {"Altro", Testo},
      {"Attiva", SiNo}}},
    {"Ricarica_Tessere_rel",
     {{"ID_Ricarica", Contatore},
      {"relazione", Intero},
      {"Data_Ricarica", Data},
      {"Ora_Ricarica", Testo},
      {"Importo", Importo}}},
    {"Tabella_Spesa_Rel",
     {{"ID_Spesa", Contatore},
      {"relazione", Intero},
      {"Data_Spesa", Data},
      {"Ora_Spesa", Testo},
      {"Importo", Importo}}},
    {"clienti_fatturazione",
     {{"ID_Cliente", Contatore},
      {"Cliente", Testo},
      {"Via", Testo},
      {"Citta", Testo},
      {"Provincia", Testo},
      {"Cap", Testo},
      {"Telefono", Testo},
      {"Partita_iva", Testo},
      {"Codice_univoco", Testo},
      {"privacy", SiNo},
      {"e_mail", Testo},
      {"Codice_Fiscale", Testo},
      {"Iban", Testo}}},
    {"traccia_fattura",
     {{"ID_Fattura", Contatore},
      {"Numero_Fattura", Intero},
      {"Data", Data},
      {"Cliente", Testo},
      {"Partita_Iva", Testo},
      {"Via_Citta_Cap", Testo},
      {"Tipo", Testo},
      {"Descrizione", Testo},
      {"Prezzo", Importo},
      {"Prezzo_Totale", Importo},
      {"Iva", Testo},
      {"Altro", Testo}}},
    {"Num_fatture", {{"Fatt_Num", Intero}}},
    {"Mastrino", {{"ID_Mastrino", Contatore}, {"Descrizione", Testo}, {"Iva", Testo}, {"Altro", Testo}}},
    {"Ragione_Sociale_ditta",
     {{"Ragione_Sociale", Testo},
      {"Indirizzo", Testo},
      {"Citta", Testo},
      {"Cap", Testo},
      {"Provincia", Testo},
      {"Nazione", Testo},
      {"Partita_Iva", Testo},
      {"ID", ChiaveIntera}}},
    {"Agenda",
     {{"ID_agenda", Contatore},
      {"data_agenda", Data},
      {"ora_agenda", Testo},
      {"Descrizione", Testo},
      {"Notes", Testo}}},
};

// For the parking board, the exit search, the cash totals and the reports.
const std::vector<Indice> kIndici = {
    {"ix_auto_data", "Auto", "Data"},
    {"ix_auto_uscita_data", "Auto", "Uscita, Data"},
    {"ix_auto_targa", "Auto", "Targa"},
    {"ix_auto_id_utente", "Auto", "ID_Utente"},
    {"ix_auto_data_pagamento", "Auto", "Data_Pagamento"},
    {"ix_traccia_auto_targa", "Traccia_Auto", "Targa"},
    {"ix_mezzo_relazione", "Mezzo", "Relazione"},
    {"ix_mezzo_scadenza", "Mezzo", "Data_Scadenza"},
    {"ix_mezzo_targa", "Mezzo", "Targa"},
    {"ix_pagamenti_mezzo", "Lista_Pagamenti", "ID_Relazione_Pagamenti"},
    {"ix_pagamenti_cassa", "Lista_Pagamenti", "ID_Utente"},
    {"ix_pagamenti_data", "Lista_Pagamenti", "Data_Pagato"},
    {"ix_memo_mezzo", "Memo", "Campo_Razione"},
    {"ix_extra_mezzo", "extra_relazione", "campo_relazione"},
    {"ix_cassa_chiusa", "cassa", "Chiusa"},
    {"ix_tessere_bar_code", "Tessere", "Bar_Code"},
    {"ix_ricariche_tessera", "Ricarica_Tessere_rel", "relazione"},
    {"ix_spese_tessera", "Tabella_Spesa_Rel", "relazione"},
    {"ix_fatture_numero", "traccia_fattura", "Numero_Fattura"},
    {"ix_anagrafica_chiave", "Anagrafica_giornaliera_notturna", "Chiave"},
    {"ix_agenda_data", "Agenda", "data_agenda"},
    {"ux_password_nome", "Password", "nome_utente", true},
};

QString tipoSql(Tipo tipo, Motore motore) {
    const bool lite = motore == Motore::SQLite;
    switch (tipo) {
        case Contatore:
            return lite ? QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT")
                        : QStringLiteral("INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY");
        case ChiaveIntera:
            return QStringLiteral("INTEGER PRIMARY KEY");
        case Intero:
            return QStringLiteral("INTEGER");
        case Importo:
            return lite ? QStringLiteral("INTEGER NOT NULL DEFAULT 0")
                        : QStringLiteral("BIGINT NOT NULL DEFAULT 0");
        case SiNo:
            return lite ? QStringLiteral("INTEGER NOT NULL DEFAULT 0")
                        : QStringLiteral("BOOLEAN NOT NULL DEFAULT FALSE");
        case Data:
            return lite ? QStringLiteral("TEXT") : QStringLiteral("DATE");
        case DataOra:
            return lite ? QStringLiteral("TEXT") : QStringLiteral("TIMESTAMP(0)");
        case Testo:
            return lite ? QStringLiteral("TEXT COLLATE NOCASE") : QStringLiteral("CITEXT");
    }
    return QString();
}

QString creaIndice(const Indice& indice) {
    return QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
        .arg(indice.unico ? QStringLiteral("UNIQUE ") : QString(), QString::fromUtf8(indice.nome),
             QString::fromUtf8(indice.tabella), QString::fromUtf8(indice.colonne));
}

// Migration 1: the whole schema with its delivered rows.
void migrazioneIniziale(Database& archivio) {
    if (archivio.motore() == Motore::PostgreSQL)
        sql::esegui(archivio, QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext"));
    for (const Tabella& t : kTabelleIniziali) sql::esegui(archivio, creaTabella(t, archivio.motore()));
    for (const Indice& i : kIndici) sql::esegui(archivio, creaIndice(i));
    dati_consegnati::inserisci(archivio);
}

const QString kRegistroImmutabile = QStringLiteral("IL REGISTRO DELLE OPERAZIONI NON SI MODIFICA");

// The further payments of a stay already paid: what a later exit charges
// beyond the first payment, booked to the period open then, so the first
// payment and its period are never rewritten.
const Tabella kPagamentiSosta = {"Pagamenti_Sosta",
                                 {{"ID_Pagamento_Sosta", Contatore},
                                  {"conta", Intero},
                                  {"ID_Utente", Intero},
                                  {"Importo", Importo},
                                  {"Data_Pagamento", Data},
                                  {"Tipo_Pagamento", Testo}}};

// Migration 2: the further payments of stays.
void migrazionePagamentiSosta(Database& archivio) {
    sql::esegui(archivio, creaTabella(kPagamentiSosta, archivio.motore()));
    for (const Indice& i : {Indice{"ix_pagamenti_sosta_conta", "Pagamenti_Sosta", "conta"},
                            Indice{"ix_pagamenti_sosta_cassa", "Pagamenti_Sosta", "ID_Utente"},
                            Indice{"ix_pagamenti_sosta_data", "Pagamenti_Sosta", "Data_Pagamento"}})
        sql::esegui(archivio, creaIndice(i));
}

// The journal of money actions: append only, each entry hashed and chained.
const Tabella kRegistroOperazioni = {"Registro_Operazioni",
                                     {{"ID_Registro", Contatore},
                                      {"Momento", Testo},
                                      {"Postazione", Testo},
                                      {"Operatore", Testo},
                                      {"Azione", Testo},
                                      {"Oggetto", Testo},
                                      {"Prima", Testo},
                                      {"Dopo", Testo},
                                      {"Motivo", Testo},
                                      {"ID_Cassa", Intero},
                                      {"Importo", Importo},
                                      {"Hash_Precedente", Testo},
                                      {"Hash", Testo}}};

// Migration 3: the journal, which the database itself keeps from being changed
// or emptied (on PostgreSQL whatever role the program connects with).
void migrazioneRegistro(Database& archivio) {
    sql::esegui(archivio, creaTabella(kRegistroOperazioni, archivio.motore()));
    for (const Indice& i : {Indice{"ix_registro_momento", "Registro_Operazioni", "Momento"},
                            Indice{"ix_registro_cassa", "Registro_Operazioni", "ID_Cassa"}})
        sql::esegui(archivio, creaIndice(i));
    if (archivio.motore() == Motore::SQLite) {
        for (const char* evento : {"UPDATE", "DELETE"})
            sql::esegui(archivio, QStringLiteral("CREATE TRIGGER registro_immutabile_%1 BEFORE %2 ON "
                                                 "Registro_Operazioni BEGIN SELECT RAISE(ABORT, '%3'); END")
                                      .arg(QString::fromLatin1(evento).toLower(), QString::fromLatin1(evento),
                                           kRegistroImmutabile));
        return;
    }
    sql::esegui(archivio,
                QStringLiteral("CREATE FUNCTION registro_immutabile() RETURNS trigger LANGUAGE plpgsql "
                               "AS $$ BEGIN RAISE EXCEPTION '%1'; END $$")
                    .arg(kRegistroImmutabile));
    sql::esegui(archivio,
                QStringLiteral("CREATE TRIGGER registro_immutabile BEFORE UPDATE OR DELETE ON "
                               "Registro_Operazioni FOR EACH ROW EXECUTE FUNCTION registro_immutabile()"));
    sql::esegui(archivio, QStringLiteral("CREATE TRIGGER registro_non_svuotabile BEFORE TRUNCATE ON "
                                         "Registro_Operazioni FOR EACH STATEMENT EXECUTE FUNCTION "
                                         "registro_immutabile()"));
}

// Migration 4: at most one active card per code, kept by the database so that
// two desks issuing or enabling the same code cannot both succeed. SQLite
// keeps booleans as 0/1.
void migrazioneTessere(Database& archivio) {
    const QString attiva =
        archivio.motore() == Motore::SQLite ? QStringLiteral("Attiva <> 0") : QStringLiteral("Attiva");
    sql::esegui(archivio,
                QStringLiteral("CREATE UNIQUE INDEX ux_tessere_codice_attivo ON Tessere (Bar_Code) WHERE %1")
                    .arg(attiva));
}

// Migration 5: the entry panel reads the plate archive by index, so opening it does
// not grow with the archive. Brands and models: one seek per distinct value (see
// parcheggio_sql::valoriArchivio). Plates by their first characters (sql::comeInizio):
// SQLite answers that LIKE from ix_traccia_auto_targa; PostgreSQL needs an index on the
// lower-cased text compared byte by byte.
void indiciDelleCaselleDIngresso(Database& archivio) {
    sql::esegui(archivio, creaIndice({"ix_traccia_auto_marca", "Traccia_Auto", "Marca"}));
    sql::esegui(archivio, creaIndice({"ix_traccia_auto_modello", "Traccia_Auto", "Modello"}));
    if (archivio.motore() == Motore::PostgreSQL)
        sql::esegui(archivio, QStringLiteral("CREATE INDEX ix_traccia_auto_targa_inizio ON Traccia_Auto "
                                             "(lower(Targa::text) text_pattern_ops)"));
}

// The invoice counters every desk draws from, and the numbers issued, one
// row each, so that a number is never given twice in a year.
const Tabella kContatoriFatture = {"Contatori_Fatture", {{"Contatore", Testo}, {"Prossimo", Intero}}};
const Tabella kNumeriFattureEmessi = {
    "Numeri_Fatture_Emessi",
    {{"ID_Numero", Contatore}, {"Contatore", Testo}, {"Anno", Intero}, {"Numero", Intero}}};

// Migration 6: the counters. The paper one starts past the number the desk
// would have proposed and past every archived invoice, and at least at 1;
// the electronic ones at 1 until a desk brings in its settings
// (contatori_fatture_sql::importaValoriIni).
void migrazioneContatoriFatture(Database& archivio) {
    sql::esegui(archivio, creaTabella(kContatoriFatture, archivio.motore()));
    sql::esegui(archivio, creaTabella(kNumeriFattureEmessi, archivio.motore()));
    sql::esegui(archivio, creaIndice({"ux_contatori_fatture", "Contatori_Fatture", "Contatore", true}));
    sql::esegui(archivio, creaIndice({"ux_numeri_fatture_emessi", "Numeri_Fatture_Emessi",
                                      "Contatore, Anno, Numero", true}));
    const qint64 proposto =
        sql::valoreSingolo(archivio, QStringLiteral("SELECT max(Fatt_Num) FROM Num_fatture")).toLongLong();
    const qint64 archiviato =
        sql::valoreSingolo(archivio, QStringLiteral("SELECT max(Numero_Fattura) FROM traccia_fattura"))
            .toLongLong();
    const qint64 cartacea = std::max<qint64>({1, proposto, archiviato + 1});
    for (const auto& [nome, prossimo] : {std::pair{QStringLiteral("Fattura"), cartacea},
                                         std::pair{QStringLiteral("Fattura_Elettronica"), qint64{1}},
                                         std::pair{QStringLiteral("Progressivo_Invio"), qint64{1}}})
        sql::esegui(archivio,
                    QStringLiteral("INSERT INTO Contatori_Fatture (Contatore, Prossimo) VALUES (?, ?)"),
                    {nome, prossimo});
}

// Every row that takes money names its cash period and how it was paid. Rows
// of earlier builds keep what they had: their kind reads as cash unless it says
// otherwise (incassi::tipoDaCodice); extras and top-ups of earlier builds stay
// outside every period, as they were.
struct ColonnaAggiunta {
    const char* tabella;
    Colonna colonna;
};
const std::vector<ColonnaAggiunta> kColonneDelDenaro = {
    {"Lista_Pagamenti", {"Tipo_Pagamento", Testo}},
    // the invoice a payment was put into, so a second one is refused by name
    {"Lista_Pagamenti", {"Fattura", Testo}},
    // an extra paid on its own: its period and kind; one settled with a fee: that payment
    {"extra_relazione", {"ID_Cassa", Intero}},
    {"extra_relazione", {"Tipo_Pagamento", Testo}},
    {"extra_relazione", {"ID_Pagamento", Intero}},
    // a card sold (its first top-up) or topped up
    {"Ricarica_Tessere_rel", {"ID_Cassa", Intero}},
    {"Ricarica_Tessere_rel", {"Tipo_Pagamento", Testo}},
};

// Migration 7: the period and kind of every money row.
void migrazioneDenaroPerCassa(Database& archivio) {
    for (const ColonnaAggiunta& c : kColonneDelDenaro)
        sql::esegui(archivio, QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                                  .arg(QString::fromUtf8(c.tabella), QString::fromUtf8(c.colonna.nome),
                                       tipoSql(c.colonna.tipo, archivio.motore())));
    for (const Indice& i : {Indice{"ix_extra_cassa", "extra_relazione", "ID_Cassa"},
                            Indice{"ix_extra_pagamento", "extra_relazione", "ID_Pagamento"},
                            Indice{"ix_ricariche_cassa", "Ricarica_Tessere_rel", "ID_Cassa"}})
        sql::esegui(archivio, creaIndice(i));
}

// What a closing found in the drawer and where the journal stood, kept with the
// period; the journal's keyed link of each entry.
const std::vector<ColonnaAggiunta> kColonneDellaChiusura = {
    {"cassa", {"Contanti_Attesi", Importo}},
    {"cassa", {"Differenza", Importo}},  // counted minus expected
    {"cassa", {"Tagli", Testo}},         // the notes and coins counted (conteggio_cassa::Conteggio)
    {"cassa", {"Nota_Conteggio", Testo}},
    {"cassa", {"Conteggio_Cieco", SiNo}},
    // the journal when the period closed: entries, last entry, its hash and keyed link
    {"cassa", {"Registro_Voci", Intero}},
    {"cassa", {"Registro_Ultima", Intero}},
    {"cassa", {"Registro_Impronta", Testo}},
    {"cassa", {"Registro_Firma", Testo}},
    {"Registro_Operazioni", {"Firma", Testo}},
};

// Cash put into or taken out of the drawer while a period is open.
const Tabella kMovimentiContanti = {"Movimenti_Contanti",
                                    {{"ID_Movimento", Contatore},
                                     {"ID_Cassa", Intero},
                                     {"Momento", DataOra},
                                     {"Tipo", Testo},
                                     {"Importo", Importo},
                                     {"Motivo", Testo},
                                     {"Operatore", Testo}}};

// One row: the archive's name for its secret in the keyrings, how to recognise
// the secret, the first entry it signs, and how far the chain was last checked.
const Tabella kCatenaRegistro = {"Catena_Registro",
                                 {{"Archivio", Testo},
                                  {"Controllo_Segreto", Testo},
                                  {"Firmata_Dal", Intero},
                                  {"Verificata_Fino", Intero},
                                  {"Verificata_Voci", Intero},
                                  {"Verificata_Impronta", Testo},
                                  {"Verificata_Sigillo", Testo}}};

// Migration 8: the drawer counted at closing, cash movements, the keyed journal.
void migrazioneConteggioECatena(Database& archivio) {
    for (const ColonnaAggiunta& c : kColonneDellaChiusura)
        sql::esegui(archivio, QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                                  .arg(QString::fromUtf8(c.tabella), QString::fromUtf8(c.colonna.nome),
                                       tipoSql(c.colonna.tipo, archivio.motore())));
    sql::esegui(archivio, creaTabella(kMovimentiContanti, archivio.motore()));
    sql::esegui(archivio, creaIndice({"ix_movimenti_contanti_cassa", "Movimenti_Contanti", "ID_Cassa"}));
    sql::esegui(archivio, creaTabella(kCatenaRegistro, archivio.motore()));
    sql::esegui(archivio,
                QStringLiteral("INSERT INTO Catena_Registro (Archivio, Controllo_Segreto, Firmata_Dal, "
                               "Verificata_Fino, Verificata_Voci, Verificata_Impronta, Verificata_Sigillo) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {QUuid::createUuid().toString(QUuid::WithoutBraces), QString(), qint64(0), qint64(0),
                 qint64(0), QString(), QString()});
}

// Migration 9: the subscriptions' lists at fifty thousand subscriptions: the
// running ones by expiry, and the fees by the due date they settle.
void indiciDegliAbbonamenti(Database& archivio) {
    for (const Indice& i : {Indice{"ix_mezzo_in_essere_scadenza", "Mezzo", "In_essere, Data_Scadenza"},
                            Indice{"ix_pagamenti_data_pagamento", "Lista_Pagamenti", "Data_Pagamento"}})
        sql::esegui(archivio, creaIndice(i));
}

// Migration 10: the stays paid in a period counted by kind from an index alone: for each
// kind, one range of the index (prospetti_sql::perTipologia), not every stay of the period.
void indiceDeiConteggiPerTipologia(Database& archivio) {
    sql::esegui(archivio, creaIndice({"ix_auto_tipo_pagamento", "Auto", "Tipo_Assistenza, Data_Pagamento"}));
}

using Migrazione = std::function<void(Database&)>;

// Append only: a migration that has shipped is never changed.
const std::vector<Migrazione> kMigrazioni = {
    migrazioneIniziale,          migrazionePagamentiSosta,
    migrazioneRegistro,          migrazioneTessere,
    indiciDelleCaselleDIngresso, migrazioneContatoriFatture,
    migrazioneDenaroPerCassa,    migrazioneConteggioECatena,
    indiciDegliAbbonamenti,      indiceDeiConteggiPerTipologia,
};

bool esisteTabellaVersione(Database& archivio) {
    if (archivio.motore() == Motore::SQLite)
        return sql::valoreSingolo(
                   archivio,

                   QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND "
                                  "lower(name) = 'versione_archivio'"))
                   .toInt() > 0;
    return sql::valoreSingolo(archivio, QStringLiteral("SELECT to_regclass('versione_archivio') IS NOT NULL"))
        .toBool();
}

bool archivioVuoto(Database& archivio) {
    if (archivio.motore() == Motore::SQLite)
        return sql::valoreSingolo(archivio,
                                  QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table'"))
                   .toInt() == 0;
    return sql::valoreSingolo(archivio, QStringLiteral("SELECT count(*) FROM information_schema.tables WHERE "
                                                       "table_schema = current_schema()"))
               .toInt() == 0;
}

}  // namespace

QString creaTabella(const Tabella& tabella, Motore motore) {
    QStringList colonne;
    for (const Colonna& c : tabella.colonne)
        colonne << QString::fromUtf8(c.nome) + QLatin1Char(' ') + tipoSql(c.tipo, motore);
    return QStringLiteral("CREATE TABLE %1 (%2)")
        .arg(QString::fromUtf8(tabella.nome), colonne.join(QStringLiteral(", ")));
}

const std::vector<Tabella>& tabelleArchivio() {
    static const std::vector<Tabella> tutte = [] {
        std::vector<Tabella> t = kTabelleIniziali;
        t.push_back(kPagamentiSosta);
        t.push_back(kRegistroOperazioni);
        t.push_back(kContatoriFatture);
        t.push_back(kNumeriFattureEmessi);
        t.push_back(kMovimentiContanti);
        t.push_back(kCatenaRegistro);
        for (const auto* aggiunte : {&kColonneDelDenaro, &kColonneDellaChiusura})
            for (const ColonnaAggiunta& c : *aggiunte)
                for (Tabella& tabella : t)
                    if (qstrcmp(tabella.nome, c.tabella) == 0) tabella.colonne.push_back(c.colonna);
        return t;
    }();
    return tutte;
}

int versioneCorrente() {
    return static_cast<int>(kMigrazioni.size());
}

int versioneInstallata(Database& archivio) {
    if (!esisteTabellaVersione(archivio)) return 0;
    return sql::valoreSingolo(archivio, QStringLiteral("SELECT max(versione) FROM versione_archivio"))
        .toInt();
}

void aggiorna(Database& archivio) {
    int versione = versioneInstallata(archivio);
    if (versione == 0 && !archivioVuoto(archivio))
        throw ErroreArchivio(
            QStringLiteral("L'ARCHIVIO NON E' STATO CREATO DA QUESTO PROGRAMMA: NON VERRA' MODIFICATO."));
    if (versione > versioneCorrente())
        throw ErroreArchivio(
            QStringLiteral(
                "L'ARCHIVIO E' STATO AGGIORNATO DA UNA VERSIONE PIU' RECENTE DEL PROGRAMMA (versione %1). "
                "AGGIORNARE IL PROGRAMMA SU QUESTO COMPUTER.")
                .arg(versione));
    while (versione < versioneCorrente()) {
        Transazione transazione(archivio);
        if (versione == 0)
            sql::esegui(archivio,
                        QStringLiteral("CREATE TABLE versione_archivio (versione INTEGER NOT NULL)"));
        kMigrazioni[static_cast<size_t>(versione)](archivio);
        ++versione;
        sql::esegui(archivio, QStringLiteral("DELETE FROM versione_archivio"));
        sql::esegui(archivio, QStringLiteral("INSERT INTO versione_archivio (versione) VALUES (?)"),
                    {versione});
        transazione.conferma();
    }
}

}  // namespace schema
