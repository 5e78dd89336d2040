/*
 * Drives the timed parking window with the keyboard inside a test program that supplies a fake
 * clock, settings, the database and a recorder of messages and answers. Printed receipts are
 * captured in memory. The fixture opens the window at 09:41 on 10/12/2026 with the holiday
 * question off. apri can rebuild it after a test changes settings, data or the clock. Tests type
 * into the boxes, answer dialogs through alProssimoDialogo or preset answers, and then check the
 * Auto and Traccia_Auto tables, the receipts, the messages shown and the board model.
 */
#include "archivio/sql.h"
#include "parking/ModelloTabellone.h"
#include "parking/PannelloIngresso.h"
#include "parking/PannelloTariffe.h"
#include "parking/Parcheggio_a_tempo.h"
#include "parking/ingresso.h"
#include "parking/parcheggio_scritture.h"
#include "parking/parcheggio_sql.h"
#include "support/dialoghi_di_prova.h"
#include "support/programma_di_prova.h"
#include "support/ricevute_di_prova.h"
#include "support/schermata.h"
#include "support/tastiera_di_prova.h"

#include <gtest/gtest.h>
#include <QAbstractItemView>
#include <QBrush>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

namespace {

using Risposta = ServizioMessaggi::Risposta;

class Parcheggio : public testing::Test {
  protected:
    void SetUp() override {
        // The clock and the holiday setting are set before apri, so the window opens under them
        // and asks no holiday question.
        m_prova.orologio().imposta(QDateTime(QDate(2026, 12, 10), QTime(9, 41)));
        m_prova.impostazioni().scrivi(chiavi::Festivi_SI_NO, false);
        apri();
    }

    void apri() {
        // make_unique builds the new window before the old one is released. The tests that need
        // the old one gone first call reset beforehand.
        m_finestra = std::make_unique<Parcheggio_a_tempo>(m_prova.programma(), m_ricevute);
        m_finestra->resize(1400, 800);
        m_finestra->show();
        m_finestra->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_finestra.get()));
    }

    QLineEdit* targa() {
        // The plate box is a combo box, and typing goes to its line edit.
        return m_finestra->findChild<QComboBox*>(QStringLiteral("casellaTarga"))->lineEdit();
    }
    QComboBox* casella(const char* nome) {
        return m_finestra->findChild<QComboBox*>(QString::fromLatin1(nome));
    }

    void scriviTarga(const QString& testo) {
        // after a dialog the window manager gives the window back its activation
        if (!m_finestra->isActiveWindow()) {
            m_finestra->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(m_finestra.get()));
        }
        targa()->setFocus();
        // Selecting all first makes the typed plate replace whatever the box held.
        targa()->selectAll();
        digita(testo);
    }

    int conta(const QString& sql, const QVariantList& valori = {}) {
        // Runs a query that returns one value and reads it as an integer.
        return sql::valoreSingolo(m_prova.db(), sql, valori).toInt();
    }

    ProgrammaDiProva m_prova;
    RicevuteDiProva m_ricevute;
    std::unique_ptr<Parcheggio_a_tempo> m_finestra;
};

