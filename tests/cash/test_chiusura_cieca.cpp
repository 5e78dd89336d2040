// The closing as an operator does it at the keyboard: the drawer counted blind,
// then the expected cash and the difference; a cash movement by its window; the
// journal's place on the receipt and in the archive; a tampered journal shown at
// start-up.
#include "archivio/sql.h"
#include "cash/Chiudi_Cassa.h"
#include "cash/Movimenti_cassa.h"
#include "cash/Movimento_Contanti.h"
#include "cash/cassa_scritture.h"
#include "cash/firma_registro.h"
#include "cash/periodi_cassa.h"
#include "config/impostazioni.h"
#include "config/portachiavi.h"
#include "parking/uscite_scritture.h"
#include "printing/disegno_stampa.h"
#include "registro/Registro_Operazioni.h"
#include "registro/controllo_all_avvio.h"
#include "registro/firma_postazione.h"
#include "registro/registro_scritture.h"
#include "support/movimenti_di_prova.h"
#include "support/programma_di_prova.h"
#include "support/ricevute_di_prova.h"
#include "support/schermata.h"
#include "support/tastiera_di_prova.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using Risposta = ServizioMessaggi::Risposta;
// Fixed day for every test: the fixture's clock starts at 8:00 on it and each paid stay is dated
// to it.
const QDate kOggi(2026, 12, 13);

// Each test gets its own ProgrammaDiProva, with the clock at 8:00 and one cash period open on a
// float of 100,00; m_stampe collects every document printed, so later checks can read receipts
// back.
class ChiusuraCieca : public testing::Test {
  protected:
    void SetUp() override {
        m_prova.orologio().imposta(QDateTime(kOggi, QTime(8, 0)));
        // The result of apri is dereferenced without a check, so the fixture relies on the period
        // opening; m_cassa keeps its id for the queries and windows below.
        m_cassa = *cassa_sql::apri(m_prova.db(), 1, QStringLiteral("ADMINISTRATOR"),
                                   QDateTime(kOggi, QTime(8, 0)), Importo::daEuro(100), QString(), nullptr);
    }
    // The keyboard helpers and the focus checks below assume this window is active, so the wait is
    // checked rather than assumed.
    static void attiva(QWidget& finestra) {
        finestra.show();
        finestra.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&finestra));
    }
    // The label is looked up by object name and dereferenced directly: a renamed label crashes the
    // test instead of failing an expectation.
    QString testo(QWidget& w, const char* nome) {
        return w.findChild<QLabel*>(QString::fromLatin1(nome))->text();
    }

    ProgrammaDiProva m_prova;
    RicevuteDiProva m_stampe;
    qint64 m_cassa = 0;
};

