// A day at the cash register, driven as an operator would: open with the
// float, take money, close with the printout, reopen, review.
#include "cash/Cassa.h"
#include "cash/Chiudi_Cassa.h"
#include "cash/ModelloPeriodi.h"
#include "cash/Movimenti_cassa.h"
#include "cash/Scelta_Cassa.h"
#include "cash/Vedi_Cassa.h"
#include "cash/cassa_scritture.h"
#include "cash/cassa_sql.h"
#include "config/impostazioni.h"
#include "parking/parcheggio_scritture.h"
#include "parking/parcheggio_sql.h"
#include "parking/uscite_scritture.h"
#include "parking/uscite_sql.h"
#include "printing/disegno_stampa.h"
#include "support/dialoghi_di_prova.h"
#include "support/movimenti_di_prova.h"
#include "support/programma_di_prova.h"
#include "support/ricevute_di_prova.h"
#include "support/schermata.h"
#include "support/tastiera_di_prova.h"

#include <gtest/gtest.h>
#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace {

using Risposta = ServizioMessaggi::Risposta;
// The day of every period, stay and payment in this file; the opening time keeps its seconds
// (8:00:05).
const QDate kOggi(2026, 12, 13);

class GiornataDiCassa : public testing::Test {
  protected:
    void SetUp() override {
        m_prova.orologio().imposta(QDateTime(kOggi, QTime(8, 0, 5)));
        // these closings confirm the proposed amount (test_chiusura_cieca counts blind)
        m_prova.impostazioni().scrivi(chiavi::Conteggio_alla_cieca, false);
    }

    // The opening window by the keyboard alone: the float, Enter, the note, Enter to
    // "Salva", Enter.
    bool apriCassa(const QString& cifra, const QString& note = QString()) {
        // A new window for each call, so a second call meets the period opened by the first.
        Cassa finestra(m_prova.programma());
        finestra.show();
        finestra.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&finestra));
        EXPECT_TRUE(finestra.findChild<QLineEdit*>(QStringLiteral("cifraApertura"))->hasFocus());
        // Fills the float and the note; Enter from the note moves the focus to "Salva".
        compila({cifra, note});
        salvaSchermata(&finestra, QStringLiteral("cassa_apertura"));
        EXPECT_EQ(QApplication::focusWidget(),
                  finestra.findChild<QPushButton*>(QStringLiteral("pulsanteSalva")));
        premi(Qt::Key_Return);
        // Accepted only when the period was saved; a refused second opening gives false.
        return finestra.result() == QDialog::Accepted;
    }

    ProgrammaDiProva m_prova;
    RicevuteDiProva m_stampe;
};