TEST_F(Parcheggio, TargaEF6RegistranoUnaSostaOrariaP) {
    salvaSchermata(m_finestra.get(), QStringLiteral("parcheggio_vuoto"));
    scriviTarga(QStringLiteral("ab123cd"));
    // The plate typed in lowercase is shown in capitals.
    EXPECT_EQ(targa()->text(), QStringLiteral("AB123CD"));  // typed in capitals
    premi(Qt::Key_F6);

    QSqlQuery q = sql::esegui(
        m_prova.db(),
        QStringLiteral(
            "SELECT Targa, Tipo, Tipo_Assistenza, Data, Data_Entrata, Data_Uscita, Tempo, Costo, Pagato, "
            "Uscita, Utente, Birillo FROM Auto"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("AB123CD"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("P"));
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("Orario"));
    EXPECT_EQ(sql::leggiData(q.value(3)), QDate(2026, 12, 10));
    EXPECT_EQ(q.value(4).toString(), QStringLiteral("09:41"));
    // A fresh stay stores "00:00" for exit time and duration, zero cost, not paid and not exited,
    // under the default user.
    EXPECT_EQ(q.value(5).toString(), QStringLiteral("00:00"));
    EXPECT_EQ(q.value(6).toString(), QStringLiteral("00:00"));
    EXPECT_EQ(q.value(7).toLongLong(), 0);
    EXPECT_FALSE(q.value(8).toBool());
    EXPECT_FALSE(q.value(9).toBool());
    EXPECT_EQ(q.value(10).toString(), QStringLiteral("ADMINISTRATOR"));
    EXPECT_EQ(q.value(11).toString(), QStringLiteral("..."));
    EXPECT_FALSE(q.next());

    ASSERT_EQ(m_ricevute.ingressi.size(), 1u);
    EXPECT_EQ(m_ricevute.ingressi[0].soggiorno.targa, QStringLiteral("AB123CD"));
    EXPECT_FALSE(m_ricevute.ingressi[0].a6);
    EXPECT_EQ(m_finestra->tabellone().rowCount(), 1);
    EXPECT_TRUE(m_prova.messaggi().mostrati().empty());
    // the key's prices are in the tariff panel
    EXPECT_EQ(m_finestra->findChild<QLineEdit*>(QStringLiteral("prezzoPrimaOra"))->text(),
              QStringLiteral("2,00"));
    salvaSchermata(m_finestra.get(), QStringLiteral("parcheggio_dopo_ingresso"));
}

TEST_F(Parcheggio, TastoFunzioneNonTocchaLArchivioConfermaAggiungeUnaVolta) {
    m_prova.impostazioni().scrivi(chiavi::Nessuna_scelta, true);
    scriviTarga(QStringLiteral("ZZ999ZZ"));
    premi(Qt::Key_F7);
    // An F7 entry writes a stay but leaves the plate archive untouched.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM Traccia_Auto")), 0);

    for (int volta = 0; volta < 2; ++volta) {
        scriviTarga(QStringLiteral("ZZ999ZZ"));
        m_finestra->findChild<QPushButton*>(QStringLiteral("pulsanteConferma"))->click();
    }
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM Traccia_Auto WHERE Targa = ?"),
                    {QStringLiteral("ZZ999ZZ")}),
              1);
    // Three stays are written: one by F7 and two by confirming. The archive gained ZZ999ZZ only
    // once.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM Auto")), 3);
}

TEST_F(Parcheggio, TargaNotaCompilaMarcaModelloECategoria) {
    // The archived plate carries its brand, model and category G. Return after the plate fills
    // them in.
    sql::esegui(
        m_prova.db(),
        QStringLiteral("INSERT INTO Traccia_Auto (Targa, Marca, Modello, Altro) VALUES (?, ?, ?, ?)"),
        {QStringLiteral("FG456HJ"), QStringLiteral("VOLVO"), QStringLiteral("XC90"), QStringLiteral("G")});
    scriviTarga(QStringLiteral("fg456hj"));
    premi(Qt::Key_Return);
    EXPECT_EQ(casella("casellaMarca")->currentText(), QStringLiteral("VOLVO"));
    EXPECT_EQ(casella("casellaModello")->currentText(), QStringLiteral("XC90"));
    EXPECT_EQ(m_finestra->findChild<QLabel*>(QStringLiteral("categoria"))->text(), QStringLiteral("G"));

    // an unknown plate puts the placeholders and P back
    scriviTarga(QStringLiteral("NN000NN"));
    premi(Qt::Key_Return);
    EXPECT_EQ(casella("casellaMarca")->currentText(), QStringLiteral("Marca"));
    EXPECT_EQ(casella("casellaModello")->currentText(), QStringLiteral("Modello"));
    EXPECT_EQ(m_finestra->findChild<QLabel*>(QStringLiteral("categoria"))->text(), QStringLiteral("P"));
}

