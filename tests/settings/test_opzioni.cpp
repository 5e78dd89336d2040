/*
 * Drives the options window and the agreements window through real widgets, typing and clicking as
 * an operator would, then checks what reached the settings store, the database and the parking
 * window. Each fixture builds its window in SetUp, shows it and waits until it is active, because
 * the key and mouse events sent later go to whatever has focus. Answers to confirmation questions
 * are queued on the test message service before the click that asks them, and the shown messages
 * are then read back in order. The prices tests then open a parking window on the same program so
 * that saved prices can be seen in use.
 */
#include "archivio/sql.h"
#include "config/portachiavi.h"
#include "parking/PannelloTariffe.h"
#include "parking/Parcheggio_a_tempo.h"
#include "parking/Simula_Tariffa.h"
#include "parking/parcheggio_sql.h"
#include "parking/soggiorni_scritture.h"
#include "settings/Anteprima_Listino.h"
#include "settings/FinestraConvenzioni.h"
#include "settings/FinestraOpzioni.h"
#include "settings/ModelloConvenzioni.h"
#include "settings/PaginaTariffe.h"
#include "shell/orologio_del_computer.h"
#include "support/dialoghi_di_prova.h"
#include "support/programma_di_prova.h"
#include "support/ricevute_di_prova.h"
#include "support/schermata.h"
#include "support/tastiera_di_prova.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

namespace {

using Risposta = ServizioMessaggi::Risposta;

// The prices page never sets the computer's clock.
class OrologioFermo final : public OrologioDelComputer {
  public:
    // Every request is refused with a fixed reason, so no test here can change the real clock by
    // accident.
    std::optional<QString> imposta(const QDateTime&) override { return QStringLiteral("non previsto"); }
};

class Opzioni : public testing::Test {
  protected:
    void SetUp() override {
        // Written before the window is built, so the window reads the holiday switch as off from
        // the start.
        m_prova.impostazioni().scrivi(chiavi::Festivi_SI_NO, false);
        m_opzioni = std::make_unique<FinestraOpzioni>(m_prova.programma(), m_portachiavi, m_orologioComputer);
        m_opzioni->show();
        m_opzioni->activateWindow();
        // A fatal assertion here stops the test before any key is sent to a window that is not yet
        // active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_opzioni.get()));
    }

    template <typename T>
    T* figlio(QWidget* w, const QString& nome) {
        // A missing child is reported with its name but is not fatal, so the caller still gets the
        // null pointer back.
        auto* f = w->findChild<T*>(nome);
        EXPECT_NE(f, nullptr) << nome.toStdString();
        return f;
    }

    // Selects the whole box before typing, so the new text replaces the old instead of adding to
    // it.
    void scrivi(const QString& casella, const QString& testo) {
        auto* c = figlio<QLineEdit>(m_opzioni.get(), casella);
        c->setFocus();
        c->selectAll();
        QTest::keyClicks(c, testo);
        // Tab leaves the box, and the box's formatting happens only then: typing 2.5 reads back as
        // 2,50 afterwards.
        QTest::keyClick(c, Qt::Key_Tab);
    }

    void salva() { figlio<QPushButton>(m_opzioni.get(), QStringLiteral("pulsanteSalvaPrezzi"))->click(); }

    // The parking window shares the test program, and so its database and clock, with the options
    // window.
    std::unique_ptr<Parcheggio_a_tempo> apriParcheggio() {
        auto finestra = std::make_unique<Parcheggio_a_tempo>(m_prova.programma(), m_ricevute);
        finestra->show();
        finestra->activateWindow();
        // Non-fatal on purpose: the helper returns a value, and a fatal assertion cannot be used
        // in a function that returns one.
        EXPECT_TRUE(QTest::qWaitForWindowActive(finestra.get()));
        return finestra;
    }

