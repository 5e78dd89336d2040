// The electronic-invoice windows driven as an operator would: the seller's
// data saved, a customer chosen, a line typed, the file created in the data
// folder and checked; the refusals that keep a bad file from being written;
// the subscription payments handed over with VAT split out.
#include "fatturapa/Fattura_Elettronica.h"
#include "fatturapa/Miei_dati_fat_elettronica.h"
#include "fatturapa/cedente_scritture.h"
#include "fatturapa/cedente_sql.h"
#include "fatturapa/verifica_fattura.h"
#include "fatture/contatori_fatture_sql.h"
#include "subscribers/pagamenti_rette_scritture.h"
#include "subscribers/pagamenti_rette_sql.h"
#include "support/programma_di_prova.h"
#include "support/schermata.h"
#include "support/tastiera_di_prova.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Risposta = ServizioMessaggi::Risposta;
namespace cf = contatori_fatture_sql;
// Fixed moment loaded into the test clock by SetUp; the payments test derives its due dates and
// payment times from it.
const QDateTime kAdesso(QDate(2026, 3, 14), QTime(10, 15, 30));

// Finds a child widget by object name. On a miss it records a non-fatal gtest failure naming the
// widget and returns null, so the test keeps running.
template <typename T = QLineEdit>
T* trova(QWidget* finestra, const char* nome) {
    T* w = finestra->findChild<T*>(QLatin1String(nome));
    if (!w) ADD_FAILURE() << "manca " << nome;
    return w;
}

// shown and active, as on a desk, so that typed keys reach the box with the focus
void mostra(QWidget* finestra) {
    // The window must be both shown and active before typing, because typed keys go to the focused
    // box; the wait is checked so an inactive window shows up as a failure.
    finestra->show();
    finestra->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(finestra));
}

// typed character by character, including those no key of QTest names (’, –, an emoji)
void digitaQualsiasi(const QString& testo) {
    // Walks UTF-16 units. A high surrogate starts a pair, so n is 2 and both units go out as one
    // key text. For example, the car emoji takes two QChar units and is sent as a single event,
    // and i += n - 1 then skips its low surrogate.
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const qsizetype n = testo[i].isHighSurrogate() ? 2 : 1;
        // Each character goes to whatever conIlFocus() returns at that moment, so typing follows
        // focus moves; if it returns null, typing stops.
        QWidget* w = conIlFocus();
        if (!w) return;
        // Key code 0 with a text means the character is carried only by the event text, which is
        // what lets characters with no Qt key, such as ’ or –, be typed.
        QKeyEvent giu(QEvent::KeyPress, 0, Qt::NoModifier, testo.mid(i, n));
        QKeyEvent su(QEvent::KeyRelease, 0, Qt::NoModifier, testo.mid(i, n));
        QApplication::sendEvent(w, &giu);
        QApplication::sendEvent(w, &su);
        i += n - 1;
    }
}

// Focuses the box, selects all with Ctrl+A and deletes, so the typed text replaces what was there,
// as an operator would do.
void scrivi(QWidget* finestra, const char* nome, const QString& testo) {
    QWidget* w = trova<QWidget>(finestra, nome);
    w->setFocus();
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w, Qt::Key_Delete);
    digitaQualsiasi(testo);
}

// Customer data chosen to stress the output: an ampersand, angle brackets, an apostrophe and an
// accented capital in the name, a lower-case tax code and a mixed-case email. The tests expect the
// pec shown in lower case and the name and code upper-cased in the file.
ClienteFattura consumatore() {
    ClienteFattura c;
    c.cliente = QStringLiteral("Rossi & Figli <SNC> dell'Àncora");
    c.via = QStringLiteral("Via Po 2");
    c.citta = QStringLiteral("Torino");
    c.provincia = QStringLiteral("TO");
    c.cap = QStringLiteral("10100");
    c.codiceFiscale = QStringLiteral("rssmra80a01h501u");
    c.email = QStringLiteral("Rossi@Pec.it");
    c.iban = QStringLiteral(".");
    return c;
}

