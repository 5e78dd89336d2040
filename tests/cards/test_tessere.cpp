// The card window and paying a stay by card, driven offscreen by keys: a card
// issued and topped up, a vehicle let out with the reader's code, a card that
// does not cover the stay leaving it unpaid.
#include "archivio/sql.h"
#include "cards/Tessere.h"
#include "cards/tessere_scritture.h"
#include "cards/tessere_sql.h"
#include "parking/Parcheggio_a_tempo.h"
#include "parking/uscite_sql.h"
#include "shell/Applicazione.h"
#include "shell/FinestraPrincipale.h"
#include "support/dialoghi_di_prova.h"
#include "support/programma_di_prova.h"
#include "support/ricevute_di_prova.h"
#include "support/schermata.h"
#include "support/tastiera_di_prova.h"

#include <gtest/gtest.h>
#include <QAbstractItemModel>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

namespace {

// The one day this file works in: the fixture's clock, the issue date shown as "10/12/2026" and
// the date stored with a card payment all fall on it.
const QDate kGiorno(2026, 12, 10);

class TessereUi : public testing::Test {
  protected:
    // Each test starts from these two settings and a clock at 10:00 on kGiorno, so a vehicle let
    // in without moving the clock enters at 10:00.
    void SetUp() override {
        m_prova.impostazioni().scrivi(chiavi::Festivi_SI_NO, false);
        m_prova.impostazioni().scrivi(chiavi::Nessuna_scelta, true);
        m_prova.orologio().imposta(QDateTime(kGiorno, QTime(10, 0)));
    }

    // A fatal assertion here returns only from this helper, not from the test that called it, so a
    // window that never becomes active is reported and the test goes on.
    static void attiva(QWidget* finestra) {
        finestra->show();
        finestra->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(finestra));
    }
    // Looks a child up by its object name and, if none is found, records a failure naming it but
    // still returns the null pointer to the caller.
    template <typename T>
    static T* figlio(QWidget* dove, const char* nome) {
        auto* w = dove->findChild<T*>(QString::fromLatin1(nome));
        EXPECT_NE(w, nullptr) << nome;
        return w;
    }
    static QString testo(QWidget* dove, const char* nome) { return figlio<QLabel>(dove, nome)->text(); }
    // Reads the display text of a model cell, so the checks below compare the grid's formatting
    // (such as "20,00" and "Sì") rather than stored values.
    static QString cella(QTableView* griglia, int riga, int colonna) {
        return griglia->model()->index(riga, colonna).data().toString();
    }

    // A vehicle in by plate and F6, as at the desk.
    qint64 entra(Parcheggio_a_tempo& parcheggio, const QString& targa) {
        // The stay's key is taken as the largest conta in Auto right after F6, which holds only if
        // the row just written has the largest conta.
        attiva(&parcheggio);
        auto* casella = parcheggio.findChild<QComboBox*>(QStringLiteral("casellaTarga"))->lineEdit();
        casella->setFocus();
        digita(targa);
        premi(Qt::Key_F6);
        return sql::valoreSingolo(m_prova.db(), QStringLiteral("SELECT max(conta) FROM Auto")).toLongLong();
    }
    // F1, the plate, "Paga con Tessera" ticked, Enter; then the card's window gets `nellaTessera`.
    void esceConTessera(Parcheggio_a_tempo& parcheggio, const QString& targa,
                        std::function<void(QWidget*)> nellaTessera) {
        attiva(&parcheggio);
        // The card window's handler is queued inside the search dialog's handler, before Return is
        // pressed there, because that key press is what opens the card window.
        alProssimoDialogo([targa, nellaTessera](QWidget* ricerca) {
            alProssimoDialogo(nellaTessera);
            figlio<QCheckBox>(ricerca, "pagaConTessera")->setChecked(true);
            auto* casella = figlio<QLineEdit>(ricerca, "casellaCerca");
            casella->setFocus();
            QTest::keyClicks(casella, targa);
            QTest::keyClick(casella, Qt::Key_Return);
        });
        // F1 opens the search dialog; the two queued handlers then run in turn, first on the
        // search and then on the card window.
        premi(Qt::Key_F1);
    }
    // Dereferences the result at once, so it is only called with codes of cards that are still
    // active.
    tessere::Tessera tessera(const QString& codice) { return *tessere_sql::attiva(m_prova.db(), codice); }