    ProgrammaDiProva m_prova;
    RicevuteDiProva m_ricevute;
    // Kept in memory, so a test can read back what the window stored without touching a real
    // keyring.
    PortachiaviInMemoria m_portachiavi;
    OrologioFermo m_orologioComputer;
    // Created in SetUp, after the members it is built from, and destroyed before them.
    std::unique_ptr<FinestraOpzioni> m_opzioni;
};

TEST_F(Opzioni, PrezziSalvatiSonoQuelliApplicati) {
    salvaSchermata(m_opzioni.get(), QStringLiteral("opzioni_tariffe"));
    // Category P prices: first hour 3, each further hour 2.5.
    scrivi(QStringLiteral("primaOra_P"), QStringLiteral("3"));
    scrivi(QStringLiteral("oreSuccessive_P"), QStringLiteral("2.5"));
    EXPECT_EQ(figlio<QLineEdit>(m_opzioni.get(), QStringLiteral("oreSuccessive_P"))->text(),
              QStringLiteral("2,50"));
    scrivi(QStringLiteral("copieUscita"), QStringLiteral("2"));
    // The save question is modal and appears inside the click, so the answer has to be queued
    // first.
    m_prova.messaggi().rispondi(Risposta::Si);
    salva();
    // Exactly one message, the confirmation; a second one would mean the save was refused.
    ASSERT_EQ(m_prova.messaggi().mostrati().size(), 1u);
    EXPECT_EQ(m_prova.messaggi().mostrati()[0].testo, QStringLiteral("CONFERMI IL SALVATAGGO? "));
    // The receipt copies box is saved by the same button as the prices.
    EXPECT_EQ(m_prova.impostazioni().leggi(chiavi::N_Ricevute_Uscita), 2);

    // a new stay entered with F6 is priced from the new prices
    m_prova.orologio().imposta(QDateTime(QDate(2026, 12, 10), QTime(8, 0)));
    auto parcheggio = apriParcheggio();
    // The plate box is an editable combo box, and keys have to go to its line edit.
    auto* targa = parcheggio->findChild<QComboBox*>(QStringLiteral("casellaTarga"))->lineEdit();
    targa->setFocus();
    digita(QStringLiteral("AB123CD"));
    premi(Qt::Key_F6);
    QString errore;
    // The price panel is read back from the parking window, so this checks what that window will
    // actually charge.
    const auto pannello = parcheggio->tariffe().leggi(&errore);
    ASSERT_TRUE(pannello.has_value()) << errore.toStdString();
    // From 08:00 to 09:30 gives the first hour, 3, plus one further hour, 2.5, for the half hour
    // after it: 5,50.
    const auto esito = tariffe::prezzoOrario(tariffe::Oraria::Orario, *pannello, {},
                                             QDateTime(QDate(2026, 12, 10), QTime(8, 0)),
                                             QDateTime(QDate(2026, 12, 10), QTime(9, 30)));
    ASSERT_TRUE(esito.importo.has_value());
    EXPECT_EQ(esito.importo->formatoMigliaia(), QStringLiteral("5,50"));
}

// Enter in a price box moves to the next box, as Tab does; it never asks to save.
TEST_F(Opzioni, InvioNeiPrezziPassaAllaCasellaSuccessiva) {
    // Waits again so that the keys below reach this window and not one activated later.
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_opzioni.get()));
    auto* primaOra = figlio<QLineEdit>(m_opzioni.get(), QStringLiteral("primaOra_P"));
    primaOra->setFocus();
    primaOra->selectAll();
    digita(QStringLiteral("3"));
    // Return moves from the first-hour box to the further-hours box.
    premi(Qt::Key_Return);
    EXPECT_TRUE(figlio<QLineEdit>(m_opzioni.get(), QStringLiteral("oreSuccessive_P"))->hasFocus());
    // Enter on the keypad behaves like Return and moves on to the day box.
    premi(Qt::Key_Enter);
    EXPECT_TRUE(figlio<QLineEdit>(m_opzioni.get(), QStringLiteral("giorno_P"))->hasFocus());
    // No save question and the window still open: Enter never triggers the save button.
    EXPECT_TRUE(m_prova.messaggi().mostrati().empty());
    EXPECT_TRUE(m_opzioni->isVisible());
}

