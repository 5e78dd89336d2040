// The receipt service between the desk and the printer: what reaches which
// printer, what the operator is told when printing fails, the cash machine
// files, the paper sizes, and a real print through CUPS.
#include "archivio/sql.h"
#include "parking/Parcheggio_a_tempo.h"
#include "parking/RistampaRicevuta.h"
#include "parking/ingresso.h"
#include "printing/RicevuteParcheggio.h"
#include "printing/StampanteQt.h"
#include "printing/cassa_automatica.h"
#include "printing/destinazione_stampa.h"
#include "printing/disegno_stampa.h"
#include "shell/contesto_del_programma.h"
#include "support/movimenti_di_prova.h"
#include "support/programma_di_prova.h"
#include "support/schermata.h"
#include "support/stampante_di_prova.h"
#include "support/tastiera_di_prova.h"

#include "support/file_protetto.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {

Soggiorno soggiornoDiProva(const QString& tipo, const Importo& costo) {
    Soggiorno s;
    s.conta = 1;
    s.data = QDate(2026, 12, 13);
    s.tipoSosta = TipoSosta::daTesto(tipo);
    s.targa = QStringLiteral("AB123CD");
    s.marca = QStringLiteral("FIAT");
    s.modello = QStringLiteral("PANDA");
    s.oraEntrata = QStringLiteral("10:15");
    s.oraUscita = QStringLiteral("12:40");
    s.tempo = QStringLiteral("2:25");
    s.costo = costo;
    s.pagato = true;
    s.uscito = true;
    s.tipo = QStringLiteral("P");
    return s;
}

RichiestaRicevutaUscita uscitaDi(const Soggiorno& s) {
    RichiestaRicevutaUscita r;
    r.soggiorno = s;
    r.copie = 1;
    r.pannello.primaOra = Importo::daEuro(2);
    r.pannello.oreSuccessive = Importo::daCentesimi(150);
    return r;
}

bool contiene(const QStringList& righe, const QString& parte) {
    for (const QString& r : righe)
        if (r.contains(parte)) return true;
    return false;
}

class RicevuteStampate : public testing::Test {
  protected:
    void SetUp() override {
        // The clock is set to 12:40 on the day of the test stay, the same minute as its oraUscita,
        // so the exit receipts are made at the stay's own exit time.
        m_prova.orologio().imposta(QDateTime(QDate(2026, 12, 13), QTime(12, 40)));
        // The fake printer knows only these two names, so any other printer name in the settings
        // counts as missing.
        m_stampante.esistenti = {QStringLiteral("ENTRATA"), QStringLiteral("USCITA")};
    }

    ProgrammaDiProva m_prova;
    StampanteDiProva m_stampante;
    // The members are built in the order they are declared, so m_ricevute receives m_prova and
    // m_stampante already built; moving this field above them would hand it unbuilt objects.
    RicevuteParcheggio m_ricevute{m_prova.programma(), m_stampante};
};