class FinestreFatturaElettronica : public testing::Test {
  protected:
    // Sets the clock first, so everything the window dates uses kAdesso.
    void SetUp() override {
        m_prova.orologio().imposta(kAdesso);
        // a new archive comes with the seller's row, to be filled in
        cedente_sql::Cedente c = cedente_sql::leggi(m_prova.db()).value_or(cedente_sql::Cedente{});
        // Keeps the id of the stored seller row (or the default one) so that salva rewrites that
        // row instead of adding another.
        const qint64 id = c.id;
        c = {id,
             QStringLiteral("Autorimessa Centrale Srl"),
             QStringLiteral("Via Roma 1"),
             QStringLiteral("Sassari"),
             QStringLiteral("07100"),
             QStringLiteral("SS"),
             QStringLiteral("IT"),
             QStringLiteral("01234567890")};
        // ASSERT in SetUp stops the test here if the seller cannot be stored, since every window
        // reads it.
        ASSERT_TRUE(cedente_sql::salva(m_prova.db(), c));
    }
    QString cartella() {
        // Invoices are written to the "Fatture Elettroniche" subfolder of the program's data
        // folder.
        return QDir(m_prova.programma().cartellaDati).filePath(QStringLiteral("Fatture Elettroniche"));
    }
    // Hidden files are listed too, so an empty result really means nothing was written there.
    QStringList file() { return QDir(cartella()).entryList(QDir::Files | QDir::Hidden); }
    // Reads the first listed file and hands its bytes to verificaFattura. A failed open is
    // recorded rather than fatal.
    fatturapa::Verifica verificaScritta() {
        QFile f(QDir(cartella()).filePath(file().value(0)));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return fatturapa::verificaFattura(f.readAll());
    }
    // Types the four line boxes in order through the keyboard path; it does not save the line, so
    // each test calls salvaRiga or a shortcut afterwards.
    void rigaBattuta(Fattura_Elettronica& f, const QString& descrizione, const QString& quantita,
                     const QString& unitario, const QString& aliquota) {
        scrivi(&f, "descrizione", descrizione);
        scrivi(&f, "quantita", quantita);
        scrivi(&f, "unitario", unitario);
        scrivi(&f, "aliquota", aliquota);
    }

    ProgrammaDiProva m_prova;
};

// Full happy path: seller data upper-cased into the header, the VAT number used as transmitter
// code, and both counters starting at 1.
TEST_F(FinestreFatturaElettronica, UnaRigaBattutaDiventaUnFileValido) {
    Fattura_Elettronica f(m_prova.programma());
    mostra(&f);
    EXPECT_EQ(trova(&f, "denominazioneCedente")->text(), QStringLiteral("AUTORIMESSA CENTRALE SRL"));
    EXPECT_EQ(trova(&f, "codiceTrasmittente")->text(), QStringLiteral("01234567890"));
    EXPECT_EQ(trova(&f, "progressivo")->text(), QStringLiteral("00001"));
    EXPECT_EQ(trova(&f, "numeroDocumento")->text(), QStringLiteral("1"));
    f.scegliCliente(consumatore());
    EXPECT_EQ(trova(&f, "codiceDestinatario")->text(), QStringLiteral("0000000"));
    EXPECT_EQ(trova(&f, "pec")->text(), QStringLiteral("rossi@pec.it"));

    // Return in the recipient box is expected to move focus on, not to trigger anything that keeps
    // focus there.
    trova(&f, "codiceDestinatario")->setFocus();
    premi(Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), trova(&f, "codiceDestinatario"));

    // The typographic apostrophe and en dash are typed on purpose; the file must carry them as '
    // and -.
    rigaBattuta(f, QStringLiteral("sosta dell’auto – marzo"), QStringLiteral("2"), QStringLiteral("12,50"),
                QStringLiteral("22"));
    // 2 × 12,50 = 25,00 before VAT.
    EXPECT_EQ(trova(&f, "totale")->text(), QStringLiteral("25,00"));
    ASSERT_TRUE(f.salvaRiga());
    // After saving, 25,00 + 22 % (5,50) = 30,50 invoice total.
    EXPECT_EQ(trova(&f, "importo")->text(), QStringLiteral("30,50"));
    EXPECT_EQ(trova(&f, "imposta")->text(), QStringLiteral("5,50"));
    // One screenshot for each of the three tabs.
    for (int i = 0; i < 3; ++i) {
        trova<QTabWidget>(&f, "schede")->setCurrentIndex(i);
        salvaSchermata(&f, QStringLiteral("fattura_elettronica_%1").arg(i + 1));
    }

    // On failure, the window's messages are printed to explain why.
    ASSERT_TRUE(f.creaFattura()) << m_prova.messaggi().testi().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(m_prova.messaggi()
                    .testi()
                    .join(QLatin1Char('\n'))
                    .contains(QStringLiteral("FATTURA CREATA CON SUCCESSO!")));
    // The file name is the country code plus seller VAT number, then the five-digit send
    // progressive.
    EXPECT_EQ(file(), QStringList({"IT01234567890_00001.xml"}));
    const fatturapa::Verifica v = verificaScritta();
    EXPECT_TRUE(v.superata());
    ASSERT_TRUE(v.fattura);
    const fatturapa::Corpo& c = v.fattura->corpi[0];
    EXPECT_EQ(c.linee[0].descrizione, QStringLiteral("SOSTA DELL'AUTO - MARZO"));
    EXPECT_EQ(c.linee[0].prezzoTotale, Importo::daEuro(25));
    EXPECT_EQ(v.fattura->cessionario.denominazione, QStringLiteral("ROSSI & FIGLI <SNC> DELL'ÀNCORA"));
    EXPECT_EQ(v.fattura->cessionario.codiceFiscale, QStringLiteral("RSSMRA80A01H501U"));
    // A successful write advances the send progressive from 1 to 2.
    EXPECT_EQ(cf::prossimo(m_prova.db(), cf::Contatore::ProgressivoInvio), 2);
}