// "Simula Tariffa" follows the prices typed on the page, unsaved, and the
// operator's keys in its own boxes; from the parking window Ctrl+F1 opens it.
TEST_F(Opzioni, SimulaTariffaSuiPrezziNonSalvati) {
    m_prova.orologio().imposta(QDateTime(QDate(2026, 12, 10), QTime(10, 0)));
    // The saved first-hour price is read from the database before anything is typed, to compare
    // against later.
    const Importo salvato = parcheggio_sql::listino(m_prova.db())->categorie.at(QStringLiteral("P")).primaOra;
    figlio<QPushButton>(m_opzioni.get(), QStringLiteral("pulsanteSimula"))->click();
    auto* simula = m_opzioni->findChild<Simula_Tariffa*>();
    ASSERT_NE(simula, nullptr);
    ASSERT_FALSE(simula->conteggio().isEmpty());
    // Before any typing the simulation shows the saved first-hour price.
    EXPECT_EQ(simula->conteggio().front(), QStringLiteral("Prima ora  ") + salvato.formatoMigliaia());

    // Typing 7 in the page, without saving, is enough to change the simulation's breakdown
    // straight away.
    scrivi(QStringLiteral("primaOra_P"), QStringLiteral("7"));  // 08:00-10:00: two further hours after it
    EXPECT_EQ(simula->conteggio().front(), QStringLiteral("Prima ora  7,00"));
    EXPECT_TRUE(simula->importo().startsWith(QStringLiteral("Importo: € ")));

    simula->activateWindow();  // as the operator's click on it would
    // Activation is asynchronous, so the test polls until the dialog really is the active window.
    ASSERT_TRUE(QTest::qWaitFor([simula] { return QApplication::activeWindow() == simula; }));
    ASSERT_EQ(conIlFocus(), simula->findChild<QDateTimeEdit*>(QStringLiteral("simulaEntrata")));
    // Tab walks a moment's five parts, then the next box
    const auto tab = [](int volte) { for (int i = 0; i < volte; ++i) premi(Qt::Key_Tab); };
    // Five presses move past the entry moment's five parts and land on the exit box.
    tab(5);
    ASSERT_EQ(conIlFocus(), simula->findChild<QDateTimeEdit*>(QStringLiteral("simulaUscita")));
    premi(Qt::Key_Up);
    // Each Up press raises the exit day by one.
    premi(Qt::Key_Up);  // the exit's day: two days after the entry's day
    // Six more presses from the exit's day lead to the kind box.
    tab(6);
    ASSERT_EQ(conIlFocus(), simula->findChild<QComboBox*>(QStringLiteral("simulaTipo")));
    digita(QStringLiteral("G"));  // "Giornaliero", found by its initial
    // With the daily kind over two days the breakdown has two lines, the first counting the days.
    ASSERT_EQ(simula->conteggio().size(), 2);
    EXPECT_TRUE(simula->conteggio().front().startsWith(QStringLiteral("2 giorni × ")))
        << simula->conteggio().front().toStdString();
    salvaSchermata(simula, QStringLiteral("simula_tariffa"));
    // The simulation never wrote to the database: the saved price is unchanged.
    EXPECT_EQ(parcheggio_sql::listino(m_prova.db())->categorie.at(QStringLiteral("P")).primaOra, salvato);
    simula->close();

    auto parcheggio = apriParcheggio();
    QString titolo;
    QStringList conteggio;
    // The handler is registered before the key that opens the dialog, because that dialog blocks
    // until it is closed.
    alProssimoDialogo([&](QWidget* dialogo) {
        titolo = dialogo->windowTitle();
        if (auto* s = qobject_cast<Simula_Tariffa*>(dialogo)) conteggio = s->conteggio();
        dialogo->close();
    });
    premi(Qt::Key_F1, Qt::ControlModifier);
    EXPECT_EQ(titolo, QStringLiteral("Simula Tariffa"));
    ASSERT_FALSE(conteggio.isEmpty());
    // Opened from the parking window, the simulation uses the saved prices, not the 7 typed in the
    // unsaved page.
    EXPECT_EQ(conteggio.front(),
              QStringLiteral("Prima ora  ") + salvato.formatoMigliaia());  // the saved prices
}

