/*
 * Drives the parking window through its own widgets and keys, with a programmed clock, message
 * service and receipt recorder from the test support, to check how stays are let out, priced,
 * cancelled, journaled and reported. The Uscita fixture sets the clock, builds and activates the
 * window, and offers entra, which types a plate and returns the newest Auto row's conta, and
 * esceConF1, which presses F1 and answers the search dialog; soggiorno then reads the stored stay
 * back through uscite_sql. Each dialog is answered by a callback registered with alProssimoDialogo
 * before the key or click that opens it, and a callback may register the next one, so
 * registrations follow the order in which dialogs appear. Answers to questions and text prompts
 * are likewise queued on the message service before the action that asks them.
 */
#include "archivio/sql.h"
#include "parking/DialogoUscita.h"
#include "parking/Dettaglio_Veicolo.h"
#include "parking/ModelloTabellone.h"
#include "parking/VistaConteggio.h"
#include "parking/prezzi_ricalcolati.h"
#include "parking/PannelloIngresso.h"
#include "parking/Parcheggio_a_tempo.h"
#include "parking/birilli_scritture.h"
#include "parking/birilli_sql.h"
#include "parking/ingresso.h"
#include "parking/uscite_sql.h"
#include "printing/StampaReport.h"
#include "registro/Registro_Operazioni.h"
#include "registro/registro_sql.h"
#include "settings/PaginaTariffe.h"
#include "support/dialoghi_di_prova.h"
#include "support/programma_di_prova.h"
#include "support/ricevute_di_prova.h"
#include "support/schermata.h"
#include "support/stampante_di_prova.h"
#include "support/tastiera_di_prova.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Risposta = ServizioMessaggi::Risposta;
// Day every stay is entered on unless a test moves the clock; it is also the payment day quoted by
// the cancellation refusal in AnnullaSoloNelGiornoDelPagamento.
const QDate kGiorno(2026, 12, 10);

// Each test gets a fresh program, receipt recorder and window, so stays, messages and receipts
// never carry over between tests.
class Uscita : public testing::Test {
  protected:
    // The settings and the clock are written before the window is built, so they are in place at
    // construction; alle cannot refresh the window yet because m_finestra is still null.
    void SetUp() override {
        m_prova.impostazioni().scrivi(chiavi::Festivi_SI_NO, false);
        m_prova.impostazioni().scrivi(chiavi::Nessuna_scelta, true);
        alle(kGiorno, QTime(10, 0));
        m_finestra = std::make_unique<Parcheggio_a_tempo>(m_prova.programma(), m_ricevute);
        m_finestra->resize(1400, 800);
        attiva();
    }

    // Called before every keyboard-driven step. An ASSERT inside a void helper only returns from
    // the helper, so a window that never becomes active is recorded as a failure while the calling
    // test carries on.
    void attiva() {
        m_finestra->show();
        m_finestra->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_finestra.get()));
    }

    // Moves the programmed clock and, once the window exists, makes it re-read the time so its
    // display follows; during SetUp only the clock is set.
    void alle(const QDate& giorno, const QTime& ora) {
        m_prova.orologio().imposta(QDateTime(giorno, ora));
        if (m_finestra) m_finestra->aggiornaOrologio();
    }

    // The plate box is an editable combo box, and typing goes to its line edit.
    QLineEdit* targa() {
        return m_finestra->findChild<QComboBox*>(QStringLiteral("casellaTarga"))->lineEdit();
    }

    // The plate typed, then the key (F6 by default; Conferma with no key).
    qint64 entra(const QString& plate, std::optional<Qt::Key> tasto = Qt::Key_F6) {
        attiva();
        targa()->setFocus();
        // Selecting all first makes the new plate replace whatever the box still holds instead of
        // being appended to it.
        targa()->selectAll();
        digita(plate);
        // With std::nullopt the Conferma button is clicked instead of a key, which is how the
        // daily and night stays are entered below.
        if (tasto)
            premi(*tasto);
        else
            m_finestra->findChild<QPushButton*>(QStringLiteral("pulsanteConferma"))->click();
        // The new stay is taken to be the row with the largest conta, which holds as long as no
        // entry with a higher conta is written elsewhere meanwhile.
        return sql::valoreSingolo(m_prova.db(), QStringLiteral("SELECT max(conta) FROM Auto")).toLongLong();
    }

    // F1, the plate, Enter, as at the desk.
    void esceConF1(const QString& plate, std::function<void(QWidget*)> nelDialogo = {}) {
        attiva();  // offscreen, closing a dialog does not give the window back its activation
        // The search callback is registered before F1 because the dialog opens during the key
        // press. nelDialogo is registered from inside it, so it answers the dialog that Enter
        // opens next (the exit dialog) rather than the search itself; for a plain hourly exit no
        // further dialog appears, so nelDialogo may be empty.
        alProssimoDialogo([plate, nelDialogo](QWidget* ricerca) {
            // A wrong title ends only this lambda, so nothing is typed into that dialog, yet the
            // test goes on and fails on its later checks.
            ASSERT_EQ(ricerca->windowTitle(), QStringLiteral("Cerca veicolo nella Lista"));
            if (nelDialogo) alProssimoDialogo(nelDialogo);
            auto* casella = ricerca->findChild<QLineEdit*>(QStringLiteral("casellaCerca"));
            QTest::keyClicks(casella, plate);
            QTest::keyClick(casella, Qt::Key_Return);
        });
        premi(Qt::Key_F1);
    }

    // The optional from uscite_sql is dereferenced without a check, so this must only be called
    // with a conta that exists in Auto.
    Soggiorno soggiorno(qint64 conta) { return *uscite_sql::soggiorno(m_prova.db(), conta); }

    // The program under test, holding the database, settings, clock and message service the window
    // and the helpers read.
    ProgrammaDiProva m_prova;
    RicevuteDiProva m_ricevute;
    // Declared last so it is destroyed first, while the program and the receipt recorder passed to
    // its constructor still exist.
    std::unique_ptr<Parcheggio_a_tempo> m_finestra;
};

