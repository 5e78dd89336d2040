// The paper invoice's arithmetic and documents: the VAT rounded once to the
// cent in each mode, the lines of a stay and of subscription payments, what
// the template's work database and the archive receive, the thermal copies.
#include "invoicing/cliente_fattura.h"
#include "invoicing/fattura_cartacea.h"

#include <gtest/gtest.h>

namespace {

namespace fc = fattura_cartacea;
using fc::ModoIva;

// Parses a comma-decimal text such as "122,00" into an Importo. The optional from daTesto is
// dereferenced as it stands, so every text passed here is written to parse.
Importo euro(const char* testo) {
    return *Importo::daTesto(QString::fromLatin1(testo));
}

// Builds a minimal line: a "P.O" type and a cost, with every other field left at its default. Only
// the cost feeds the totals, so the description fields need not be filled.
fc::Riga riga(const char* costo) {
    fc::Riga r;
    r.tipo = QStringLiteral("P.O");
    r.costo = euro(costo);
    return r;
}

// Each case sums the line costs and applies one VAT mode. Aggiungi adds 22% on top: 100,00 becomes
// 122,00. Scorpora treats the sum as VAT-inclusive and splits it: 122,00 becomes 100,00 + 22,00.
// Esenzione leaves the VAT at zero.
TEST(FatturaCartacea, TotaliNeiTreModi) {
    struct Caso {
        std::vector<const char*> costi;
        ModoIva modo;
        const char* imponibile;
        const char* iva;
        const char* totale;
    };
    // In the third case 15,00 / 1,22 = 12,295..., and the split must still sum to 15,00. So the
    // VAT is taken to the cent once, as 2,70, and the imponibile is the rest, 12,30. The empty
    // list yields zero in all three fields.
    const Caso casi[] = {
        {{"100,00"}, ModoIva::Aggiungi, "100,00", "22,00", "122,00"},
        {{"122,00"}, ModoIva::Scorpora, "100,00", "22,00", "122,00"},
        {{"15,00"}, ModoIva::Scorpora, "12,30", "2,70", "15,00"},  // 2,7049... -> 2,70
        // the VAT of the sum (0,0198), not the sum of each line's VAT rounded (3 x 0,01)
        {{"0,03", "0,03", "0,03"}, ModoIva::Aggiungi, "0,09", "0,02", "0,11"},
        {{"0,25"}, ModoIva::Aggiungi, "0,25", "0,06", "0,31"},  // half a cent (0,055) goes up
        {{"10,00", "2,50"}, ModoIva::Esenzione, "12,50", "0,00", "12,50"},
        {{}, ModoIva::Aggiungi, "0,00", "0,00", "0,00"},
    };
    for (const Caso& c : casi) {
        std::vector<fc::Riga> righe;
        for (const char* costo : c.costi) righe.push_back(riga(costo));
        const fc::Totali t = fc::totali(righe, c.modo);
        EXPECT_EQ(t.imponibile, euro(c.imponibile)) << c.imponibile;
        EXPECT_EQ(t.iva, euro(c.iva)) << c.iva;
        EXPECT_EQ(t.totale, euro(c.totale)) << c.totale;
        // In every mode, Scorpora included, the shown imponibile and VAT must add up to the shown
        // total to the cent. A rounding applied to both parts separately could break this.
        EXPECT_EQ(t.imponibile + t.iva, t.totale);
        // ivaMostrata yields the VAT text for the printed documents. It is empty exactly when the
        // mode is Esenzione, and filled in the other two modes.
        EXPECT_EQ(fc::ivaMostrata(t).isEmpty(), c.modo == ModoIva::Esenzione);
    }
}

// A stay becomes an invoice line only once it is marked as paid. The lowercase plate set here
// checks that the description shows it uppercased.
TEST(FatturaCartacea, RigheDiUnaSostaEDeiPagamenti) {
    Soggiorno s;
    s.marca = QStringLiteral("FIAT");
    s.modello = QStringLiteral("PANDA");
    s.targa = QStringLiteral("ab123cd");
    s.oraEntrata = QStringLiteral("08:10");
    s.oraUscita = QStringLiteral("10:40");
    s.tempo = QStringLiteral("02:30");
    s.costo = euro("5,00");
    s.pagatoDopo = euro("1,50");
    EXPECT_FALSE(fc::rigaSosta(s));  // not paid: no line
    s.pagato = true;
    struct Caso {
        TipoSosta tipo;
        const char* sigla;
    };
    // Each kind of stay maps to a short type code on the line. The convenzione kind, built here
    // with 3, gives "P.C", and Speciale gives an empty code. The same stay is reused, and only
    // tipoSosta changes between rounds.
    for (const Caso& c : {Caso{{GenereSosta::Orario}, "P.O"}, Caso{{GenereSosta::Notturno}, "P.N"},
                          Caso{{GenereSosta::Giornaliero}, "P.G"}, Caso{TipoSosta::convenzione(3), "P.C"},
                          Caso{{GenereSosta::Personalizzato}, "P.P"}, Caso{{GenereSosta::Speciale}, ""}}) {
        s.tipoSosta = c.tipo;
        EXPECT_EQ(fc::rigaSosta(s)->tipo, QString::fromLatin1(c.sigla));
    }
    const fc::Riga sosta = *fc::rigaSosta(s);
    // The line's cost is costo plus pagatoDopo: 5,00 + 1,50 = 6,50.
    EXPECT_EQ(sosta.costo, euro("6,50"));  // what the stay cost in all
    // The first descriptive field joins make and model, then the plate in brackets, uppercased
    // from "ab123cd".
    EXPECT_EQ(sosta.campi[0], QStringLiteral("FIAT PANDA (AB123CD)"));

    abbonati::Mezzo m;
    m.marca = QStringLiteral("RENAULT");
    m.modello = QStringLiteral("CLIO");
    abbonati::Pagamento p;
    p.id = 41;
    p.importo = euro("80,00");
    EXPECT_FALSE(fc::rigaAbbonamento(p, m));  // no plate: left out
    m.targa = QStringLiteral("EF456GH");
    const fc::Riga abbonamento = *fc::rigaAbbonamento(p, m);
    EXPECT_EQ(abbonamento.tipo, QStringLiteral("ABB"));
    EXPECT_EQ(abbonamento.idPagamento, 41);

    // The head, in order: invoice number, date, company name, address, VAT number, an empty field,
    // and the payment mode.
    fc::Testata t{7,
                  QDate(2026, 12, 14),
                  QStringLiteral("ROSSI SRL"),
                  QStringLiteral("Via Roma 1, Bologna"),
                  QStringLiteral("01234567890"),
                  QString(),
                  QStringLiteral("Contanti")};
    // The report receives the line and the fixed fields for the template. In Scorpora, 6,50 / 1,22
    // = 5,327... gives an imponibile of 5,33 and VAT of 6,50 - 5,33 = 1,17, each formatted with
    // the euro sign.
    const DatiReport sostaReport = fc::datiReport(t, fc::Fonte::Parcheggio, {sosta}, ModoIva::Scorpora);
    EXPECT_EQ(sostaReport.righe.at(0).value(QStringLiteral("rep_mob_Descrizione")),
              QStringLiteral("FIAT PANDA (AB123CD)- E. 08:10- U. 10:40- Tempo 02:30"));
    EXPECT_EQ(sostaReport.fisso.value(QStringLiteral("imponibile")), QStringLiteral("€ 5,33"));
    EXPECT_EQ(sostaReport.fisso.value(QStringLiteral("Iva")), QStringLiteral("€ 1,17"));
    // When VAT applies, the "Esenzione" field holds the word "Iva". Under exemption it holds the
    // franchigia text and the "Iva" field is empty.
    EXPECT_EQ(sostaReport.fisso.value(QStringLiteral("Esenzione")), QStringLiteral("Iva"));
    // The template gets the date as dd/MM/yyyy.
    EXPECT_EQ(sostaReport.fisso.value(QStringLiteral("rep_data")), QStringLiteral("14/12/2026"));

    m.modello = QString(80, QLatin1Char('M'));  // the description is cut before its ")"
    const DatiReport rette =
        fc::datiReport(t, fc::Fonte::Abbonamenti, {*fc::rigaAbbonamento(p, m)}, ModoIva::Esenzione);
    const QString descrizione = rette.righe.at(0).value(QStringLiteral("rep_mob_Descrizione"));
    // "Abbonamento Veicolo Targa EF456GH Modello " followed by 80 letters is too long, so the
    // description is held to 76 characters. The cut falls inside the model, and the closing ")" is
    // still appended after it.
    EXPECT_EQ(descrizione.size(), 76);
    EXPECT_TRUE(descrizione.startsWith(QStringLiteral("Abbonamento Veicolo Targa EF456GH Modello MMM")));
    EXPECT_TRUE(descrizione.endsWith(QStringLiteral("M)")));
    EXPECT_EQ(rette.fisso.value(QStringLiteral("Esenzione")),
              QStringLiteral("Operazione in franchigia da Iva"));
    EXPECT_EQ(rette.fisso.value(QStringLiteral("Iva")), QString());
}

// The archive keeps each line's own VAT; the thermal invoice comes in two copies.
TEST(FatturaCartacea, ArchivioEStampaTermica) {
    fc::Riga a = riga("122,00");
    a.campi = {QStringLiteral("FIAT PANDA (AB123CD)"), QStringLiteral("08:10"), QStringLiteral("10:40"),
               QStringLiteral("02:30")};
    // The archive keeps each line's own split. The Scorpora line of 122,00 is stored as a price of
    // 100,00, a total of 122,00 and a VAT text of "€ 22,00". Under Esenzione the VAT text is left
    // empty.
    const auto archivio = fc::righeArchivio({a}, ModoIva::Scorpora);
    ASSERT_EQ(archivio.size(), 1u);
    EXPECT_EQ(archivio[0].descrizione, QStringLiteral("FIAT PANDA (AB123CD), 08:10, 10:40, 02:30"));
    EXPECT_EQ(archivio[0].prezzo, euro("100,00"));
    EXPECT_EQ(archivio[0].prezzoTotale, euro("122,00"));
    EXPECT_EQ(archivio[0].iva, QStringLiteral("€ 22,00"));
    EXPECT_EQ(fc::righeArchivio({a}, ModoIva::Esenzione)[0].iva, QString());

    fc::Testata t{12,
                  QDate(2026, 12, 14),
                  QStringLiteral("ROSSI SRL"),
                  QStringLiteral("Via Roma 1"),
                  QStringLiteral("01234567890"),
                  QString(),
                  QStringLiteral("Contanti")};
    // The thermal document takes the head, the lines, the mode and the garage's own header lines,
    // which are printed at the top of each copy.
    const DocumentoStampa d = fc::termica(t, fc::Fonte::Parcheggio, {a}, ModoIva::Scorpora,
                                          {QStringLiteral("GARAGE CENTRALE"), QStringLiteral("Via Po 3"),
                                           QStringLiteral("Torino"), QStringLiteral("P.IVA 09876543210")},
                                          true);
    // testoDelDocumento yields one list of text lines per print job. Both jobs must be the same
    // copy.
    const auto lavori = testoDelDocumento(d);
    ASSERT_EQ(lavori.size(), 2u);
    EXPECT_EQ(lavori[0], lavori[1]);
    // Header lines are indented by one space, or four for the street. The invoice data use labels
    // padded to one width, and a dashed rule closes the body before the greeting.
    EXPECT_EQ(lavori[0],
              (QStringList{
                  QString(), QStringLiteral(" GARAGE CENTRALE"), QStringLiteral("    Via Po 3"),
                  QStringLiteral(" Torino"), QStringLiteral(" P.IVA 09876543210"), QString(),
                  QStringLiteral(" Fatt. N. : 12 del 14/12/2026"), QStringLiteral(" Rag. Soc.: ROSSI SRL"),
                  QStringLiteral(" Via,Città: Via Roma 1"), QStringLiteral(" Par. IVA : 01234567890"),
                  QStringLiteral(" Veicolo  : FIAT PANDA (AB123CD)"), QStringLiteral(" Imponib  : € 100,00"),
                  QStringLiteral(" Iva.     : € 22,00"), QStringLiteral(" Totale.  : € 122,00"),
                  QStringLiteral(" ----------------------------------------"),
                  QStringLiteral("     Auguri di Buone Feste ")}));
}

TEST(ClientiFattura, IndirizzoSenzaLePartiVuote) {
    ClienteFattura c;
    c.via = QStringLiteral("Via Roma 1");
    c.cap = QStringLiteral("40121");
    // indirizzo joins only the parts that are filled. With just street and postcode set there is a
    // single ", " between them, and no stray separators.
    EXPECT_EQ(c.indirizzo(), QStringLiteral("Via Roma 1, 40121"));
    c.codiceUnivoco = QStringLiteral("0000000XYZ");
    // perArchivio may blank the typed unique code when saving a new client. The first code comes
    // back empty, while the second is stored exactly as typed.
    EXPECT_EQ(clienti_fattura::perArchivio(c, clienti_fattura::Provenienza::NuovoCliente).codiceUnivoco,
              QString());
    c.codiceUnivoco = QStringLiteral("M5UXCR1");
    EXPECT_EQ(clienti_fattura::perArchivio(c, clienti_fattura::Provenienza::NuovoCliente).codiceUnivoco,
              QStringLiteral("M5UXCR1"));
}

}  // namespace