// Before "Salva": what the typed prices would have charged the stays of the last 30 days.
TEST_F(Opzioni, AnteprimaDellaModificaPrimaDiSalvare) {
    m_prova.orologio().imposta(QDateTime(QDate(2026, 12, 13), QTime(10, 0)));
    // The stay below is charged at this saved price, so the old total and the difference follow
    // from it.
    const Importo salvato = parcheggio_sql::listino(m_prova.db())->categorie.at(QStringLiteral("P")).primaOra;
    Soggiorno s;
    s.data = QDate(2026, 12, 12);
    s.tipoSosta = {GenereSosta::Orario, 0};
    s.targa = QStringLiteral("AB123CD");
    s.marca = QStringLiteral("FIAT");
    s.modello = QStringLiteral("PANDA");
    s.oraEntrata = QStringLiteral("10:00");
    s.oraUscita = QStringLiteral("10:30");
    s.costo = salvato;
    s.pagato = true;
    s.dataPagamento = s.data;
    s.tipo = QStringLiteral("P");
    // A stay from 10:00 to 10:30 the day before the clock, inside the 30-day window and within one
    // first hour.
    const qint64 conta = soggiorni_sql::inserisci(m_prova.db(), s);
    // The exit flag is set with a separate update on the inserted row, so the stay counts as one
    // that has gone out.
    sql::esegui(m_prova.db(), QStringLiteral("UPDATE Auto SET Uscita = ? WHERE conta = ?"), {true, conta});

    scrivi(QStringLiteral("primaOra_P"), QStringLiteral("7"));
    QString riepilogo;
    int righe = -1;
    alProssimoDialogo([&](QWidget* dialogo) {
        auto* anteprima = qobject_cast<Anteprima_Listino*>(dialogo);
        ASSERT_NE(anteprima, nullptr) << dialogo->windowTitle().toStdString();
        riepilogo = anteprima->riepilogo();
        righe = anteprima->righe();
        salvaSchermata(dialogo, QStringLiteral("anteprima_prezzi"));
        dialogo->close();
    });
    figlio<QPushButton>(m_opzioni.get(), QStringLiteral("pulsanteAnteprima"))->click();
    // The half-hour stay costs one first hour at either price, so the difference is 7 minus the
    // saved first-hour price.
    const Importo differenza = Importo::daEuro(7) - salvato;
    EXPECT_EQ(riepilogo, QStringLiteral("Soste uscite negli ultimi 30 giorni: 1\n"
                                        "Totale allora: %1\n"
                                        "Totale con i nuovi prezzi: € 7,00\n"
                                        "Differenza: %2")
                             .arg(salvato.formatoValuta(), differenza.formatoValuta()));
    EXPECT_EQ(righe, 1);
    // The preview asked nothing and saved nothing: the database still holds the old price.
    EXPECT_TRUE(m_prova.messaggi().mostrati().empty());  // nothing asked, nothing saved
    EXPECT_EQ(parcheggio_sql::listino(m_prova.db())->categorie.at(QStringLiteral("P")).primaOra, salvato);
}

