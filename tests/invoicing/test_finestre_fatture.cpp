// The paper invoice windows: the number is taken only when the invoice goes
// to the printer and kept only when the operator confirms it came out; the
// client list hands its client over; the A4 invoice read back from a PDF.
#include "archivio/archivi_lavoro.h"
#include "archivio/sql.h"
#include "fatture/clienti_fatturazione_scritture.h"
#include "fatture/clienti_fatturazione_sql.h"
#include "fatture/contatori_fatture_sql.h"
#include "invoicing/Lista_Clienti_fattura.h"
#include "invoicing/Nuovo_Cliente_Fattura.h"
#include "invoicing/Testata_Fattura.h"
#include "invoicing/fatture_cartacee.h"
#include "printing/StampaReport.h"
#include "printing/StampanteQt.h"
#include "printing/disegno_stampa.h"
#include "subscribers/pagamenti_rette_scritture.h"
#include "subscribers/pagamenti_rette_sql.h"
#include "support/dialoghi_di_prova.h"
#include "support/programma_di_prova.h"
#include "support/ricevute_di_prova.h"
#include "support/righe_di_testo.h"
#include "support/schermata.h"
#include "support/stampante_di_prova.h"
#include "support/tastiera_di_prova.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QKeySequence>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {

namespace fc = fattura_cartacea;
using contatori_fatture_sql::Contatore;
using Risposta = ServizioMessaggi::Risposta;

// A fixed day. SetUp sets the program clock to it at 9:30, so the date box and the invoice year,
// 2026, never depend on the real date.
const QDate kOggi(2026, 12, 14);

// A paid stay of 122 euros. pagato must be true, or rigaSosta yields no line and righeSosta would
// dereference an empty result.
Soggiorno sostaPagata() {
    Soggiorno s;
    s.data = kOggi;
    s.marca = QStringLiteral("FIAT");
    s.modello = QStringLiteral("PANDA");
    s.targa = QStringLiteral("AB123CD");
    s.oraEntrata = QStringLiteral("08:10");
    s.oraUscita = QStringLiteral("10:40");
    s.tempo = QStringLiteral("02:30");
    s.costo = Importo::daEuro(122);
    s.pagato = true;
    return s;
}

// Each test gets its own program, with its database and messages, a fake printer, a report printer
// writing to it, and a fake receipt sink for thermal jobs.
class FinestreFatture : public testing::Test {
  protected:
    void SetUp() override { m_prova.orologio().imposta(QDateTime(kOggi, QTime(9, 30))); }

    // The caller owns the window. It is shown at once, so the tests can click its buttons and read
    // its boxes.
    std::unique_ptr<Testata_Fattura> apri(std::vector<fc::Riga> righe,
                                          fc::Fonte fonte = fc::Fonte::Parcheggio) {
        auto f = std::make_unique<Testata_Fattura>(
            m_prova.programma(), Testata_Fattura::Servizi{m_report, m_ricevute}, fonte, std::move(righe));
        f->show();
        return f;
    }
    static std::vector<fc::Riga> righeSosta() { return {*fc::rigaSosta(sostaPagata())}; }
    // Finds a line edit by its object name. The ASSERT stops only this helper, so the calling test
    // goes on and reports the missing box as a failure.
    static void scrivi(QWidget* finestra, const char* nome, const QString& testo) {
        auto* c = finestra->findChild<QLineEdit*>(QString::fromLatin1(nome));
        ASSERT_TRUE(c) << nome;
        c->setText(testo);
    }
    // Fills the three client boxes. Test 1 shows that without them Stampa does nothing and asks
    // nothing.
    static void cliente(QWidget* f) {
        scrivi(f, "casellaRagioneSociale", QStringLiteral("ROSSI SRL"));
        scrivi(f, "casellaIndirizzo", QStringLiteral("Via Roma 1, Bologna, BO, 40121"));
        scrivi(f, "casellaPartitaIva", QStringLiteral("01234567890"));
    }
    static void premiStampa(QWidget* f) { f->findChild<QPushButton*>(QStringLiteral("stampa"))->click(); }
    // The next number the paper-invoice counter would give: 1 while none has been used, 2 after
    // the first invoice is confirmed.
    qint64 prossimo() { return contatori_fatture_sql::prossimo(m_prova.db(), Contatore::FatturaCartacea); }
    // The count of rows in traccia_fattura, where the archive writes one row per confirmed invoice
    // line.
    int righeArchiviate() {
        return sql::valoreSingolo(m_prova.db(), QStringLiteral("SELECT count(*) FROM traccia_fattura"))
            .toInt();
    }

