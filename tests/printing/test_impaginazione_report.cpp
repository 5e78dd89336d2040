// Report templates laid out on A4 pages, compared as the text of each page.
#include "printing/impaginazione_report.h"
#include "printing/modelli_report.h"
#include "support/righe_di_testo.h"

#include <gtest/gtest.h>

namespace {

// A fixed print time. It appears as "Stampato il" in every page heading.
const QDateTime kStampa(QDate(2024, 4, 2), QTime(9, 30));

// A paid-fees list of `quante` subscriptions, written in the work database's order (not by plate).
DatiReport retteDiProva(int quante) {
    // Titolo and Genere fill the heading's title and "Periodo" lines. In the rows, key Tipo
    // carries the plate and key Targa the amount, as the Targa and Retta columns of the expected
    // lines show.
    DatiReport dati;
    dati.fisso = {{QStringLiteral("Titolo"), QStringLiteral("RETTE PAGATE")},
                  {QStringLiteral("Genere"), QStringLiteral("01/03/2024 - 31/03/2024")}};
    // Rows are added from quante down to 1, so the input is in reverse plate order and the tests
    // can see the report sort them. i is zero-padded to three digits: i = 1 gives "CLIENTE 001",
    // "011 55001" and "AB001CD", while Altro stays unpadded as "P1".
    for (int i = quante; i >= 1; --i)
        dati.righe.push_back(
            {{QStringLiteral("Cliente"), QStringLiteral("CLIENTE %1").arg(i, 3, 10, QLatin1Char('0'))},
             {QStringLiteral("Tel"), QStringLiteral("011 55%1").arg(i, 3, 10, QLatin1Char('0'))},
             {QStringLiteral("Veicolo"), QStringLiteral("Auto")},
             {QStringLiteral("Marca"), QStringLiteral("FIAT")},
             {QStringLiteral("Modello"), QStringLiteral("PANDA")},
             {QStringLiteral("Tipo"), QStringLiteral("AB%1CD").arg(i, 3, 10, QLatin1Char('0'))},
             {QStringLiteral("Targa"), QStringLiteral("80,00")},
             {QStringLiteral("Tada_Arrivo"), QStringLiteral("05/03/2024")},
             {QStringLiteral("Altro"), QStringLiteral("P%1").arg(i)}});
    return dati;
}

// Returns up to quante lines of one page starting at da. at() throws on a page index that does not
// exist.
QStringList righe(const std::vector<QStringList>& pagine, size_t pagina, int da, int quante) {
    return pagine.at(pagina).mid(da, quante);
}

TEST(ImpaginazioneReport, DuePagineConIntestazioneRipetuta) {
    const ModelloReport* modello = modelloReport(QStringLiteral("report_rette"));
    ASSERT_NE(modello, nullptr);
    const DocumentoStampa doc = impaginaReport(*modello, retteDiProva(100), kStampa);
    ASSERT_EQ(doc.lavori().size(), 1u);  // one print job, its pages separated by page breaks
    const std::vector<QStringList> pagine = testoDellePagine(doc);
    ASSERT_EQ(pagine.size(), 2u);
    // printed to a text file: the pages one after the other, a form feed between them
    const QStringList comeTesto = testoDelDocumento(doc).at(0);
    EXPECT_EQ(comeTesto.count(QStringLiteral("\f")), 1);
    EXPECT_EQ(comeTesto.indexOf(QStringLiteral("\f")), pagine[0].size());

    const QStringList primaPagina = {
        "RETTE PAGATE                                                                                     "
        "Pag. 1/2",
        "Periodo: 01/03/2024 - 31/03/2024                                                   Stampato il "
        "02/04/2024",
        "",
        "Cliente              Telefono    Veicolo   Marca     Modello    Targa        Retta  Data       "
        "Ubicazione",
        "===================================================================================================="
        "=====",
        "CLIENTE 001          011 55001   Auto      FIAT      PANDA      AB001CD      80,00  05/03/2024 P1",
        "CLIENTE 002          011 55002   Auto      FIAT      PANDA      AB002CD      80,00  05/03/2024 P2",
    };
    // The first seven lines are the five heading lines plus the first two rows, already in
    // ascending plate order even though they were supplied in reverse.
    EXPECT_EQ(righe(pagine, 0, 0, 7), primaPagina) << righeComeTesto(pagine[0]);

    // the heading again on the second page, the rows going on in plate order, the totals at the end
    const QStringList secondaPagina = pagine[1];
    QStringList intestazione = primaPagina.mid(0, 5);
    intestazione[0].replace(QStringLiteral("Pag. 1/2"), QStringLiteral("Pag. 2/2"));
    EXPECT_EQ(secondaPagina.mid(0, 5), intestazione) << righeComeTesto(secondaPagina);
    // The rows on page 1 are its line count minus the five heading lines. The last of them is row
    // number sullaPrima, and page 2's first row, at index 5, is sullaPrima + 1.
    const int sullaPrima = int(pagine[0].size()) - 5;
    EXPECT_EQ(
        pagine[0].last(),
        QStringLiteral(
            "CLIENTE %1          011 55%1   Auto      FIAT      PANDA      AB%1CD      80,00  05/03/2024 P%2")
            .arg(sullaPrima, 3, 10, QLatin1Char('0'))
            .arg(sullaPrima));
    EXPECT_TRUE(secondaPagina[5].startsWith(
        QStringLiteral("CLIENTE %1").arg(sullaPrima + 1, 3, 10, QLatin1Char('0'))));
    // The report ends with a rule of 105 dashes, the count and the total: 100 × 80,00 = 8.000,00.
    EXPECT_EQ(
        secondaPagina.mid(secondaPagina.size() - 3),
        (QStringList{QString(105, u'-'), "N. Rette: 100",
                     "Importo Totale:                                                           8.000,00"}))
        << righeComeTesto(secondaPagina);
}

// Grouped by paid or not, sorted by plate inside each group, a total per group and one for all;
// amounts summed exactly and shown with thousands, long texts cut to their column.
TEST(ImpaginazioneReport, GruppiOrdineETotali) {
    const ModelloReport* modello = modelloReport(QStringLiteral("report_rette_extra"));
    ASSERT_NE(modello, nullptr);
    DatiReport dati;
    dati.fisso = {{QStringLiteral("Titolo"), QStringLiteral("PAGAMENTI EXTRA ABBONATI")},
                  {QStringLiteral("Genere"), QStringLiteral("01/03/2024 - 31/03/2024")}};
    // In this template, Veicolo carries the service, Tipo the plate, Targa the amount and Altro
    // the paid flag that the rows are grouped by.
    const auto extra = [](const char* data, const char* cliente, const char* servizio, const char* targa,
                          const char* importo, const char* pagato) {
        return DatiReport::Riga{{QStringLiteral("Tada_Arrivo"), QString::fromUtf8(data)},
                                {QStringLiteral("Cliente"), QString::fromUtf8(cliente)},
                                {QStringLiteral("Veicolo"), QString::fromUtf8(servizio)},
                                {QStringLiteral("Tipo"), QString::fromUtf8(targa)},
                                {QStringLiteral("Targa"), QString::fromUtf8(importo)},
                                {QStringLiteral("Altro"), QString::fromUtf8(pagato)}};
    };
    // The input alternates Si, No, Si, No. The expected layout puts the "No" group first, orders
    // each group by plate with the empty plate first, and writes "1234,5" as 1.234,50. The group
    // totals are 15,00 + 10,00 = 25,00 and 0,50 + 1.234,50 = 1.235,00, the grand total is
    // 1.260,00, and "Lavaggio completo interno" is cut to its column with an ellipsis.
    dati.righe = {
        extra("12/03/2024", "ROSSI MARIO", "Lavaggio completo interno", "ZZ999ZZ", "1234,5", "Si"),
        extra("02/03/2024", "BIANCHI ANNA", "Gonfiaggio", "AA111AA", "10", "No"),
        extra("20/03/2024", "VERDI LUCA", "Custodia chiavi", "BB222BB", "0,50", "Si"),
        extra("15/03/2024", "PASSANTE", "Lavaggio", "", "15,00", "No"),
    };
    const std::vector<QStringList> pagine = testoDellePagine(impaginaReport(*modello, dati, kStampa));
    ASSERT_EQ(pagine.size(), 1u);
    const QStringList attese = {
        "PAGAMENTI EXTRA ABBONATI                                                                  Pag. 1/1",
        "Periodo: 01/03/2024 - 31/03/2024                                            Stampato il 02/04/2024",
        "",
        "Data       Cliente            Telefono    Servizio         Marca     Modello    Targa      Importo",
        "==================================================================================================",
        "Pagato: No",
        "15/03/2024 PASSANTE                       Lavaggio                                           15,00",
        "02/03/2024 BIANCHI ANNA                   Gonfiaggio                            AA111AA      10,00",
        "  N. Extra: 2",
        "  Importo Totale:                                                                            25,00",
        "",
        "Pagato: Si",
        "20/03/2024 VERDI LUCA                     Custodia chiavi                       BB222BB       0,50",
        "12/03/2024 ROSSI MARIO                    Lavaggio comple…                      ZZ999ZZ   1.234,50",
        "  N. Extra: 2",
        "  Importo Totale:                                                                         1.235,00",
        "",
        "--------------------------------------------------------------------------------------------------",
        "N. Extra: 4",
        "Importo Totale:                                                                           1.260,00",
    };
    EXPECT_EQ(pagine[0], attese) << righeComeTesto(pagine[0]);
}

// Rows enough to fill the first page exactly: the totals, kept together, open a second page
// that still carries the heading; an empty list is one page with totals of nothing.
TEST(ImpaginazioneReport, PaginaPienaEListaVuota) {
    const ModelloReport* modello = modelloReport(QStringLiteral("report_rette"));
    ASSERT_NE(modello, nullptr);
    // The rows per page come from a 200-row report: page 1's line count minus its five heading
    // lines.
    const size_t perPagina =
        testoDellePagine(impaginaReport(*modello, retteDiProva(200), kStampa))[0].size() - 5;
    // With exactly that many rows, page 1 is full of rows. The three total lines then go to page
    // 2, which carries only the heading and those lines.
    const std::vector<QStringList> piena =
        testoDellePagine(impaginaReport(*modello, retteDiProva(int(perPagina)), kStampa));
    ASSERT_EQ(piena.size(), 2u);
    EXPECT_EQ(piena[0].size(), perPagina + 5);
    EXPECT_TRUE(piena[0][0].endsWith(QStringLiteral("Pag. 1/2")));
    EXPECT_TRUE(piena[1][0].endsWith(QStringLiteral("Pag. 2/2")));
    EXPECT_EQ(piena[1].mid(5),
              (QStringList{QString(105, u'-'), "N. Rette: " + QString::number(perPagina), piena[1].last()}));

    // With zero rows the loop adds nothing. The report is a single page whose heading is followed
    // by the rule, "N. Rette: 0" and a total of 0,00.
    DatiReport vuoto = retteDiProva(0);
    const std::vector<QStringList> nessuna = testoDellePagine(impaginaReport(*modello, vuoto, kStampa));
    ASSERT_EQ(nessuna.size(), 1u);
    EXPECT_EQ(
        nessuna[0].mid(5),
        (QStringList{QString(105, u'-'), "N. Rette: 0",
                     "Importo Totale:                                                               0,00"}))
        << righeComeTesto(nessuna[0]);
}

}  // namespace