// Expected cash is 100,00 + 3,50 + 12,00 - 50,00 = 65,50, with the card payment kept out of it;
// the drawer holds 60,50, so the closing must show a 5,00 shortfall and demand a note.
TEST_F(ChiusuraCieca, ContaPrimaDiVedereGliAttesiEStampaAmmancoEAncora) {
    // the day: 15,50 in cash, 20,00 by card, and 50,00 taken to the bank
    sostaUscitaPagata(m_prova.db(), QStringLiteral("AA111AA"), "3,50", kOggi);
    sostaUscitaPagata(m_prova.db(), QStringLiteral("BB222BB"), "12,00", kOggi);
    // The third stay is switched to payment type "B", which the result later shows as "Carta:
    // 20,00" and never as cash.
    uscite_sql::cambiaTipoPagamento(
        m_prova.db(), sostaUscitaPagata(m_prova.db(), QStringLiteral("CC333CC"), "20,00", kOggi),
        QStringLiteral("B"));
    {
        Movimento_Contanti versamento(m_prova.programma());
        attiva(versamento);
        // Return accepts the type the dialog offers first; compila then supplies the amount and
        // the reason.
        premi(Qt::Key_Return);  // "Versamento" as offered
        compila({QStringLiteral("50"), QStringLiteral("in banca")});
        EXPECT_EQ(versamento.result(), QDialog::Accepted);
    }
    const auto movimenti = movimenti_contanti_sql::delPeriodo(m_prova.db(), m_cassa);
    ASSERT_EQ(movimenti.size(), 1u);
    // A deposit to the bank takes money out of the drawer, so its effect is negative.
    EXPECT_EQ(movimenti[0].effetto(), -Importo::daEuro(50));
    EXPECT_EQ(movimenti[0].motivo, QStringLiteral("in banca"));

    // evening: 60,50 in the drawer, counted from the top with Enter going down
    m_prova.orologio().imposta(QDateTime(kOggi, QTime(20, 15)));
    Chiudi_Cassa chiusura(m_prova.programma(), m_stampe, *cassa_sql::periodo(m_prova.db(), m_cassa));
    attiva(chiusura);
    auto* esito = chiusura.findChild<QGroupBox*>();
    // The count starts from the highest note; field names carry the face value in cents, as
    // importo_500 showing 10,00 for two pieces confirms.
    EXPECT_EQ(QApplication::focusWidget(), chiusura.findChild<QLineEdit*>(QStringLiteral("pezzi_50000")));
    // Three empty fields before the 50,00 note, then three more to reach the 5,00 note and two to
    // reach the 0,50 coin; an empty field counts as no pieces.
    compila({"", "", ""});
    digita(QStringLiteral("1x"));  // 1 x 50,00: digits only
    compila({"", "", ""});
    compila({QStringLiteral("2")});  // 2 x 5,00, the last note; then the coins
    compila({"", ""});
    digita(QStringLiteral("1"));  // 1 x 0,50
    EXPECT_EQ(chiusura.findChild<QLineEdit*>(QStringLiteral("pezzi_50"))->text(), QStringLiteral("1"));
    EXPECT_EQ(chiusura.findChild<QLineEdit*>(QStringLiteral("pezzi_5000"))->text(), QStringLiteral("1"));
    EXPECT_EQ(testo(chiusura, "importo_500"), QStringLiteral("10,00"));
    // 1 x 50,00 + 2 x 5,00 + 1 x 0,50 = 60,50.
    EXPECT_EQ(testo(chiusura, "totaleContato"), QStringLiteral("60,50"));
    // nothing of what is expected is on screen yet
    for (QGroupBox* g : chiusura.findChildren<QGroupBox*>())
        if (g->title() == QStringLiteral("Esito del conteggio")) esito = g;
    // Blind count: neither the result box nor the expected cash may be visible before the count is
    // confirmed.
    EXPECT_FALSE(esito->isVisible());
    EXPECT_TRUE(testo(chiusura, "contantiAttesi").isEmpty());
    salvaSchermata(&chiusura, QStringLiteral("cassa_conteggio_cieco"));
    // Six more Returns pass through the remaining coin fields, ending on the confirm button.
    compila({"", "", "", "", "", ""});  // past the last coin, to "Conferma conteggio"
    ASSERT_EQ(QApplication::focusWidget(),
              chiusura.findChild<QPushButton*>(QStringLiteral("confermaConteggio")));
    premi(Qt::Key_Return);

    EXPECT_TRUE(esito->isVisible());
    // Once confirmed, the counts are frozen so the figures cannot be adjusted after the expected
    // cash has been seen.
    EXPECT_TRUE(chiusura.findChild<QLineEdit*>(QStringLiteral("pezzi_5000"))->isReadOnly());
    EXPECT_EQ(testo(chiusura, "contantiAttesi"), QStringLiteral("65,50"));
    EXPECT_EQ(testo(chiusura, "contati"), QStringLiteral("60,50"));
    // 60,50 - 65,50 = -5,00, shown as "Ammanco" and styled in red.
    EXPECT_EQ(testo(chiusura, "differenza"), QStringLiteral("Ammanco 5,00"));
    EXPECT_TRUE(chiusura.findChild<QLabel*>(QStringLiteral("differenza"))
                    ->styleSheet()
                    .contains(QStringLiteral("#b00000")));
    EXPECT_EQ(testo(chiusura, "nonContanti"), QStringLiteral("Carta: 20,00"));
    EXPECT_EQ(testo(chiusura, "movimentiContanti"), QStringLiteral("-50,00"));
    salvaSchermata(&chiusura, QStringLiteral("cassa_conteggio_esito"));

    // short with no note: refused, the period stays open
    ASSERT_EQ(QApplication::focusWidget(), chiusura.findChild<QLineEdit*>(QStringLiteral("notaConteggio")));
    // Closing with a shortfall and an empty note must be refused with kNotaRichiesta, leaving the
    // period open.
    compila({""});
    premi(Qt::Key_Return);
    ASSERT_EQ(m_prova.messaggi().mostrati().size(), 1u);
    EXPECT_EQ(m_prova.messaggi().mostrati()[0].testo, periodi_cassa::kNotaRichiesta);
    EXPECT_FALSE(cassa_sql::periodo(m_prova.db(), m_cassa)->chiusa);

    // The answer is queued before Return because the print question is asked during the closing
    // itself.
    m_prova.messaggi().rispondi(Risposta::Si);  // "VUOI STAMPARE IL RESOCONTO?"
    compila({QStringLiteral("resto dato due volte")});
    premi(Qt::Key_Return);
    EXPECT_EQ(chiusura.result(), QDialog::Accepted);

    const cassa_sql::Periodo p = *cassa_sql::periodo(m_prova.db(), m_cassa);
    EXPECT_TRUE(p.chiusa);
    // The closing figure is the amount counted, not the amount expected; the difference keeps its
    // sign.
    EXPECT_EQ(p.cifraChiusura, Importo::daCentesimi(6050));
    EXPECT_EQ(p.contantiAttesi, Importo::daCentesimi(6550));
    EXPECT_EQ(p.differenza, -Importo::daEuro(5));
    // Only denominations with pieces are stored, as face value in cents followed by the piece
    // count.
    EXPECT_EQ(p.tagli, QStringLiteral("5000x1 500x2 50x1"));
    EXPECT_EQ(p.notaConteggio, QStringLiteral("resto dato due volte"));
    const auto testa = registro_sql::testa(m_prova.db());
    // The closing is the last journal entry written, so its anchor must equal the journal head
    // right now.
    EXPECT_EQ(p.ancora.impronta, testa.impronta);
    EXPECT_EQ(p.ancora.voci, testa.voci);

    ASSERT_EQ(m_stampe.documenti.size(), 1u);
    // First page of the receipt, split into lines.
    const QStringList ricevuta = testoDelDocumento(m_stampe.documenti[0]).at(0);
    const QString ancora = firma_registro::rigaAncora(p.ancora.voci, p.ancora.impronta);
    for (const QString& riga :
         {QStringLiteral("Versamenti/Prelievi: -€ 50,00"), QStringLiteral("Totale Contanti: € 65,50"),
          QStringLiteral("Contati: € 60,50"), QStringLiteral("Ammanco 5,00"),
          QStringLiteral("Nota: resto dato due volte"), QStringLiteral("Carta: € 20,00"), ancora})
        EXPECT_TRUE(ricevuta.contains(riga)) << riga.toStdString() << "\n"
                                             << ricevuta.join(u'\n').toStdString();
    // The anchor line carries the number of entries, so a shortened journal no longer matches a
    // printed receipt.
    EXPECT_TRUE(ancora.startsWith(QStringLiteral("Registro: %1 voci, impronta ").arg(p.ancora.voci)));
    salvaImmagine(immagineDelLavoro(m_stampe.documenti[0].lavori().at(0), 203),
                  QStringLiteral("cassa_ricevuta_conteggio_cieco"));

    // printed again from the review, with the count it was closed with; and on A4
    Movimenti_cassa resoconto(m_prova.programma(), m_stampe);
    resoconto.show();
    // cerca loads the periods so the closed one can be shown and reprinted.
    resoconto.findChild<QPushButton*>(QStringLiteral("cerca"))->click();
    EXPECT_EQ(testo(resoconto, "rapportoConteggio"), QStringLiteral("contati 60,50, Ammanco 5,00"));
    EXPECT_EQ(testo(resoconto, "rapportoVersamentiPrelievi"), QStringLiteral("-€ 50,00"));
    EXPECT_EQ(testo(resoconto, "rapportoRegistro"), ancora);
    // One Yes is queued for each print, since each one asks before printing.
    m_prova.messaggi().rispondi(Risposta::Si);
    resoconto.stampaChiusura();
    m_prova.messaggi().rispondi(Risposta::Si);
    resoconto.stampaChiusuraA4();
    ASSERT_EQ(m_stampe.documenti.size(), 3u);
    // The reprint must match the original line for line, so the counted figures come from the
    // stored period and are not recomputed.
    EXPECT_EQ(testoDelDocumento(m_stampe.documenti[1]), testoDelDocumento(m_stampe.documenti[0]));
    const QString a4 = testoDelDocumento(m_stampe.documenti[2]).at(0).join(u'\n');
    // Unlike the receipt, the A4 report lists each denomination with its count and subtotal.
    for (const char* riga :
         {"Ammanco 5,00", "     50,00 x     1 =      50,00", "      0,50 x     1 =       0,50"})
        EXPECT_TRUE(a4.contains(QString::fromUtf8(riga))) << riga << "\n" << a4.toStdString();
    EXPECT_TRUE(a4.contains(ancora));
}

