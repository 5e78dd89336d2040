/*
 * Checks the report texts: the end-of-day summary by stay type, the price list text, and the list
 * of stays not yet completed. The helper pagato builds paid stays as input. The helper righe turns
 * a print document into its non-empty lines, so the summary can be compared line by line.
 */
#include "parking/ingresso.h"
#include "parking/resoconti.h"

#include <gtest/gtest.h>

namespace {

// Builds a stay marked as paid. The optional from Importo::daTesto is dereferenced directly, so
// every cost passed in must be readable amount text.
Soggiorno pagato(const QString& tipo, const char* costo) {
    Soggiorno s;
    s.tipoSosta = TipoSosta::daTesto(tipo);
    s.costo = *Importo::daTesto(QString::fromLatin1(costo));
    s.pagato = true;
    return s;
}

// Each Testo operation is added to the current line, and each NuovaRiga starts a new one. Empty
// lines are then removed. For example, Testo "a", NuovaRiga, NuovaRiga, Testo "b" gives {"a", "",
// "b"}, which becomes {"a", "b"}.
QStringList righe(const DocumentoStampa& d) {
    QStringList testo{QString()};
    for (const auto& op : d.operazioni()) {
        if (const auto* t = std::get_if<DocumentoStampa::Testo>(&op)) testo.back() += t->testo;
        if (std::holds_alternative<DocumentoStampa::NuovaRiga>(op)) testo << QString();
    }
    testo.removeAll(QString());
    return testo;
}

TEST(Resoconti, FineGiornataPerTipo) {
    // The two hourly stays, 3,50 and 2,00, add up to the single Orario line of 5,50. Every type
    // still gets a line when it is 0,00. The total is 5,50 + 18,00 + 5,00 = 28,50.
    const auto d = resoconti::resocontoGiorno(
        QDate(2026, 12, 10),
        {pagato(ingresso::kOrario, "3,50"), pagato(ingresso::kOrario, "2,00"),
         pagato(ingresso::tipoConvenzione(4), "5,00"), pagato(ingresso::kGiornaliero, "18,00")});
    EXPECT_EQ(righe(d), (QStringList{"Stampa Fine Giornata ", "Data : 10/12/2026",
                                     QString(40, QLatin1Char('-')), "Orario: € 5,50", "Giornaliero: € 18,00",
                                     "Notturno: € 0,00", "In Convenzione: € 5,00", "Personalizzato: € 0,00",
                                     "Speciale: € 0,00", QString(40, QLatin1Char('-')), "Totale : € 28,50"}));
}

TEST(Resoconti, PalloncinoTariffeENonEspletati) {
    Listino l;
    // The first two amounts of category C show up in testo[1] as 1,50 and 1,00.
    l.categorie[QStringLiteral("C")] = {Importo::daCentesimi(150), Importo::daEuro(1), Importo::daEuro(10),
                                        Importo::daEuro(8)};
    const QStringList testo =
        resoconti::testoTariffe(l, {{1, QStringLiteral("furgoni"), QStringLiteral("f2"), QStringLiteral("K"),
                                     Importo::daEuro(5), Importo::daEuro(4), true}})
            .split(QLatin1Char('\n'));
    EXPECT_EQ(testo[1], QStringLiteral("(F4) Moto 1° Ora: € 1,50 Ore Succ. € 1,00"));
    EXPECT_TRUE(testo.contains(QStringLiteral("(F2) 'FURGONI' Prima Ora: € 5,00 Ora Successiva: € 4,00")));
    EXPECT_EQ(testo.size(), 30);  // four headings, 18 prices, three blank lines, five auxiliary lines

    Soggiorno s;
    s.data = QDate(2026, 12, 9);
    s.tipoSosta = {GenereSosta::Notturno};
    s.marca = QStringLiteral("FIAT");
    s.modello = QStringLiteral("PANDA");
    s.targa = QStringLiteral("AB123CD");
    EXPECT_EQ(
        resoconti::testoNonEspletati({s}),
        QStringLiteral(" Esistono1 indicazione/i di Veicoli non espletate\n1) Data ingresso: 09/12/2026\n"
                       "Parcheggio: Notturno, FIAT PANDA, (AB123CD)"));
    // With no stays the text is empty, and not even the heading line is produced.
    EXPECT_TRUE(resoconti::testoNonEspletati({}).isEmpty());
}

}  // namespace