// Each refusal is checked by its message, and at the end no file exists and neither counter moved.
TEST_F(FinestreFatturaElettronica, RifiutiCheNonScrivonoNulla) {
    Fattura_Elettronica f(m_prova.programma());
    mostra(&f);
    // no line yet
    f.scegliCliente(consumatore());
    // With no saved line, creation is refused.
    EXPECT_FALSE(f.creaFattura());
    EXPECT_TRUE(m_prova.messaggi()
                    .testi()
                    .join(QLatin1Char('\n'))
                    .contains(QStringLiteral("NESSUNA MOVIMENTAZIONE EFFETTUATA")));

    // 0 % needs its nature
    rigaBattuta(f, QStringLiteral("deposito"), QStringLiteral("1"), QStringLiteral("10"),
                QStringLiteral("0"));
    // A 0 % rate without a nature is refused with a message mentioning NATURA; index 2 of the
    // nature list is then chosen and the line is accepted.
    EXPECT_FALSE(f.salvaRiga());
    EXPECT_TRUE(m_prova.messaggi().testi().join(QLatin1Char('\n')).contains(QStringLiteral("NATURA")));
    trova<QComboBox>(&f, "natura")->setCurrentIndex(2);  // N2.1
    ASSERT_TRUE(f.salvaRiga());

    // an emoji cannot go into an invoice
    rigaBattuta(f, QStringLiteral("lavaggio 🚗"), QStringLiteral("1"), QStringLiteral("5"),
                QStringLiteral("22"));
    // A line containing an emoji is refused, so the body still holds only the first line.
    EXPECT_FALSE(f.salvaRiga());
    EXPECT_EQ(f.corpo().linee.size(), 1);

    // a six-character code is not a recipient code
    scrivi(&f, "codiceDestinatario", QStringLiteral("ABC123"));
    // Messages are cleared before each check, so the contains test sees only this refusal's text.
    m_prova.messaggi().svuota();
    EXPECT_FALSE(f.creaFattura());
    EXPECT_TRUE(
        m_prova.messaggi().testi().join(QLatin1Char('\n')).contains(QStringLiteral("CodiceDestinatario")))
        << m_prova.messaggi().testi().join(QLatin1Char('\n')).toStdString();

    // neither VAT number nor tax code
    scrivi(&f, "codiceDestinatario", QStringLiteral("0000000"));
    // Emptying the customer's tax code leaves neither a VAT number nor a tax code.
    trova(&f, "cfCliente")->clear();
    m_prova.messaggi().svuota();
    EXPECT_FALSE(f.creaFattura());
    EXPECT_TRUE(
        m_prova.messaggi()
            .testi()
            .join(QLatin1Char('\n'))
            .contains(QStringLiteral("Attenzione!! Partita Iva o Codice Fiscale Cliente NON valida")));

    EXPECT_EQ(file(), QStringList());
    // Both counters still at 1: refusals consume no numbers.
    EXPECT_EQ(cf::prossimo(m_prova.db(), cf::Contatore::DocumentoElettronico), 1);
    EXPECT_EQ(cf::prossimo(m_prova.db(), cf::Contatore::ProgressivoInvio), 1);
}

