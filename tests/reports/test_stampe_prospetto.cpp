// The report window's printouts without a template, compared as text.
#include "reports/stampe_prospetto.h"

#include "support/righe_di_testo.h"

#include <gtest/gtest.h>

namespace {

using prospetto::RigaConvenzione;

// Two November stays of the same convention, 4,50 each, so the lists below total 9,00 over 2
// vehicles. oggi is the date printed beside the signature.
stampe_prospetto::ListaConvenzione listaDiProva() {
    stampe_prospetto::ListaConvenzione l;
    l.convenzione = QStringLiteral("HOTEL ROMA");
    l.dal = QDate(2026, 11, 1);
    l.al = QDate(2026, 11, 30);
    l.oggi = QDate(2026, 12, 13);
    const QString tipo = QStringLiteral("In Convenzione         12345");
    l.righe = {
        {tipo, QStringLiteral("HOTEL ROMA"), Importo::daCentesimi(450), QDate(2026, 11, 3),
         QStringLiteral("08:10"), QStringLiteral("18:05"), QStringLiteral("9:55"), QStringLiteral("AB123CD")},
        {tipo, QStringLiteral("HOTEL ROMA"), Importo::daCentesimi(450), QDate(2026, 11, 28),
         QStringLiteral("22:00"), QStringLiteral("07:30"), QStringLiteral("9:30"),
         QStringLiteral("EF456GH")}};
    return l;
}

TEST(StampeProspetto, RiepilogoSulRotolo) {
    stampe_prospetto::Riepilogo r;
    r.carattere = QStringLiteral("DejaVu Sans Mono");
    r.intestazione = QStringLiteral("AUTORIMESSA CENTRALE");
    r.dal = QDate(2026, 11, 1);
    r.al = QDate(2026, 11, 30);
    // In each Riga, the number comes first, then the kind, and the cost last. Hourly: 350 + 1000 =
    // 1350 cents, or 13,50. Speciale: 1.200,00. Total: 1.213,50, with a dot grouping the
    // thousands.
    r.totali = prospetto::totali(std::vector<prospetto::Riga>{
        {1, QStringLiteral("Orario"), {}, {}, {}, {}, {}, {}, {}, {}, Importo::daCentesimi(350)},
        {2, QStringLiteral("Orario"), {}, {}, {}, {}, {}, {}, {}, {}, Importo::daEuro(10)},
        {3, QStringLiteral("Speciale"), {}, {}, {}, {}, {}, {}, {}, {}, Importo::daEuro(1200)}});
    const auto lavori = testoDelDocumento(stampe_prospetto::riepilogoTermico(r));
    ASSERT_EQ(lavori.size(), 1u);
    EXPECT_EQ(righeComeTesto(lavori[0]),
              righeComeTesto({"AUTORIMESSA CENTRALE", "Stampa Parcheggi ",
                              "intervallo Data : ", "Da 01/11/26 a 30/11/26", "---------------------",
                              "Orario: 2 - (13,50)", "Notturno: 0 - (0,00)", "Giornaliero: 0 - (0,00)",
                              "In Convenzione: 0 - (0,00)", "Personalizzato: 0 - (0,00)",
                              "Speciale: 1 - (1.200,00)", "---------------------", "Totale : 1.213,50", ""}));
}

TEST(StampeProspetto, ConvenzioneSulRotolo) {
    // The thermal list for one convention, checked line by line against the expected text.
    const auto lavori = testoDelDocumento(stampe_prospetto::convenzioneTermica(listaDiProva()));
    ASSERT_EQ(lavori.size(), 1u);
    // The rules are 34 dashes, the width of the roll's lines.
    const QString trattini(34, u'-');
    EXPECT_EQ(righeComeTesto(lavori[0]),
              righeComeTesto({"", "Conv.: HOTEL ROMA", "Cifra:4,50", "Stampa:01/11/26 al.30/11/26", trattini,
                              "Data     Ora E.Ora U.Tempo Targa", trattini,
                              // payment day at 1, entry 10, exit 16, duration 22, plate 28
                              "03/11/26 08:10 18:05 9:55  AB123CD", trattini,
                              "28/11/26 22:00 07:30 9:30  EF456GH", trattini, "  ",
                              // the figures and the day end at column 33
                              "                 Totale:     9,00", "                 Veicoli:       2", "",
                              "", "", "", "  Firma                13/12/2026", "", "", "", "", ""}));
}

TEST(StampeProspetto, ConvenzioneSuA4SottoLeIntestazioni) {
    // The same convention list laid out for an A4 page.
    const auto lavori = testoDelDocumento(stampe_prospetto::convenzioneA4(listaDiProva()));
    ASSERT_EQ(lavori.size(), 1u);
    const QStringList& righe = lavori[0];
    const QString colonne = QStringLiteral(
        " Cifra Patt.    Data              Ora E.         Ora U.          Tempo Perm.        Targa");
    ASSERT_GE(righe.size(), 12);
    EXPECT_EQ(righe[0], QStringLiteral("Nome Convenzione: HOTEL ROMA"));
    EXPECT_EQ(righe[1], QStringLiteral(" Intervallo di Stampa dal.01/11/2026 al.30/11/2026"));
    EXPECT_EQ(righe[2], QStringLiteral("  Stampata il : 13/12/2026"));
    EXPECT_EQ(righe[4], colonne);
    const QString prima = righe[6];
    for (const char* testo : {"4,50", "03/11/2026", "08:10", "18:05", "9:55", "AB123CD"}) {
        const QString t = QString::fromUtf8(testo);
        EXPECT_TRUE(prima.contains(t)) << prima.toStdString() << " " << testo;
    }
    // The plate and the date start at the same column as their headings, so each value sits under
    // its title.
    EXPECT_EQ(prima.indexOf(QStringLiteral("AB123CD")), colonne.indexOf(QStringLiteral("Targa")));
    EXPECT_EQ(prima.indexOf(QStringLiteral("03/11/2026")), colonne.indexOf(QStringLiteral("Data")));
    EXPECT_TRUE(righe.contains(QStringLiteral("Totale: 9,00")));
    EXPECT_TRUE(righe.contains(QStringLiteral("Veicoli: 2")));
}

}  // namespace