TEST_F(Opzioni, ValoreNonValidoNonSalvaNulla) {
    // A valid value in one box and an invalid one in another, saved together.
    scrivi(QStringLiteral("primaOra_M"), QStringLiteral("9"));
    scrivi(QStringLiteral("notte_G"), QStringLiteral("1,2,3"));
    m_prova.messaggi().rispondi(Risposta::Si);
    salva();
    // Two messages: the confirmation, answered Yes, then the refusal naming the bad box and its
    // text.
    ASSERT_EQ(m_prova.messaggi().mostrati().size(), 2u);
    EXPECT_EQ(m_prova.messaggi().mostrati()[1].testo,
              QStringLiteral("ATTENZIONE!! VALORE NON VALIDO IN \"Auto Grandi (G) Notturno\": \"1,2,3\"\n"
                             "NESSUN PREZZO E' STATO SALVATO."));
    // The valid M price was not saved either; the whole save is refused when any value is bad.
    EXPECT_EQ(parcheggio_sql::listino(m_prova.db())->categorie.at(QStringLiteral("M")).primaOra,
              Importo::daCentesimi(250));
}

TEST_F(Opzioni, SegnoDellaTariffaKAttivaF2) {
    auto* griglia = figlio<QTableView>(m_opzioni.get(), QStringLiteral("grigliaAusiliarie"));
    const auto cliccaSegnoK = [griglia] {
        // Cell (0, 0) of the grid holds the mark of the first auxiliary tariff, the one the F2
        // count below checks as K.
        const QRect cella = griglia->visualRect(griglia->model()->index(0, 0));
        QTest::mouseClick(griglia->viewport(), Qt::LeftButton, {}, cella.center());
    };
    // The grid is read-only until the "modificaAusiliarie" box is ticked.
    cliccaSegnoK();  // without "Modifica" nothing changes
    EXPECT_FALSE(parcheggio_sql::tariffeAusiliarie(m_prova.db()).front().attiva);
    figlio<QCheckBox>(m_opzioni.get(), QStringLiteral("modificaAusiliarie"))->setChecked(true);
    cliccaSegnoK();
    EXPECT_TRUE(parcheggio_sql::tariffeAusiliarie(m_prova.db()).front().attiva);
    EXPECT_EQ(griglia->model()->index(0, 0).data().toString(), QStringLiteral("X"));

    auto parcheggio = apriParcheggio();
    auto* targa = parcheggio->findChild<QComboBox*>(QStringLiteral("casellaTarga"))->lineEdit();
    targa->setFocus();
    digita(QStringLiteral("AB123CD"));
    // With K active, F2 enters a stay of kind K for the typed plate.
    premi(Qt::Key_F2);
    EXPECT_EQ(sql::valoreSingolo(m_prova.db(), QStringLiteral("SELECT count(*) FROM Auto WHERE Tipo = ?"),
                                 {QStringLiteral("K")})
                  .toInt(),
              1);

    // The parking window is hidden so that the options window can take the focus for the next
    // click.
    parcheggio->hide();
    m_opzioni->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_opzioni.get()));
    // A second click on the mark turns K off again.
    cliccaSegnoK();
    EXPECT_FALSE(parcheggio_sql::tariffeAusiliarie(m_prova.db()).front().attiva);
    parcheggio->show();
    parcheggio->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(parcheggio.get()));
    targa->setFocus();
    digita(QStringLiteral("EF456GH"));
    premi(Qt::Key_F2);
    // With K off, F2 for a second plate adds no stay; the table still holds only the first one.
    EXPECT_EQ(sql::valoreSingolo(m_prova.db(), QStringLiteral("SELECT count(*) FROM Auto")).toInt(), 1);
}

