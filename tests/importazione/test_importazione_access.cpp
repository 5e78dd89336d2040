// Importing an old Access file, through a reader that holds its tables in memory
// as the old program wrote them; checked through the program's own reads.
#include "cash/cassa_sql.h"
#include "importazione/importazione_access.h"
#include "parking/soggiorni_scritture.h"
#include "parking/soggiorni_sql.h"
#include "shell/utenti_scritture.h"
#include "shell/utenti_sql.h"
#include "subscribers/pagamenti_rette_sql.h"
#include "support/archivio_di_prova.h"

#include <gtest/gtest.h>
#include <QSqlQuery>
#include <map>

using namespace importazione;

namespace {

using T = TipoAccess;

// Rows are handed out in order; guastoAllaRiga is the zero-based index of the read that throws,
// and -1 never matches because reading starts at 0.
struct TabellaFinta {
    std::vector<ColonnaAccess> colonne;
    std::vector<std::vector<ValoreAccess>> righe;
    int guastoAllaRiga = -1;  // the file breaks when this row is read
};

// Holds a reference to its TabellaFinta, so the SorgenteFinta that owns the table must outlive the
// reader.
class LetturaFinta : public TabellaAccess {
  public:
    explicit LetturaFinta(const TabellaFinta& t) : m_t(t) {}
    const std::vector<ColonnaAccess>& colonne() const override { return m_t.colonne; }
    bool prossima(std::vector<ValoreAccess>& riga) override {
        // Checked before the end of the rows, so an index equal to the row count still throws
        // instead of ending the table.
        if (m_riga == m_t.guastoAllaRiga)
            throw ErroreLetturaAccess(QStringLiteral("IL FILE E' DANNEGGIATO."));
        if (m_riga >= static_cast<int>(m_t.righe.size())) return false;
        // Copies the row and advances; at the end prossima returns false and leaves riga
        // untouched.
        riga = m_t.righe[static_cast<size_t>(m_riga++)];
        return true;
    }