// The plate box completes from the archive as the operator types, plates written
// after the window opened included, and is never filled with the whole archive.
TEST_F(Parcheggio, TargaCompletataDallArchivioMentreSiScrive) {
    auto archivia = [this](const QString& targa, const QString& marca = QString()) {
        sql::esegui(
            m_prova.db(),
            QStringLiteral("INSERT INTO Traccia_Auto (Targa, Marca, Modello, Altro) VALUES (?, ?, ?, ?)"),
            {targa, marca, QStringLiteral("XC90"), QStringLiteral("G")});
    };
    // more plates starting with FG than the box asks for at a time: its list follows each key
    for (int i = 0; i < 40; ++i) archivia(QStringLiteral("FG%1AA").arg(900 + i));
    archivia(QStringLiteral("FG411AA"), QStringLiteral("VOLVO"));
    archivia(QStringLiteral("XY411AA"));
    // Reset before apri, so the window opens after these plates exist. Its box starts with no
    // items.
    m_finestra.reset();
    apri();
    QComboBox* casellaTarga = casella("casellaTarga");
    EXPECT_EQ(casellaTarga->count(), 0);

    // "fg41" completes to FG411AA, and the completed part stays selected.
    scriviTarga(QStringLiteral("fg41"));
    EXPECT_EQ(targa()->text(), QStringLiteral("FG411AA"));
    EXPECT_EQ(targa()->selectedText(), QStringLiteral("1AA"));  // the next key replaces the rest
    premi(Qt::Key_Return);
    EXPECT_EQ(casella("casellaMarca")->currentText(), QStringLiteral("VOLVO"));

    // A plate written after the window opened is still found on the next typing.
    archivia(QStringLiteral("FG412BB"));
    scriviTarga(QStringLiteral("fg412"));
    EXPECT_EQ(targa()->text(), QStringLiteral("FG412BB"));

    // the drop-down offers the plates that start with the text in the box
    scriviTarga(QStringLiteral("fg9"));
    EXPECT_EQ(targa()->text(), QStringLiteral("FG939AA"));  // the last in alphabetical order
    // Delete removes the selected completion and leaves "FG9". Alt+Down then opens the list.
    premi(Qt::Key_Delete);
    premi(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return casellaTarga->view()->isVisible(); }));
    // The list holds 30 of the 40 matches, in descending order from FG939AA to FG910AA. Opening it
    // leaves the typed text unchanged.
    ASSERT_EQ(casellaTarga->count(), 30);
    EXPECT_EQ(casellaTarga->itemText(0), QStringLiteral("FG939AA"));
    EXPECT_EQ(casellaTarga->itemText(29), QStringLiteral("FG910AA"));
    EXPECT_EQ(targa()->text(), QStringLiteral("FG9"));
    casellaTarga->hidePopup();
    EXPECT_TRUE(m_prova.messaggi().mostrati().empty());
}

TEST_F(Parcheggio, TargheSbagliateRifiutateSenzaScrivere) {
    scriviTarga(QStringLiteral("ABC"));
    // "ABC" is too short, and F6 shows the entry message under the title "Entrata Veicolo".
    premi(Qt::Key_F6);
    ASSERT_EQ(m_prova.messaggi().mostrati().size(), 1u);
    EXPECT_EQ(m_prova.messaggi().mostrati()[0].titolo, QStringLiteral("Entrata Veicolo"));
    EXPECT_EQ(m_prova.messaggi().mostrati()[0].testo,
              QStringLiteral("Attenzione!!! Inserire Targa o numero!"));

    m_prova.messaggi().svuota();
    // Eleven characters on Return are refused under "CONTROLLO TARGA", and focus stays in the
    // plate box.
    scriviTarga(QStringLiteral("AB123CD9999"));
    premi(Qt::Key_Return);
    ASSERT_EQ(m_prova.messaggi().mostrati().size(), 1u);
    EXPECT_EQ(m_prova.messaggi().mostrati()[0].titolo, QStringLiteral("CONTROLLO TARGA"));
    EXPECT_TRUE(targa()->hasFocus());

    // a function key does not leave the box first: the same plate is refused all the same
    m_prova.messaggi().svuota();
    scriviTarga(QStringLiteral("ABCDEFGHIJKL"));
    // The key goes straight to the box, so focus never leaves it before the entry is attempted.
    QTest::keyClick(targa(), Qt::Key_F6);
    ASSERT_EQ(m_prova.messaggi().mostrati().size(), 1u);
    EXPECT_EQ(m_prova.messaggi().mostrati()[0].testo,
              QStringLiteral("ATTENZIONE!! TARGA INESISTENTE, SCRIVERE LA TARGA IN MODO CORRETTA"));
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM Auto")), 0);
}

// A check's message box takes the activation from the box being checked: that
// is not the operator leaving the box, so the check is not made (and shown) twice.
TEST_F(Parcheggio, UnControlloMostraIlSuoMessaggioUnaVolta) {
    QWidget riquadro;  // stands for the message box on the screen
    // During each message, riquadro is shown and activated, taking the activation away from the
    // window as a real box would.
    m_prova.messaggi().mentreMostra([&riquadro] {
        riquadro.show();
        riquadro.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&riquadro));
    });
    const QString lungo(56, QLatin1Char('A'));
    struct Caso {
        const char* casella;
        QString testo;
        QString messaggio;
    };
    const Caso casi[] = {
        {"casellaTarga", QStringLiteral("ABCDEFGHIJKL"),
         QStringLiteral("ATTENZIONE!! TARGA INESISTENTE, SCRIVERE LA TARGA IN MODO CORRETTA")},
        {"casellaMarca", lungo, QStringLiteral("ATTENZIONE!! MARCA TROPPO LONGA, SCRIVERE MENO CARATTERI")},
        {"casellaModello", lungo,
         QStringLiteral("ATTENZIONE!! MODELLO TROPPO LONGO, SCRIVERE MENO CARATTERI")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.casella);
        m_prova.messaggi().svuota();
        m_finestra->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_finestra.get()));
        casella(c.casella)->setFocus();
        casella(c.casella)->lineEdit()->selectAll();
        // Each box gets text too long for it, and Return must produce exactly one message.
        digita(c.testo);
        premi(Qt::Key_Return);
        EXPECT_EQ(m_prova.messaggi().testi(), QStringList{c.messaggio});
        // The box is emptied before the next case moves the focus elsewhere.
        casella(c.casella)->setCurrentText(QString());
    }
    // None of the refused texts wrote a stay.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM Auto")), 0);
}