    ProgrammaDiProva m_prova;
    StampanteDiProva m_stampante;
    // Declared after m_prova and m_stampante because members are built in declaration order, and
    // this constructor uses both. The lambda supplies the printer name.
    StampaReport m_report{m_prova.programma(), m_stampante, [] { return QStringLiteral("BANCO"); }};
    RicevuteDiProva m_ricevute;
};

// The number is taken when the invoice is printed, not proposed at opening; printed
// and confirmed, it is used, the lines archived, the window closes.
TEST_F(FinestreFatture, StampaConfermataUsaIlNumero) {
    auto f = apri(righeSosta());
    // No number is proposed at opening; the date box shows the clock's day.
    EXPECT_EQ(f->findChild<QLineEdit*>(QStringLiteral("casellaNumero"))->text(), QString());
    EXPECT_EQ(f->findChild<QLineEdit*>(QStringLiteral("casellaData"))->text(), QStringLiteral("14/12/2026"));
    // The default mode adds VAT: 122,00 × 1,22 = 148,84. Clicking Scorpora then shows the 122,00
    // split as 100,00 + 22,00.
    EXPECT_EQ(f->findChild<QLineEdit*>(QStringLiteral("totale"))->text(), QStringLiteral("€ 148,84"));
    f->findChild<QRadioButton*>(QStringLiteral("scorporaIva"))->click();
    EXPECT_EQ(f->findChild<QLineEdit*>(QStringLiteral("imponibile"))->text(), QStringLiteral("€ 100,00"));
    EXPECT_EQ(f->findChild<QLineEdit*>(QStringLiteral("iva"))->text(), QStringLiteral("€ 22,00"));
    EXPECT_EQ(f->findChild<QLineEdit*>(QStringLiteral("totale"))->text(), QStringLiteral("€ 122,00"));
    salvaSchermata(f.get(), QStringLiteral("testata_fattura"));

    premiStampa(f.get());  // no client yet: nothing happens
    EXPECT_TRUE(m_stampante.stampati.empty());
    EXPECT_TRUE(m_prova.messaggi().mostrati().empty());

    cliente(f.get());
    // Queues the answer to the "printed?" question that follows the print.
    m_prova.messaggi().rispondi(Risposta::Si);
    premiStampa(f.get());
    ASSERT_EQ(m_stampante.stampati.size(), 1u);
    salvaImmagine(immagineDelLavoro(m_stampante.stampati[0].second.lavori().at(0), 100),
                  QStringLiteral("fattura_a4"));
    const QString testo = m_stampante.ultimoTesto().join(QLatin1Char('\n'));
    for (const char* atteso : {"FATTURA N. 1", "Spett.le ROSSI SRL", "Partita IVA: 01234567890",
                               "Imponibile:  € 100,00", "Totale:      € 122,00", "Pagamento:   Contanti"})
        EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso << "\n" << testo.toStdString();
    ASSERT_EQ(m_prova.messaggi().mostrati().size(), 1u);
    // The confirmation question, with "No" as its default answer.
    EXPECT_EQ(m_prova.messaggi().mostrati()[0].testo, QStringLiteral("\rConfemi l'avvenuta Stampa? "));
    EXPECT_EQ(m_prova.messaggi().mostrati()[0].predefinita, Risposta::No);
    // Confirmed, the dialog accepts. One line is archived, and the counter moves from 1 to 2.
    EXPECT_EQ(f->result(), QDialog::Accepted);
    EXPECT_EQ(righeArchiviate(), 1);
    EXPECT_EQ(prossimo(), 2);
}