TEST_F(Opzioni, InterruttoriScrittiSubito) {
    figlio<QCheckBox>(m_opzioni.get(), QStringLiteral("notteComeGiorno"))->setChecked(true);
    // The switch is written when it is ticked, without any save button.
    EXPECT_TRUE(m_prova.impostazioni().leggi(chiavi::Uguale));
    scrivi(QStringLiteral("cifraSpeciale"), QStringLiteral("0.5"));
    figlio<QCheckBox>(m_opzioni.get(), QStringLiteral("riduzioneSpeciale"))->setChecked(true);
    EXPECT_TRUE(m_prova.impostazioni().leggi(chiavi::Speciale_attivo));
    // Ticking the special reduction also writes the amount typed before it, in the box's 0,50
    // form.
    EXPECT_EQ(m_prova.impostazioni().leggi(chiavi::cifra_speciale), QStringLiteral("0,50"));
    figlio<QCheckBox>(m_opzioni.get(), QStringLiteral("riduzioneSpeciale"))->setChecked(false);
    // Unticking empties the stored amount.
    EXPECT_EQ(m_prova.impostazioni().leggi(chiavi::cifra_speciale), QString());
    scrivi(QStringLiteral("oreSforamento"), QStringLiteral("30"));
    // The overrun hours are stored with a dot and two decimals, unlike the comma form of the
    // special amount.
    EXPECT_EQ(m_prova.impostazioni().leggi(chiavi::quanto_sforo), QStringLiteral("30.00"));
}

class Convenzioni : public testing::Test {
  protected:
    void SetUp() override {
        m_finestra = std::make_unique<FinestraConvenzioni>(m_prova.programma());
        m_finestra->show();
        m_finestra->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_finestra.get()));
    }
    // Looks a line edit up by object name; no check is made here that it exists.
    QLineEdit* casella(const char* nome) {
        return m_finestra->findChild<QLineEdit*>(QString::fromLatin1(nome));
    }

    ProgrammaDiProva m_prova;
    std::unique_ptr<FinestraConvenzioni> m_finestra;
};

TEST_F(Convenzioni, NomeInMaiuscoloConApostrofoEAttivaInvertita) {
    casella("nomeConvenzione")->setFocus();
    QTest::keyClicks(casella("nomeConvenzione"), QStringLiteral("bar dell'angolo"));
    // Return in the name box moves on, as the next check shows.
    QTest::keyClick(casella("nomeConvenzione"), Qt::Key_Return);
    EXPECT_TRUE(casella("importoBase")->hasFocus());  // Enter moves on
    QTest::keyClicks(casella("importoBase"), QStringLiteral("3"));
    QTest::keyClicks(casella("importoSforamento"), QStringLiteral("1.5"));
    QTest::keyClicks(casella("mioImporto"), QStringLiteral("0,5"));
    // The time dialog is modal; 2 hours and 5 minutes are set in it and Return accepts it.
    alProssimoDialogo([](QWidget* scelta) {
        EXPECT_EQ(scelta->windowTitle(), QStringLiteral("Tempo di Permanenza"));
        scelta->findChild<QSpinBox*>(QStringLiteral("ore"))->setValue(2);
        scelta->findChild<QSpinBox*>(QStringLiteral("minuti"))->setValue(5);
        QTest::keyClick(scelta, Qt::Key_Return);
    });
    m_finestra->findChild<QPushButton*>(QStringLiteral("sceltaTempo"))->click();
    // The stay time is written as hours and minutes with a dot: 2 h 5 min gives 02.05.
    EXPECT_EQ(casella("tempoParcheggio")->text(), QStringLiteral("02.05"));
    // Confirming stores the agreement with its name in capitals, apostrophe kept, and clears the
    // name box.
    m_finestra->conferma();
    salvaSchermata(m_finestra.get(), QStringLiteral("convenzioni"));

    ASSERT_EQ(m_finestra->modello().rowCount(), 1);
    EXPECT_EQ(sql::valoreSingolo(m_prova.db(), QStringLiteral("SELECT Nome_Convenzione FROM Le_Convenzioni"))
                  .toString(),
              QStringLiteral("BAR DELL'ANGOLO"));
    EXPECT_TRUE(casella("nomeConvenzione")->text().isEmpty());

    auto* griglia = m_finestra->findChild<QTableView*>(QStringLiteral("grigliaConvenzioni"));
    const QPoint cella =
        griglia->visualRect(m_finestra->modello().index(0, ModelloConvenzioni::Nome)).center();
    const auto attiva = [this] {
        return sql::valoreSingolo(m_prova.db(), QStringLiteral("SELECT Attivo FROM Le_Convenzioni")).toBool();
    };
    EXPECT_TRUE(attiva());
    // The screenshot may have moved the focus, so the window is made active again before clicking
    // the grid.
    m_finestra->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_finestra.get()));
    // The first click selects the row; each double click on the name then turns the active flag
    // over.
    QTest::mouseClick(griglia->viewport(), Qt::LeftButton, {}, cella);
    QTest::mouseDClick(griglia->viewport(), Qt::LeftButton, {}, cella);
    EXPECT_FALSE(attiva());
    EXPECT_EQ(m_finestra->modello().index(0, ModelloConvenzioni::Attivo).data().toString(),
              QStringLiteral("No"));
    // A second double click turns the agreement active again.
    QTest::mouseDClick(griglia->viewport(), Qt::LeftButton, {}, cella);
    EXPECT_TRUE(attiva());
}