TEST_F(GiornataDiCassa, AperturaIncassiChiusuraRiaperturaEResoconto) {
    // morning: the drawer opened with 150,00
    ASSERT_TRUE(apriCassa(QStringLiteral("150"), QStringLiteral("turno mattina")));
    const auto aperto = cassa_sql::aperto(m_prova.db());
    ASSERT_TRUE(aperto.has_value());
    EXPECT_EQ(aperto->cifraApertura, Importo::daEuro(150));
    // The period is booked to the program's user, not to anyone typed in the window.
    EXPECT_EQ(aperto->operatore, QStringLiteral("ADMINISTRATOR"));
    EXPECT_EQ(aperto->note, QStringLiteral("turno mattina"));
    EXPECT_EQ(aperto->apertura, QDateTime(kOggi, QTime(8, 0, 5)));

    // a second one is refused, naming the open one
    EXPECT_FALSE(apriCassa(QStringLiteral("100")));
    ASSERT_EQ(m_prova.messaggi().mostrati().size(), 1u);
    EXPECT_TRUE(m_prova.messaggi().mostrati()[0].testo.startsWith(
        QStringLiteral("ATTENZIONE!! C'E' GIA' UNA CASSA APERTA: N. %1 DI ADMINISTRATOR, APERTA IL "
                       "13/12/2026 ALLE 08:00.")
            .arg(aperto->id)));
    EXPECT_EQ(cassa_sql::tutti(m_prova.db()).size(), 1u);
    m_prova.messaggi().svuota();

    // the day: three exits and a subscription; one exit cancelled leaves the period
    sostaUscitaPagata(m_prova.db(), QStringLiteral("AA111AA"), "3,50", kOggi);
    sostaUscitaPagata(m_prova.db(), QStringLiteral("BB222BB"), "12,00", kOggi);
    const qint64 annullata = sostaUscitaPagata(m_prova.db(), QStringLiteral("CC333CC"), "4,50", kOggi);
    pagamentoAbbonamento(m_prova.db(), aperto->id, 60, true, kOggi);
    uscite_sql::annullaUscita(m_prova.db(), annullata, kOggi);

    // evening: the period list, a double click on the open period, the proposed amount, "Salva"
    m_prova.orologio().imposta(QDateTime(kOggi, QTime(20, 15, 42)));
    Vedi_Cassa elenco(m_prova.programma(), m_stampe);
    elenco.show();
    auto* griglia = elenco.findChild<QTableView*>(QStringLiteral("grigliaCasse"));
    ASSERT_EQ(griglia->model()->rowCount(), 1);
    salvaSchermata(&elenco, QStringLiteral("cassa_elenco"));
    // The answer is queued before the double click that leads to the print question.
    m_prova.messaggi().rispondi(Risposta::Si);  // "VUOI STAMPARE IL RESOCONTO?"
    QStringList proposti;
    alProssimoDialogo([&proposti](QWidget* dialogo) {
        auto* chiusura = qobject_cast<Chiudi_Cassa*>(dialogo);
        ASSERT_NE(chiusura, nullptr);
        for (const char* nome : {"importoParcheggi", "importoAbbonamenti", "importoIniziale"})
            proposti << chiusura->findChild<QLabel*>(QString::fromLatin1(nome))->text();
        proposti << chiusura->findChild<QLineEdit*>(QStringLiteral("importoRilevato"))->text();
        salvaSchermata(chiusura, QStringLiteral("cassa_chiusura"));
        chiusura->findChild<QPushButton*>(QStringLiteral("pulsanteSalva"))->click();
    });
    // A single click selects the row and enables the confirm button; the double click on the same
    // cell opens the closing.
    const QRect cella = griglia->visualRect(griglia->model()->index(0, ModelloPeriodi::Operatore));
    QTest::mouseClick(griglia->viewport(), Qt::LeftButton, {}, cella.center());
    EXPECT_TRUE(elenco.findChild<QPushButton*>(QStringLiteral("confermaChiusura"))->isEnabled());
    QTest::mouseDClick(griglia->viewport(), Qt::LeftButton, {}, cella.center());

    // Parking 3,50 + 12,00 = 15,50 without the cancelled 4,50; proposed counted amount 150,00 +
    // 15,50 + 60,00 = 225,50.
    EXPECT_EQ(proposti, (QStringList{"15,50", "60,00", "150,00", "225,50"}));
    auto chiuso = *cassa_sql::periodo(m_prova.db(), aperto->id);
    EXPECT_TRUE(chiuso.chiusa);
    EXPECT_EQ(chiuso.cifraChiusura, Importo::daCentesimi(22550));
    EXPECT_EQ(chiuso.chiusura, QDateTime(kOggi, QTime(20, 15, 42)));
    ASSERT_EQ(m_stampe.documenti.size(), 1u);
    const QStringList stampa = testoDelDocumento(m_stampe.documenti[0]).at(0);
    EXPECT_TRUE(stampa.contains(QStringLiteral("Oper. ADMINISTRATOR")));
    // The printout shows a two-digit year and the time to the minute.
    EXPECT_TRUE(stampa.contains(QStringLiteral("Data: 13/12/26 - Ore: 20:15")));
    EXPECT_TRUE(stampa.contains(QStringLiteral("Totale Contanti: € 225,50")));

    // reopened: the old closing values stay, and the period takes money again
    elenco.cerca();
    ASSERT_EQ(griglia->model()->rowCount(), 1);
    m_prova.messaggi().rispondi(Risposta::Si);  // "VUOI RIAPRIRE LA CASSA?"
    elenco.riapriPeriodo(0);
    auto riaperto = *cassa_sql::periodo(m_prova.db(), aperto->id);
    EXPECT_FALSE(riaperto.chiusa);
    // Reopening keeps the closing amount that was written; only the closed flag is cleared.
    EXPECT_EQ(riaperto.cifraChiusura, Importo::daCentesimi(22550));
    // The grid's takings exclude the float: 15,50 + 60,00 = 75,50.
    EXPECT_EQ(griglia->model()->index(0, ModelloPeriodi::Incasso).data().toString(), QStringLiteral("75,50"));
    EXPECT_EQ(griglia->model()->index(0, ModelloPeriodi::Chiusa).data().toString(), QStringLiteral("No"));
    // Closed again so the review shows it as "Chiusa".
    cassa_sql::chiudi(m_prova.db(), aperto->id, QDateTime(kOggi, QTime(20, 30)), Importo::daCentesimi(22550));

    // the administrator's review of the day
    Movimenti_cassa movimenti(m_prova.programma(), m_stampe);
    movimenti.show();
    movimenti.findChild<QPushButton*>(QStringLiteral("cerca"))->click();
    auto* schede = movimenti.findChild<QTabWidget*>();
    // The cancelled exit is not counted: two stays, one subscription.
    EXPECT_EQ(schede->tabText(0), QStringLiteral("Parcheggi: (2)"));
    EXPECT_EQ(schede->tabText(1), QStringLiteral("Abbonamenti: (1)"));
    EXPECT_EQ(movimenti.findChild<QLabel*>(QStringLiteral("totaleIncasso"))->text(),
              QStringLiteral("Totale Incasso: € 75,50"));
    EXPECT_EQ(movimenti.findChild<QLabel*>(QStringLiteral("rapportoEsito"))->text(),
              QStringLiteral("Chiusa"));
    salvaSchermata(&movimenti, QStringLiteral("cassa_movimenti"));
    m_prova.messaggi().rispondi(Risposta::Si);
    // Both lists print into one document, the second of m_stampe after the closing printout.
    movimenti.stampaLista(stampe_cassa::Lista::Entrambi);
    ASSERT_EQ(m_stampe.documenti.size(), 2u);
    const QStringList lista = testoDelDocumento(m_stampe.documenti[1]).at(0);
    const QString tutto = lista.join(u'\n');
    EXPECT_TRUE(tutto.contains(QStringLiteral("AA111AA")));
    EXPECT_TRUE(tutto.contains(QStringLiteral("BB222BB")));
    // The cancelled exit's plate is left out of the printed list.
    EXPECT_FALSE(tutto.contains(QStringLiteral("CC333CC")));
    EXPECT_TRUE(tutto.contains(QStringLiteral("BIANCHI ANNA")));
    EXPECT_TRUE(tutto.contains(QStringLiteral("€ 15,50")));
    // Both printouts are also saved as images to look at, the movement list first.
    salvaImmagine(immagineDelLavoro(m_stampe.documenti[1].lavori().at(0), 100),
                  QStringLiteral("cassa_lista_movimenti"));
    salvaImmagine(immagineDelLavoro(m_stampe.documenti[0].lavori().at(0), 203),
                  QStringLiteral("cassa_stampa_chiusura"));
}

