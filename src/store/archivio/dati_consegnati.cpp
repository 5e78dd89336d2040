/*
 * Fills a new database with the rows it is delivered with, one `sql::esegui` insert per row.
 * `inserisci` is the only entry point: it calls the four helpers (prices, auxiliary tariffs,
 * tariff kinds, holidays) and then inserts the single-row tables. Every amount is written as text
 * in the Italian form, with a comma for decimals, and turned into an integer by `euro` before it
 * is bound. Each row is bound as `?` values, so a value matches its column by position only.
 */
#include "archivio/dati_consegnati.h"

#include "archivio/sql.h"
#include "common/importo.h"

namespace dati_consegnati {
namespace {

// Parses an amount such as "2,00" with `Importo` and returns its `decimillesimi()`, so every price
// is bound as a 64-bit integer rather than as text or a double.
qint64 euro(const char* testo) {
    return Importo::daTestoOZero(QString::fromUtf8(testo)).decimillesimi();
}

// Writes the single `Parametri` row, with key 1.
void parametri(Database& archivio) {
    // Prices of a small town garage; the options window changes them.
    sql::esegui(
        archivio,
        QStringLiteral(
            "INSERT INTO Parametri (Cod_Parametri, Costo_I_Ora, Costo__altre_ore, Costo_I_Ora_m, "
            "Costo__altre_ore_m, "
            "Costo_I_Ora_g, Costo__altre_ore_g, Costo_I_Ora_x, Costo__altre_ore_x, Scooter_Costo_I_Ora, "
            "Scooter_Costo_Alter_ore, Moto_Costo_I_Ora, Moto_Costo_Alter_ore, Costo_I_Ora_giorno_p, "
            "Costo_I_Ora_giorno_m, Costo_I_Ora_giorno_g, Costo_I_Ora_giorno_x, Costo_I_Ora_giorno_s, "
            "Costo_I_Ora_giorno_c, Costo_I_Ora_Notturno_p, Costo_I_Ora_Notturno_m, Costo_I_Ora_Notturno_g, "
            "Costo_I_Ora_Notturno_x, Costo_I_Ora_Notturno_s, Costo_I_Ora_Notturno_c, Costo_Notturno, "
            "Costo_Giornaliero, Costo_Festivo, Tolleranza, Tolleranza_si_no, Frazionamento, N_Stampe) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?, ?, ?)"),
        {1,
         euro("2,00"),
         euro("1,50"),  // P
         euro("2,50"),
         euro("2,00"),  // M
         euro("3,00"),
         euro("2,50"),  // G
         euro("4,00"),
         euro("3,00"),  // X
         euro("1,00"),
         euro("0,80"),  // S
         euro("1,50"),
         euro("1,00"),  // C
         euro("18,00"),
         euro("20,00"),
         euro("25,00"),
         euro("30,00"),
         euro("8,00"),
         euro("10,00"),
         euro("12,00"),
         euro("14,00"),
         euro("16,00"),
         euro("20,00"),
         euro("6,00"),
         euro("8,00"),
         euro("12,00"),
         euro("18,00"),
         euro("2,50"),
         15,
         true,
         60,
         1});
}

// Adds five spare tariffs. Each is tied to a function key and a letter and has the same prices,
// 2,00 for the first hour and 1,50 after it. All are inserted with `Attivo` false, so none is in
// use until it is switched on.
void tariffeAusiliarie(Database& archivio) {
    struct Riga {
        const char* descrizione;
        const char* tasto;
        const char* lettera;
    };
    const Riga righe[] = {{"TARIFFA K", "F2", "K"},
                          {"TARIFFA R", "F3", "R"},
                          {"TARIFFA O", "F10", "O"},
                          {"TARIFFA T", "F11", "T"},
                          {"TARIFFA U", "F12", "U"}};
    // Each row gets its own statement, so a failure leaves the rows before it already written,
    // unless the caller holds a transaction.
    for (const Riga& r : righe) {
        sql::esegui(archivio,
                    QStringLiteral("INSERT INTO tariffe_Parcheggio (Descrizione, Tasto, Lettera, Prima_Ora, "
                                   "Ora_Successiva, Attivo) VALUES (?, ?, ?, ?, ?, ?)"),
                    {QString::fromUtf8(r.descrizione), QString::fromUtf8(r.tasto),
                     QString::fromUtf8(r.lettera), euro("2,00"), euro("1,50"), false});
    }
}

// Inserts the six tariff-kind names, one row each, into the `Cliente` column of `Lista_azioni`.
void tipiDiTariffa(Database& archivio) {
    for (const char* tipo :
         {"Giornaliero", "In Convenzione", "Notturno", "Orario", "Personalizzato", "Speciale"})
        sql::esegui(archivio, QStringLiteral("INSERT INTO Lista_azioni (Cliente) VALUES (?)"),
                    {QString::fromUtf8(tipo)});
}

// Holidays on a fixed day of the year, stored as two-digit month and day texts with `Festivita`
// set to true.
void festivita(Database& archivio) {
    struct Festa {
        const char* giorno;
        const char* mese;
        const char* descrizione;
    };
    const Festa feste[] = {
        {"01", "01", "Capodanno"},
        {"06", "01", "Epifania"},
        {"25", "04", "Festa della Liberazione"},
        {"01", "05", "Festa del Lavoro"},
        {"02", "06", "Festa della Repubblica"},
        {"15", "08", "Ferragosto"},
        {"01", "11", "Ognissanti"},
        {"08", "12", "Immacolata Concezione"},
        {"25", "12", "Natale"},
        {"26", "12", "Santo Stefano"},
    };
    for (const Festa& f : feste) {
        // The struct lists the day before the month, but the values are bound month first to match
        // the column order (Mese, Giorno).
        sql::esegui(
            archivio,
            QStringLiteral(
                "INSERT INTO Festivita (Mese, Giorno, Descrizione, Festivita) VALUES (?, ?, ?, ?)"),
            {QString::fromUtf8(f.mese), QString::fromUtf8(f.giorno), QString::fromUtf8(f.descrizione), true});
    }
}

}  // namespace

// The helpers run first and the single-row tables follow. Each statement throws `ErroreArchivio`
// on failure, so the rows after a failed one are never inserted.
void inserisci(Database& archivio) {
    parametri(archivio);
    tariffeAusiliarie(archivio);
    tipiDiTariffa(archivio);
    festivita(archivio);
    // The receipt header is row 1. Only its first line has text; the other four are null
    // `QString`s.
    sql::esegui(
        archivio,
        QStringLiteral("INSERT INTO Settaggi_fissi (ID_Settaggi, Prima_Riga, Seconda_Riga, Terza_Riga, "
                       "Quarta_Riga, Quinta_Riga) VALUES (1, ?, ?, ?, ?, ?)"),
        {QStringLiteral("AUTORIMESSA"), QString(), QString(), QString(), QString()});
    // The invoice counter starts at 0.
    sql::esegui(archivio, QStringLiteral("INSERT INTO Num_fatture (Fatt_Num) VALUES (0)"));
    // The company row has ID 1. Every field is a null `QString` except the country, which is "IT".
    sql::esegui(archivio,
                QStringLiteral("INSERT INTO Ragione_Sociale_ditta (Ragione_Sociale, Indirizzo, Citta, Cap, "
                               "Provincia, Nazione, Partita_Iva, ID) VALUES (?, ?, ?, ?, ?, ?, ?, 1)"),
                {QString(), QString(), QString(), QString(), QString(), QStringLiteral("IT"), QString()});
    // No password: nobody can log in as administrator until the installation sets one.
    sql::esegui(archivio, QStringLiteral("INSERT INTO Password (nome_utente, password) VALUES (?, ?)"),
                {QStringLiteral("administrator"), QString()});
}

}  // namespace dati_consegnati