// With the option off the closing confirms the proposed amount, as before.
TEST_F(ChiusuraCieca, SenzaConteggioAllaCiecaLaChiusuraProponeLImporto) {
    // With the option off, the closing falls back to a proposed amount with no blind count.
    m_prova.impostazioni().scrivi(chiavi::Conteggio_alla_cieca, false);
    sostaUscitaPagata(m_prova.db(), QStringLiteral("AA111AA"), "3,50", kOggi);
    Chiudi_Cassa chiusura(m_prova.programma(), m_stampe, *cassa_sql::periodo(m_prova.db(), m_cassa));
    chiusura.show();
    EXPECT_EQ(chiusura.findChild<QLineEdit*>(QStringLiteral("importoRilevato"))->text(),
              QStringLiteral("103,50"));
    EXPECT_EQ(chiusura.findChild<QLineEdit*>(QStringLiteral("pezzi_50000")), nullptr);
    // The print question is declined; the closing is then saved through the button.
    m_prova.messaggi().rispondi(Risposta::No);
    chiusura.findChild<QPushButton*>(QStringLiteral("pulsanteSalva"))->click();
    const auto p = *cassa_sql::periodo(m_prova.db(), m_cassa);
    EXPECT_TRUE(p.chiusa);
    EXPECT_FALSE(p.conteggioCieco);
    EXPECT_EQ(p.cifraChiusura, Importo::daCentesimi(10350));
    // The journal anchor is written at every closing, whether or not the count was blind.
    EXPECT_GT(p.ancora.voci, 0);  // anchored all the same
}