// F6 on the window with a plate typed prints an entry receipt through m_ricevute; the second half
// repeats this with a printer that refuses the job.
TEST_F(RicevuteStampate, IngressoDallaFinestraEStampanteCheRifiuta) {
    m_prova.impostazioni().scrivi(chiavi::Festivi_SI_NO, false);
    Parcheggio_a_tempo finestra(m_prova.programma(), m_ricevute);
    finestra.resize(1400, 800);
    finestra.show();
    finestra.activateWindow();
    // The simulated keys go to the active window, so the test waits until this one is active
    // before typing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&finestra));
    // The plate box is an editable combo box, so the typing goes into its line edit.
    QLineEdit* targa = finestra.findChild<QComboBox*>(QStringLiteral("casellaTarga"))->lineEdit();
    targa->setFocus();
    // The plate is typed in lower case, and the query below looks up CD456EF in upper case, so the
    // stay is stored in upper case.
    digita(QStringLiteral("ab123cd"));
    premi(Qt::Key_F6);

    ASSERT_EQ(m_stampante.stampati.size(), 1u);
    EXPECT_EQ(m_stampante.stampati[0].first, QString());  // the current printer
    const QStringList righe = m_stampante.ultimoTesto();
    EXPECT_TRUE(contiene(righe, QStringLiteral("AUTORIMESSA")));  // the company line of the database
    EXPECT_TRUE(contiene(righe, QStringLiteral("(AB123CD)")));
    EXPECT_TRUE(contiene(righe, QStringLiteral("*AB123CD*")));
    EXPECT_TRUE(contiene(righe, QStringLiteral("1° ora € ")));
    EXPECT_TRUE(contiene(righe, QStringLiteral("Copia Cliente")));
    EXPECT_TRUE(m_prova.messaggi().mostrati().empty());

    // a printer that refuses: said clearly, and the stay is recorded all the same
    m_stampante.rifiuta = true;
    targa->setFocus();
    // Selecting all first makes the new plate replace AB123CD instead of being added after it.
    targa->selectAll();
    digita(QStringLiteral("cd456ef"));
    premi(Qt::Key_F6);
    // Exactly one Auto row for CD456EF shows that the stay was written even though the print
    // failed.
    EXPECT_EQ(sql::valoreSingolo(m_prova.db(), QStringLiteral("SELECT count(*) FROM Auto WHERE Targa = ?"),
                                 {QStringLiteral("CD456EF")})
                  .toInt(),
              1);
    ASSERT_EQ(m_prova.messaggi().mostrati().size(), 1u);
    // The printer name in quotes is empty here because the receipt went to the current printer,
    // which has the empty name.
    EXPECT_EQ(
        m_prova.messaggi().mostrati()[0].testo,
        QStringLiteral("ATTENZIONE!! LA STAMPA NON E' RIUSCITA.\nLa stampante \"\" ha rifiutato il lavoro."));
}

// With two printers, the entry receipt goes to ENTRATA and the exit receipt to USCITA, and
// stampanteCambiata reports each switch. Then the exit printer is renamed to one that does not
// exist.
TEST_F(RicevuteStampate, DueStampantiEStampanteNonPiuDisponibile) {
    m_prova.impostazioni().scrivi(chiavi::Stampante_doppia, true);
    m_prova.impostazioni().scrivi(chiavi::Stampante_entrata, QStringLiteral("ENTRATA"));
    m_prova.impostazioni().scrivi(chiavi::Stampante_Uscita, QStringLiteral("USCITA"));
    QStringList cambi;
    // The callback records every printer name it is given, in order, so the check below also
    // proves there were no extra switches.
    m_ricevute.stampanteCambiata = [&cambi](const QString& nome) { cambi << nome; };
    const Soggiorno s = soggiornoDiProva(ingresso::kOrario, Importo::daCentesimi(450));

    RichiestaRicevutaIngresso entrata;
    entrata.soggiorno = s;
    m_ricevute.ricevutaIngresso(entrata);
    m_ricevute.ricevutaUscita(uscitaDi(s));
    ASSERT_EQ(m_stampante.stampati.size(), 2u);
    EXPECT_EQ(m_stampante.stampati[0].first, QStringLiteral("ENTRATA"));
    EXPECT_EQ(m_stampante.stampati[1].first, QStringLiteral("USCITA"));
    EXPECT_EQ(cambi, (QStringList{QStringLiteral("ENTRATA"), QStringLiteral("USCITA")}));  // the status bar

    // the exit printer has gone: the operator is told and the receipt goes to the current one
    m_prova.impostazioni().scrivi(chiavi::Stampante_Uscita, QStringLiteral("SPARITA"));
    // Jobs 0 and 1 came before; here job 2 is the entry receipt and job 3 the exit receipt.
    m_ricevute.ricevutaIngresso(entrata);
    m_ricevute.ricevutaUscita(uscitaDi(s));
    ASSERT_EQ(m_stampante.stampati.size(), 4u);
    // The exit receipt falls back to the current printer, which is still ENTRATA from the entry
    // receipt just printed.
    EXPECT_EQ(m_stampante.stampati[3].first, QStringLiteral("ENTRATA"));
    ASSERT_EQ(m_prova.messaggi().mostrati().size(), 1u);
    EXPECT_TRUE(m_prova.messaggi().mostrati()[0].testo.startsWith(
        QStringLiteral("LA STAMPANTE \"SPARITA\" NON E' DISPONIBILE.")));
    // Choosing a printer that is missing returns false and leaves the current printer as it was.
    EXPECT_FALSE(m_ricevute.selezionaStampante(QStringLiteral("SPARITA")));
    EXPECT_EQ(m_ricevute.stampanteCorrente(), QStringLiteral("ENTRATA"));
}