// A quarter paid in three fees of 50,00, VAT split out: the file totals the
// 150,00 paid (122,95 + 27,05) and passes; the payments are marked in the same write.
TEST_F(FinestreFatturaElettronica, TrimestreDiRettePagateConScorporo) {
    // Only brand and model are set on the vehicle passed to rigaFattura for the descriptions.
    abbonati::Mezzo m;
    m.marca = QStringLiteral("FIAT");
    m.modello = QStringLiteral("PANDA");
    Fattura_Elettronica f(m_prova.programma());
    std::vector<qint64> pagamenti;
    // Three payments of 50,00, due and paid today, one month back and two months back. Each is
    // stored first so its id can be handed to the window.
    for (int mese = 0; mese < 3; ++mese) {
        abbonati::Pagamento p;
        p.idMezzo = 1;
        p.scadenza = p.pagato = kAdesso.date().addMonths(-mese);
        p.importo = Importo::daEuro(50);
        p.quando = kAdesso;
        p.id = pagamenti_rette_sql::inserisci(m_prova.db(), p);
        pagamenti.push_back(p.id);
        // The true argument asks rigaFattura for the split-out form; its quantity and rate are
        // turned into Importo with daEuro before being added.
        const abbonati::RigaFattura r = abbonati::rigaFattura(p, m, true);
        f.aggiungiRiga(r.descrizione, Importo::daEuro(r.quantita), r.prezzoUnitario,
                       Importo::daEuro(r.aliquota), r.lordo);
    }
    // The window is given the payment ids so that creating the file marks them, which is checked
    // at the end.
    f.impostaPagamenti(pagamenti);
    f.scegliCliente(consumatore());
    EXPECT_EQ(trova(&f, "importo")->text(), QStringLiteral("150,00"));
    // 150,00 / 1,22 = 122,95 taxable, leaving 27,05 VAT; the summary in the file must carry the
    // same cents.
    EXPECT_EQ(trova(&f, "imponibile")->text(), QStringLiteral("122,95"));
    EXPECT_EQ(trova(&f, "imposta")->text(), QStringLiteral("27,05"));
    ASSERT_TRUE(f.creaFattura()) << m_prova.messaggi().testi().join(QLatin1Char('\n')).toStdString();
    const fatturapa::Verifica v = verificaScritta();
    EXPECT_TRUE(v.superata());
    EXPECT_EQ(v.fattura->corpi[0].riepiloghi[0].imponibile, Importo::daCentesimi(12295));
    EXPECT_EQ(v.fattura->corpi[0].riepiloghi[0].imposta, Importo::daCentesimi(2705));
    EXPECT_EQ(v.fattura->corpi[0].pagamento->importo, Importo::daEuro(150));
    for (qint64 id : pagamenti) EXPECT_TRUE(pagamenti_rette_sql::pagamento(m_prova.db(), id)->stampata);
}