// An hourly entry with F6 and an F1 exit an hour and a half later open no exit dialog and raise no
// message: the stay is closed and paid in cash ("C") at 3,50, with one exit receipt.
TEST_F(Uscita, OrariaSenzaNessunClic) {
    const qint64 conta = entra(QStringLiteral("AB123CD"));
    ASSERT_EQ(conta, 1);
    alle(kGiorno, QTime(11, 30));
    // The plate is typed in lower case, so the exit is found regardless of case.
    esceConF1(QStringLiteral("ab123cd"));
    const Soggiorno s = soggiorno(conta);
    EXPECT_TRUE(s.uscito);
    EXPECT_TRUE(s.pagato);
    EXPECT_EQ(s.costo.formatoMigliaia(), QStringLiteral("3,50"));
    EXPECT_EQ(s.oraUscita, QStringLiteral("11:30"));
    EXPECT_EQ(s.tempo, QStringLiteral("1:30"));
    EXPECT_EQ(s.dataPagamento, kGiorno);
    EXPECT_EQ(s.tipoPagamento, QStringLiteral("C"));
    EXPECT_EQ(s.idCassa, 0);  // no cash period open
    ASSERT_EQ(m_ricevute.uscite.size(), 1u);
    EXPECT_EQ(m_ricevute.uscite[0].soggiorno.costo.formatoMigliaia(), QStringLiteral("3,50"));
    EXPECT_TRUE(m_prova.messaggi().mostrati().empty());
}

// F1 lets out the plate typed, not a newer one containing it; an unknown plate is said and nothing written.
TEST_F(Uscita, F1SullaTargaInteraEVeicoloNonPresente) {
    // ZAB1234 contains AB1234, so a match on part of the plate would also reach it; entering it
    // five minutes later makes it the newer row.
    const qint64 cercata = entra(QStringLiteral("AB1234"));
    alle(kGiorno, QTime(10, 5));
    const qint64 piuNuova = entra(QStringLiteral("ZAB1234"));
    alle(kGiorno, QTime(11, 0));
    esceConF1(QStringLiteral("AB1234"));
    EXPECT_TRUE(soggiorno(cercata).uscito);
    EXPECT_FALSE(soggiorno(piuNuova).uscito);
    EXPECT_TRUE(m_prova.messaggi().mostrati().empty());

    attiva();
    // AB12 matches no whole plate, so Enter leaves the search open; Chiudi then closes it and the
    // window reports the plate as gone or absent.
    alProssimoDialogo([](QWidget* ricerca) {
        auto* casella = ricerca->findChild<QLineEdit*>(QStringLiteral("casellaCerca"));
        QTest::keyClicks(casella, QStringLiteral("AB12"));
        QTest::keyClick(casella, Qt::Key_Return);
        EXPECT_TRUE(ricerca->isVisible());  // open for another code
        ricerca->findChild<QPushButton*>(QStringLiteral("pulsanteChiudi"))->click();
    });
    QTest::keyClick(targa(), Qt::Key_F1);
    ASSERT_EQ(m_prova.messaggi().mostrati().size(), 1u);
    EXPECT_EQ(m_prova.messaggi().mostrati()[0].testo,
              QStringLiteral("ATTENZIONE!! VEICOLO GIA' USCITO O NON PRESENTE"));
    EXPECT_FALSE(soggiorno(piuNuova).uscito);
    // Still only the receipt from the first exit: the failed search printed nothing.
    EXPECT_EQ(m_ricevute.uscite.size(), 1u);
}

// From 22:30 to 01:10 the next day is 2 hours 40 minutes, stored as "02:40" and priced 5,00.
TEST_F(Uscita, OltreMezzanotteEContantiSulPeriodoApertoAllUscita) {
    alle(kGiorno, QTime(22, 30));
    const qint64 conta = entra(QStringLiteral("NT000AA"));
    // a cash period opened meanwhile at another desk receives the stay
    const qint64 cassa =
        sql::inserisci(m_prova.db(), QStringLiteral("INSERT INTO cassa (Operatore, Chiusa) VALUES (?, ?)"),
                       {QStringLiteral("LUCIA"), false}, QStringLiteral("ID_Cassa"));
    // Card chosen on the main window before the exit; it is stored as payment type "B".
    m_finestra->findChild<QRadioButton*>(QStringLiteral("pagamentoCarta"))->setChecked(true);
    alle(kGiorno.addDays(1), QTime(1, 10));
    esceConF1(QStringLiteral("NT000AA"));
    const Soggiorno s = soggiorno(conta);
    EXPECT_EQ(s.costo.formatoMigliaia(), QStringLiteral("5,00"));
    EXPECT_EQ(s.tempo, QStringLiteral("02:40"));
    // The stay goes to the cash period open at the moment of exit, even though that period was
    // opened after the entry.
    EXPECT_EQ(s.idCassa, cassa);
    EXPECT_EQ(s.tipoPagamento, QStringLiteral("B"));
}