// The review lists every stay and payment booked to the period, paid or not,
// but its takings are the paid ones, with the unpaid on a line apart; its
// closing printout ends with the counted amount.
TEST_F(GiornataDiCassa, ResocontoConPagamentiNonIncassati) {
    // Opened straight in the archive with a float of 50,00 and no window.
    const qint64 id =
        *cassa_sql::apri(m_prova.db(), 1, QStringLiteral("ADMINISTRATOR"), QDateTime(kOggi, QTime(8, 0)),
                         Importo::daEuro(50), QString(), nullptr);
    sostaUscitaPagata(m_prova.db(), QStringLiteral("AA111AA"), "3,50", kOggi);
    // Written out but not paid, at a cost of 30,00, booked to the same day.
    Soggiorno nonPagata;  // went out without paying
    nonPagata.data = kOggi;
    nonPagata.targa = QStringLiteral("DD444DD");
    nonPagata.tipoSosta = {GenereSosta::Orario};
    nonPagata.conta = parcheggio_sql::registraIngresso(m_prova.db(), nonPagata);
    uscita::Risultato r;
    r.oraUscita = QStringLiteral("11:00");
    r.tempo = QStringLiteral("2:00");
    r.costo = Importo::daEuro(30);
    r.uscita = true;
    r.pagato = false;
    uscite_sql::scriviUscita(m_prova.db(), nonPagata, r, QStringLiteral("C"), kOggi);
    pagamentoAbbonamento(m_prova.db(), id, 60, true, kOggi);
    // One subscription paid at 60,00, one unpaid at 45,00.
    pagamentoAbbonamento(m_prova.db(), id, 45, false, kOggi);
    // Counted amount 50,00 + 3,50 + 60,00 = 113,50.
    cassa_sql::chiudi(m_prova.db(), id, QDateTime(kOggi, QTime(20, 0)), Importo::daCentesimi(11350));

    Movimenti_cassa movimenti(m_prova.programma(), m_stampe);
    movimenti.show();
    movimenti.findChild<QPushButton*>(QStringLiteral("cerca"))->click();
    const auto testo = [&](const char* nome) {
        return movimenti.findChild<QLabel*>(QString::fromLatin1(nome))->text();
    };
    // The unpaid stay is still listed, so the stays tab counts two.
    EXPECT_EQ(movimenti.findChild<QTabWidget*>()->tabText(0), QStringLiteral("Parcheggi: (2)"));
    EXPECT_EQ(testo("totaleSoste"), QStringLiteral("3,50"));
    EXPECT_EQ(testo("totalePagamenti"), QStringLiteral("60,00"));
    // Only paid amounts are takings: 3,50 + 60,00 = 63,50; the unpaid 30,00 + 45,00 = 75,00 go on
    // their own line.
    EXPECT_EQ(testo("totaleIncasso"), QStringLiteral("Totale Incasso: € 63,50"));
    EXPECT_EQ(testo("nonPagati"), QStringLiteral("Non Pagati: € 75,00"));
    // The difference is counted less float, 113,50 − 50,00 = 63,50, the same as the takings.
    EXPECT_EQ((QStringList{testo("rapportoCifraApertura"), testo("rapportoCifraChiusura"),
                           testo("rapportoDifferenza"), testo("rapportoParcheggi"),
                           testo("rapportoAbbonamenti"), testo("rapportoTotale")}),
              (QStringList{"50,00", "113,50", "63,50", "€ 3,50", "€ 60,00", "€ 63,50"}));

    m_prova.messaggi().rispondi(Risposta::Si);
    // Each print asks a question, so a Yes is queued before each one; the closing printout is the
    // first document.
    movimenti.stampaChiusura();
    m_prova.messaggi().rispondi(Risposta::Si);
    movimenti.stampaLista(stampe_cassa::Lista::Abbonamenti);
    ASSERT_EQ(m_stampe.documenti.size(), 2u);
    const QStringList chiusura = testoDelDocumento(m_stampe.documenti[0]).at(0);
    EXPECT_TRUE(chiusura.contains(QStringLiteral("Abbonamenti: € 60,00")));
    EXPECT_TRUE(chiusura.contains(QStringLiteral("Totale Contanti: € 113,50")));
    EXPECT_TRUE(chiusura.contains(QStringLiteral("Rilevato: € 113,50")));
    const QStringList lista = testoDelDocumento(m_stampe.documenti[1]).at(0);
    EXPECT_TRUE(lista.contains(QString(63, u' ') + QStringLiteral("€ 60,00")));  // column 69 - 6
    // the unpaid rows it lists are told apart from the takings
    EXPECT_TRUE(lista.contains(QStringLiteral("  Non Pagati (esclusi dall'incasso): € 45,00")));
}