TEST_F(Parcheggio, ConvenzioneSenzaConvenzioniAttive) {
    // Selecting the convention kind with no active convention makes confirming stop at the
    // message.
    m_finestra->ingresso().selezionaTipo(ingresso::kInConvenzione);
    scriviTarga(QStringLiteral("AB123CD"));
    m_finestra->findChild<QPushButton*>(QStringLiteral("pulsanteConferma"))->click();
    ASSERT_EQ(m_prova.messaggi().mostrati().size(), 1u);
    EXPECT_EQ(m_prova.messaggi().mostrati()[0].titolo, QStringLiteral("Controllo Convenzioni"));
    EXPECT_EQ(m_prova.messaggi().mostrati()[0].testo,
              QStringLiteral("ATTENZIONE!! NESSUNA CONVENZIONE ATTIVA!"));
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM Auto")), 0);
    // and the function keys do nothing for a convention kind
    premi(Qt::Key_F6);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM Auto")), 0);
}

TEST_F(Parcheggio, ConvenzioneScelta) {
    sql::esegui(
        m_prova.db(),
        QStringLiteral(
            "INSERT INTO Le_Convenzioni (Nome_Convenzione, Importo_convenzione, Attivo) VALUES (?, ?, ?)"),
        {QStringLiteral("HOTEL CENTRALE"), Importo::daEuro(5).decimillesimi(), true});
    m_finestra->ingresso().selezionaTipo(ingresso::kInConvenzione);
    scriviTarga(QStringLiteral("AB123CD"));
    alProssimoDialogo([](QWidget* dialogo) {
        EXPECT_EQ(dialogo->windowTitle(), QStringLiteral("Convenzioni"));
        QTest::keyClick(dialogo->findChild<QListWidget*>(), Qt::Key_Return);
    });
    m_finestra->findChild<QPushButton*>(QStringLiteral("pulsanteConferma"))->click();
    QSqlQuery q = sql::esegui(m_prova.db(), QStringLiteral("SELECT Tipo_Assistenza, Tipo FROM Auto"));
    ASSERT_TRUE(q.next());
    // The stored kind carries the convention's number 1, and the category is "-".
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("In Convenzione         1"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("-"));
}

TEST_F(Parcheggio, SceltaCategoriaConInvioEAnnullataConEsc) {
    scriviTarga(QStringLiteral("AB123CD"));
    alProssimoDialogo([](QWidget* dialogo) {
        EXPECT_EQ(dialogo->windowTitle(), QStringLiteral("Tipo Veicolo per Orario"));
        auto* lista = dialogo->findChild<QListWidget*>();
        // Down moves from the first category to the second, and the stay is stored with letter M.
        QTest::keyClick(lista, Qt::Key_Down);  // Medio
        QTest::keyClick(lista, Qt::Key_Return);
    });
    m_finestra->findChild<QPushButton*>(QStringLiteral("pulsanteConferma"))->click();
    EXPECT_EQ(sql::valoreSingolo(m_prova.db(), QStringLiteral("SELECT Tipo FROM Auto")).toString(),
              QStringLiteral("M"));

    scriviTarga(QStringLiteral("EF456GH"));
    // Escape cancels the choice: no second stay is written and no receipt is printed.
    alProssimoDialogo([](QWidget*) { premi(Qt::Key_Escape); });
    m_finestra->findChild<QPushButton*>(QStringLiteral("pulsanteConferma"))->click();
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM Auto")), 1);
    EXPECT_EQ(m_ricevute.ingressi.size(), 1u);  // no receipt for the cancelled one
}