// Two daily stays entered at 09:00 two days back and let out at 09:30 today count as 2 days.
TEST_F(Uscita, GiornalieraDiDueGiorniFaETickOk) {
    m_finestra->ingresso().selezionaTipo(ingresso::kGiornaliero);
    alle(kGiorno.addDays(-2), QTime(9, 0));
    const std::vector<qint64> righe = {entra(QStringLiteral("GG111GG"), std::nullopt),
                                       entra(QStringLiteral("GG222GG"), std::nullopt)};
    ASSERT_NE(righe[0], righe[1]);
    alle(kGiorno, QTime(9, 30));

    QString giorniMostrati, importoMostrato;
    // The dialog shows 2 days and 36,00, that is 18,00 a day; the second stay, with the day
    // multiplier unticked, pays a single day's 18,00.
    esceConF1(QStringLiteral("GG111GG"), [&](QWidget* dialogo) {
        giorniMostrati = dialogo->findChild<QLabel*>(QStringLiteral("giorni"))->text();
        importoMostrato = dialogo->findChild<QLineEdit*>(QStringLiteral("importo"))->text();
        salvaSchermata(dialogo, QStringLiteral("uscita_giornaliera"));
        dialogo->findChild<QPushButton*>(QStringLiteral("pulsanteConferma"))->click();
    });
    EXPECT_EQ(giorniMostrati, QStringLiteral("2"));
    EXPECT_EQ(importoMostrato, QStringLiteral("36,00"));
    EXPECT_EQ(soggiorno(righe[0]).costo.formatoMigliaia(), QStringLiteral("36,00"));

    // Activated again before the next F1, since the closed exit dialog leaves the window inactive.
    attiva();
    esceConF1(QStringLiteral("GG222GG"), [](QWidget* dialogo) {
        dialogo->findChild<QCheckBox*>(QStringLiteral("moltiplicaGiorni"))->setChecked(false);
        dialogo->findChild<QPushButton*>(QStringLiteral("pulsanteConferma"))->click();
    });
    EXPECT_EQ(soggiorno(righe[1]).costo.formatoMigliaia(), QStringLiteral("18,00"));
}

// A custom stay opens its exit dialog straight after the entry, with nothing to search.
TEST_F(Uscita, PersonalizzataPagataNonUscitaEPoiFattaUscire) {
    m_finestra->ingresso().selezionaTipo(ingresso::kPersonalizzato);
    targa()->setFocus();
    digita(QStringLiteral("PP123PP"));
    // the exit dialog opens right after the entry; neither tick: refused, then paid only
    alProssimoDialogo([this](QWidget* dialogo) {
        ASSERT_EQ(dialogo->windowTitle(), QStringLiteral("Uscito/Pagato"));
        auto* importo = dialogo->findChild<QLineEdit*>(QStringLiteral("importo"));
        importo->setFocus();
        importo->selectAll();
        QTest::keyClicks(importo, QStringLiteral("12"));
        dialogo->findChild<QCheckBox*>(QStringLiteral("giorniN"))->setChecked(false);
        dialogo->findChild<QCheckBox*>(QStringLiteral("uscito"))->setChecked(false);
        dialogo->findChild<QCheckBox*>(QStringLiteral("pagato"))->setChecked(false);
        // Messages are cleared here so the refusal is the first one counted after this point.
        m_prova.messaggi().svuota();
        // refused, the dialog comes back with the choices kept
        alProssimoDialogo([](QWidget* ancora) {
            ancora->findChild<QCheckBox*>(QStringLiteral("pagato"))->setChecked(true);
            ancora->findChild<QPushButton*>(QStringLiteral("pulsanteConferma"))->click();
        });
        // Conferma is clicked only after the retry callback is registered, because the refusal
        // brings the dialog back from within this click.
        dialogo->findChild<QPushButton*>(QStringLiteral("pulsanteConferma"))->click();
    });
    // This main-window Conferma records the entry and opens the dialog answered above.
    m_finestra->findChild<QPushButton*>(QStringLiteral("pulsanteConferma"))->click();
    const qint64 conta =
        sql::valoreSingolo(m_prova.db(), QStringLiteral("SELECT max(conta) FROM Auto")).toLongLong();
    EXPECT_TRUE(m_ricevute.ingressi.empty());  // no standard entry receipt for a custom stay
    ASSERT_FALSE(m_prova.messaggi().mostrati().empty());
    EXPECT_EQ(m_prova.messaggi().mostrati()[0].testo,
              QStringLiteral("ATTENZIONE!! devi spuntare almeno uno tra <USCITO> e <PAGATO>!"));
    Soggiorno s = soggiorno(conta);
    // Paid but still inside: the exit time stays "0:00" and the payment day is the entry day.
    EXPECT_EQ(s.oraUscita, QStringLiteral("0:00"));
    EXPECT_TRUE(s.pagato);
    EXPECT_FALSE(s.uscito);
    EXPECT_EQ(s.costo.formatoMigliaia(), QStringLiteral("12,00"));
    EXPECT_EQ(s.dataPagamento, kGiorno);

    // the next day it goes out; its payment day stays
    alle(kGiorno.addDays(1), QTime(9, 0));
    attiva();
    // On the second pass the dialog comes with uscito ticked, the 12,00 already paid and 0,00 left
    // to pay; the payment day does not move to the exit day.
    esceConF1(QStringLiteral("PP123PP"), [](QWidget* dialogo) {
        EXPECT_TRUE(dialogo->findChild<QCheckBox*>(QStringLiteral("uscito"))->isChecked());
        EXPECT_EQ(dialogo->findChild<QLineEdit*>(QStringLiteral("importo"))->text(), QStringLiteral("12,00"));
        EXPECT_EQ(dialogo->findChild<QLabel*>(QStringLiteral("pagatoPrima"))->text(),
                  QStringLiteral("Già pagato: 12,00   Da pagare: 0,00"));
        salvaSchermata(dialogo, QStringLiteral("uscita_pagata_prima"));
        dialogo->findChild<QPushButton*>(QStringLiteral("pulsanteConferma"))->click();
    });
    s = soggiorno(conta);
    EXPECT_TRUE(s.uscito);
    EXPECT_EQ(s.oraUscita, QStringLiteral("09:00"));
    EXPECT_EQ(s.dataPagamento, kGiorno);
}