// The closing proposes the cash alone as the counted amount: a stay paid with a
// prepaid card is shown apart; the card's top-up and an extra paid at once are cash.
TEST_F(GiornataDiCassa, ChiusuraProponeIContantiEMostraAParteLaTessera) {
    ASSERT_TRUE(apriCassa(QStringLiteral("100")));
    const qint64 id = cassa_sql::aperto(m_prova.db())->id;
    // Books one takings of each kind to today for the user; the amounts show in the closing window
    // below.
    incassiDiOgniTipo(m_prova.db(), QStringLiteral("ADMINISTRATOR"), kOggi);
    m_prova.orologio().imposta(QDateTime(kOggi, QTime(20, 15, 42)));

    Chiudi_Cassa chiusura(m_prova.programma(), m_stampe, *cassa_sql::periodo(m_prova.db(), id));
    chiusura.show();
    const auto testo = [&](const char* nome) {
        return chiusura.findChild<QLabel*>(QString::fromLatin1(nome))->text();
    };
    // 3,50 + 0,00 + 5,00 + 20,00 + 100,00 = 128,50 proposed as counted; the 7,00 paid by card
    // stays outside it.
    EXPECT_EQ((QStringList{testo("importoParcheggi"), testo("importoAbbonamenti"), testo("importoExtra"),
                           testo("importoTessere"), testo("importoIniziale"), testo("nonContanti")}),
              (QStringList{"3,50", "0,00", "5,00", "20,00", "100,00", "Tessera prepagata: 7,00"}));
    EXPECT_EQ(chiusura.findChild<QLineEdit*>(QStringLiteral("importoRilevato"))->text(),
              QStringLiteral("128,50"));
    salvaSchermata(&chiusura, QStringLiteral("cassa_chiusura_tipi"));
    m_prova.messaggi().rispondi(Risposta::Si);  // "VUOI STAMPARE IL RESOCONTO?"
    chiusura.findChild<QPushButton*>(QStringLiteral("pulsanteSalva"))->click();

    // The proposed 128,50 is saved unchanged as the closing amount.
    EXPECT_EQ(cassa_sql::periodo(m_prova.db(), id)->cifraChiusura, Importo::daCentesimi(12850));
    ASSERT_EQ(m_stampe.documenti.size(), 1u);
    const QStringList stampa = testoDelDocumento(m_stampe.documenti[0]).at(0);
    EXPECT_TRUE(stampa.contains(QStringLiteral("Totale Contanti: € 128,50")))
        << stampa.join(u'\n').toStdString();
    EXPECT_TRUE(stampa.contains(QStringLiteral("Tessera prepagata: € 7,00")));
}