// A preview, a "No" and an invoice of nothing take no number; a number
// already used that year is refused before anything is printed.
TEST_F(FinestreFatture, AnteprimaNoENessunaRigaNonConsumanoNumeri) {
    auto f = apri(righeSosta());
    cliente(f.get());
    f->findChild<QCheckBox*>(QStringLiteral("anteprima"))->setChecked(true);
    premiStampa(f.get());
    QPrintPreviewDialog* anteprima = nullptr;
    // The preview is a separate top-level dialog. The test finds the visible one, checks its title
    // and closes it, and no number is taken.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* a = qobject_cast<QPrintPreviewDialog*>(w); a && a->isVisible()) anteprima = a;
    ASSERT_TRUE(anteprima);
    EXPECT_EQ(anteprima->windowTitle(), QStringLiteral("FATTURA"));
    anteprima->close();
    EXPECT_EQ(prossimo(), 1);

    f->findChild<QCheckBox*>(QStringLiteral("anteprima"))->setChecked(false);
    // Answering "No" after a real print: the job reached the printer, but the number stays free,
    // nothing is archived, and the window stays open.
    m_prova.messaggi().rispondi(Risposta::No);
    premiStampa(f.get());
    EXPECT_EQ(m_stampante.stampati.size(), 1u);
    EXPECT_EQ(prossimo(), 1);
    EXPECT_EQ(righeArchiviate(), 0);
    EXPECT_TRUE(f->isVisible());
    // the same number again, as it was not used
    m_prova.messaggi().rispondi(Risposta::Si);
    // The same window printed again and confirmed uses number 1, so the counter moves to 2.
    premiStampa(f.get());
    EXPECT_EQ(prossimo(), 2);

    // number 1 is taken now: another invoice typed with it is refused, no duplicate is offered
    auto seconda = apri(righeSosta());
    cliente(seconda.get());
    scrivi(seconda.get(), "casellaNumero", QStringLiteral("1"));
    // Messages are cleared so that testi() holds only the refusal below.
    m_prova.messaggi().svuota();
    premiStampa(seconda.get());
    EXPECT_EQ(m_prova.messaggi().testi(),
              QStringList{QStringLiteral(
                  "ATTENZIONE!! LA FATTURA N. 1 DEL 2026 ESISTE GIA'.\n"
                  "NULLA E' STATO STAMPATO: LASCIARE VUOTO IL NUMERO PER PRENDERE IL PROSSIMO.")});
    // Still 2 jobs, both from the first window: the duplicate number is refused before anything
    // reaches the printer.
    EXPECT_EQ(m_stampante.stampati.size(), 2u);
    EXPECT_TRUE(seconda->isVisible());

    // A window with no lines answers Stampa with a message titled "ANTEPRIMA". It takes no number
    // and sends no job.
    auto vuota = apri({});
    cliente(vuota.get());
    m_prova.messaggi().svuota();
    premiStampa(vuota.get());
    ASSERT_EQ(m_prova.messaggi().mostrati().size(), 1u);
    EXPECT_EQ(m_prova.messaggi().mostrati()[0].titolo, QStringLiteral("ANTEPRIMA"));
    EXPECT_EQ(m_prova.messaggi().mostrati()[0].testo, QStringLiteral("NESSUNA MOVIMENTAZIONE EFFETTUATA"));
    EXPECT_EQ(prossimo(), 2);
    EXPECT_EQ(m_stampante.stampati.size(), 2u);
}

// A failed print gives its number back; the thermal invoice is two jobs.
TEST_F(FinestreFatture, StampaFallitaETermica) {
    auto f = apri(righeSosta());
    cliente(f.get());
    // The fake printer refuses the job, so the number taken for it is given back and the counter
    // stays at 1.
    m_stampante.rifiuta = true;
    premiStampa(f.get());
    EXPECT_EQ(prossimo(), 1);
    m_prova.messaggi().svuota();

    // Choosing the thermal printer disables the preview box. The job goes to the receipt sink, not
    // to m_stampante.
    f->findChild<QRadioButton*>(QStringLiteral("stampanteTermica"))->click();
    EXPECT_FALSE(f->findChild<QCheckBox*>(QStringLiteral("anteprima"))->isEnabled());
    m_prova.messaggi().rispondi(Risposta::Si);
    premiStampa(f.get());
    // One thermal document of two jobs, each showing number 1. After confirmation the counter
    // stands at 2.
    ASSERT_EQ(m_ricevute.documenti.size(), 1u);
    const auto lavori = testoDelDocumento(m_ricevute.documenti[0]);
    ASSERT_EQ(lavori.size(), 2u);
    EXPECT_TRUE(lavori[0].contains(QStringLiteral(" Fatt. N. : 1 del 14/12/2026")))
        << righeComeTesto(lavori[0]);
    EXPECT_EQ(prossimo(), 2);
}