// A paid exit can be cancelled only on its payment day, with a Si answer and a non-blank reason,
// and each cancellation is written to the journal.
TEST_F(Uscita, AnnullaSoloNelGiornoDelPagamento) {
    const qint64 conta = entra(QStringLiteral("AN123NN"));
    alle(kGiorno, QTime(11, 0));
    esceConF1(QStringLiteral("AN123NN"));
    ASSERT_TRUE(soggiorno(conta).pagato);

    // a paid exit is cancelled only with a reason: a blank one is asked again, "Annulla" gives up
    m_prova.messaggi().rispondi(Risposta::Si);
    // Queued text answers: three spaces count as blank and are asked again, then no answer at all
    // (std::nullopt) gives up, leaving the stay paid and the journal empty.
    m_prova.messaggi().scrivi(QStringLiteral("   "));
    m_prova.messaggi().scrivi(std::nullopt);
    m_finestra->annullaUscitaSelezionata();
    EXPECT_TRUE(soggiorno(conta).pagato);
    EXPECT_TRUE(registro_sql::voci(m_prova.db(), {}).empty());

    m_prova.messaggi().rispondi(Risposta::Si);
    m_prova.messaggi().scrivi(QStringLiteral("targa sbagliata"));
    m_finestra->annullaUscitaSelezionata();
    const auto voci = registro_sql::voci(m_prova.db(), {});
    ASSERT_EQ(voci.size(), 1u);
    // The entry records the action, the reason typed and, in prima, the state before the cancel,
    // which begins with "pagata ".
    EXPECT_EQ(voci[0].azione, QStringLiteral("Uscita annullata"));
    EXPECT_EQ(voci[0].motivo, QStringLiteral("targa sbagliata"));
    EXPECT_TRUE(voci[0].prima.startsWith(QStringLiteral("pagata ")));
    {
        // the administrator reads it in the journal window, whole
        Registro_Operazioni registro(m_prova.programma());
        registro.show();
        ASSERT_EQ(registro.voci().size(), 1u);
        const QAbstractItemModel* griglia =
            registro.findChild<QTableView*>(QStringLiteral("grigliaRegistro"))->model();
        // In the journal grid column 3 is the action and column 6 the reason.
        EXPECT_EQ(griglia->index(0, 3).data().toString(), QStringLiteral("Uscita annullata"));
        EXPECT_EQ(griglia->index(0, 6).data().toString(), QStringLiteral("targa sbagliata"));
        EXPECT_EQ(registro.findChild<QLabel*>(QStringLiteral("statoRegistro"))->text(),
                  QStringLiteral("Registro integro"));
        salvaSchermata(&registro, QStringLiteral("registro_operazioni"));
        QTemporaryDir cartella;
        const QString file = cartella.filePath(QStringLiteral("registro.xlsx"));
        // An empty string from esporta counts as success, and the written file must not be empty.
        EXPECT_EQ(registro.esporta(file), QString());
        EXPECT_GT(QFileInfo(file).size(), 0);
    }
    {
        // and prints it through the journal's template
        StampanteDiProva stampante;
        StampaReport report(m_prova.programma(), stampante, [] { return QString(); });
        Registro_Operazioni registro(m_prova.programma(), &report);
        ASSERT_TRUE(registro.stampa());
        // Any print preview that stampa left open is closed, so no top-level window outlives this
        // block.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QPrintPreviewDialog*>(w)) w->close();
        // The pages are composed again from the report_registro template, and each string list
        // from testoDelDocumento is joined into one text to search for the heading, the entry and
        // the operation count.
        const auto pagine = report.componi(QStringLiteral("report_registro"));
        ASSERT_TRUE(pagine.has_value());
        QStringList righe;
        for (const QStringList& lavoro : testoDelDocumento(*pagine)) righe << lavoro;
        const QString testo = righe.join(QLatin1Char('\n'));
        for (const char* atteso :
             {"REGISTRO OPERAZIONI", "Uscita annullata", "targa sbagliata", "N. Operazioni:"})
            EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso << testo.toStdString();
    }
    // After the cancel the stay is open again: unpaid, still inside, with zero cost and no cash
    // period.
    Soggiorno s = soggiorno(conta);
    EXPECT_FALSE(s.pagato);
    EXPECT_FALSE(s.uscito);
    EXPECT_TRUE(s.costo.zero());
    EXPECT_EQ(s.idCassa, 0);

    // Let out again the same day it is paid again; should it fail, every message shown is printed
    // with the assertion.
    esceConF1(QStringLiteral("AN123NN"));
    ASSERT_TRUE(soggiorno(conta).pagato) << m_prova.messaggi().testi().join(QLatin1Char('|')).toStdString();
    alle(kGiorno.addDays(1), QTime(8, 0));
    m_prova.messaggi().svuota();
    m_finestra->annullaUscita(conta);  // yesterday's stay, as from the board filtered on its day
    // The next day the cancel is refused with a single message naming the payment day, and the
    // stay stays paid.
    ASSERT_EQ(m_prova.messaggi().mostrati().size(), 1u);
    EXPECT_EQ(
        m_prova.messaggi().mostrati()[0].testo,
        QStringLiteral(
            "IMPOSSIBILE ANNULLARE L'USCITA, OPERAZIONE POSSIBILE NEL SOLO GIORNO DI USCITA : 10/12/2026"));
    EXPECT_TRUE(soggiorno(conta).pagato);
}

