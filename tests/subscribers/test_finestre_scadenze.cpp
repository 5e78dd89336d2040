// The expirations desk driven as an operator would: the receipts of recorded
// fees compared as text, the batch confirmation with its receipts and its
// printout, the reprint of the ticked rows, the administrator's rights, and a
// memo typed in and reminded once in its minute.
#include "archivio/sql.h"
#include "cash/cassa_scritture.h"
#include "cash/cassa_sql.h"
#include "config/impostazioni.h"
#include "subscribers/Memo_form.h"
#include "subscribers/SorveglianzaMemo.h"
#include "subscribers/abbonamenti_scritture.h"
#include "subscribers/abbonamenti_sql.h"
#include "subscribers/cerca_scadenze.h"
#include "subscribers/clienti_sql.h"
#include "subscribers/pagamenti_rette.h"
#include "subscribers/pagamenti_rette_sql.h"
#include "subscribers/ricevute_abbonamento.h"
#include "subscribers/scadenze_sql.h"
#include "support/abbonati_di_prova.h"
#include "support/dialoghi_di_prova.h"
#include "support/programma_di_prova.h"
#include "support/ricevute_di_prova.h"
#include "support/righe_di_testo.h"
#include "support/schermata.h"
#include "support/tastiera_di_prova.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace {

using Risposta = ServizioMessaggi::Risposta;
// The fixed "now" for every test, set on the clock in SetUp. Today 12/03/2024, the payment day on
// the printouts and the memo minute 10:15 all come from it.
const QDateTime kAdesso(QDate(2024, 3, 12), QTime(10, 15, 30));

// The line of a job that starts with `inizio`, or an empty text.
QString riga(const QStringList& lavoro, const QString& inizio) {
    // Returns the first line with that start. An empty QString when none matches, so an EXPECT_EQ
    // against a full expected line fails and shows the empty text.
    for (const QString& r : lavoro)
        if (r.startsWith(inizio)) return r;
    return QString();
}

// gtest builds a new fixture for each test. m_prova holds the database, clock, settings and
// message service the code under test reads. m_stampe collects what it prints, and
// testoDelDocumento reads that back as text.
class FinestreScadenze : public testing::Test {
  protected:
    // The default session has the name ADMINISTRATOR and a true flag. FinestreScadenzeOperatore
    // passes a false flag, and with it the window answers with the rights message instead of
    // ticking.
    explicit FinestreScadenze(Sessione sessione = {QStringLiteral("ADMINISTRATOR"), true})
        : m_prova(std::move(sessione)) {}
    // Tests later move this clock forward with avanza, so each step is counted from kAdesso.
    void SetUp() override { m_prova.orologio().imposta(kAdesso); }

    qint64 cliente(const QString& nome) { return abbonati_di_prova::cliente(m_prova.db(), nome); }
    // Inserts a vehicle for the subscriber with its own start, expiry and period code, and returns
    // its id. The default code "0" is the monthly kind in the first test. Location "BOX 4" is what
    // the receipt prints as "Ubicaz. :BOX 4".
    qint64 veicolo(qint64 idCliente, const QString& targa, const QDate& inizio, const QDate& scadenza,
                   const QString& codice = QStringLiteral("0")) {
        abbonati::Mezzo m = abbonati_di_prova::mezzo(idCliente, targa, scadenza);
        m.inizio = inizio;
        m.codicePeriodo = codice;
        m.ubicazione = QStringLiteral("BOX 4");
        return abbonamenti_sql::inserisci(m_prova.db(), m);
    }
    // The amount is given in cents. For example, 1250 becomes 12,50 on the receipt and 500 becomes
    // 5,00.
    void extra(qint64 idMezzo, const QString& descrizione, const QDate& giorno, qint64 centesimi) {
        abbonati_di_prova::extra(m_prova.db(), idMezzo,
                                 {giorno, Importo::daCentesimi(centesimi), false, 1, descrizione});
    }
    // Records the fee due on the vehicle's stored expiry at kAdesso. On refusal the test fails
    // with the refusal text, and a default Registrato is returned so the rest of the test can
    // still run.
    pagamenti_rette::Registrato registra(qint64 id) {
        const auto esito = pagamenti_rette::registra(
            m_prova.db(), id, abbonamenti_sql::mezzo(m_prova.db(), id)->scadenza, kAdesso);
        EXPECT_TRUE(esito.registrato) << esito.rifiuto.toStdString();
        return esito.registrato.value_or(pagamenti_rette::Registrato{});
    }
    // Shows the window and waits until it is active, because the tests then drive it through the
    // keyboard. The window receives m_stampe as its printer, so its receipts land there.
    std::unique_ptr<cerca_scadenze> apriScadenze() {
        auto f = std::make_unique<cerca_scadenze>(m_prova.programma(), m_stampe);
        f->show();
        f->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
        return f;
    }