// The subscription receipts' printer: the named receipts' printer from the start when two
// printers are in use, and a clear word before the payment when no printer can take them.
TEST_F(RicevuteStampate, StampanteDelleRicevuteDegliAbbonati) {
    // Per case: dueStampanti and uscita are written to the settings; esistenti is the fake
    // printer's list; iniziale is the printer expected after stampanteIniziale; problema tells
    // whether problemaStampante should be non-empty.
    struct Caso {
        bool dueStampanti;
        const char* uscita;
        QStringList esistenti;  // empty: every printer and a default exist
        const char* iniziale;
        bool problema;
    };
    // The cases, in order: with one printer and all printers present, the default "" is kept with
    // no problem. With one printer and only USCITA present, "" comes with a problem. With two
    // printers and USCITA present, the start is on USCITA. With two printers and SPARITA missing,
    // the start is "" with a problem.
    const Caso casi[] = {
        {false, "USCITA", {}, "", false},
        {false, "USCITA", {QStringLiteral("USCITA")}, "", true},  // no default printer
        {true, "USCITA", {QStringLiteral("USCITA")}, "USCITA", false},
        {true, "SPARITA", {QStringLiteral("USCITA")}, "", true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.uscita);
        m_prova.impostazioni().scrivi(chiavi::Stampante_doppia, c.dueStampanti);
        m_prova.impostazioni().scrivi(chiavi::Stampante_Uscita, QString::fromLatin1(c.uscita));
        m_stampante.esistenti = c.esistenti;
        // A new object for each case, so the current printer chosen in one case does not carry
        // into the next.
        RicevuteParcheggio ricevute(m_prova.programma(), m_stampante);
        ricevute.stampanteIniziale();
        EXPECT_EQ(ricevute.stampanteCorrente(), QString::fromLatin1(c.iniziale));
        EXPECT_EQ(!ricevute.problemaStampante().isEmpty(), c.problema);
    }
    // a chosen printer that has since gone is named
    m_stampante.esistenti = {QStringLiteral("ENTRATA"), QStringLiteral("USCITA")};
    RicevuteParcheggio ricevute(m_prova.programma(), m_stampante);
    ASSERT_TRUE(ricevute.selezionaStampante(QStringLiteral("ENTRATA")));
    EXPECT_EQ(ricevute.problemaStampante(), QString());
    // problemaStampante is asked again after the fake's list changes and now names ENTRATA, so it
    // checks the printer list on every call.
    m_stampante.esistenti = {QStringLiteral("USCITA")};
    EXPECT_EQ(ricevute.problemaStampante(),
              QStringLiteral(
                  "ATTENZIONE!! LA STAMPANTE \"ENTRATA\" NON E' DISPONIBILE.\n"
                  "SCEGLIERE LA STAMPANTE CON \"Scegli Stampante\" OPPURE TOGLIERE \"Stampa Ricevuta\"."));
}