// The cash period is opened before the entry so it takes the exit, then closed straight in the
// table, as if closed at another desk.
TEST_F(Uscita, AnnullaRifiutatoACassaChiusa) {
    const qint64 cassa =
        sql::inserisci(m_prova.db(), QStringLiteral("INSERT INTO cassa (Operatore, Chiusa) VALUES (?, ?)"),
                       {QStringLiteral("LUCIA"), false}, QStringLiteral("ID_Cassa"));
    const qint64 conta = entra(QStringLiteral("CC123CC"));
    alle(kGiorno, QTime(11, 30));
    esceConF1(QStringLiteral("CC123CC"));
    ASSERT_EQ(soggiorno(conta).idCassa, cassa);
    // Closing the period is a plain table update, so the window learns of it only from the
    // database when the cancel is tried.
    sql::esegui(m_prova.db(), QStringLiteral("UPDATE cassa SET Chiusa = ? WHERE ID_Cassa = ?"),
                {true, cassa});

    m_prova.messaggi().svuota();
    m_finestra->annullaUscita(conta);
    ASSERT_EQ(m_prova.messaggi().mostrati().size(), 1u);  // refused before the question
    EXPECT_EQ(m_prova.messaggi().mostrati()[0].testo,
              QStringLiteral("IMPOSSIBILE ANNULLARE L'USCITA, LA CASSA CHE L'HA INCASSATA E' GIA' CHIUSA.\n"
                             "Per correggere l'incasso riaprire prima la cassa."));
    const Soggiorno s = soggiorno(conta);
    EXPECT_TRUE(s.pagato);
    EXPECT_EQ(s.costo.formatoMigliaia(), QStringLiteral("3,50"));
}

// Agreement CLINICA: 5,00 covering 02.00 hours, 2,00 for each overrun; the tolerance in Parametri
// is set to 10 before the entry.
TEST_F(Uscita, ConvenzioneOltreIlTempoLibero) {
    sql::esegui(m_prova.db(),
                QStringLiteral("INSERT INTO Le_Convenzioni (Nome_Convenzione, Importo_convenzione, "
                               "Importo_Sforamento, tempo_Convenzione, Attivo) VALUES (?, ?, ?, ?, ?)"),
                {QStringLiteral("CLINICA"), Importo::daEuro(5).decimillesimi(),
                 Importo::daEuro(2).decimillesimi(), QStringLiteral("02.00"), true});
    sql::esegui(m_prova.db(), QStringLiteral("UPDATE Parametri SET Tolleranza = 10"));
    m_finestra->ingresso().selezionaTipo(ingresso::kInConvenzione);
    targa()->setFocus();
    digita(QStringLiteral("CV123CV"));
    // Return on the agreement list accepts its current choice; the main Conferma below is what
    // opens that list.
    alProssimoDialogo([](QWidget* convenzioni) { QTest::keyClick(convenzioni, Qt::Key_Return); });
    m_finestra->findChild<QPushButton*>(QStringLiteral("pulsanteConferma"))->click();
    const qint64 conta =
        sql::valoreSingolo(m_prova.db(), QStringLiteral("SELECT max(conta) FROM Auto")).toLongLong();

    // From 10:00 to 13:25 is 03:25, of which 02:00 are covered and 01:25 go beyond; the board line
    // shows these three times and the 2,00 overrun rate.
    alle(kGiorno, QTime(13, 25));
    // Reloading the board with this stay fills the agreement labels read below.
    m_finestra->ricaricaTabellone(conta);
    EXPECT_EQ(m_finestra->findChild<QLabel*>(QStringLiteral("nomeConvenzione"))->text(),
              QStringLiteral("Convenzione con\nCLINICA"));
    EXPECT_TRUE(m_finestra->findChild<QLabel*>(QStringLiteral("datiConvenzione"))
                    ->text()
                    .startsWith(QStringLiteral("03:25    02:00    01:25    € 2,00    1    No")));
    salvaSchermata(m_finestra.get(), QStringLiteral("parcheggio_convenzione"));
    attiva();
    QString trascorso;
    esceConF1(QStringLiteral("CV123CV"), [&trascorso](QWidget* dialogo) {
        trascorso = dialogo->findChild<QLabel*>(QStringLiteral("giorni"))->text();
        dialogo->findChild<QPushButton*>(QStringLiteral("pulsanteConferma"))->click();
    });
    // For an agreement stay the exit dialog's giorni label shows the time spent rather than a day
    // count.
    EXPECT_EQ(trascorso, QStringLiteral("03:25"));
    EXPECT_EQ(soggiorno(conta).costo.formatoMigliaia(), QStringLiteral("9,00"));  // 5,00 + 2 × 2,00
    // The 01:25 beyond the covered time is charged as two overruns.
    EXPECT_EQ(soggiorno(conta).tempo, QStringLiteral("03:25"));
}