    // Owns the test program: database, clock, settings and the message service, which records what
    // is shown and answers with queued replies.
    ProgrammaDiProva m_prova;
    // Printed documents pile up in documenti until a test clears it.
    RicevuteDiProva m_stampe;
};

// The receipt shows the expiry the payment wrote, one period of the vehicle's own kind on.
TEST_F(FinestreScadenze, ProssimaScadenzaDellaRicevuta) {
    // One period kind: its code, the vehicle's start and expiry, and the next expiry as the
    // receipt prints it.
    struct Caso {
        const char* nome;
        const char* codice;
        QDate inizio;
        QDate scadenza;
        const char* prossima;
    };
    // Weekly: 05/03 plus 7 days gives 12/03. Quarterly: 05/03 plus 3 months gives 05/06. Monthly
    // from 31/01: February 2024 has no 31st, so it ends on 29/02.
    const Caso casi[] = {{"settimanale", "1", QDate(2024, 2, 27), QDate(2024, 3, 5), "12/03/2024"},
                         {"trimestrale", "3", QDate(2023, 12, 5), QDate(2024, 3, 5), "05/06/2024"},
                         {"mensile dal 31", "0", QDate(2023, 12, 31), QDate(2024, 1, 31), "29/02/2024"}};
    const qint64 rossi = cliente(QStringLiteral("Rossi Mario"));
    // Numbers the plates T1, T2 and T3, so each case records on its own vehicle.
    int n = 0;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const qint64 id = veicolo(rossi, QStringLiteral("T%1").arg(++n), c.inizio, c.scadenza,
                                  QString::fromLatin1(c.codice));
        const auto registrato = registra(id);
        // Cleared so that documenti[0] and [1] are exactly this case's monthly and expiry
        // receipts.
        m_stampe.documenti.clear();
        ricevute_abbonamento::stampaRicevutaMensile(m_prova.programma(), m_stampe, registrato);
        ricevute_abbonamento::stampaRicevutaScadenza(m_prova.programma(), m_stampe, registrato);
        ASSERT_EQ(m_stampe.documenti.size(), 2u);
        const QString attesa = QString::fromLatin1(c.prossima);
        // The two receipts write the line differently. The monthly one has no leading space and no
        // gap after the colon; the expiry one has both, hence the two prefixes.
        for (const QStringList& lavoro : testoDelDocumento(m_stampe.documenti[0]))
            EXPECT_EQ(riga(lavoro, QStringLiteral("Pros. S.:")), QStringLiteral("Pros. S.:") + attesa);
        for (const QStringList& lavoro : testoDelDocumento(m_stampe.documenti[1]))
            EXPECT_EQ(riga(lavoro, QStringLiteral(" Pros. S.:")), QStringLiteral(" Pros. S.: ") + attesa);
    }
}