// A journal shortened after a closing: the start-up tells the administrator in
// red which entry, and the journal window says so, with the chain's key state.
TEST_F(ChiusuraCieca, RegistroManomessoMostratoAllAvvioENellaFinestra) {
    PortachiaviInMemoria portachiavi(true);
    FirmaPostazione firma{portachiavi};
    controllaRegistroAllAvvio(m_prova.programma(), firma);
    // A first start-up on an untouched archive must show no message, so the single message
    // expected later comes only from the tampering.
    ASSERT_TRUE(m_prova.messaggi().mostrati().empty());
    sostaUscitaPagata(m_prova.db(), QStringLiteral("AA111AA"), "3,50", kOggi);
    ASSERT_TRUE(cassa_sql::chiudi(m_prova.db(), m_cassa, QDateTime(kOggi, QTime(20, 0)),
                                  Importo::daCentesimi(10350)));
    const auto ultima = registro_sql::testa(m_prova.db()).ultima;
    // Only the delete trigger is dropped, which is all that removing one row needs.
    sql::esegui(m_prova.db(), QStringLiteral("DROP TRIGGER registro_immutabile_delete"));
    sql::esegui(m_prova.db(), QStringLiteral("DELETE FROM Registro_Operazioni WHERE ID_Registro = ?"),
                {ultima});

    // The list of messages was empty before, so exactly one new warning must appear.
    controllaRegistroAllAvvio(m_prova.programma(), firma);
    ASSERT_EQ(m_prova.messaggi().mostrati().size(), 1u);
    const auto& avviso = m_prova.messaggi().mostrati()[0];
    EXPECT_EQ(avviso.icona, ServizioMessaggi::Icona::Errore);
    EXPECT_TRUE(
        avviso.testo.startsWith(QStringLiteral("ATTENZIONE!! REGISTRO NON INTEGRO: voce n. %1,").arg(ultima)))
        << avviso.testo.toStdString();

    // The window gets the same FirmaPostazione, which is where it reads the key state it reports.
    Registro_Operazioni finestra(m_prova.programma(), nullptr, nullptr, &firma);
    finestra.show();
    EXPECT_TRUE(
        testo(finestra, "statoRegistro").startsWith(QStringLiteral("ATTENZIONE!! Voce n. %1").arg(ultima)));
    EXPECT_EQ(testo(finestra, "statoFirma"), QStringLiteral("Catena firmata con il segreto dell'archivio"));
    salvaSchermata(&finestra, QStringLiteral("registro_manomesso"));

    // A fresh program on a desk with no keyring: its chain is reported as unsigned but intact,
    // because nothing there was tampered with.
    PortachiaviInMemoria nessuno;  // no keyring on this desk
    ProgrammaDiProva altra;
    FirmaPostazione senzaPortachiavi{nessuno};
    controllaRegistroAllAvvio(altra.programma(), senzaPortachiavi);
    Registro_Operazioni senzaFirma(altra.programma(), nullptr, nullptr, &senzaPortachiavi);
    EXPECT_EQ(testo(senzaFirma, "statoFirma"),
              QStringLiteral("Catena NON firmata: nessun portachiavi di sistema su questa postazione"));
    EXPECT_EQ(testo(senzaFirma, "statoRegistro"), QStringLiteral("Registro integro"));
}

}  // namespace