// A line with 10 % off typed by keys, then a line outside VAT over 77,47:
// the stamp duty is proposed, and the file carries both and passes.
TEST_F(FinestreFatturaElettronica, ScontoDiRigaEBolloDaTastiera) {
    Fattura_Elettronica f(m_prova.programma());
    mostra(&f);
    f.scegliCliente(consumatore());
    // Tab index 2 holds the line boxes typed below.
    trova<QTabWidget>(&f, "schede")->setCurrentIndex(2);
    rigaBattuta(f, QStringLiteral("lavaggio"), QStringLiteral("2"), QStringLiteral("12,50"),
                QStringLiteral("22"));
    // Alt+O is the mnemonic of the "Sconto/Maggiorazione" label and must land on the discount-type
    // combo.
    premi(Qt::Key_O, Qt::AltModifier);  // "Sconto/Maggiorazione"
    EXPECT_EQ(QApplication::focusWidget(), trova<QComboBox>(&f, "tipoSconto"));
    premi(Qt::Key_Down);  // SC - sconto
    premi(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), trova(&f, "percentualeSconto"));
    digita(QStringLiteral("10"));
    // 25,00 less 10 % = 22,50, shown before saving.
    EXPECT_EQ(trova(&f, "totale")->text(), QStringLiteral("22,50"));
    premi(Qt::Key_S,
          Qt::AltModifier);  // " Salva Riga", clicked as a button's letter clicks it: a moment later
    // The Alt+S click happens a moment later, so the test waits for the line to appear instead of
    // checking at once.
    EXPECT_TRUE(QTest::qWaitFor([&f] { return !f.corpo().linee.isEmpty(); }));
    ASSERT_EQ(f.corpo().linee.size(), 1) << m_prova.messaggi().testi().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(f.corpo().linee[0].prezzoTotale, Importo::daCentesimi(2250));
    // Saving resets the discount type. The stamp box stays disabled because the only line carries
    // 22 % VAT.
    EXPECT_EQ(trova<QComboBox>(&f, "tipoSconto")->currentIndex(), 0);
    EXPECT_FALSE(trova<QWidget>(&f, "bollo")->isEnabled());

    // An 80,00 line at 0 % with nature N1 is over 77,47, so the stamp duty box becomes enabled and
    // ticked.
    rigaBattuta(f, QStringLiteral("rimborso spese"), QStringLiteral("1"), QStringLiteral("80"),
                QStringLiteral("0"));
    trova<QComboBox>(&f, "natura")->setFocus();
    premi(Qt::Key_Down);  // N1
    premi(Qt::Key_S, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&f] { return f.corpo().linee.size() == 2; }));
    ASSERT_EQ(f.corpo().linee.size(), 2) << m_prova.messaggi().testi().join(QLatin1Char('\n')).toStdString();
    auto* bollo = trova<QCheckBox>(&f, "bollo");
    EXPECT_TRUE(bollo->isEnabled());
    EXPECT_TRUE(bollo->isChecked());
    salvaSchermata(&f, QStringLiteral("fattura_elettronica_sconto_bollo"));
    // The details tab is found by its label text, leading space included, among all tab widgets of
    // the window.
    for (QTabWidget* schede : f.findChildren<QTabWidget*>())
        if (schede->count() > 1 && schede->tabText(1) == QStringLiteral(" Dettaglio forniture"))
            schede->setCurrentIndex(1);
    salvaSchermata(&f, QStringLiteral("fattura_elettronica_righe_scontate"));

    ASSERT_TRUE(f.creaFattura()) << m_prova.messaggi().testi().join(QLatin1Char('\n')).toStdString();
    const fatturapa::Verifica v = verificaScritta();
    EXPECT_TRUE(v.superata());
    ASSERT_TRUE(v.fattura);
    const fatturapa::Corpo& c = v.fattura->corpi[0];
    // The file records a 2,00 stamp, the SC 10 % discount on the first line and N1 on the second.
    EXPECT_EQ(c.bollo, fatturapa::Bollo{Importo::daEuro(2)});
    ASSERT_EQ(c.linee[0].sconti.size(), 1);
    EXPECT_EQ(c.linee[0].sconti[0].tipo, QStringLiteral("SC"));
    EXPECT_EQ(c.linee[0].sconti[0].percentuale, Importo::daEuro(10));
    EXPECT_EQ(c.linee[0].prezzoTotale, Importo::daCentesimi(2250));
    EXPECT_EQ(c.linee[1].natura, QStringLiteral("N1"));
}

// The window offers reverse charge and split payment together: the file is refused before it is written.
TEST_F(FinestreFatturaElettronica, InversioneContabileConScissioneRifiutata) {
    // Nature N6.7 together with split payment must be stopped before writing, with a message
    // naming the DatiRiepilogo/EsigibilitaIVA field.
    Fattura_Elettronica f(m_prova.programma());
    mostra(&f);
    f.scegliCliente(consumatore());
    rigaBattuta(f, QStringLiteral("pulizia box"), QStringLiteral("1"), QStringLiteral("100"),
                QStringLiteral("0"));
    auto* natura = trova<QComboBox>(&f, "natura");
    // The nature is picked by the start of its entry text rather than by index.
    natura->setCurrentIndex(natura->findText(QStringLiteral("N6.7"), Qt::MatchStartsWith));
    ASSERT_TRUE(f.salvaRiga());
    // Index 2 of the chargeability list is noted as S.
    trova<QComboBox>(&f, "esigibilita")->setCurrentIndex(2);  // S - scissione dei pagamenti
    EXPECT_FALSE(f.creaFattura());
    const QString testi = m_prova.messaggi().testi().join(QLatin1Char('\n'));
    EXPECT_TRUE(testi.contains(QStringLiteral("LA FATTURA NON E' STATA CREATA")) &&
                testi.contains(QStringLiteral("DatiRiepilogo/EsigibilitaIVA")))
        << testi.toStdString();
    EXPECT_EQ(file(), QStringList());
    // The send progressive is unchanged, so the refusal used no number.
    EXPECT_EQ(cf::prossimo(m_prova.db(), cf::Contatore::ProgressivoInvio), 1);
}