// Two extras settled by the fee: newest first, amounts ending in one column, the rule and
// their total; the greetings on every copy; with "A6" the sheet of two halves instead.
TEST_F(FinestreScadenze, RicevutaConExtraAuguriEA6) {
    // Monthly vehicle expiring 05/03, so the fee moves it to 05/04, which the A6 half-sheets print
    // below.
    const qint64 id = veicolo(cliente(QStringLiteral("Rossi Mario")), QStringLiteral("AB123CD"),
                              QDate(2024, 1, 5), QDate(2024, 3, 5));
    extra(id, QStringLiteral("Olio"), QDate(2024, 3, 1), 500);
    extra(id, QStringLiteral("Lavaggio"), QDate(2024, 3, 3), 1250);
    const auto registrato = registra(id);
    // With greetings on, the greetings line appears on each copy; the A6 count below expects it
    // twice.
    m_stampe.conAuguri = true;
    ricevute_abbonamento::stampaRicevutaRetta(m_prova.programma(), m_stampe, registrato);
    ASSERT_EQ(m_stampe.documenti.size(), 1u);
    const auto lavori = testoDelDocumento(m_stampe.documenti[0]);
    // Two print jobs, one per copy, and each is checked the same way.
    ASSERT_EQ(lavori.size(), 2u);
    const QString cornice = QStringLiteral("+--------------------------------+");
    for (const QStringList& lavoro : lavori) {
        // 97,50 is the fee of 80,00 plus the 17,50 of extras. The reprint test shows the same
        // rule, where a 15,00 extra turns 80,00 into 95,00.
        const qsizetype costo = lavoro.indexOf(QStringLiteral("Costo   :        97,50"));
        // indexOf gives -1 when the line is missing. Greater than 0 also requires lines before it.
        ASSERT_GT(costo, 0) << righeComeTesto(lavoro);
        // Everything after the cost is compared whole. The extras appear newest first (03/03
        // before 01/03), with amounts right-aligned in one column between two frame rules. The
        // total follows, indented by 11 spaces, then three empty lines.
        EXPECT_EQ(righeComeTesto(lavoro.mid(costo + 1)),
                  righeComeTesto({"Ubicaz. :BOX 4", cornice, "     Auguri di Buone Feste ",
                                  "03/03/2024   12,50  Lavaggio", "01/03/2024    5,00  Olio", cornice,
                                  QString(11, u' ') + "€ 17,50", "", "", ""}));
    }

    // Turning A6 on changes the same call to one job: a sheet holding two halves.
    ASSERT_TRUE(m_prova.impostazioni().scrivi(chiavi::A6, true));
    m_stampe.documenti.clear();
    ricevute_abbonamento::stampaRicevutaRetta(m_prova.programma(), m_stampe, registrato);
    ASSERT_EQ(m_stampe.documenti.size(), 1u);
    const auto foglio = testoDelDocumento(m_stampe.documenti[0]);
    ASSERT_EQ(foglio.size(), 1u);
    const QStringList& l = foglio[0];
    // Both halves carry the next expiry and the greetings.
    EXPECT_EQ(l.count(QStringLiteral("Pros. S.:05/04/2024")), 2);
    EXPECT_EQ(l.count(QStringLiteral("     Auguri di Buone Feste ")), 2);
    // The dotted cut line must fall between the first half's expiry line and the second half's.
    const qsizetype taglio = l.indexOf(QStringLiteral("+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+"));
    EXPECT_GT(taglio, l.indexOf(QStringLiteral("Pros. S.:05/04/2024")));
    EXPECT_LT(taglio, l.lastIndexOf(QStringLiteral("Pros. S.:05/04/2024")));
    // The half-sheets leave the extras out.
    EXPECT_FALSE(l.join(u'\n').contains(QStringLiteral("Lavaggio"))) << righeComeTesto(l);
}