    ProgrammaDiProva m_prova;
    RicevuteDiProva m_ricevute;
};

// One card carried from issue through a top-up and a stay paid by card, with the window's totals,
// the stored rows and the printed statement checked at each step.
TEST_F(TessereUi, EmessaRicaricataEPagaUnaSostaColLettore) {
    Tessere finestra(m_prova.programma(), m_ricevute);
    attiva(&finestra);
    // issuing, Enter from box to box: code, name, tax code, day, time, amount, payment, note
    ASSERT_EQ(QApplication::focusWidget(), figlio<QLineEdit>(&finestra, "casellaCodice"));
    // Name and tax code are typed in lower case; the list below shows them as "Mario Rossi" and
    // "RSSMRA80A01H501U".
    compila({QStringLiteral("CARD0001"), QStringLiteral("mario rossi"), QStringLiteral("rssmra80a01h501u")});
    premi(Qt::Key_Return);  // today
    premi(Qt::Key_Return);  // now
    digita(QStringLiteral("20"));
    premi(Qt::Key_Return);
    premi(Qt::Key_Return);  // "Contante"
    premi(Qt::Key_Return);  // no note: saved
    auto* elenco = figlio<QTableView>(&finestra, "grigliaTessere");
    ASSERT_EQ(elenco->model()->rowCount(), 1);
    EXPECT_EQ(cella(elenco, 0, 0), QStringLiteral("CARD0001"));
    EXPECT_EQ(cella(elenco, 0, 1), QStringLiteral("Mario Rossi"));
    EXPECT_EQ(cella(elenco, 0, 2), QStringLiteral("RSSMRA80A01H501U"));
    EXPECT_EQ(cella(elenco, 0, 3), QStringLiteral("10/12/2026"));
    EXPECT_EQ(cella(elenco, 0, 5), QStringLiteral("20,00"));
    EXPECT_EQ(cella(elenco, 0, 6), QStringLiteral("Contante"));
    EXPECT_EQ(cella(elenco, 0, 8), QStringLiteral("Sì"));
    EXPECT_TRUE(figlio<QLineEdit>(&finestra, "casellaCodice")->text().isEmpty());  // ready for the next
    // On failure the texts of all messages shown so far are printed, to tell which one appeared.
    EXPECT_TRUE(m_prova.messaggi().mostrati().empty())
        << m_prova.messaggi().testi().join(u'\n').toStdString();
    salvaSchermata(&finestra, QStringLiteral("tessere_emissione"));

    // the same code again is refused while the card is active
    digita(QStringLiteral("CARD0001"));
    premi(Qt::Key_Return);
    ASSERT_EQ(m_prova.messaggi().mostrati().size(), 1u);
    EXPECT_EQ(m_prova.messaggi().mostrati()[0].testo,
              QStringLiteral("Attenzione questa tessera è ancora attiva"));
    EXPECT_TRUE(figlio<QLineEdit>(&finestra, "casellaCodice")->text().isEmpty());
    m_prova.messaggi().svuota();

    // the top-up tab: the initial amount is the first top-up and the balance
    finestra.mostraScheda(Tessere::Ricariche);
    digita(QStringLiteral("CARD0001"));
    premi(Qt::Key_Return);
    EXPECT_EQ(testo(&finestra, "totaleRicariche"), QStringLiteral("€ 20,00"));
    EXPECT_EQ(testo(&finestra, "totaleResiduo"), QStringLiteral("€ 20,00"));
    // The top-up's time comes from this clock, so the new row shows "10:20"; the vehicle that
    // enters later enters at 10:20 too.
    m_prova.orologio().imposta(QDateTime(kGiorno, QTime(10, 20)));
    alProssimoDialogo([](QWidget* ricarica) {
        EXPECT_EQ(ricarica->windowTitle(), QStringLiteral("Ricarica Tessera"));
        // The dialog stays open after the empty amount, so the 5 typed next goes into the same
        // top-up.
        premi(Qt::Key_Return);  // no amount: said, nothing written
        digita(QStringLiteral("5"));
        premi(Qt::Key_Return);
    });
    figlio<QPushButton>(&finestra, "pulsanteRicarica")->click();
    ASSERT_EQ(m_prova.messaggi().mostrati().size(), 1u);
    EXPECT_TRUE(m_prova.messaggi().mostrati()[0].testo.contains(QStringLiteral("MAGGIORE DI ZERO")));
    m_prova.messaggi().svuota();
    // 20,00 from the issue plus the 5,00 just added gives 25,00 for both top-ups and balance.
    EXPECT_EQ(testo(&finestra, "totaleRicariche"), QStringLiteral("€ 25,00"));
    EXPECT_EQ(testo(&finestra, "totaleResiduo"), QStringLiteral("€ 25,00"));
    auto* ricariche = figlio<QTableView>(&finestra, "grigliaRicariche");
    // Two rows, the issue and the top-up; row 0 is the 10:20 top-up, so the newest row comes
    // first.
    ASSERT_EQ(ricariche->model()->rowCount(), 2);
    EXPECT_EQ(cella(ricariche, 0, 3), QStringLiteral("10:20"));
    EXPECT_EQ(cella(ricariche, 0, 4), QStringLiteral("5,00"));
    // The card list on the first tab shows the new balance without a new search.
    EXPECT_EQ(cella(elenco, 0, 5), QStringLiteral("25,00"));
    salvaSchermata(&finestra, QStringLiteral("tessere_ricariche"));
    finestra.hide();

    // a vehicle out by F1 with "Paga con Tessera": the reader types the code and Enter
    Parcheggio_a_tempo parcheggio(m_prova.programma(), m_ricevute);
    parcheggio.resize(1400, 800);
    const qint64 conta = entra(parcheggio, QStringLiteral("AB123CD"));  // at 10:20
    // From 10:20 to 11:50 is one hour and a half; aggiornaOrologio makes the window read the moved
    // clock before the exit.
    m_prova.orologio().imposta(QDateTime(kGiorno, QTime(11, 50)));
    parcheggio.aggiornaOrologio();
    QString daPagare;
    esceConTessera(parcheggio, QStringLiteral("AB123CD"), [&daPagare](QWidget* carta) {
        EXPECT_EQ(carta->windowTitle(), QStringLiteral("Tessera"));
        daPagare = figlio<QLabel>(carta, "daPagare")->text();
        salvaSchermata(carta, QStringLiteral("tessere_pagamento"));
        digita(QStringLiteral("CARD0001"));
        premi(Qt::Key_Return);
    });
    // The amount is read while the card window is still open, before the card is charged.
    EXPECT_EQ(daPagare, QStringLiteral("Da pagare con la tessera: € 3,50"));
    const Soggiorno s = *uscite_sql::soggiorno(m_prova.db(), conta);
    EXPECT_TRUE(s.uscito);
    EXPECT_TRUE(s.pagato);
    EXPECT_EQ(s.costo, Importo::daCentesimi(350));
    // The stay is booked as paid with type "T" and a cost of 3,50, the same amount taken from the
    // card.
    EXPECT_EQ(s.tipoPagamento, QStringLiteral("T"));
    const tessere::Tessera dopo = tessera(QStringLiteral("CARD0001"));
    // 25,00 of balance less the 3,50 stay leaves 21,50, that is 2150 cents.
    EXPECT_EQ(dopo.saldo, Importo::daCentesimi(2150));
    const auto spese = tessere_sql::spese(m_prova.db(), dopo.id);
    ASSERT_EQ(spese.size(), 1u);
    EXPECT_EQ(spese[0].importo, Importo::daCentesimi(350));
    EXPECT_EQ(spese[0].data, kGiorno);
    // The payment time is stored with seconds as "11:50:00"; the spending grid below shows the
    // same time with dots.
    EXPECT_EQ(spese[0].ora, QStringLiteral("11:50:00"));
    // One exit receipt, and no message, for a stay paid in full by the card.
    EXPECT_EQ(m_ricevute.uscite.size(), 1u);
    EXPECT_TRUE(m_prova.messaggi().mostrati().empty())
        << m_prova.messaggi().testi().join(u'\n').toStdString();

    // the spending tab shows the payment
    parcheggio.hide();
    // The card window was only hidden, so it still holds the earlier search and is shown again as
    // it was.
    attiva(&finestra);
    finestra.mostraScheda(Tessere::Spese);
    digita(QStringLiteral("CARD0001"));
    premi(Qt::Key_Return);
    auto* grigliaSpese = figlio<QTableView>(&finestra, "grigliaSpese");
    ASSERT_EQ(grigliaSpese->model()->rowCount(), 1);
    EXPECT_EQ(cella(grigliaSpese, 0, 3), QStringLiteral("11.50.00"));
    EXPECT_EQ(cella(grigliaSpese, 0, 4), QStringLiteral("3,50"));
    EXPECT_EQ(testo(&finestra, "totaleSpeso"), QStringLiteral("€ 3,50"));
    salvaSchermata(&finestra, QStringLiteral("tessere_spese"));

    // the statement: top-ups, payments and what is left
    finestra.mostraScheda(Tessere::Ricariche);
    digita(QStringLiteral("CARD0001"));
    premi(Qt::Key_Return);
    // The top-up tab repeats the spending total, and 25,00 less 3,50 leaves the 21,50 residue.
    EXPECT_EQ(testo(&finestra, "totaleSpesoRicariche"), QStringLiteral("€ 3,50"));
    EXPECT_EQ(testo(&finestra, "totaleResiduo"), QStringLiteral("€ 21,50"));
    // The Yes answer is queued before the click, so the confirmation the print asks for is
    // answered and the statement reaches m_ricevute.
    m_prova.messaggi().rispondi(ServizioMessaggi::Risposta::Si);
    figlio<QPushButton>(&finestra, "pulsanteStampaProspetto")->click();
    ASSERT_EQ(m_ricevute.documenti.size(), 1u);
    // Only the text of the first page is checked, joined line by line.
    const QString stampato = testoDelDocumento(m_ricevute.documenti[0]).at(0).join(u'\n');
    EXPECT_TRUE(stampato.contains(QStringLiteral("Totale Ricariche: € 25,00"))) << stampato.toStdString();
    EXPECT_TRUE(stampato.contains(QStringLiteral("Tot. Speso: € 3,50"))) << stampato.toStdString();
    EXPECT_TRUE(stampato.contains(QStringLiteral("Resto: € 21,50"))) << stampato.toStdString();
}