// Subscription payments: their lines, and the payments marked with the archive.
TEST_F(FinestreFatture, PagamentiDegliAbbonati) {
    abbonati::Pagamento p;
    // Inserts a vehicle and gets back the value of its ID_Mezzo column. The payment refers to it,
    // and its plate and model feed the line.
    p.idMezzo = sql::inserisci(m_prova.db(),
                               QStringLiteral("INSERT INTO Mezzo (Targa, Marca, Modello) VALUES (?, ?, ?)"),
                               {QStringLiteral("EF456GH"), QStringLiteral("RENAULT"), QStringLiteral("CLIO")},
                               QStringLiteral("ID_Mezzo"));
    p.scadenza = p.pagato = kOggi;
    p.importo = Importo::daEuro(80);
    const qint64 id = pagamenti_rette_sql::inserisci(m_prova.db(), p);

    bool esito = false;
    // The callback runs on the next dialog the code opens. Here that is the invoice head for the
    // payment, whose grid shows the plate in column 3, and the callback prints and confirms from
    // inside it.
    alProssimoDialogo([&](QWidget* d) {
        auto* griglia = d->findChild<QTableView*>(QStringLiteral("grigliaRighe"));
        ASSERT_EQ(griglia->model()->rowCount(), 1);
        EXPECT_EQ(griglia->model()->index(0, 3).data().toString(), QStringLiteral("EF456GH"));
        cliente(d);
        m_prova.messaggi().rispondi(Risposta::Si);
        premiStampa(d);
    });
    // Returns true once the invoice is confirmed. The payment is then marked as printed, and its
    // line is archived.
    esito = fatturaCartaceaPagamenti(m_prova.programma(), {m_report, m_ricevute}, {id}, nullptr);
    EXPECT_TRUE(esito);
    EXPECT_TRUE(pagamenti_rette_sql::pagamento(m_prova.db(), id)->stampata);
    EXPECT_EQ(righeArchiviate(), 1);
}

// The client chosen in the list fills the head; a new client without a name is refused.
TEST_F(FinestreFatture, ClienteDallaLista) {
    // Two clients alike but for the name, so the search must tell them apart.
    ClienteFattura c;
    c.cliente = QStringLiteral("Bianchi Srl");
    c.via = QStringLiteral("Via Po 3");
    c.citta = QStringLiteral("Torino");
    c.provincia = QStringLiteral("TO");
    c.cap = QStringLiteral("10121");
    c.partitaIva = QStringLiteral("09876543210");
    c.iban = QStringLiteral("IT60X0542811101000000123456");
    c.privacy = true;
    clienti_fatturazione_sql::inserisci(m_prova.db(), c);
    c.cliente = QStringLiteral("Rossi Spa");
    clienti_fatturazione_sql::inserisci(m_prova.db(), c);

    auto f = apri(righeSosta());
    alProssimoDialogo([&](QWidget* lista) {
        EXPECT_EQ(lista->windowTitle(), QStringLiteral("Lista Clienti Fattura"));
        auto* griglia = lista->findChild<QTableView*>(QStringLiteral("grigliaClienti"));
        EXPECT_EQ(griglia->model()->rowCount(), 2);
        EXPECT_EQ(griglia->model()->index(0, 0).data().toString(), QStringLiteral("*"));
        // The search box has the focus when the list opens. Typing "bian" filters the grid from 2
        // rows to 1.
        digita(QStringLiteral("bian"));  // the search box has the focus
        EXPECT_EQ(griglia->model()->rowCount(), 1);
        salvaSchermata(lista, QStringLiteral("lista_clienti_fattura"));
        // Confirming the filtered row fills the head. The address is joined with ", ", the IBAN is
        // copied, and the payment box shows "Bonifico bancario".
        lista->findChild<QPushButton*>(QStringLiteral("pulsanteConferma"))->click();
    });
    f->findChild<QPushButton*>(QStringLiteral("listaClienti"))->click();
    EXPECT_EQ(f->findChild<QLineEdit*>(QStringLiteral("casellaRagioneSociale"))->text(),
              QStringLiteral("Bianchi Srl"));
    EXPECT_EQ(f->findChild<QLineEdit*>(QStringLiteral("casellaIndirizzo"))->text(),
              QStringLiteral("Via Po 3, Torino, TO, 10121"));
    EXPECT_EQ(f->findChild<QLineEdit*>(QStringLiteral("casellaIban"))->text(),
              QStringLiteral("IT60X0542811101000000123456"));
    EXPECT_EQ(f->findChild<QComboBox*>(QStringLiteral("modalitaPagamento"))->currentText(),
              QStringLiteral("Bonifico bancario"));

    Nuovo_Cliente_Fattura nuovo(m_prova.programma());
    nuovo.show();
    salvaSchermata(&nuovo, QStringLiteral("nuovo_cliente_fattura"));
    // Confirming with no name shows the warning and saves nothing: the list still has 2 clients.
    nuovo.conferma();
    EXPECT_EQ(m_prova.messaggi().testi(),
              QStringList{QStringLiteral("Attenzione!!! Riempire i campi obbligatori")});
    EXPECT_EQ(clienti_fatturazione_sql::elenco(m_prova.db()).size(), 2u);
    scrivi(&nuovo, "casellaCliente", QStringLiteral("Verdi Snc"));
    scrivi(&nuovo, "casellaCodiceUnivoco", QStringLiteral("0000000"));
    // With a name typed, the client is saved. The unique code typed is stored empty, and the form
    // is cleared for the next client.
    nuovo.conferma();
    const auto verdi = clienti_fatturazione_sql::elenco(m_prova.db(), QStringLiteral("verdi"));
    ASSERT_EQ(verdi.size(), 1u);
    EXPECT_EQ(verdi[0].codiceUnivoco, QString());
    EXPECT_EQ(nuovo.findChild<QLineEdit*>(QStringLiteral("casellaCliente"))->text(), QString());
}