TEST_F(Parcheggio, SchedaProprietarioEMarcaAlVolo) {
    // With Anagrafica_si_no set, a daily entry opens the owner card before writing.
    m_prova.impostazioni().scrivi(chiavi::Anagrafica_si_no, true);
    m_prova.impostazioni().scrivi(chiavi::Nessuna_scelta, true);
    m_finestra->ingresso().selezionaTipo(ingresso::kGiornaliero);
    scriviTarga(QStringLiteral("AB123CD"));
    alProssimoDialogo([](QWidget* scheda) {
        EXPECT_EQ(scheda->windowTitle(), QStringLiteral("Anagrafica Proprietario"));
        auto* nome = scheda->findChild<QLineEdit*>(QStringLiteral("casellaNome"));
        nome->setFocus();
        QTest::keyClicks(nome, QStringLiteral("mario d'angelo"));
        QTest::keyClick(nome, Qt::Key_Return);
        QTest::keyClicks(scheda->findChild<QLineEdit*>(QStringLiteral("casellaTelefono")),
                         QStringLiteral("333x 12"));
        scheda->findChild<QPushButton*>(QStringLiteral("pulsanteSalva"))->click();
    });
    m_finestra->findChild<QPushButton*>(QStringLiteral("pulsanteConferma"))->click();
    QSqlQuery q = sql::esegui(
        m_prova.db(), QStringLiteral("SELECT Anagrafica_cli, telefono FROM Anagrafica_giornaliera_notturna"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("Mario D'Angelo"));
    // The name gains capital initials, and the phone keeps only digits and spaces, so "333x 12"
    // becomes "333 12".
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("333 12"));  // digits and spaces only
    ASSERT_EQ(m_ricevute.ingressi.size(), 1u);
    EXPECT_EQ(m_ricevute.ingressi[0].proprietario, QStringLiteral("Mario D'Angelo"));

    // the brand dialog before a key entry
    m_finestra->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_finestra.get()));
    m_finestra->ingresso().selezionaTipo(ingresso::kOrario);
    // With chiediMarca checked, F6 first asks for the brand. The brand typed in lowercase is
    // stored in capitals.
    m_finestra->findChild<QCheckBox*>(QStringLiteral("chiediMarca"))->setChecked(true);
    scriviTarga(QStringLiteral("EF456GH"));
    alProssimoDialogo([](QWidget* dialogo) {
        EXPECT_EQ(dialogo->windowTitle(), QStringLiteral("Modello/Marca"));
        digita(QStringLiteral("lancia"));
        premi(Qt::Key_Return);
    });
    premi(Qt::Key_F6);
    EXPECT_EQ(sql::valoreSingolo(m_prova.db(), QStringLiteral("SELECT Marca FROM Auto WHERE Targa = ?"),
                                 {QStringLiteral("EF456GH")})
                  .toString(),
              QStringLiteral("LANCIA"));
}

TEST_F(Parcheggio, PagamentoAnticipatoEProgressivo) {
    m_prova.impostazioni().scrivi(chiavi::anticipato, true);
    m_prova.impostazioni().scrivi(chiavi::Dettaglio, true);
    // Reopened so the window reads the new settings. The plate box then opens prefilled with the
    // first progressive number.
    apri();
    EXPECT_EQ(targa()->text(), QStringLiteral("00000001"));
    premi(Qt::Key_F9);
    QSqlQuery q = sql::esegui(m_prova.db(), QStringLiteral("SELECT Targa, Pagato, Tipo FROM Auto"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("00000001"));
    EXPECT_TRUE(q.value(1).toBool());
    // F9 writes a stay that is paid on entry, with category "X". The box moves on to the next
    // number.
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("X"));
    EXPECT_EQ(targa()->text(), QStringLiteral("00000002"));
}

// The number shown at load is only a guess: another desk took it, the stay
// and its receipt get the next one.
TEST_F(Parcheggio, ProgressivoPresoAllaRegistrazione) {
    m_prova.impostazioni().scrivi(chiavi::Dettaglio, true);
    apri();
    EXPECT_EQ(targa()->text(), QStringLiteral("00000001"));
    auto altra = Database::apri(m_prova.parametri());
    Soggiorno s;
    s.data = QDate(2026, 12, 10);
    s.tipoSosta = {GenereSosta::Orario};
    // The other connection takes 00000001 while this window still shows it.
    parcheggio_sql::scriviIngresso(*altra, s, true);
    premi(Qt::Key_F9);
    ASSERT_EQ(m_ricevute.ingressi.size(), 1u);
    // The entry and its receipt take 00000002 instead, and the box then offers 00000003.
    EXPECT_EQ(m_ricevute.ingressi[0].soggiorno.targa, QStringLiteral("00000002"));
    QStringList targhe;
    for (QSqlQuery q = sql::esegui(m_prova.db(), QStringLiteral("SELECT Targa FROM Auto ORDER BY conta"));
         q.next();)
        targhe << q.value(0).toString();
    EXPECT_EQ(targhe, (QStringList{QStringLiteral("00000001"), QStringLiteral("00000002")}));
    EXPECT_EQ(targa()->text(), QStringLiteral("00000003"));
}

