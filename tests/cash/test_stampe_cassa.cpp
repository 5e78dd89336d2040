// The cash register's printouts compared as text.
#include "cash/stampe_cassa.h"

#include "support/righe_di_testo.h"

#include <gtest/gtest.h>

namespace {

TEST(StampeCassa, StampaChiusura) {
    stampe_cassa::Chiusura c;
    c.intestazione = QStringLiteral("AUTORIMESSA CENTRALE");
    c.operatore = QStringLiteral("MARIO");
    c.data = QDate(2026, 12, 13);
    c.ora = QTime(20, 15, 42);
    c.parcheggi = Importo::daCentesimi(2000);
    c.abbonamenti = Importo::daEuro(60);
    c.iniziale = Importo::daEuro(150);
    c.totale = Importo::daEuro(230);
    const auto lavori = testoDelDocumento(stampe_cassa::chiusura(c));
    ASSERT_EQ(lavori.size(), 1u);
    EXPECT_EQ(righeComeTesto(lavori[0]),
              righeComeTesto({"AUTORIMESSA CENTRALE", "Stampa Chiusura ", "", "Oper. MARIO",
                              "Data: 13/12/26 - Ore: 20:15", "---------------------", "Parcheggi: € 20,00",
                              "Abbonamenti: € 60,00", "Cifra Iniziale: € 150,00", "---------------------",
                              "Totale : € 230,00", ""}));
}

TEST(StampeCassa, ListaDeiParcheggiAColonne) {
    stampe_cassa::Movimenti m;
    m.operatore = QStringLiteral("MARIO");
    m.dataApertura = QStringLiteral("13/12/2026");
    m.oraApertura = QStringLiteral("08:00:00");
    m.cifraApertura = QStringLiteral("150,00");
    m.dataChiusura = QStringLiteral("13/12/2026");
    m.oraChiusura = QStringLiteral("20:15:42");
    m.cifraChiusura = QStringLiteral("230,00");
    m.incassoNetto = Importo::daEuro(80);
    m.soste = {{"13/12/2026", "In Convenzione 12", "AB123CD", "09.00", "10.30", "1:30", "3,50"},
               {"13/12/2026", "Giornaliero", "CD456EF", "08.10", "18.00", "9:50", "1.012,00"}};
    m.totaleSoste = QStringLiteral("1.015,50");
    const auto lavori = testoDelDocumento(stampe_cassa::listaMovimenti(m, stampe_cassa::Lista::Parcheggi));
    ASSERT_EQ(lavori.size(), 1u);
    const QString regola = QStringLiteral("  ") + QString(136, u'-');
    QStringList attesa{
        "", " Utente: MARIO", " Data Apert.: 13/12/2026 - 08:00:00 Cifra: 150,00",
        " Data Chius.: 13/12/2026 - 20:15:42 Cifra: 230,00" + QString(15, u' ') +
            " Incasso Netto: € 80,00",  // col 65
        regola,
        "  data                Parcheggio      Targa         Entrata       Uscita         Tempo          "
        "Costo   ",
        regola,
        // at columns 3, 23 and 39; then ending at columns 57, 71, 86 and 101
        "  13/12/2026          In Convenzione  AB123CD       09.00         10.30           1:30           "
        "3,50",
        regola,
        "  13/12/2026          Giornaliero     CD456EF       08.10         18.00           9:50       "
        "1.012,00",
        regola, QString(91, u' ') + "€ 1.015,50",  // column 100 - 8
    };
    for (int i = 0; i < 7; ++i) attesa << "";
    attesa << QStringLiteral("  Timbro") + QString(122, u' ') + QStringLiteral("Firma ");
    for (int i = 0; i < 15; ++i) attesa << "";
    EXPECT_EQ(righeComeTesto(lavori[0]), righeComeTesto(attesa));
}

}  // namespace