// With "Abilita Modifiche" a cell edited is written back at once; postcode
// and VAT number take digits and spaces only; the telephone is never touched.
TEST_F(FinestreFatture, ModificaNellaLista) {
    ClienteFattura c;
    c.cliente = QStringLiteral("Bianchi Srl");
    c.cap = QStringLiteral("10121");
    c.telefono = QStringLiteral("011 555");
    const qint64 id = clienti_fatturazione_sql::inserisci(m_prova.db(), c);
    Lista_Clienti_fattura lista(m_prova.programma());
    lista.show();
    auto* modello = lista.findChild<QTableView*>(QStringLiteral("grigliaClienti"))->model();
    // Column 5 of the grid holds the postcode.
    const QModelIndex cap = modello->index(0, 5);
    // Cells accept edits only while "abilitaModifiche" is ticked. Until then setData returns
    // false.
    EXPECT_FALSE(modello->setData(cap, QStringLiteral("20100"), Qt::EditRole));  // not ticked: read only
    lista.findChild<QCheckBox*>(QStringLiteral("abilitaModifiche"))->setChecked(true);
    // "2O1OO" has letters O, not zeros. It is refused with the message, and nothing is written.
    EXPECT_FALSE(modello->setData(cap, QStringLiteral("2O1OO"), Qt::EditRole));
    EXPECT_EQ(m_prova.messaggi().testi(),
              QStringList{QStringLiteral("SOLO CIFRE E SPAZI IN CAP E PARTITA IVA.")});
    // A valid edit is written to the database at once. The row is rewritten without touching the
    // telephone.
    EXPECT_TRUE(modello->setData(cap, QStringLiteral("20100"), Qt::EditRole));
    const auto letto = clienti_fatturazione_sql::cliente(m_prova.db(), id);
    EXPECT_EQ(letto->cap, QStringLiteral("20100"));
    EXPECT_EQ(letto->telefono, QStringLiteral("011 555"));
    EXPECT_EQ(letto->iban, QStringLiteral("."));  // the list's mark of an empty IBAN
    // Column 11 shows an empty IBAN even though the stored value is ".".
    EXPECT_EQ(modello->index(0, 11).data().toString(), QString());

    // from the keyboard: letters never reach the postcode, Enter opens the next column
    auto* griglia = lista.findChild<QTableView*>(QStringLiteral("grigliaClienti"));
    lista.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&lista));
    griglia->setFocus();
    griglia->setCurrentIndex(cap);
    // F2 opens the cell editor and Ctrl+A selects its text. The editor takes only digits and
    // spaces, so "3A0 1B2" arrives as "30 12".
    premi(Qt::Key_F2);
    premi(Qt::Key_A, Qt::ControlModifier);
    digita(QStringLiteral("3A0 1B2"));
    // Return commits the postcode and opens the editor on column 6, the VAT number, where "0123X"
    // is stored as "0123".
    premi(Qt::Key_Return);
    EXPECT_EQ(clienti_fatturazione_sql::cliente(m_prova.db(), id)->cap, QStringLiteral("30 12"));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor);
    EXPECT_EQ(griglia->currentIndex().column(), 6);
    digita(QStringLiteral("0123X"));
    premi(Qt::Key_Return);
    EXPECT_EQ(clienti_fatturazione_sql::cliente(m_prova.db(), id)->partitaIva, QStringLiteral("0123"));
}