TEST_F(Parcheggio, TastiAusiliariSoloSeAttivi) {
    scriviTarga(QStringLiteral("AB123CD"));
    // F2 belongs to the auxiliary tariff K, which is inactive here, so no stay is written.
    premi(Qt::Key_F2);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM Auto")), 0);
    sql::esegui(m_prova.db(), QStringLiteral("UPDATE tariffe_Parcheggio SET Attivo = ? WHERE Lettera = ?"),
                {true, QStringLiteral("K")});
    // The window is reopened after the tariff is activated, and F2 then writes a stay of letter K.
    apri();
    scriviTarga(QStringLiteral("AB123CD"));
    premi(Qt::Key_F2);
    EXPECT_EQ(sql::valoreSingolo(m_prova.db(), QStringLiteral("SELECT Tipo FROM Auto")).toString(),
              QStringLiteral("K"));
}

TEST_F(Parcheggio, VeicoloGiaInGarage) {
    scriviTarga(QStringLiteral("AB123CD"));
    premi(Qt::Key_F6);
    // The preset answer No covers the question asked next. Typing the same plate in lowercase and
    // pressing Return asks whether the vehicle in the garage should leave.
    m_prova.messaggi().rispondi(Risposta::No);
    scriviTarga(QStringLiteral("ab123cd"));
    premi(Qt::Key_Return);
    ASSERT_EQ(m_prova.messaggi().mostrati().size(), 1u);
    EXPECT_EQ(m_prova.messaggi().mostrati()[0].testo,
              QStringLiteral("Attenzione!!! Veicolo già in garage! Volevi Farlo Uscire ??\n"));
}

TEST_F(Parcheggio, ErroreDellArchivioNonScriveNulla) {
    // The trigger makes every insert into Auto fail with an error.
    sql::esegui(
        m_prova.db(),
        QStringLiteral(
            "CREATE TRIGGER rifiuta BEFORE INSERT ON Auto BEGIN SELECT RAISE(ABORT, 'disco pieno'); END"));
    scriviTarga(QStringLiteral("AB123CD"));
    premi(Qt::Key_F6);
    ASSERT_EQ(m_prova.messaggi().mostrati().size(), 1u);
    EXPECT_TRUE(m_prova.messaggi().mostrati()[0].testo.startsWith(
        QStringLiteral("ATTENZIONE!! IL VEICOLO NON E' STATO REGISTRATO.")));
    // After the failure the table stays empty and no receipt is printed.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM Auto")), 0);
    EXPECT_TRUE(m_ricevute.ingressi.empty());
}

TEST_F(Parcheggio, PrezzoSovrascrittoNelPannelloELettereRifiutate) {
    auto* primaOra = m_finestra->findChild<QLineEdit*>(QStringLiteral("prezzoPrimaOra"));
    primaOra->setFocus();
    primaOra->selectAll();
    // Typed keys are filtered: the letter is dropped and the dot becomes a comma. The box reads
    // 3,5, which is 350 cents.
    QTest::keyClicks(primaOra, QStringLiteral("3x.5"));
    EXPECT_EQ(primaOra->text(), QStringLiteral("3,5"));
    QString errore;
    const auto pannello = m_finestra->tariffe().leggi(&errore);
    ASSERT_TRUE(pannello.has_value()) << errore.toStdString();
    EXPECT_EQ(pannello->primaOra, Importo::daCentesimi(350));
    // setText bypasses the key filter. Reading the panel then fails with a message naming the
    // field and the text.
    primaOra->setText(QStringLiteral("tre"));  // pasted
    EXPECT_FALSE(m_finestra->tariffe().leggi(&errore).has_value());
    EXPECT_EQ(errore, QStringLiteral("ATTENZIONE!! IL PREZZO \"1° Ora\" NON E' UN IMPORTO VALIDO: \"tre\""));
}