// The working of the price: folded under the amount until F2, following the
// operator's choices, handed to the receipt, and later recomputed for the stay
// that has left and marked when today's prices would charge otherwise.
TEST_F(Uscita, DettaglioPrezzoDalDialogoAlDettaglioVeicolo) {
    // Writes the night price to Parametri in decimillesimi, the same unit used for the agreement
    // amounts above.
    const auto notte = [this](int euro) {
        sql::esegui(m_prova.db(), QStringLiteral("UPDATE Parametri SET Costo_I_Ora_Notturno_p = ?"),
                    {Importo::daEuro(euro).decimillesimi()});
    };
    notte(12);
    m_finestra->ingresso().selezionaTipo(ingresso::kNotturno);
    // From 20:00 two days back to 07:40 today covers two nights at 12,00, so 24,00.
    alle(kGiorno.addDays(-2), QTime(20, 0));
    const qint64 conta = entra(QStringLiteral("NN111NN"), std::nullopt);
    alle(kGiorno, QTime(7, 40));
    m_finestra->ricaricaTabellone(conta);

    QStringList chiuso, aperto, unaNotte;
    // Starts true so the check below fails if the callback never runs.
    bool vistoChiuso = true;
    esceConF1(QStringLiteral("NN111NN"), [&](QWidget* dialogo) {
        auto* vista = dialogo->findChild<VistaConteggio*>(QStringLiteral("conteggio"));
        ASSERT_NE(vista, nullptr);
        // The working is folded when the dialog opens; the first F2 unfolds it.
        vistoChiuso = vista->isVisible();
        premi(Qt::Key_F2);
        aperto = vista->isVisible() ? vista->righe() : QStringList();
        salvaSchermata(dialogo, QStringLiteral("uscita_dettaglio_prezzo"));
        auto* ok = dialogo->findChild<QCheckBox*>(QStringLiteral("moltiplicaGiorni"));
        // Unticking the day multiplier redraws the working for one night; ticking it back restores
        // two nights before F2 folds it again.
        ok->setChecked(false);
        unaNotte = vista->righe();
        ok->setChecked(true);
        premi(Qt::Key_F2);
        // Read only if folded, so an empty list here means the second F2 did not fold it.
        if (!vista->isVisible()) chiuso = vista->righe();
        dialogo->findChild<QPushButton*>(QStringLiteral("pulsanteConferma"))->click();
    });
    EXPECT_FALSE(vistoChiuso);
    EXPECT_EQ(aperto, QStringList({QStringLiteral("2 notti × 12,00  24,00"), QStringLiteral("Totale  24,00")}));
    EXPECT_EQ(unaNotte, QStringList({QStringLiteral("1 notte × 12,00 (giorni non moltiplicati)  12,00"),
                                     QStringLiteral("Totale  12,00")}));
    EXPECT_EQ(chiuso, aperto);  // F2 folds it again
    ASSERT_EQ(soggiorno(conta).costo.formatoMigliaia(), QStringLiteral("24,00"));
    ASSERT_FALSE(m_ricevute.uscite.empty());
    // The receipt gets the working lines without the "Totale" line.
    EXPECT_EQ(m_ricevute.uscite.back().conteggio.righe(), QStringList({QStringLiteral("2 notti × 12,00  24,00")}));

    // the same prices: the same working, unmarked; dearer nights since: marked
    Dettaglio_Veicolo uguale(m_prova.programma(), soggiorno(conta), tariffe::Pannello{});
    EXPECT_EQ(uguale.conteggio(), aperto);
    notte(14);
    // With the night price raised to 14,00, working out the stay again gives 28,00 and adds a line
    // saying it differs from the stored 24,00.
    Dettaglio_Veicolo dettaglio(m_prova.programma(), soggiorno(conta), tariffe::Pannello{});
    dettaglio.show();
    salvaSchermata(&dettaglio, QStringLiteral("dettaglio_veicolo_conteggio"));
    const QString segno = QStringLiteral(
        "Diverso dall'importo registrato 24,00: la tariffa è cambiata o l'importo è stato scritto a mano");
    EXPECT_EQ(dettaglio.conteggio(), QStringList({QStringLiteral("2 notti × 14,00  28,00"),
                                                  QStringLiteral("Totale  28,00"), segno}));
    ModelloTabellone tabellone;
    // The board's model, given the current prices, puts the same working and mark in the cost
    // tooltip, where the mark appears HTML-escaped.
    tabellone.impostaTariffario(prezzi_ricalcolati::tariffarioAttuale(m_prova.programma()));
    tabellone.imposta({soggiorno(conta)}, kGiorno, false);
    const QString suggerimento =
        tabellone.index(0, ModelloTabellone::Costo).data(Qt::ToolTipRole).toString();
    EXPECT_TRUE(suggerimento.contains(QStringLiteral("2 notti × 14,00"))) << suggerimento.toStdString();
    EXPECT_TRUE(suggerimento.contains(segno.toHtmlEscaped())) << suggerimento.toStdString();
}