// Runs a program and returns its standard output as UTF-8, waiting at most 60 seconds. A program
// that cannot start yields empty text, so the expectations that read it fail.
QString esegui(const QString& programma, const QStringList& argomenti) {
    QProcess p;
    p.start(programma, argomenti);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The A4 invoice as the printer writes it, read back from the PDF.
TEST_F(FinestreFatture, FatturaA4InPdf) {
    QTemporaryDir cartella;
    // A real Qt printer. The report's name lambda points it at a PDF inside the temporary folder.
    StampanteQt qt;
    StampaReport report(m_prova.programma(), qt,
                        [&cartella] { return cartella.filePath(QStringLiteral("fattura.pdf")); });
    Testata_Fattura f(m_prova.programma(), {report, m_ricevute}, fc::Fonte::Parcheggio, righeSosta());
    f.show();
    cliente(&f);
    scrivi(&f, "casellaIban", QStringLiteral("IT60X0542811101000000123456"));
    // The IBAN box reacts when the operator leaves it, so the signal is sent by hand after
    // setText.
    emit f.findChild<QLineEdit*>(QStringLiteral("casellaIban"))->editingFinished();  // leaving the box
    // Under exemption the whole 122,00 is the imponibile, the VAT line carries no amount, and the
    // regime text is printed.
    f.findChild<QRadioButton*>(QStringLiteral("esenzioneIva"))->click();
    m_prova.messaggi().rispondi(Risposta::Si);
    premiStampa(&f);
    // The written file is found by the pattern rather than by the exact name that was handed to
    // the printer.
    const QStringList file = QDir(cartella.path()).entryList({QStringLiteral("fattura*.pdf")});
    ASSERT_EQ(file.size(), 1);
    const QString testo =
        esegui(QStringLiteral("pdftotext"),
               {QStringLiteral("-layout"), cartella.filePath(file[0]), QStringLiteral("-")});
    QStringList righe;
    // pdftotext -layout pads with spaces, so each non-empty line is trimmed and its inner runs of
    // spaces are collapsed to one.
    for (const QString& r : testo.split(QLatin1Char('\n')))
        if (!r.trimmed().isEmpty()) righe << r.trimmed().simplified();
    const QStringList attese = {
        QStringLiteral("FATTURA N. 1"),
        QStringLiteral("Data: 14/12/2026"),
        QStringLiteral("Spett.le ROSSI SRL"),
        QStringLiteral("Via Roma 1, Bologna, BO, 40121"),
        QStringLiteral("Partita IVA: 01234567890"),
        QStringLiteral("Imponibile: € 122,00"),
        QStringLiteral("Iva 22%:"),
        QStringLiteral("Totale: € 122,00"),
        QStringLiteral("Regime: Operazione in franchigia da Iva"),
        QStringLiteral("Pagamento: Bonifico bancario"),
        QStringLiteral("IBAN: IT60X0542811101000000123456"),
        QStringLiteral("Tipo Descrizione Prezzo"),
        QStringLiteral("P.O FIAT PANDA (AB123CD)- E. 08:10- U. 10:40- Tempo 02:30 122,00"),
    };
    for (const QString& attesa : attese)
        EXPECT_TRUE(righe.contains(attesa) || testo.contains(attesa)) << attesa.toStdString() << "\n"
                                                                      << testo.toStdString();
    EXPECT_TRUE(righe.first().startsWith(QStringLiteral("FATTURA N. 1"))) << testo.toStdString();
}

}  // namespace

