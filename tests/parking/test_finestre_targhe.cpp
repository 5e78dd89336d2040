#include "parking/Dettaglio_Veicolo.h"
#include "parking/Lista_targhe.h"
#include "parking/ModelloArchivioTarghe.h"
#include "parking/parcheggio_scritture.h"
#include "parking/parcheggio_sql.h"
#include "parking/targhe_scritture.h"
#include "parking/targhe_sql.h"
#include "support/programma_di_prova.h"
#include "support/schermata.h"

#include <gtest/gtest.h>

namespace {

Soggiorno soggiorno(const QString& targa, const QString& tipo, bool pagato) {
    Soggiorno s;
    s.data = QDate(2026, 12, 13);
    s.targa = targa;
    s.tipoSosta = TipoSosta::daTesto(tipo);
    s.oraEntrata = QStringLiteral("09:00");
    s.pagato = pagato;
    return s;
}

TEST(FinestreTarghe, DettaglioConAnteprimaSoloPerUnOrarioDaPagare) {
    ProgrammaDiProva prova;
    prova.orologio().imposta(QDateTime(QDate(2026, 12, 13), QTime(10, 30)));
    Soggiorno s = soggiorno(QStringLiteral("AB123CD"), QStringLiteral("Orario"), false);
    s.conta = parcheggio_sql::registraIngresso(prova.db(), s);
    tariffe::Pannello pannello;
    pannello.primaOra = Importo::daEuro(2);
    pannello.oreSuccessive = Importo::daCentesimi(150);
    Dettaglio_Veicolo dettaglio(prova.programma(), s, pannello);
    dettaglio.show();
    salvaSchermata(&dettaglio, QStringLiteral("dettaglio_veicolo"));
    EXPECT_EQ(dettaglio.righe(), 1);
    EXPECT_EQ(dettaglio.anteprima(), QStringLiteral("Tempo Trascorso 1:30    Costo 3,50"));
    EXPECT_TRUE(
        parcheggio_sql::soggiornoApertoConTarga(prova.db(), s.targa, s.data).has_value());  // nothing written

    Dettaglio_Veicolo pagato(prova.programma(),
                             soggiorno(QStringLiteral("XX999XX"), QStringLiteral("Orario"), true), pannello);
    pagato.show();
    EXPECT_EQ(pagato.righe(), 0);
    EXPECT_TRUE(pagato.anteprima().isEmpty());
}

TEST(FinestreTarghe, ArchivioTargaDoppiaRifiutata) {
    ProgrammaDiProva prova;
    targhe_sql::aggiungi(prova.db(), {0,
                                      QStringLiteral("AB123CD"),
                                      QStringLiteral("FIAT"),
                                      QStringLiteral("500"),
                                      QStringLiteral("P"),
                                      {}});
    targhe_sql::aggiungi(prova.db(), {0,
                                      QStringLiteral("EF456GH"),
                                      QStringLiteral("FIAT"),
                                      QStringLiteral("PANDA"),
                                      QStringLiteral("P"),
                                      {}});
    Lista_targhe targhe(prova.programma());
    targhe.show();
    salvaSchermata(&targhe, QStringLiteral("gestione_targhe"));
    ModelloArchivioTarghe& m = targhe.archivio();
    ASSERT_EQ(m.rowCount(), 2);
    m.impostaModificabile(true);
    EXPECT_FALSE(
        m.setData(m.index(1, ModelloArchivioTarghe::Targa), QStringLiteral("ab123cd"), Qt::EditRole));
    ASSERT_EQ(prova.messaggi().mostrati().size(), 1u);
    EXPECT_EQ(prova.messaggi().mostrati()[0].testo,
              QStringLiteral("Attenzione targa già assegnata ad altro veicolo"));
    EXPECT_EQ(m.index(1, ModelloArchivioTarghe::Targa).data().toString(), QStringLiteral("EF456GH"));
    EXPECT_TRUE(
        m.setData(m.index(1, ModelloArchivioTarghe::Altro), QStringLiteral("G=Grande"), Qt::EditRole));
    EXPECT_EQ(targhe_sql::cerca(prova.db(), QStringLiteral("EF")).front().altro, QStringLiteral("G"));
}

}  // namespace