TEST_F(FinestreFatturaElettronica, UnFileApertoSiMostraESiPuoInviare) {
    Fattura_Elettronica f(m_prova.programma());
    // Sending is disabled until a file has been opened.
    EXPECT_FALSE(trova<QWidget>(&f, "inviaFattura")->isEnabled());
    ASSERT_TRUE(f.apriFile(QStringLiteral(AUTORIMESSA_CAMPIONI_FATTURE "/testsdi_IT01234567890_FPR02.xml")));
    EXPECT_EQ(trova(&f, "denominazioneCliente")->text(), QStringLiteral("BETA GAMMA"));
    EXPECT_EQ(f.corpo().linee.size(), 2);
    EXPECT_EQ(trova(&f, "importo")->text(), QStringLiteral("30,50"));
    EXPECT_TRUE(trova<QWidget>(&f, "inviaFattura")->isEnabled());
    EXPECT_TRUE(trova<QLabel>(&f, "percorsoFile")
                    ->text()
                    .endsWith(QStringLiteral("testsdi_IT01234567890_FPR02.xml")));
    QString inviato;
    // invia is replaced by a lambda that only records the path, so clicking the button sends
    // nothing.
    f.invia = [&inviato](const QString& percorso) { inviato = percorso; };
    QTest::mouseClick(trova<QWidget>(&f, "inviaFattura"), Qt::LeftButton);
    EXPECT_EQ(inviato, QStringLiteral(AUTORIMESSA_CAMPIONI_FATTURE "/testsdi_IT01234567890_FPR02.xml"));
    // several invoices in one file are not opened
    EXPECT_FALSE(f.apriFile(QStringLiteral(AUTORIMESSA_CAMPIONI_FATTURE "/testsdi_IT01234567890_FPR03.xml")));
    // nor a file larger than the exchange system takes
    QTemporaryDir cartella;
    QFile grande(cartella.filePath(QStringLiteral("grande.xml")));
    // resize makes the file 6 MiB without writing content, which is over the 5 MB limit named in
    // the message.
    ASSERT_TRUE(grande.open(QIODevice::WriteOnly) && grande.resize(6 * 1024 * 1024));
    grande.close();
    m_prova.messaggi().svuota();
    EXPECT_FALSE(f.apriFile(grande.fileName()));
    EXPECT_TRUE(m_prova.messaggi().testi().join(QLatin1Char('\n')).contains(QStringLiteral("oltre 5 MB")))
        << m_prova.messaggi().testi().join(QLatin1Char('\n')).toStdString();
    // A refused open leaves the previously opened invoice on screen.
    EXPECT_EQ(trova(&f, "denominazioneCliente")->text(), QStringLiteral("BETA GAMMA"));
}

TEST_F(FinestreFatturaElettronica, DatiDelCedente) {
    const struct {
        const char* battuto;
        const char* atteso;
    } casi[] = {
        {"via del corso 12", "Via Del Corso 12"}, {"VIA DELL'ORTO", "Via Dell'Orto"}, {"città", "Città"}};
    for (const auto& c : casi)
        EXPECT_EQ(Miei_dati_fat_elettronica::maiuscoleIniziali(QString::fromUtf8(c.battuto)),
                  QString::fromUtf8(c.atteso));

    Miei_dati_fat_elettronica dati(m_prova.programma());
    mostra(&dati);
    EXPECT_EQ(trova(&dati, "ragioneSociale")->text(), QStringLiteral("Autorimessa Centrale Srl"));
    salvaSchermata(&dati, QStringLiteral("miei_dati_fat_elettronica"));
    scrivi(&dati, "via", QStringLiteral("piazza garibaldi 3"));
    // Return moves focus off the box, which applies the word capitals before saving.
    premi(Qt::Key_Return);  // leaving the box writes it in word capitals
    // Answering No to the confirmation makes salva return false and leaves the stored address
    // untouched; answering Yes then stores the capitalised one.
    m_prova.messaggi().rispondi(Risposta::No);
    EXPECT_FALSE(dati.salva());
    EXPECT_EQ(cedente_sql::leggi(m_prova.db())->indirizzo, QStringLiteral("Via Roma 1"));
    m_prova.messaggi().rispondi(Risposta::Si);
    EXPECT_TRUE(dati.salva());
    EXPECT_EQ(cedente_sql::leggi(m_prova.db())->indirizzo, QStringLiteral("Piazza Garibaldi 3"));
}

}  // namespace