TEST_F(Convenzioni, CampoMancanteNessunaConvenzione) {
    QTest::keyClicks(casella("nomeConvenzione"), QStringLiteral("hotel"));
    // A name alone is not enough: nothing is added and no message is shown.
    m_finestra->conferma();
    EXPECT_EQ(m_finestra->modello().rowCount(), 0);
    EXPECT_TRUE(m_prova.messaggi().mostrati().empty());
}

TEST_F(Convenzioni, ModificaInGrigliaEEliminazione) {
    sql::esegui(
        m_prova.db(),
        QStringLiteral(
            "INSERT INTO Le_Convenzioni (Nome_Convenzione, Importo_convenzione, Attivo) VALUES (?, ?, ?)"),
        {QStringLiteral("HOTEL"), Importo::daEuro(5).decimillesimi(), true});
    // The row was written straight to the table, so the window has to reload to show it.
    m_finestra->ricarica();
    // Cells can be edited only once "abilitaModifiche" is ticked.
    m_finestra->findChild<QCheckBox*>(QStringLiteral("abilitaModifiche"))->setChecked(true);
    EXPECT_TRUE(m_finestra->modello().setData(m_finestra->modello().index(0, ModelloConvenzioni::Importo_),
                                              QStringLiteral("7,5"), Qt::EditRole));
    // A non-numeric amount is refused and leaves the stored 7,50 untouched.
    EXPECT_FALSE(m_finestra->modello().setData(m_finestra->modello().index(0, ModelloConvenzioni::Importo_),
                                               QStringLiteral("sette"), Qt::EditRole));
    EXPECT_EQ(
        sql::valoreSingolo(m_prova.db(), QStringLiteral("SELECT Importo_convenzione FROM Le_Convenzioni"))
            .toLongLong(),
        Importo::daCentesimi(750).decimillesimi());

    auto* griglia = m_finestra->findChild<QTableView*>(QStringLiteral("grigliaConvenzioni"));
    // Clicking the row selects it for deletion.
    QTest::mouseClick(griglia->viewport(), Qt::LeftButton, {},
                      griglia->visualRect(m_finestra->modello().index(0, 1)).center());
    m_prova.messaggi().rispondi(Risposta::Si);
    m_finestra->findChild<QPushButton*>(QStringLiteral("pulsanteElimina"))->click();
    // The last message is the deletion question; with Yes queued the row goes.
    EXPECT_EQ(m_prova.messaggi().mostrati().back().testo, QStringLiteral("\nCONFERMI LA CANCELLAZIONE? "));
    EXPECT_EQ(m_finestra->modello().rowCount(), 0);
}

}  // namespace