// The board's cost tooltip works a stay out on the stored prices: a price saved
// from the options shows there once the parking window is active again.
TEST_F(Uscita, SuggerimentoDelCostoSegueIPrezziSalvati) {
    const qint64 conta = entra(QStringLiteral("AB123CD"));
    alle(kGiorno, QTime(11, 30));
    esceConF1(QStringLiteral("ab123cd"));
    ASSERT_EQ(soggiorno(conta).costo.formatoMigliaia(), QStringLiteral("3,50"));
    // Reloads the board on each call, so the tooltip is worked out on the prices stored at that
    // moment.
    const auto suggerimento = [this, conta] {
        m_finestra->ricaricaTabellone(conta);
        const ModelloTabellone& t = m_finestra->tabellone();
        return t.index(t.rigaDi(conta), ModelloTabellone::Costo).data(Qt::ToolTipRole).toString();
    };
    // Escaped to match the tooltip, which carries the mark HTML-escaped.
    const QString diverso = QStringLiteral("Diverso dall'importo registrato 3,50").toHtmlEscaped();
    const QString prima = suggerimento();
    EXPECT_TRUE(prima.contains(QStringLiteral("3,50"))) << prima.toStdString();
    EXPECT_FALSE(prima.contains(diverso)) << prima.toStdString();

    {
        // Scoped so the price page is destroyed before the parking window is activated again.
        PaginaTariffe prezzi(m_prova.programma());
        prezzi.show();
        prezzi.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&prezzi));
        auto* primaOra = prezzi.findChild<QLineEdit*>(QStringLiteral("primaOra_P"));
        ASSERT_NE(primaOra, nullptr);
        primaOra->setFocus();
        primaOra->selectAll();
        // The P first hour is typed as 3 and Tab leaves the box; saving asks a question, answered
        // Si before the click.
        QTest::keyClicks(primaOra, QStringLiteral("3"));
        QTest::keyClick(primaOra, Qt::Key_Tab);
        m_prova.messaggi().rispondi(Risposta::Si);
        prezzi.findChild<QPushButton*>(QStringLiteral("pulsanteSalvaPrezzi"))->click();
    }
    attiva();
    const QString dopo = suggerimento();
    // The same 1:30 now costs 4,50 against the stored 3,50, which fits the first hour rising from
    // 2,00 to 3,00, and the difference is marked.
    EXPECT_TRUE(dopo.contains(QStringLiteral("4,50"))) << dopo.toStdString();
    EXPECT_TRUE(dopo.contains(diverso)) << dopo.toStdString();
}

// An amount typed over the one priced keeps the priced one beside it as "tariffa".
TEST(DialogoUscitaImporto, ImportoSovrascrittoMostraLaTariffa) {
    // A custom proposal with one 12,00 line whose total is the proposed amount; the dialog is
    // built and checked without the main window.
    uscita::Proposta p;
    p.genere = uscita::Genere::Personalizzato;
    p.importoModificabile = true;
    p.conteggio.aggiungi(QStringLiteral("Importo personalizzato già pagato"), Importo::daEuro(12));
    p.importo = p.conteggio.totale();
    DialogoUscita dialogo(QStringLiteral("FIAT PANDA (AB123CD)"), p, 1, false);
    dialogo.show();
    auto* tariffa = dialogo.findChild<QLabel*>(QStringLiteral("tariffa"));
    // The tariff label stays hidden while the amount matches the priced one.
    EXPECT_FALSE(tariffa->isVisible());
    auto* importo = dialogo.findChild<QLineEdit*>(QStringLiteral("importo"));
    importo->selectAll();
    QTest::keyClicks(importo, QStringLiteral("15"));
    EXPECT_TRUE(tariffa->isVisible());
    EXPECT_EQ(tariffa->text(), QStringLiteral("tariffa 12,00"));
    importo->selectAll();
    // Typing 12,00 back hides the label again, so it follows the amount's value, not whether the
    // box was edited.
    QTest::keyClicks(importo, QStringLiteral("12,00"));
    EXPECT_FALSE(tariffa->isVisible());
}

// With cones enabled and nine cones regenerated, the entry opens the cone list first.
TEST_F(Uscita, BirilliAllIngressoEAllUscita) {
    m_prova.impostazioni().scrivi(chiavi::SI_Birillo, true);
    birilli_sql::rigenera(m_prova.db(), 9);
    alProssimoDialogo([](QWidget* lista) {
        ASSERT_EQ(lista->windowTitle(), QStringLiteral("Birilli"));
        auto* griglia = lista->findChild<QTableView*>();
        // Row 6 counts from zero, so the seventh cone, stored as "07", is taken.
        griglia->selectRow(6);
        lista->findChild<QPushButton*>()->click();  // Conferma
    });
    const qint64 conta = entra(QStringLiteral("BR123BR"));
    EXPECT_EQ(soggiorno(conta).birillo, QStringLiteral("07"));
    ASSERT_EQ(m_ricevute.ingressi.size(), 1u);
    EXPECT_EQ(m_ricevute.ingressi[0].birillo, QStringLiteral("07"));

    alle(kGiorno, QTime(10, 50));
    esceConF1(QStringLiteral("7"));  // the cone number, found with its leading zero
    const Soggiorno s = soggiorno(conta);
    EXPECT_TRUE(s.uscito);
    // On exit the cone is freed: the stay keeps "..." in its place and all nine cones are free
    // again.
    EXPECT_EQ(s.birillo, QStringLiteral("..."));
    EXPECT_EQ(birilli_sql::liberi(m_prova.db()).size(), 9u);
}