TEST_F(RicevuteStampate, FileDellaCassaAutomaticaELogo) {
    // The cash machine is turned on, so exit receipts with something to pay write payment.txt in
    // the data folder.
    m_prova.impostazioni().scrivi(chiavi::Cassa_Si_No, true);
    const QString pagamento = QDir(m_prova.programma().cartellaDati).filePath(QStringLiteral("payment.txt"));

    // A zero cost returns an empty line and writes no file.
    EXPECT_EQ(m_ricevute.ricevutaUscita(uscitaDi(soggiornoDiProva(ingresso::kOrario, Importo()))), QString());
    EXPECT_FALSE(QFile::exists(pagamento));  // nothing to pay, no file

    const QString linea =
        m_ricevute.ricevutaUscita(uscitaDi(soggiornoDiProva(ingresso::kOrario, Importo::daCentesimi(1250))));
    EXPECT_EQ(linea, QStringLiteral("12,50  (dodici/50)"));
    QFile file(pagamento);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file holds exactly the line returned, followed by CRLF.
    EXPECT_EQ(file.readAll(), QByteArray("12,50  (dodici/50)\r\n"));
    file.close();
    EXPECT_EQ(modoFile(pagamento), 0600u);  // the takings are the operator's alone

    // paid 18,00 before and 30,00 in all: the receipt shows both, the machine takes what is owed now
    Soggiorno pagatoPrima = soggiornoDiProva(ingresso::kGiornaliero, Importo::daEuro(18));
    pagatoPrima.pagatoDopo = Importo::daEuro(12);
    RichiestaRicevutaUscita saldo = uscitaDi(pagatoPrima);
    saldo.giaPagato = Importo::daEuro(18);
    EXPECT_EQ(m_ricevute.ricevutaUscita(saldo), QStringLiteral("12,00  (dodici/00)"));
    for (const char* riga : {"30,00", "Gia' Pagato: 18,00", "Da Pagare  : 12,00"})
        EXPECT_TRUE(contiene(m_stampante.ultimoTesto(), QString::fromLatin1(riga))) << riga;

    // the board's reprint of a paid stay: the receipt again, the machine not asked again
    ASSERT_TRUE(QFile::remove(pagamento));
    // sostaUscitaPagata stores a paid stay for EF789GH at 7,00 and returns its id, which
    // RistampaRicevuta turns back into a receipt request.
    const qint64 pagata =
        sostaUscitaPagata(m_prova.db(), QStringLiteral("EF789GH"), "7,00", QDate(2026, 12, 13));
    const auto ristampa =
        RistampaRicevuta(contestoDi(m_prova.programma())).richiesta(pagata, tariffe::Pannello{}, {});
    // richiesta returns a variant; only the exit kind can be given to ricevutaUscita.
    ASSERT_TRUE(std::holds_alternative<RichiestaRicevutaUscita>(ristampa));
    const size_t stampati = m_stampante.stampati.size();
    // The reprint is printed again (one more job) but returns no machine line.
    EXPECT_EQ(m_ricevute.ricevutaUscita(std::get<RichiestaRicevutaUscita>(ristampa)), QString());
    EXPECT_EQ(m_stampante.stampati.size(), stampati + 1);
    EXPECT_TRUE(contiene(m_stampante.ultimoTesto(), QStringLiteral("7,00")));
    EXPECT_FALSE(QFile::exists(pagamento));

    // the machine's reply: its first five lines, once
    QFile risposta(QDir(m_prova.programma().cartellaDati).filePath(QStringLiteral("RESPONSE.TXT")));
    ASSERT_TRUE(risposta.open(QIODevice::WriteOnly));
    // The reply has six CRLF lines; the reader keeps the first five and joins them with plain
    // newlines.
    risposta.write("OK\r\nIMPORTO 12,50\r\nCONTANTI\r\nRESTO 7,50\r\nGRAZIE\r\nRIGA 6\r\n");
    risposta.close();
    RispostaCassaAutomatica lettore(m_prova.programma().cartellaDati);
    QSignalSpy letta(&lettore, &RispostaCassaAutomatica::risposta);
    EXPECT_TRUE(lettore.leggi());
    // A second read returns false and emits nothing, so the reply is delivered once.
    EXPECT_FALSE(lettore.leggi());
    ASSERT_EQ(letta.size(), 1);
    EXPECT_EQ(letta[0][0].toString(), QStringLiteral("OK\nIMPORTO 12,50\nCONTANTI\nRESTO 7,50\nGRAZIE"));

    // the logo: missing is said and the receipt goes without it
    m_prova.impostazioni().scrivi(chiavi::Logo_ricevuta_si_no, true);
    // figure counts the image operations in a printed document, which is how the logo is detected.
    const auto figure = [](const DocumentoStampa& d) {
        return std::count_if(d.operazioni().begin(), d.operazioni().end(), [](const auto& op) {
            return std::holds_alternative<DocumentoStampa::Immagine>(op);
        });
    };
    const Soggiorno s = soggiornoDiProva(ingresso::kOrario, Importo::daEuro(3));
    m_ricevute.ricevutaUscita(uscitaDi(s));
    // There is no Logo.bmp yet: the receipt has no image, and the last message begins with "LOGO
    // NON TROVATO: ".
    EXPECT_EQ(figure(m_stampante.stampati.back().second), 0);
    ASSERT_FALSE(m_prova.messaggi().mostrati().empty());
    EXPECT_TRUE(m_prova.messaggi().mostrati().back().testo.startsWith(QStringLiteral("LOGO NON TROVATO: ")));
    // A 64×24 black image saved as Logo.bmp in the data folder is enough for the next receipt to
    // carry exactly one image.
    QImage logo(64, 24, QImage::Format_RGB32);
    logo.fill(Qt::black);
    ASSERT_TRUE(logo.save(QDir(m_prova.programma().cartellaDati).filePath(QStringLiteral("Logo.bmp"))));
    m_ricevute.ricevutaUscita(uscitaDi(s));
    EXPECT_EQ(figure(m_stampante.stampati.back().second), 1);
}