// Two rows of different periods ticked with Space and confirmed: each fee recorded on its
// vehicle's own expiry and the open cash period, a receipt of two copies after each, the
// expiries moved. A row the payment refuses is told and stays ticked. Then the fees taken
// since 01/03 are listed on the second tab and printed.
TEST_F(FinestreScadenze, ConfermaDelLottoEStampaDeiPagati) {
    // Opens a cash period an hour before now with a 50,00 float. Both recorded fees must be booked
    // to this period's id.
    const qint64 cassa = *cassa_sql::apri(m_prova.db(), 1, QStringLiteral("ADMINISTRATOR"),
                                          kAdesso.addSecs(-3600), Importo::daEuro(50), {}, nullptr);
    // Weekly, expiring 05/03, so it should move to 12/03.
    const qint64 bianchi = veicolo(cliente(QStringLiteral("Bianchi Anna")), QStringLiteral("SETTE"),
                                   QDate(2024, 2, 27), QDate(2024, 3, 5), QStringLiteral("1"));
    // Quarterly, expiring 02/03, so it should move to 02/06.
    const qint64 rossi = veicolo(cliente(QStringLiteral("Rossi Mario")), QStringLiteral("TRE"),
                                 QDate(2023, 12, 2), QDate(2024, 3, 2), QStringLiteral("3"));
    // a period code no expiry can be computed for: the payment refuses it
    veicolo(cliente(QStringLiteral("Verdi Ugo")), QStringLiteral("ALTRA"), QDate(2024, 2, 10),
            QDate(2024, 3, 10), QStringLiteral("7"));
    // All three rows are due, including the one the payment will refuse.
    auto finestra = apriScadenze();
    ASSERT_EQ(finestra->dovute().size(), 3u);

    // Space ticks the current row and Down moves to the next, so three rounds tick all three rows.
    for (int i = 0; i < 3; ++i) {
        premi(Qt::Key_Space);
        premi(Qt::Key_Down);
    }
    ASSERT_TRUE(std::all_of(finestra->dovute().begin(), finestra->dovute().end(),
                            [](const auto& r) { return r.scelta; }));
    salvaSchermata(finestra.get(), QStringLiteral("scadenze_quote_in_scadenza"));
    // Queues Si for the confirmation question, whose preset answer is checked below to be No.
    m_prova.messaggi().rispondi(Risposta::Si);
    // Alt+F confirms the batch. The wait is for two messages: the question, then the refusal.
    premi(Qt::Key_F, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_prova.messaggi().mostrati().size() == 2; }));

    const auto& mostrati = m_prova.messaggi().mostrati();
    ASSERT_EQ(mostrati.size(), 2u);
    EXPECT_EQ(mostrati[0].testo, QStringLiteral("CONFERMI IL PAGAMENTO DEL/I CLIENTI SELEZIONATI? \n"));
    EXPECT_EQ(mostrati[0].predefinita, Risposta::No);
    // The refusal names only Verdi's vehicle, because Rossi's fee was recorded.
    EXPECT_TRUE(mostrati[1].testo.contains(QStringLiteral("Verdi Ugo - FIAT PANDA (ALTRA)")))
        << mostrati[1].testo.toStdString();
    EXPECT_FALSE(mostrati[1].testo.contains(QStringLiteral("Rossi"))) << mostrati[1].testo.toStdString();

    // Each expiry moved by one period of its own kind.
    EXPECT_EQ(abbonamenti_sql::mezzo(m_prova.db(), bianchi)->scadenza, QDate(2024, 3, 12));
    EXPECT_EQ(abbonamenti_sql::mezzo(m_prova.db(), rossi)->scadenza, QDate(2024, 6, 2));
    for (const auto& [id, dovuta] :
         {std::pair{bianchi, QDate(2024, 3, 5)}, std::pair{rossi, QDate(2024, 3, 2)}}) {
        const auto pagamenti = pagamenti_rette_sql::diMezzo(m_prova.db(), id);
        ASSERT_EQ(pagamenti.size(), 1u);
        EXPECT_EQ(pagamenti[0].scadenza, dovuta);  // the vehicle's expiry, not the window's day
        EXPECT_EQ(pagamenti[0].idCassa, cassa);
    }
    // One document for each recorded fee, each with two jobs for the two copies. The refused row
    // prints nothing.
    ASSERT_EQ(m_stampe.documenti.size(), 2u);
    const QStringList prossime{" Pros. S.: 12/03/2024", " Pros. S.: 02/06/2024"};
    for (size_t d = 0; d < 2; ++d) {
        const auto lavori = testoDelDocumento(m_stampe.documenti[d]);
        ASSERT_EQ(lavori.size(), 2u);
        for (const QStringList& lavoro : lavori)
            EXPECT_EQ(riga(lavoro, QStringLiteral(" Pros. S.:")), prossime[qsizetype(d)]);
    }
    // the weekly one is due again on its new expiry, today; the refused one is still ticked
    QStringList restano;
    // Each plate is marked with * when ticked. Rossi's row, now expiring 02/06, is no longer
    // listed; SETTE is back unticked.
    for (const auto& r : finestra->dovute()) restano << r.dovuta.mezzo.targa + (r.scelta ? "*" : "");
    EXPECT_EQ(restano, (QStringList{QStringLiteral("SETTE"), QStringLiteral("ALTRA*")}));

    // Ctrl+Tab moves to the second tab, index 1.
    premi(Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_EQ(finestra->findChild<QTabWidget*>(QStringLiteral("schede"))->currentIndex(), 1);
    // The handler serves the date dialog opened by the click below. It replaces the whole date
    // with 01/03/2024 and confirms with Return.
    alProssimoDialogo([](QWidget* dialogo) {
        auto* casella = dialogo->findChild<QLineEdit*>(QStringLiteral("casellaData"));
        casella->setFocus();
        casella->selectAll();
        digita(QStringLiteral("01/03/2024"));
        premi(Qt::Key_Return);
    });
    QTest::mouseClick(finestra->findChild<QPushButton*>(QStringLiteral("sceltaDaData")), Qt::LeftButton);
    EXPECT_EQ(finestra->findChild<QLineEdit*>(QStringLiteral("daData"))->text(),
              QStringLiteral("01/03/2024"));
    finestra->activateWindow();  // no window manager hands the focus back offscreen
    ASSERT_TRUE(QTest::qWaitForWindowActive(finestra.get()));
    // Alt+E lists the fees taken from the chosen day on; two were recorded today.
    premi(Qt::Key_E, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&finestra] { return finestra->espletate().size() == 2; }));
    // The total is 2 rows at 80,00 each, which gives 160,00.
    EXPECT_EQ(finestra->findChild<QLabel*>(QStringLiteral("totale"))->text(),
              QStringLiteral("Totale abbonamenti in Scadenza: 2   € 160,00"));
    salvaSchermata(finestra.get(), QStringLiteral("scadenze_veicoli_espletati"));
    // Receipts and earlier messages are cleared, so the checks below see only this printout and
    // its single question.
    m_stampe.documenti.clear();
    m_prova.messaggi().svuota();
    m_prova.messaggi().rispondi(Risposta::Si);
    premi(Qt::Key_S, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !m_stampe.documenti.empty(); }));
    ASSERT_EQ(m_prova.messaggi().testi(), QStringList{QStringLiteral("CONFERMI LA STAMPA? ")});
    ASSERT_EQ(m_stampe.documenti.size(), 1u);
    const auto pagine = testoDelDocumento(m_stampe.documenti[0]);
    ASSERT_EQ(pagine.size(), 1u);
    const QStringList& l = pagine[0];
    EXPECT_EQ(l.at(0), QStringLiteral("  STAMPA PAGAMENTO ABBONAMENTI"));
    EXPECT_TRUE(l.contains(QStringLiteral("  Intervallo di Stampa dal..01/03/2024 al..12/03/2024")))
        << righeComeTesto(l);
    const qsizetype prima =
        l.indexOf(QRegularExpression(QStringLiteral("^  Rossi Mario +FIAT +PANDA +TRE +80,00 12/03/2024$")));
    const qsizetype seconda = l.indexOf(
        QRegularExpression(QStringLiteral("^  Bianchi Anna +FIAT +PANDA +SETTE +80,00 12/03/2024$")));
    EXPECT_GE(prima, 0) << righeComeTesto(l);
    EXPECT_GE(seconda, 0) << righeComeTesto(l);
    const QString totale = riga(l, QStringLiteral("    Totale: "));
    // The total line has a fixed width of 77 characters, with the amount at its right end.
    EXPECT_TRUE(totale.endsWith(QStringLiteral("€ 160,00")) && totale.size() == 77) << totale.toStdString();
}