TEST_F(Uscita, RistampaIncassoECancellazioneDelGiorno) {
    const qint64 conta = entra(QStringLiteral("RS123RS"));
    alle(kGiorno, QTime(11, 0));
    esceConF1(QStringLiteral("RS123RS"));
    entra(QStringLiteral("DD456DD"));
    m_finestra->ricaricaTabellone(conta);

    // Si confirms the reprint of the selected stay, which prints 2 copies for 1 day.
    m_prova.messaggi().rispondi(Risposta::Si);
    m_finestra->findChild<QPushButton*>(QStringLiteral("pulsanteRistampa"))->click();
    ASSERT_EQ(m_ricevute.uscite.size(), 2u);
    EXPECT_EQ(m_ricevute.uscite.back().copie, 2);
    EXPECT_EQ(m_ricevute.uscite.back().giorni, 1);

    m_finestra->findChild<QCheckBox*>(QStringLiteral("mostraEntrate"))->setChecked(true);
    // 10:00 to 11:00 with the tolerance: the first hour only
    EXPECT_EQ(m_finestra->findChild<QLabel*>(QStringLiteral("incasso"))->text(), QStringLiteral("€ 2,00"));

    m_prova.messaggi().rispondi(Risposta::Si);
    // After Si, the day's summary goes out as a single document.
    m_finestra->findChild<QPushButton*>(QStringLiteral("resocontoGiorno"))->click();
    ASSERT_EQ(m_ricevute.documenti.size(), 1u);

    m_prova.messaggi().rispondi(Risposta::Si);  // only the settled stays
    m_prova.messaggi().rispondi(Risposta::Si);  // sure
    m_finestra->findChild<QPushButton*>(QStringLiteral("cancellaGiorno"))->click();
    // Only the stay still inside, DD456DD, survives the deletion, both in the table and on the
    // board.
    EXPECT_EQ(sql::valoreSingolo(m_prova.db(), QStringLiteral("SELECT count(*) FROM Auto")).toInt(), 1);
    EXPECT_EQ(m_finestra->tabellone().rowCount(), 1);
}

// The cash view box stays hidden while no cash period has taken anything.
TEST_F(Uscita, VistaDellaCassaAperta) {
    EXPECT_FALSE(
        m_finestra->findChild<QCheckBox*>(QStringLiteral("vistaCassa"))->isVisibleTo(m_finestra.get()));
    const qint64 cassa =
        sql::inserisci(m_prova.db(), QStringLiteral("INSERT INTO cassa (Operatore, Chiusa) VALUES (?, ?)"),
                       {QStringLiteral("MARIO"), false}, QStringLiteral("ID_Cassa"));
    Q_UNUSED(cassa);
    entra(QStringLiteral("VC111VC"));
    entra(QStringLiteral("VC222VC"));
    alle(kGiorno, QTime(12, 0));
    esceConF1(QStringLiteral("VC111VC"));
    auto* vista = m_finestra->findChild<QCheckBox*>(QStringLiteral("vistaCassa"));
    // It shows once an open period has taken a stay.
    EXPECT_TRUE(vista->isVisibleTo(m_finestra.get()));
    m_prova.messaggi().svuota();
    vista->setChecked(true);
    EXPECT_EQ(m_finestra->tabellone().rowCount(), 1);  // only what this cash period took
    EXPECT_EQ(m_finestra->tabellone().index(0, 0).data().toString(), QStringLiteral("Orario*"));
    // Turning the view on shows two messages: one titled "Filtro Utente", then the period's total,
    // here the single 3,50.
    ASSERT_EQ(m_prova.messaggi().mostrati().size(), 2u);
    EXPECT_EQ(m_prova.messaggi().mostrati()[0].titolo, QStringLiteral("Filtro Utente"));
    EXPECT_EQ(m_prova.messaggi().mostrati()[1].testo,
              QStringLiteral("TOTALE INCASSO VEICOLI PER QUESTA CASSA € 3,50"));
    vista->setChecked(false);
    // Turning it off brings back both stays, the one let out and the one still inside.
    EXPECT_EQ(m_finestra->tabellone().rowCount(), 2);
}

// With the overrun switch on and its limit at 12.00, 08:00 yesterday to 10:00 today is 26:00,
// beyond the limit, so the hourly stay is changed to daily and priced 18,00, and the first message
// starts with the hours spent.
TEST_F(Uscita, CambioAutomaticoInGiornaliero) {
    m_prova.impostazioni().scrivi(chiavi::sforamento_attivo, true);
    m_prova.impostazioni().scrivi(chiavi::quanto_sforo, QStringLiteral("12.00"));
    alle(kGiorno.addDays(-1), QTime(8, 0));
    const qint64 conta = entra(QStringLiteral("SF123SF"));
    alle(kGiorno, QTime(10, 0));
    esceConF1(QStringLiteral("SF123SF"), [](QWidget* dialogo) {
        dialogo->findChild<QPushButton*>(QStringLiteral("pulsanteConferma"))->click();
    });
    const Soggiorno s = soggiorno(conta);
    EXPECT_EQ(s.tipoSosta.genere, GenereSosta::Giornaliero);
    EXPECT_EQ(s.costo.formatoMigliaia(), QStringLiteral("18,00"));
    ASSERT_FALSE(m_prova.messaggi().mostrati().empty());
    EXPECT_TRUE(m_prova.messaggi().mostrati()[0].testo.startsWith(
        QStringLiteral("ATTENZIONE!!! Le ore trascorse 26:00")));
}

}  // namespace