// The receipts on their real paper: the roll's 80 mm and an A6 sheet, nothing past the margins.
TEST_F(RicevuteStampate, CartaTermicaEFoglioA6) {
    // The three header lines are filled so they are printed on the rendered receipts and count in
    // the margin checks.
    sql::esegui(m_prova.db(),
                QStringLiteral("UPDATE Settaggi_fissi SET Prima_Riga = ?, Seconda_Riga = ?, Terza_Riga = ?"),
                {QStringLiteral("AUTORIMESSA CENTRALE"), QStringLiteral("Via Garibaldi 12 - Torino"),
                 QStringLiteral("P.IVA 01234567890")});
    RichiestaRicevutaIngresso entrata;
    entrata.soggiorno = soggiornoDiProva(ingresso::kOrario, Importo());
    entrata.pannello.primaOra = Importo::daEuro(2);
    entrata.pannello.oreSuccessive = Importo::daCentesimi(150);
    entrata.proprietario = QStringLiteral("MARIO ROSSI");
    const int dpi = 203;
    // mm turns millimetres into pixels at 203 dpi. For example, 80 mm is 80 / 25.4 × 203 ≈ 639.4,
    // so 639 px, and 77 mm ≈ 615.4, so 615 px.
    const auto mm = [dpi](double x) { return qRound(x / 25.4 * dpi); };
    // margineBianco is true only when every pixel from column daX to the right edge has a grey
    // value of 200 or more; one darker pixel makes it false.
    const auto margineBianco = [](const QImage& img, int daX) {
        for (int x = daX; x < img.width(); ++x)
            for (int y = 0; y < img.height(); ++y)
                if (qGray(img.pixel(x, y)) < 200) return false;
        return true;
    };

    // The document is composed without printing, and its first job is rendered at the same 203
    // dpi.
    const auto termica = m_ricevute.composizione().ingresso(entrata).lavori();
    const QImage rotolo = immagineDelLavoro(termica.at(0), dpi);
    EXPECT_EQ(rotolo.width(), mm(80));
    // The last 3 mm of the 80 mm roll must stay blank.
    EXPECT_TRUE(margineBianco(rotolo, mm(77)));
    salvaImmagine(rotolo, QStringLiteral("ricevuta_ingresso_termica"));

    const QImage uscita = immagineDelLavoro(
        m_ricevute.composizione()
            .uscita(uscitaDi(soggiornoDiProva(ingresso::kOrario, Importo::daCentesimi(450))))
            .documento.lavori()
            .at(0),
        dpi);
    EXPECT_EQ(uscita.width(), mm(80));
    EXPECT_TRUE(margineBianco(uscita, mm(77)));
    salvaImmagine(uscita, QStringLiteral("ricevuta_uscita_termica"));

    entrata.a6 = true;
    const QImage foglio = immagineDelLavoro(m_ricevute.composizione().ingresso(entrata).lavori().at(0), dpi);
    // A6 at 203 dpi: 105 mm gives 839 px and 148 mm gives 1183 px. The blank strip starts at 102
    // mm, which is 815 px.
    EXPECT_EQ(foglio.size(), QSize(mm(105), mm(148)));
    EXPECT_TRUE(margineBianco(foglio, mm(102)));
    salvaImmagine(foglio, QStringLiteral("ricevuta_ingresso_a6"));
}