// Each Alt letter of the invoice head and of the new-client form reaches one
// input only: a letter shared by two inputs just bounces the focus between
// them, so a second press must leave it where the first put it.
TEST_F(FinestreFatture, LettereAltSenzaDoppioni) {
    struct Caso {
        Qt::Key tasto;
        const char* casella;
    };
    // Presses each Alt letter twice. The focus must reach the named input on both presses, so a
    // letter shared by two inputs fails on the second press.
    const auto prova = [](QWidget* finestra, std::initializer_list<Caso> casi) {
        for (const Caso& c : casi) {
            for (int volta = 1; volta <= 2; ++volta) {
                premi(c.tasto, Qt::AltModifier);
                ASSERT_TRUE(QApplication::focusWidget());
                EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.casella))
                    << finestra->windowTitle().toStdString() << ", Alt+"
                    << QKeySequence(c.tasto).toString().toStdString() << ", volta " << volta;
            }
        }
    };

    auto f = apri(righeSosta());
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    // The head's letters. The window must be active first, or the shortcuts go nowhere.
    prova(f.get(), {{Qt::Key_R, "casellaRagioneSociale"},
                    {Qt::Key_V, "casellaIndirizzo"},
                    {Qt::Key_P, "casellaPartitaIva"},
                    {Qt::Key_B, "casellaIban"}});
    // the preview box is ticked by its own letter, not merely given the focus
    auto* anteprima = f->findChild<QCheckBox*>(QStringLiteral("anteprima"));
    premi(Qt::Key_I, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return anteprima->isChecked(); }, 1000));

    Nuovo_Cliente_Fattura nuovo(m_prova.programma());
    nuovo.show();
    nuovo.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&nuovo));
    // The new-client form reuses some of the head's letters for other inputs; each window's
    // letters only have to be unique within that window.
    prova(&nuovo, {{Qt::Key_V, "casellaVia"},
                   {Qt::Key_R, "casellaPartitaIva"},
                   {Qt::Key_I, "casellaCitta"},
                   {Qt::Key_C, "casellaCliente"}});
}

// Enter in a box of the invoice head or of the new-client form moves to the
// next box: it neither prints the invoice nor saves a client half typed.
TEST_F(FinestreFatture, InvioPassaAllaCasellaSeguente) {
    auto f = apri(righeSosta());
    cliente(f.get());  // name and VAT number are there: "Stampa" would print
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    f->findChild<QLineEdit*>(QStringLiteral("casellaRagioneSociale"))->setFocus();
    // Return walks the head in this order, from company name through to the client-list button,
    // without pressing Stampa.
    for (const char* prossima :
         {"casellaIndirizzo", "casellaPartitaIva", "casellaIban", "modalitaPagamento", "listaClienti"}) {
        premi(Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(prossima));
    }
    EXPECT_TRUE(m_stampante.stampati.empty());
    EXPECT_TRUE(m_prova.messaggi().mostrati().empty());
    EXPECT_TRUE(f->isVisible());

    Nuovo_Cliente_Fattura nuovo(m_prova.programma());
    nuovo.show();
    nuovo.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&nuovo));
    // The form opens with the focus in the client box, so the name is typed there. Return then
    // moves to the street.
    digita(QStringLiteral("Gialli Srl"));
    premi(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("casellaVia"));
    digita(QStringLiteral("Via Po 3"));
    premi(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("casellaCitta"));
    // Two Returns in the boxes saved nothing.
    EXPECT_TRUE(clienti_fatturazione_sql::elenco(m_prova.db()).empty());
    EXPECT_EQ(nuovo.findChild<QLineEdit*>(QStringLiteral("casellaVia"))->text(), QStringLiteral("Via Po 3"));
    // from the last box Enter reaches "Conferma", and Enter there saves
    nuovo.findChild<QLineEdit*>(QStringLiteral("casellaIban"))->setFocus();
    // From the last box, the IBAN, Return moves to "Conferma". Return there saves exactly one
    // client, with the street as typed.
    premi(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("pulsanteConferma"));
    premi(Qt::Key_Return);
    const auto salvati = clienti_fatturazione_sql::elenco(m_prova.db());
    ASSERT_EQ(salvati.size(), 1u);
    EXPECT_EQ(salvati[0].via, QStringLiteral("Via Po 3"));
}