// The reprint button of the selected row prints every ticked row, in grid order, two
// copies each with its own data: the expiry as shown and the extras unpaid now.
TEST_F(FinestreScadenze, RistampaDiTreRigheSeiLavori) {
    // Three vehicles expiring 05/03, 06/03 and 07/03, one day apart by their index.
    const QStringList targhe{"AA111AA", "BB222BB", "CC333CC"};
    const QStringList nomi{"Bianchi Anna", "Neri Ada", "Rossi Mario"};
    for (int i = 0; i < 3; ++i)
        veicolo(cliente(nomi[i]), targhe[i], QDate(2024, 2, 5 + i), QDate(2024, 3, 5 + i));
    // The expectations below put the extra on the middle row, so the second subscriber listed must
    // be Neri Ada.
    extra(abbonamenti_sql::diCliente(m_prova.db(), clienti_sql::elenco(m_prova.db())[1].id)[0].id,
          QStringLiteral("Lavaggio"), QDate(2024, 3, 1), 1500);
    auto finestra = apriScadenze();
    // Alt+T ticks every row; the wait holds until each row reports scelta.
    premi(Qt::Key_T, Qt::AltModifier);  // "Seleziona Tutti"
    ASSERT_TRUE(QTest::qWaitFor([&finestra] {
        return std::all_of(finestra->dovute().begin(), finestra->dovute().end(),
                           [](const auto& r) { return r.scelta; });
    }));
    // Selecting row 1 only chooses whose button is pressed; all three ticked rows get printed.
    finestra->findChild<QTableView*>(QStringLiteral("grigliaScadenze"))->selectRow(1);
    auto* ristampa = finestra->findChild<QPushButton*>(QStringLiteral("ristampaRicevute"));
    ASSERT_TRUE(ristampa);
    EXPECT_EQ(ristampa->toolTip(), QStringLiteral("Stampa Ricevuta"));
    QTest::mouseClick(ristampa, Qt::LeftButton);

    ASSERT_EQ(m_stampe.documenti.size(), 1u);
    const auto lavori = testoDelDocumento(m_stampe.documenti[0]);
    // Three rows times two copies gives 6 jobs. j / 2 maps jobs 0 and 1 to row 0, 2 and 3 to row
    // 1, and 4 and 5 to row 2.
    ASSERT_EQ(lavori.size(), 6u);
    for (size_t j = 0; j < 6; ++j) {
        const int i = int(j / 2);
        SCOPED_TRACE(targhe[i].toStdString());
        EXPECT_EQ(riga(lavori[j], QStringLiteral(" Targa   :")), QStringLiteral(" Targa   : ") + targhe[i]);
        EXPECT_EQ(riga(lavori[j], QStringLiteral(" Propriet:")), QStringLiteral(" Propriet: ") + nomi[i]);
        // The expiry is the shown one, 05+i, a single digit, so "0%1" gives 05, 06 and 07.
        EXPECT_EQ(riga(lavori[j], QStringLiteral(" Pros. S.:")),
                  QStringLiteral(" Pros. S.: 0%1/03/2024").arg(5 + i));
        EXPECT_EQ(
            riga(lavori[j], QStringLiteral(" Costo   :")),
            i == 1 ? QStringLiteral(" Costo   :       95,00") : QStringLiteral(" Costo   :       80,00"));
        EXPECT_EQ(lavori[j].contains(QStringLiteral("01/03/2024   15,00  Lavaggio")), i == 1);
    }
    // nothing was recorded by a reprint
    for (const auto& r : finestra->dovute())
        EXPECT_TRUE(pagamenti_rette_sql::diMezzo(m_prova.db(), r.dovuta.mezzo.id).empty());
}