// "Dettaglio prezzo sulla ricevuta": the working under the amount, inside the
// printable width of the roll and of the A6 sheet; off, the receipt is as before.
TEST_F(RicevuteStampate, DettaglioPrezzoSullaRicevutaNeiMargini) {
    // The two working lines, 12,00 and 3,00, add up to the stay's 15,00.
    RichiestaRicevutaUscita r = uscitaDi(soggiornoDiProva(ingresso::kNotturno, Importo::daEuro(15)));
    r.conteggio.aggiungi(QStringLiteral("1 notte × 12,00"), Importo::daEuro(12));
    r.conteggio.aggiungi(QStringLiteral("Dopo la fine della notte (08:00): 2 ore × 1,50"), Importo::daEuro(3));
    // testo composes the receipt again on every call, so it picks up the current r.a6 and the
    // setting written below.
    const auto testo = [this, &r] { return testoDelDocumento(m_ricevute.composizione().uscita(r).documento).at(0); };
    EXPECT_FALSE(contiene(testo(), QStringLiteral("Dettaglio prezzo")));  // off when delivered

    m_prova.impostazioni().scrivi(chiavi::Dettaglio_prezzo_ricevuta, true);
    const int dpi = 203;
    const auto mm = [dpi](double x) { return qRound(x / 25.4 * dpi); };
    const auto margineBianco = [](const QImage& img, int daX) {
        for (int x = daX; x < img.width(); ++x)
            for (int y = 0; y < img.height(); ++y)
                if (qGray(img.pixel(x, y)) < 200) return false;
        return true;
    };
    for (const bool a6 : {false, true}) {
        SCOPED_TRACE(a6 ? "A6" : "rotolo");
        r.a6 = a6;
        EXPECT_TRUE(contiene(testo(), QStringLiteral("Dettaglio prezzo")));
        EXPECT_TRUE(contiene(testo(), QStringLiteral("(08:00): 2 ore × 1,50")));
        const QImage pagina =
            immagineDelLavoro(m_ricevute.composizione().uscita(r).documento.lavori().at(0), dpi);
        // The blank strip is the last 3 mm of each format: 77 mm on the roll and 102 mm on A6.
        EXPECT_TRUE(margineBianco(pagina, a6 ? mm(102) : mm(77)));
        salvaImmagine(pagina, a6 ? QStringLiteral("ricevuta_dettaglio_prezzo_a6")
                                 : QStringLiteral("ricevuta_dettaglio_prezzo_termica"));
    }
}