TEST_F(Parcheggio, ParametriVuotiAvvisano) {
    // With Parametri emptied, reopening warns that no tariff is set.
    sql::esegui(m_prova.db(), QStringLiteral("DELETE FROM Parametri"));
    apri();
    ASSERT_FALSE(m_prova.messaggi().mostrati().empty());
    EXPECT_TRUE(m_prova.messaggi().mostrati()[0].testo.startsWith(
        QStringLiteral("ATTENZIONE!! NESSUNA TARIFFA IMPOSTATA")));
}

TEST_F(Parcheggio, DomandaFestivaLaDomenica) {
    m_prova.impostazioni().scrivi(chiavi::Festivi_SI_NO, true);
    // 13/12/2026 is a Sunday. Answering yes to the question turns on the holiday tariff.
    m_prova.orologio().imposta(QDateTime(QDate(2026, 12, 13), QTime(10, 0)));
    m_prova.messaggi().rispondi(Risposta::Si);
    m_finestra->controllaFestivo();
    EXPECT_TRUE(m_finestra->tariffe().tariffaFestiva());
    EXPECT_TRUE(m_prova.messaggi().mostrati().back().testo.startsWith(QStringLiteral("Oggi DOMENICA!")));
}

// Asked once a day for the program, not at every opening; after it the keys go to "Targa".
TEST_F(Parcheggio, DomandaFestivaUnaVoltaAlGiornoPoiLaTarga) {
    m_prova.impostazioni().scrivi(chiavi::Festivi_SI_NO, true);
    m_prova.orologio().imposta(QDateTime(QDate(2026, 12, 13), QTime(10, 0)));
    m_prova.messaggi().rispondi(Risposta::No);
    m_finestra.reset();
    apri();
    ASSERT_EQ(m_prova.messaggi().mostrati().size(), 1u);
    // Typing without giving any widget focus still reaches the plate box.
    digita(QStringLiteral("ab123cd"));
    EXPECT_EQ(targa()->text(), QStringLiteral("AB123CD"));
    m_finestra.reset();
    apri();
    // The second opening on the same day adds no question.
    EXPECT_EQ(m_prova.messaggi().mostrati().size(), 1u);
}

// An entry in the first seconds after midnight takes day and time from one
// reading of the clock, whatever the time box showed a moment before.
TEST_F(Parcheggio, IngressoAMezzanotteDaUnaSolaLettura) {
    m_prova.orologio().imposta(QDateTime(QDate(2026, 12, 12), QTime(23, 59, 58)));
    m_finestra.reset();
    apri();
    // The window opened at 23:59:58 on 12/12. The entry happens at 00:00:03 on 13/12, so day and
    // time both come from the later reading, and the time box shows 00:00 too.
    m_prova.orologio().imposta(QDateTime(QDate(2026, 12, 13), QTime(0, 0, 3)));
    scriviTarga(QStringLiteral("AB123CD"));
    premi(Qt::Key_F6);
    QSqlQuery q = sql::esegui(m_prova.db(), QStringLiteral("SELECT Data, Data_Entrata FROM Auto"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(sql::leggiData(q.value(0)), QDate(2026, 12, 13));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("00:00"));
    EXPECT_EQ(m_finestra->findChild<QLineEdit*>(QStringLiteral("casellaOra"))->text(),
              QStringLiteral("00:00"));
}

// Every input of the entry and tariff panels is named by its label, each name once.
TEST_F(Parcheggio, CaselleConIlNomeDellaLoroEtichetta) {
    QStringList nomi;
    for (QWidget* pannello :
         {static_cast<QWidget*>(&m_finestra->ingresso()), static_cast<QWidget*>(&m_finestra->tariffe())})
        for (QWidget* w : pannello->findChildren<QWidget*>()) {
            // Combo boxes count, and so do line edits outside a combo. A combo's own line edit is
            // covered by the combo.
            const bool casella =
                qobject_cast<QComboBox*>(w) ||
                (qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w->parentWidget()));
            if (!casella) continue;
            EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
            nomi << w->accessibleName();
        }
    // removeDuplicates returns how many names it dropped, so 0 means every name appears once.
    EXPECT_EQ(nomi.removeDuplicates(), 0) << nomi.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(nomi.contains(QStringLiteral("Targa")));
    EXPECT_TRUE(nomi.contains(QStringLiteral("Cost 1° Ore")));
}