// The card is asked for before anything is written: an unknown code is said
// and the window stays open; a balance short of the stay is said, and closing
// leaves the stay unpaid and inside, the card untouched.
TEST_F(TessereUi, CreditoInsufficienteNonScriveNulla) {
    // The card is written straight to the archive with 3,00 of balance, without the card window.
    tessere::Tessera t;
    t.codice = QStringLiteral("CARD0002");
    t.cliente = QStringLiteral("Lucia Bianchi");
    t.dataEmissione = kGiorno;
    t.oraEmissione = QStringLiteral("09:00");
    t.saldo = Importo::daEuro(3);
    ASSERT_TRUE(tessere_sql::emetti(m_prova.db(), t));

    Parcheggio_a_tempo parcheggio(m_prova.programma(), m_ricevute);
    parcheggio.resize(1400, 800);
    // The clock still reads 10:00 from SetUp, so the stay starts then.
    const qint64 conta = entra(parcheggio, QStringLiteral("AB123CD"));
    // A stay as long as the first test's, which cost 3,50 there, against a balance of 3,00.
    m_prova.orologio().imposta(QDateTime(kGiorno, QTime(11, 30)));
    parcheggio.aggiornaOrologio();
    QString residuo;
    esceConTessera(parcheggio, QStringLiteral("AB123CD"), [this, &residuo](QWidget* carta) {
        // An unknown code: the window must stay up and show one message titled "Ricerca".
        digita(QStringLiteral("NONESISTE"));
        premi(Qt::Key_Return);
        EXPECT_TRUE(carta->isVisible());
        ASSERT_EQ(m_prova.messaggi().mostrati().size(), 1u);
        EXPECT_EQ(m_prova.messaggi().mostrati()[0].titolo, QStringLiteral("Ricerca"));
        EXPECT_EQ(m_prova.messaggi().mostrati()[0].testo,
                  QStringLiteral("Attenzione!!, Nessun Tessera trovato con queste specifiche"));
        auto* casella = figlio<QLineEdit>(carta, "casellaTessera");
        // Selecting all first makes the known code replace the unknown one instead of being
        // appended to it.
        casella->selectAll();
        digita(QStringLiteral("CARD0002"));
        premi(Qt::Key_Return);
        EXPECT_TRUE(carta->isVisible());
        // The residue is read before the window closes; the second message, about the shortfall,
        // is checked after it has closed.
        residuo = figlio<QLabel>(carta, "creditoResiduo")->text();
        figlio<QPushButton>(carta, "pulsanteChiudi")->click();
    });
    EXPECT_EQ(residuo, QStringLiteral("Credito Residuo: 3,00"));
    ASSERT_EQ(m_prova.messaggi().mostrati().size(), 2u);
    EXPECT_EQ(m_prova.messaggi().mostrati()[1].titolo, QStringLiteral("Controllo CArd"));
    EXPECT_TRUE(m_prova.messaggi().mostrati()[1].testo.startsWith(
        QStringLiteral("Attenzione! Non hai credito sufficiente sulla Card")));
    // The closed window left the stay inside and unpaid with no cost, the card's balance and
    // spending untouched, and no receipt.
    const Soggiorno s = *uscite_sql::soggiorno(m_prova.db(), conta);
    EXPECT_FALSE(s.uscito);
    EXPECT_FALSE(s.pagato);
    EXPECT_EQ(s.costo, Importo());
    EXPECT_EQ(tessera(QStringLiteral("CARD0002")).saldo, Importo::daEuro(3));
    EXPECT_TRUE(tessere_sql::spese(m_prova.db(), tessera(QStringLiteral("CARD0002")).id).empty());
    EXPECT_TRUE(m_ricevute.uscite.empty());
}