// Without paper: each job becomes a PDF or text file of its own beside the chosen one.
TEST(StampaSuFile, UnFilePerLavoro) {
    QTemporaryDir cartella;
    DocumentoStampa d(DocumentoStampa::Formato::Termico80);
    // Each fine closes a job, so this document holds two jobs, and two files are expected for each
    // extension.
    d.riga(QStringLiteral("PRIMA")).fine().riga(QStringLiteral("SECONDA")).fine();
    StampanteQt stampante;
    QString errore;
    for (const QString& estensione : {QStringLiteral("pdf"), QStringLiteral("txt")}) {
        const QString scelto = cartella.filePath(QStringLiteral("ricevute.") + estensione);
        // For a file target, esiste accepts a path in a folder that exists; the path
        // /non/esiste/... below is refused.
        ASSERT_TRUE(stampante.esiste(scelto));
        ASSERT_TRUE(stampante.stampa(d, scelto, &errore)) << errore.toStdString();
        const QStringList file =
            QDir(cartella.path()).entryList({QStringLiteral("ricevute-*.") + estensione});
        // The chosen name is not written itself; the jobs come out as ricevute-*.pdf or
        // ricevute-*.txt beside it.
        ASSERT_EQ(file.size(), 2);
        if (estensione == QStringLiteral("txt")) {
            QFile primo(cartella.filePath(file[0]));
            ASSERT_TRUE(primo.open(QIODevice::ReadOnly));
            // A text job is written with CRLF line ends.
            EXPECT_EQ(primo.readAll(), QByteArray("PRIMA\r\n"));
        } else {
            QFile primo(cartella.filePath(file[0]));
            ASSERT_TRUE(primo.open(QIODevice::ReadOnly));
            // Every PDF file starts with the bytes %PDF-.
            EXPECT_TRUE(primo.read(5) == "%PDF-");
        }
    }
    EXPECT_FALSE(stampante.esiste(QStringLiteral("/non/esiste/ricevute.pdf")));
    // A name that is neither a usable file path nor a known printer fails with a message naming
    // it.
    EXPECT_FALSE(stampante.stampa(d, QStringLiteral("STAMPANTE-CHE-NON-C-E"), &errore));
    EXPECT_EQ(errore, QStringLiteral("La stampante \"STAMPANTE-CHE-NON-C-E\" non esiste più nel sistema."));
}

// A landscape A4 listing keeps its orientation on paper and in the PDF file.
TEST(StampaSuFile, ListaOrizzontaleA4) {
    DocumentoStampa d(DocumentoStampa::Formato::A4Orizzontale);
    d.font(QStringLiteral("Courier New")).punti(10);
    // 80 lines of 138 characters each in 10-point Courier are expected to fill two pages, as the
    // pdfinfo check confirms.
    for (int i = 0; i < 80; ++i) d.riga(QStringLiteral("  ") + QString(136, u'-'));  // more than a page
    d.fine();
    // At 72 dpi, the first page must be wider than it is tall.
    const QImage pagina = immagineDelLavoro(d.lavori().at(0), 72);
    EXPECT_GT(pagina.width(), pagina.height());
    salvaImmagine(pagina, QStringLiteral("lista_a4_orizzontale"));

    QTemporaryDir cartella;
    const QString pdf = cartella.filePath(QStringLiteral("lista.pdf"));
    QString errore;
    ASSERT_TRUE(salvaInPdf(d, pdf, &errore)) << errore.toStdString();
    QProcess info;
    // pdfinfo has to be installed; the test waits up to 30 s for it to finish.
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished(30000));
    const QString testo = QString::fromUtf8(info.readAllStandardOutput());
    // 842 × 595 points is A4 with its sides swapped, so the file really is landscape.
    EXPECT_TRUE(testo.contains(QRegularExpression(QStringLiteral("Page size: +842 x 595"))))
        << testo.toStdString();
    EXPECT_TRUE(testo.contains(QRegularExpression(QStringLiteral("Pages: +2\\b")))) << testo.toStdString();
}