// Brand and model in capitals with the keys where the keyboard sends them.
TEST_F(Parcheggio, MarcaEModelloInMaiuscolo) {
    scriviTarga(QStringLiteral("ab123cd"));
    casella("casellaMarca")->setFocus();
    casella("casellaMarca")->lineEdit()->selectAll();
    digita(QStringLiteral("fiat"));
    premi(Qt::Key_Return);  // on to the model
    EXPECT_TRUE(casella("casellaModello")->hasFocus());
    casella("casellaModello")->lineEdit()->selectAll();
    digita(QStringLiteral("panda"));
    premi(Qt::Key_F6);
    EXPECT_EQ(sql::valoreSingolo(m_prova.db(), QStringLiteral("SELECT Marca || ' ' || Modello FROM Auto"))
                  .toString(),
              QStringLiteral("FIAT PANDA"));
}

TEST_F(Parcheggio, TabelloneFiltroColoriEUsciti) {
    m_prova.orologio().imposta(QDateTime(QDate(2026, 12, 9), QTime(9, 0)));
    scriviTarga(QStringLiteral("IERI001"));
    premi(Qt::Key_F6);
    scriviTarga(QStringLiteral("IERI002"));
    premi(Qt::Key_F6);
    // IERI001 becomes an exited, paid night stay; IERI002 stays inside.
    sql::esegui(m_prova.db(),
                QStringLiteral("UPDATE Auto SET Uscita = ?, Pagato = ?, Tipo_Assistenza = ? WHERE Targa = ?"),
                {true, true, QStringLiteral("Notturno"), QStringLiteral("IERI001")});
    m_prova.orologio().imposta(QDateTime(QDate(2026, 12, 10), QTime(9, 0)));
    // On the next day only the vehicle still inside is listed, with "*" after the model and its
    // plate in brackets.
    m_finestra->ricaricaGiorni();
    // today: only yesterday's vehicle still inside, marked with "*"
    ASSERT_EQ(m_finestra->tabellone().rowCount(), 1);
    EXPECT_EQ(m_finestra->tabellone().index(0, ModelloTabellone::Veicolo).data().toString(),
              QStringLiteral("Marca Modello* (IERI002)"));

    auto* filtro = m_finestra->findChild<QComboBox*>(QStringLiteral("filtroData"));
    // The date filter offers today and 09/12/2026.
    ASSERT_EQ(filtro->count(), 2);
    EXPECT_EQ(filtro->itemText(1), QStringLiteral("09/12/2026"));
    filtro->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, so the signal is emitted by hand as a user's choice
    // would.
    filtro->activated(1);
    ASSERT_EQ(m_finestra->tabellone().rowCount(), 2);
    // Row order is not fixed here, so the row of IERI001 is looked up.
    const int uscito =
        m_finestra->tabellone().index(0, 1).data().toString().contains(QStringLiteral("IERI001")) ? 0 : 1;
    EXPECT_TRUE(m_finestra->tabellone().index(uscito, 1).data(Qt::FontRole).value<QFont>().strikeOut());
    // The exited stay is struck out, and its night kind colours the first column dark blue.
    EXPECT_EQ(m_finestra->tabellone().index(uscito, 0).data(Qt::BackgroundRole).value<QBrush>().color(),
              QColor(0x00, 0x00, 0x8b));  // night stays on dark blue

    // The stored colour "&H404000" is read as blue 40, green 40, red 00, giving QColor(0x00, 0x40,
    // 0x40).
    m_prova.impostazioni().scrivi(chiavi::Colore_fondos, QStringLiteral("&H404000"));
    m_finestra->ricaricaTabellone();
    EXPECT_EQ(m_finestra->tabellone().index(uscito, 3).data(Qt::BackgroundRole).value<QBrush>().color(),
              QColor(0x00, 0x40, 0x40));
}

TEST_F(Parcheggio, InReteLAltraPostazioneCompareAlProssimoGiro) {
    auto altra = Database::apri(m_prova.parametri());
    Soggiorno s;
    s.data = QDate(2026, 12, 10);
    s.targa = QStringLiteral("ALTRA01");
    s.tipoSosta = {GenereSosta::Orario};
    // The other connection registers a stay without this window knowing.
    parcheggio_sql::registraIngresso(*altra, s);
    m_finestra->aggiornaOrologio();
    // With In_Rete off, the clock tick does not reload the board, which stays empty.
    EXPECT_EQ(m_finestra->tabellone().rowCount(), 0);  // not shared: no reload
    m_prova.impostazioni().scrivi(chiavi::In_Rete, true);
    m_finestra->aggiornaOrologio();
    // With In_Rete on, the next tick reloads and shows the other desk's stay. A failure prints any
    // messages shown.
    EXPECT_EQ(m_finestra->tabellone().rowCount(), 1)
        << m_prova.messaggi().testi().join(QLatin1Char('|')).toStdString();
}

}  // namespace