  private:
    const TabellaFinta& m_t;
    int m_riga = 0;
};

// Table names come from a std::map, so tabelle() lists them in QString order, not in the order
// vecchioArchivio adds them.
class SorgenteFinta : public SorgenteAccess {
  public:
    QString formato() const override { return QStringLiteral("Jet 4 (Access 2000-2003)"); }
    QStringList tabelle() const override {
        QStringList nomi;
        for (const auto& [nome, t] : tabelleFinte) nomi << nome;
        return nomi;
    }
    std::unique_ptr<TabellaAccess> apri(const QString& nome) override {
        // at throws std::out_of_range for a name that is not in the map.
        return std::make_unique<LetturaFinta>(tabelleFinte.at(nome));
    }
    std::map<QString, TabellaFinta> tabelleFinte;
};

DataOraAccess giorno(int a, int m, int g, QTime ora = QTime(0, 0)) {
    return {QDate(a, m, g), ora};
}
// Amounts are in cents: euro(450) is 4,50.
Importo euro(qint64 centesimi) {
    return Importo::daCentesimi(centesimi);
}

// The day whose board the first test reads back; all three stays with a valid date are dated on
// it.
const QDate kGiorno(2024, 4, 3);

// The old garage: names in the case the old program wrote them, Costo as the
// text the entry writes, Yes/No as -1 and 0, times as "hh:mm".
SorgenteFinta vecchioArchivio() {
    SorgenteFinta f;
    // User 1 has a usable password; MARIO's has surrounding spaces and LUCIA's is empty, and the
    // import lists both as disabled.
    f.tabelleFinte[QStringLiteral("password")] = {
        {{"ID_Utente", T::Intero}, {"Nome_Utente", T::Testo}, {"Password", T::Testo}},
        {{qint64(1), QStringLiteral("administrator"), QStringLiteral("vecchia")},
         {qint64(4), QStringLiteral("MARIO"), QStringLiteral(" mario ")},
         {qint64(5), QStringLiteral("LUCIA"), QString()}}};
    // Period 7 is closed (Chiusa -1) with an opening of 50,00; periods 9 and 10 are both open,
    // which the report notes as another open cash period.
    f.tabelleFinte[QStringLiteral("Cassa")] = {
        {{"ID_Cassa", T::Intero},
         {"Campo_Relazione", T::Intero},
         {"Operatore", T::Testo},
         {"Data_Apertura", T::DataOra},
         {"Cifra_Apertura", T::Valuta},
         {"Chiusa", T::Intero},
         {"Data_Chiusura", T::DataOra}},
        {{qint64(7), qint64(4), QStringLiteral("MARIO"), giorno(2024, 4, 3, QTime(7, 58)), euro(5000),
          qint64(-1), giorno(2024, 4, 3, QTime(20, 1))},
         {qint64(9), qint64(1), QStringLiteral("ADMINISTRATOR"), giorno(2024, 4, 4, QTime(8, 0)), euro(0),
          qint64(0), std::monostate{}},
         {qint64(10), qint64(1), QStringLiteral("ADMINISTRATOR"), giorno(2024, 4, 5, QTime(8, 0)), euro(0),
          qint64(0), std::monostate{}}}};
    // Agreement 2 is the one that row 1002 of auto refers to by the number at the end of its kind.
    f.tabelleFinte[QStringLiteral("LE_CONVENZIONI")] = {
        {{"Id_Convenzione", T::Intero},
         {"Nome_Convenzione", T::Testo},
         {"Importo_convenzione", T::Valuta},
         {"Attivo", T::SiNo}},
        {{qint64(2), QStringLiteral("HOTEL D'ANGELO"), euro(800), true}}};
    // Rows 1001 and 1003 are paid, 4,50 + -2,00 = 2,50, the figure the paid-cost total must match.
    // Row 1003 also has a 12-character plate and a negative amount, which are reported but still
    // written. Row 1004 has an impossible date and is refused. Colore has no place in the archive
    // and is listed as ignored.
    f.tabelleFinte[QStringLiteral("auto")] = {
        {{"Conta", T::Intero},
         {"data", T::DataOra},
         {"Tipo_assistenza", T::Testo},
         {"TARGA", T::Testo},
         {"Marca", T::Testo},
         {"Data_Entrata", T::Testo},
         {"Data_Uscita", T::Testo},
         {"Costo", T::Testo},
         {"pagato", T::Intero},
         {"Uscita", T::Intero},
         {"Data_Pagamento", T::DataOra},
         {"ID_Utente", T::Intero},
         {"Tipo_Pagamento", T::Testo},
         {"Colore", T::Testo}},
        {{qint64(1001), giorno(2024, 4, 3), QStringLiteral("Orario"), QStringLiteral("AB123CD"),
          QStringLiteral("FIAT"), QStringLiteral("08:15"), QStringLiteral("10:20"), QStringLiteral("€ 4,50"),
          qint64(-1), qint64(-1), giorno(2024, 4, 3), qint64(7), QStringLiteral("C"),
          QStringLiteral("rosso")},
         {qint64(1002), giorno(2024, 4, 3), QStringLiteral("In Convenzione        2"),
          QStringLiteral("EF456GH"), QStringLiteral("CITROËN"), QStringLiteral("09:00"),
          QStringLiteral("00:00"), QStringLiteral("€ 0,00"), qint64(0), qint64(0), std::monostate{},
          qint64(0), std::monostate{}, std::monostate{}},
         {qint64(1003), giorno(2024, 4, 3), QStringLiteral("Giornaliero"), QStringLiteral("TARGALUNGA12"),
          QStringLiteral("BMW"), QStringLiteral("11:00"), QStringLiteral("18:00"), QStringLiteral("€ -2,00"),
          qint64(-1), qint64(-1), giorno(2024, 4, 3), qint64(7), QStringLiteral("B"), std::monostate{}},
         {qint64(1004), QStringLiteral("31/02/2024"), QStringLiteral("Orario"), QStringLiteral("IJ789KL"),
          QStringLiteral("FORD"), QStringLiteral("12:00"), QStringLiteral("00:00"), QStringLiteral("€ 0,00"),
          qint64(0), qint64(0), std::monostate{}, qint64(0), std::monostate{}, std::monostate{}}}};
    // A note with a CRLF line break inside a text field.
    f.tabelleFinte[QStringLiteral("CLIENTE")] = {
        {{"ID_Cliente", T::Intero}, {"Cliente", T::Testo}, {"Via", T::Testo}, {"Notes", T::Testo}},
        {{qint64(40), QStringLiteral("Rossi Mario"), QStringLiteral("Via Roma 1"),
          QStringLiteral("Nota\r\nsu due righe")}}};
    // Two subscriptions of client 40; the payment links to ID_Mezzo 50.
    f.tabelleFinte[QStringLiteral("mezzo")] = {
        {{"ID_Mezzo", T::Intero},
         {"relazione", T::Intero},
         {"Targa", T::Testo},
         {"Prezzo", T::Valuta},
         {"Data_Inizio", T::DataOra},
         {"Data_Scadenza", T::DataOra},
         {"Tipo_Abbonamento", T::Testo},
         {"In_Essere", T::SiNo}},
        {{qint64(50), qint64(40), QStringLiteral("MN012OP"), euro(8000), giorno(2024, 1, 1),
          giorno(2024, 5, 1), QStringLiteral("0"), true},
         {qint64(51), qint64(40), QStringLiteral("QR345ST"), euro(20000), giorno(2024, 1, 1),
          giorno(2024, 7, 1), QStringLiteral("7"), true}}};
    // One 80,00 payment on subscription 50, with 7 in ID_Utente, paid at 09:30:12 on kGiorno; the
    // test expects it booked to cash period 7.
    f.tabelleFinte[QStringLiteral("Lista_pagamenti")] = {
        {{"ID", T::Intero},
         {"ID_Relazione_Pagamenti", T::Intero},
         {"ID_Auto", T::Intero},
         {"Data_Pagato", T::DataOra},
         {"Data_Pagamento", T::DataOra},
         {"Importo", T::Valuta},
         {"Pagato", T::SiNo},
         {"Ora_Pagato", T::DataOra},
         {"ID_Utente", T::Intero}},
        {{qint64(60), qint64(50), qint64(0), giorno(2024, 4, 3), giorno(2024, 4, 1), euro(8000), true,
          giorno(2024, 4, 3, QTime(9, 30, 12)), qint64(7)}}};
    // A table the import does not know, which it must name as not imported.
    f.tabelleFinte[QStringLiteral("Vecchie_Note")] = {{{"Testo", T::Testo}}, {{QStringLiteral("x")}}};
    return f;
}

// Runs on both database engines; righe counts a table's rows through the fixture's own connection.
class ImportazioneAccess : public SuEntrambiIMotori {
  protected:
    qint64 righe(const char* tabella) {
        QSqlQuery q(QSqlDatabase::database(db().nomeConnessione()));
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT count(*) FROM %1").arg(QString::fromLatin1(tabella))));
        q.next();
        return q.value(0).toLongLong();
    }
    // Looks up a table's report entry by the program's table name, which can differ in case from
    // the Access name (Auto for auto); a missing entry throws with that name.
    const importazione_access::EsitoTabella& esito(const importazione_access::Resoconto& r,
                                                   const char* tabella) {
        for (const auto& e : r.tabelle)
            if (e.tabella == QString::fromLatin1(tabella)) return e;
        throw std::runtime_error(tabella);
    }
};

TEST_P(ImportazioneAccess, TuttoIlVecchioArchivioLettoDalleFinestreDelProgramma) {
    SorgenteFinta vecchio = vecchioArchivio();
    // The last argument false makes this a real import; true, as in ProvaNonScriveNulla, makes it
    // a dry run.
    const auto r = importazione_access::importa(db(), vecchio, QStringLiteral("db_stalvo.mdb"), false);
    ASSERT_TRUE(r.riuscita) << r.testo().toStdString();

    // the board of the day: stays with their numbers, texts, amounts and kinds
    const auto soste = soggiorni_sql::delGiorno(db(), kGiorno);
    // Three of the four old rows, because 1004 is refused for its date.
    ASSERT_EQ(soste.size(), 3u);
    EXPECT_EQ(soste[0].conta, 1001);
    EXPECT_EQ(soste[0].costo, euro(450));
    EXPECT_TRUE(soste[0].pagato);
    EXPECT_TRUE(soste[0].uscito);
    EXPECT_EQ(soste[0].oraEntrata, QStringLiteral("08:15"));
    EXPECT_EQ(soste[0].idCassa, 7);
    EXPECT_EQ(soste[1].tipoSosta, TipoSosta::convenzione(2));
    EXPECT_EQ(soste[1].marca, QStringLiteral("CITROËN"));
    EXPECT_FALSE(soste[1].pagato);
    EXPECT_EQ(soste[2].targa, QStringLiteral("TARGALUNGA12"));
    EXPECT_EQ(soste[2].costo, euro(-200));

    // a subscriber's payments, booked to the old cash period
    const auto pagamenti = pagamenti_rette_sql::diMezzo(db(), 50);
    ASSERT_EQ(pagamenti.size(), 1u);
    EXPECT_EQ(pagamenti[0].importo, euro(8000));
    EXPECT_EQ(pagamenti[0].idCassa, 7);
    EXPECT_EQ(pagamenti[0].quando, QDateTime(kGiorno, QTime(9, 30, 12)));

    // the period's closing totals: what the old rows sum to
    const cassa_sql::Totali totali = cassa_sql::totali(db(), 7);
    // The parking total of period 7 is 4,50 + -2,00 = 2,50; the subscriptions total is the single
    // 80,00 payment.
    EXPECT_EQ(totali.parcheggi(), euro(450) + euro(-200));
    EXPECT_EQ(totali.abbonamenti(), euro(8000));
    EXPECT_EQ(totali.iniziale, euro(5000));

    // passwords: hashed; the unusable ones listed and left without a password
    EXPECT_TRUE(utenti_sql::accedi(db(), QStringLiteral("administrator"), QStringLiteral("vecchia")));
    // MARIO's password works neither trimmed nor as stored, since the user was left without one.
    EXPECT_FALSE(utenti_sql::accedi(db(), QStringLiteral("MARIO"), QStringLiteral("mario")));
    EXPECT_FALSE(utenti_sql::accedi(db(), QStringLiteral("MARIO"), QStringLiteral(" mario ")));
    EXPECT_EQ(r.utentiDisabilitati, (QStringList{"MARIO", "LUCIA"}));
    // The report never quotes an old password.
    EXPECT_FALSE(r.testo().contains(QStringLiteral("vecchia")));
    EXPECT_FALSE(r.testo().contains(QStringLiteral(" mario ")));

    // the next numbers come after the imported ones
    Soggiorno nuova;
    nuova.data = kGiorno.addDays(1);
    nuova.targa = QStringLiteral("ZZ999ZZ");
    // New stays continue after 1004, the highest conta read, even though that row was refused.
    EXPECT_EQ(soggiorni_sql::inserisci(db(), nuova), 1005);
    // New user ids come after 5, the highest imported ID_Utente.
    EXPECT_GT(utenti_sql::aggiungi(db(), QStringLiteral("NUOVO"), QStringLiteral("nuova")), 5);

    // the report: refused and odd rows named, the money equal
    const auto& soste_ = esito(r, "Auto");
    EXPECT_EQ(soste_.lette, 4);
    EXPECT_EQ(soste_.scritte, 3);
    EXPECT_EQ(soste_.rifiutate, 1);
    ASSERT_EQ(soste_.rifiuti.size(), 1);
    // Rows are counted from 1, so the fourth row read is the one with conta 1004, and its raw date
    // text is quoted.
    EXPECT_TRUE(soste_.rifiuti[0].contains(QStringLiteral("riga 4 (conta 1004)")))
        << soste_.rifiuti[0].toStdString();
    EXPECT_TRUE(soste_.rifiuti[0].contains(QStringLiteral("«31/02/2024»")));
    EXPECT_EQ(soste_.campiIgnorati, QStringList{"Colore"});
    const QString testo = r.testo();
    for (const char* atteso :
         {"targa di 12 caratteri", "importo negativo -2,00", "periodo 7 sconosciuto",
          "un altro periodo di cassa aperto", "Tabelle sconosciute, non importate: Vecchie_Note",
          "Costo pagato: letti 2,50, scritti 2,50", "Importo: letti 80,00, scritti 80,00",
          "Agenda: manca nel file", "cartella delle foto"})
        EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso << "\n" << testo.toStdString();
    // Every per-column total read must equal the total written.
    for (const auto& e : r.tabelle)
        for (const auto& t : e.totali) EXPECT_EQ(t.letto, t.scritto) << e.tabella.toStdString();
}

// A dry run reports what would be written (3 stays, with the text "da scrivere") but leaves every
// table as it was; Password is compared with its count before the run rather than with zero.
TEST_P(ImportazioneAccess, ProvaNonScriveNulla) {
    SorgenteFinta vecchio = vecchioArchivio();
    const qint64 utenti = righe("Password");
    const auto r = importazione_access::importa(db(), vecchio, QStringLiteral("db_stalvo.mdb"), true);
    EXPECT_TRUE(r.riuscita) << r.testo().toStdString();
    EXPECT_EQ(esito(r, "Auto").scritte, 3);
    EXPECT_TRUE(r.testo().contains(QStringLiteral("Costo pagato: letti 2,50, da scrivere 2,50")));
    EXPECT_EQ(righe("Auto"), 0);
    EXPECT_EQ(righe("cassa"), 0);
    EXPECT_EQ(righe("Password"), utenti);
}

// All or nothing: a file that breaks half-way, money that would not arrive whole,
// an archive already in use and a file of something else leave the archive as it was.
TEST_P(ImportazioneAccess, UnErroreNonLasciaNullaScritto) {
    const qint64 utenti = righe("Password");
    SorgenteFinta guasto = vecchioArchivio();
    // The third read of auto throws, after two rows have been read.
    guasto.tabelleFinte[QStringLiteral("auto")].guastoAllaRiga = 2;
    SorgenteFinta soldiPersi = vecchioArchivio();
    // Column 3 is Data_Pagato; text in a date column keeps the payment from being written, so the
    // Importo totals no longer match.
    soldiPersi.tabelleFinte[QStringLiteral("Lista_pagamenti")].righe[0][3] = QStringLiteral("ieri");
    SorgenteFinta altro;
    // A source with only an Orders table, which is not a garage archive.
    altro.tabelleFinte[QStringLiteral("Orders")] = {{{"OrderID", T::Intero}}, {{qint64(1)}}};
    const struct {
        SorgenteFinta* sorgente;
        const char* motivo;
    } casi[] = {
        {&guasto, "IL FILE E' DANNEGGIATO"},
        {&soldiPersi,
         "I TOTALI DEGLI IMPORTI SCRITTI NON CORRISPONDONO A QUELLI LETTI (Lista_Pagamenti Importo)"},
        {&altro, "NON E' L'ARCHIVIO DI UN'AUTORIMESSA"},
    };
    // All three refusals run on the same archive; since none of them writes anything, the tables
    // stay empty between cases.
    for (const auto& caso : casi) {
        const auto r =
            importazione_access::importa(db(), *caso.sorgente, QStringLiteral("db_stalvo.mdb"), false);
        EXPECT_FALSE(r.riuscita);
        EXPECT_TRUE(r.rifiuto.contains(QString::fromUtf8(caso.motivo))) << r.rifiuto.toStdString();
        EXPECT_TRUE(r.rifiuto.contains(QStringLiteral("NON E' STATO IMPORTATO NULLA")))
            << r.rifiuto.toStdString();
        // The program's table names, each checked empty after every refusal.
        for (const char* tabella : {"Auto", "cassa", "Cliente", "Mezzo", "Lista_Pagamenti", "Le_Convenzioni"})
            EXPECT_EQ(righe(tabella), 0) << tabella << " " << caso.motivo;
        EXPECT_EQ(righe("Password"), utenti);
    }

    // a file without the administrator: the installed one stays, so the users can be managed
    SorgenteFinta senzaAmministratore = vecchioArchivio();
    // Drops the first row, the administrator user.
    senzaAmministratore.tabelleFinte[QStringLiteral("password")].righe.erase(
        senzaAmministratore.tabelleFinte[QStringLiteral("password")].righe.begin());
    // The installed administrator password must survive the import and stay usable.
    utenti_sql::impostaPassword(db(), QStringLiteral("administrator"), QStringLiteral("installata"));
    const auto importato =
        importazione_access::importa(db(), senzaAmministratore, QStringLiteral("db_stalvo.mdb"), false);
    ASSERT_TRUE(importato.riuscita) << importato.testo().toStdString();
    EXPECT_TRUE(utenti_sql::accedi(db(), QStringLiteral("administrator"), QStringLiteral("installata")));
    EXPECT_TRUE(importato.testo().contains(QStringLiteral("administrator (mancava nel file")));

    Soggiorno presente;
    presente.data = kGiorno;
    presente.targa = QStringLiteral("AB123CD");
    // This stay, added to an archive that already holds the three imported ones, makes the next
    // import refuse; Auto then holds 3 + 1 = 4 rows.
    soggiorni_sql::inserisci(db(), presente);
    SorgenteFinta vecchio = vecchioArchivio();
    const auto r = importazione_access::importa(db(), vecchio, QStringLiteral("db_stalvo.mdb"), false);
    EXPECT_FALSE(r.riuscita);
    EXPECT_TRUE(r.rifiuto.startsWith(QStringLiteral("L'ARCHIVIO CONTIENE GIA' SOSTE, ABBONATI O PAGAMENTI")));
    EXPECT_EQ(righe("Auto"), 4);
}

// Instantiates the fixture's tests once for each engine.
SU_ENTRAMBI_I_MOTORI(ImportazioneAccess);

}  // namespace