// An entry receipt printed for real through CUPS on the PDF printer the test setup installs.
TEST(StampaReale, RicevutaDIngressoSullaStampantePdf) {
    const QString stampante = qEnvironmentVariable("AUTORIMESSA_TEST_STAMPANTE");
    const QString cartella = qEnvironmentVariable("AUTORIMESSA_TEST_CARTELLA_PDF");
    if (stampante.isEmpty() || cartella.isEmpty()) {
        // In CI the missing PDF printer is a failure; elsewhere the test is skipped.
        if (!qEnvironmentVariableIsEmpty("CI")) FAIL() << "In CI la stampante PDF di prova deve esserci";
        GTEST_SKIP() << "Nessuna stampante PDF di prova (AUTORIMESSA_TEST_STAMPANTE)";
    }
    ProgrammaDiProva prova;
    prova.orologio().imposta(QDateTime(QDate(2026, 12, 13), QTime(10, 15)));
    StampanteQt qt;
    ASSERT_TRUE(qt.esiste(stampante)) << stampante.toStdString();
    RicevuteParcheggio ricevute(prova.programma(), qt);
    ASSERT_TRUE(ricevute.selezionaStampante(stampante));
    // The list of PDFs already in the folder is passed to attendiPdfNuovo together with the plate,
    // so an older file is not taken for this job.
    const QStringList prima = QDir(cartella).entryList({QStringLiteral("*.pdf")}, QDir::Files);

    RichiestaRicevutaIngresso entrata;
    entrata.soggiorno = soggiornoDiProva(ingresso::kOrario, Importo());
    entrata.pannello.primaOra = Importo::daEuro(2);
    entrata.pannello.oreSuccessive = Importo::daCentesimi(150);
    ricevute.ricevutaIngresso(entrata);
    EXPECT_TRUE(prova.messaggi().mostrati().empty());

    // CUPS hands the job to the PDF printer in the background
    const QString pdf = attendiPdfNuovo(cartella, prima, QStringLiteral("AB123CD"));
    ASSERT_FALSE(pdf.isEmpty()) << "nessun PDF in " << cartella.toStdString();

    // esegui runs a program, waits up to 60 s, and returns what it wrote to standard output.
    const auto esegui = [](const QString& programma, const QStringList& argomenti) {
        QProcess p;
        p.start(programma, argomenti);
        p.waitForFinished(60000);
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    const QString testo =
        esegui(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(testo.contains(QStringLiteral("AB123CD"))) << testo.toStdString();
    EXPECT_TRUE(testo.contains(QStringLiteral("2,00"))) << testo.toStdString();
    EXPECT_TRUE(testo.contains(QStringLiteral("1,50"))) << testo.toStdString();

    const QString info = esegui(QStringLiteral("pdfinfo"), {pdf});
    // 80 mm is 80 / 25.4 × 72 ≈ 226.8 points, so the page width starts with 226.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size: +226(\\.[0-9]+)? x"))))
        << info.toStdString();  // 80 mm wide

    QTemporaryDir immagini;
    const QString png = immagini.filePath(QStringLiteral("ricevuta-stampata"));
    // With -singlefile, pdftoppm renders one page at 300 dpi into the given name plus ".png",
    // which is the file zbarimg then reads.
    esegui(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
                                        QStringLiteral("-singlefile"), pdf, png});
    const QString codice =
        esegui(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), QStringLiteral("--raw"), png + ".png"});
    // With --raw, zbarimg prints only the decoded barcode text, which must be the plate.
    EXPECT_EQ(codice.trimmed(), QStringLiteral("AB123CD"));
}

}  // namespace