// With no period open, both opening and review are enabled.
TEST_F(GiornataDiCassa, SceltaSecondoLoStato) {
    Scelta_Cassa scelta(m_prova.programma(), m_stampe);
    scelta.show();
    EXPECT_TRUE(scelta.findChild<QPushButton*>(QStringLiteral("apriCassa"))->isEnabled());
    EXPECT_TRUE(scelta.findChild<QPushButton*>(QStringLiteral("resoconto"))->isEnabled());
    salvaSchermata(&scelta, QStringLiteral("cassa_scelta"));
    cassa_sql::apri(m_prova.db(), 1, QStringLiteral("ADMINISTRATOR"), QDateTime(kOggi, QTime(8, 0)),
                    Importo::daEuro(50), QString(), nullptr);
    Scelta_Cassa conCassaAperta(m_prova.programma(), m_stampe);
    conCassaAperta.show();
    // A period already open disables opening another.
    EXPECT_FALSE(conCassaAperta.findChild<QPushButton*>(QStringLiteral("apriCassa"))->isEnabled());

    // A program for user MARIO with the flag false; for it the review button is disabled.
    ProgrammaDiProva utente({QStringLiteral("MARIO"), false});
    Scelta_Cassa perMario(utente.programma(), m_stampe);
    EXPECT_FALSE(perMario.findChild<QPushButton*>(QStringLiteral("resoconto"))->isEnabled());
}

// Return presses the button that has the focus; a period closed from here shows
// in the status bar at once, not when the choice window goes.
TEST_F(GiornataDiCassa, SceltaDaTastieraEStatoSubito) {
    const qint64 id =
        *cassa_sql::apri(m_prova.db(), 1, QStringLiteral("ADMINISTRATOR"), QDateTime(kOggi, QTime(8, 0)),
                         Importo::daEuro(50), QString(), nullptr);
    Scelta_Cassa scelta(m_prova.programma(), m_stampe);
    std::vector<bool> stati;
    // Records every open or closed state the choice window announces.
    QObject::connect(&scelta, &Scelta_Cassa::statoCassa, [&stati](bool aperta) { stati.push_back(aperta); });
    scelta.show();
    scelta.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&scelta));
    scelta.findChild<QPushButton*>(QStringLiteral("chiudiCassa"))->setFocus();
    // States sent while showing and activating are dropped, so only those after the list closes
    // remain.
    stati.clear();
    bool aperto = false;
    alProssimoDialogo([&](QWidget* elenco) {
        aperto = true;
        // the period closed while the list is up, as its closing window does
        ASSERT_TRUE(cassa_sql::chiudi(m_prova.db(), id, QDateTime(kOggi, QTime(20, 0)), Importo::daEuro(50)));
        QTest::keyClick(elenco, Qt::Key_Escape);
    });
    // Return presses "chiudiCassa", which has the focus, and opens the list handled above.
    premi(Qt::Key_Return);
    EXPECT_TRUE(aperto);
    ASSERT_FALSE(stati.empty());  // read again once the list closed (and at each activation)
    // The first state after the list closed is "closed", and opening is enabled again.
    EXPECT_FALSE(stati.front());
    EXPECT_TRUE(scelta.findChild<QPushButton*>(QStringLiteral("apriCassa"))->isEnabled());
}

}  // namespace