// The "+" takes the name and the telephones of the subscriber chosen in the
// list and switches the third box to the mobile number.
TEST_F(TessereUi, AbbonatoDallaListaAnagrafica) {
    // Two customers stored one in upper and one in lower case, so the list's ordering and case
    // handling show.
    for (const char* nome : {"ZANI PAOLO", "bianchi anna"})
        sql::esegui(m_prova.db(),
                    QStringLiteral(
                        "INSERT INTO Cliente (Cliente, Via, Citta, Telefono, Notes) VALUES (?, ?, ?, ?, ?)"),
                    {QString::fromLatin1(nome), QStringLiteral("Via Roma 1"), QStringLiteral("Bari"),
                     QStringLiteral("333 1234567"), QString()});
    Tessere finestra(m_prova.programma(), m_ricevute);
    attiva(&finestra);
    int righe = 0;
    QString primaCitta;
    alProssimoDialogo([&](QWidget* lista) {
        EXPECT_EQ(lista->windowTitle(), QStringLiteral("Lista Anagrafica"));
        auto* griglia = figlio<QTableView>(lista, "grigliaClienti");
        righe = griglia->model()->rowCount();
        // The city was stored as "Bari" and is shown as "BARI".
        primaCitta = cella(griglia, 0, 3);
        salvaSchermata(lista, QStringLiteral("tessere_lista_anagrafica"));
        // Return picks the selected row; the first row is "bianchi anna", which the window then
        // fills in as "Bianchi Anna".
        premi(Qt::Key_Return);  // the first, by name
    });
    figlio<QPushButton>(&finestra, "pulsanteAnagrafica")->click();
    EXPECT_EQ(righe, 2);
    EXPECT_EQ(primaCitta, QStringLiteral("BARI"));
    EXPECT_EQ(figlio<QLineEdit>(&finestra, "casellaCliente")->text(), QStringLiteral("Bianchi Anna"));
    // The third box gets the stored telephone, and the mobile choice is ticked for it.
    EXPECT_EQ(figlio<QLineEdit>(&finestra, "casellaCodiceFiscale")->text(), QStringLiteral("333 1234567"));
    EXPECT_TRUE(figlio<QRadioButton>(&finestra, "sceltaCellulare")->isChecked());
}

TEST_F(TessereUi, LaFinestraPrincipaleApreLeTessere) {
    FinestraPrincipale principale(m_prova.programma());
    // Registers the card window's function on the main window; without it the action below would
    // have nothing to open.
    registraTessere(principale, m_prova.programma(), m_ricevute);
    bool aperta = false;
    alProssimoDialogo([&aperta](QWidget* finestra) {
        // Escape closes the window so trigger returns and the check can follow.
        aperta = finestra->windowTitle() == QStringLiteral("Tessere Prepagate");
        premi(Qt::Key_Escape);
    });
    principale.azione(Funzione::Tessere)->trigger();
    EXPECT_TRUE(aperta);
    // Opening the window shows no message.
    EXPECT_TRUE(m_prova.messaggi().mostrati().empty());
}

}  // namespace