// Another operator can neither tick a row nor all of them: told why, the box springs back.
class FinestreScadenzeOperatore : public FinestreScadenze {
  protected:
    // The same desk with a session named MARIO and a false flag.
    FinestreScadenzeOperatore() : FinestreScadenze({QStringLiteral("MARIO"), false}) {}
};

TEST_F(FinestreScadenzeOperatore, SenzaDirittiNonSiSpunta) {
    veicolo(cliente(QStringLiteral("Rossi Mario")), QStringLiteral("AB123CD"), QDate(2024, 2, 5),
            QDate(2024, 3, 5));
    auto finestra = apriScadenze();
    // Space tries to tick the row and Alt+T tries to tick all. Each attempt gets its own rights
    // message, hence two.
    premi(Qt::Key_Space);
    premi(Qt::Key_T, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_prova.messaggi().mostrati().size() == 2; }));
    const auto& mostrati = m_prova.messaggi().mostrati();
    ASSERT_EQ(mostrati.size(), 2u);
    for (const auto& m : mostrati) {
        EXPECT_EQ(m.titolo, QStringLiteral("Controllo Diritti"));
        EXPECT_EQ(m.testo, QStringLiteral("ATTENZIONE!! NON HAI I DIRITTI DI AMMINISTRATORE \n"
                                          "QUINDI NON PUOI ESEGUIRE QUESTA OPERAZIONE!!!"));
    }
    // Both attempts leave the row and the select-all box unticked.
    EXPECT_FALSE(finestra->dovute()[0].scelta);
    EXPECT_FALSE(finestra->findChild<QCheckBox*>(QStringLiteral("selezionaTutti"))->isChecked());
}

// A memo typed for the current minute with the reminder ticked: saved, then shown once
// however often the watcher looks in that minute; a day already past is refused.
TEST_F(FinestreScadenze, MemoDelMinutoMostratoUnaVolta) {
    const qint64 id = veicolo(cliente(QStringLiteral("Rossi Mario")), QStringLiteral("AB123CD"),
                              QDate(2024, 2, 5), QDate(2024, 3, 5));
    {
        // The memo form for this vehicle: the note is typed first, then Tab reaches the reminder
        // box and Space ticks it.
        Memo_form memo(m_prova.programma(), id);
        memo.show();
        memo.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&memo));
        digita(QStringLiteral("Chiamare per l'olio"));
        premi(Qt::Key_Tab);
        premi(Qt::Key_Space);  // "Avvisami il........"
        salvaSchermata(&memo, QStringLiteral("scadenze_memo"));
        premi(Qt::Key_Return);
        EXPECT_EQ(memo.result(), QDialog::Accepted);
    }
    // Saving shows no message.
    EXPECT_TRUE(m_prova.messaggi().mostrati().empty());
    const auto memo = scadenze_sql::memoAttivi(m_prova.db(), id);
    ASSERT_EQ(memo.size(), 1u);
    // Day and time are today and the current minute, 12/03 at 10:15, since only the note and the
    // box were touched. The final true is the ticked reminder.
    EXPECT_EQ(memo[0], (scadenze::Memo{id, QDate(2024, 3, 12), QStringLiteral("10:15"),
                                       QStringLiteral("Chiamare per l'olio"), true}));

    // Checks are driven by calling controlla directly, so the test decides when each look happens.
    SorveglianzaMemo sorveglianza(m_prova.programma());
    // With notifications off, a check in the memo's minute shows nothing.
    ASSERT_TRUE(m_prova.impostazioni().scrivi(chiavi::Notifica_Attivo, false));
    sorveglianza.controlla();
    EXPECT_TRUE(m_prova.messaggi().notifiche().isEmpty());
    ASSERT_TRUE(m_prova.impostazioni().scrivi(chiavi::Notifica_Attivo, true));
    // The steps 0, 10, 10 and 9 give checks at 10:15:30, :40, :50 and :59. Four looks in the same
    // minute must yield one notification.
    for (int secondi : {0, 10, 10, 9}) {  // 10:15:30 to 10:15:59, notifications on
        m_prova.orologio().avanza(secondi);
        sorveglianza.controlla();
    }
    ASSERT_EQ(m_prova.messaggi().notifiche().size(), 1);
    EXPECT_EQ(m_prova.messaggi().notifiche()[0],
              QStringLiteral("Rossi Mario  PANDA  AB123CD  12/03/2024  10:15\nChiamare per l'olio\n"));
    m_prova.orologio().avanza(1);  // 10:16: its minute is over
    sorveglianza.controlla();
    EXPECT_EQ(m_prova.messaggi().notifiche().size(), 1);

    // a past day is refused and nothing is written
    Memo_form ieri(m_prova.programma(), id);
    // The form was made on 12/03. Moving the clock a day on makes its day already past when
    // conferma runs.
    m_prova.orologio().avanza(24 * 3600);
    ieri.conferma();
    ASSERT_EQ(m_prova.messaggi().testi(),
              QStringList{QStringLiteral("ATTENZIONE!! LA DATA SCELTA E' PRECEDENTE A QUELLA ODIERNA")});
    // Still only the first memo is active.
    EXPECT_EQ(scadenze_sql::memoAttivi(m_prova.db(), id).size(), 1u);
}

}  // namespace
