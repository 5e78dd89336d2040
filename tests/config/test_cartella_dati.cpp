#include "config/cartella_dati.h"

#include "config/cartella_programma.h"
#include "config/ini_file.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

using namespace cartella_dati;

TEST(CartellaDati, PercorsoLettoDalFile) {
    QTemporaryDir programma;
    const QString cartellaProg = conSeparatore(programma.path());
    EXPECT_EQ(leggiPercorso(cartellaProg).stato, Percorso::Stato::Assente);

    ASSERT_TRUE(scriviFileDiTesto(cartellaProg + QStringLiteral("percorso.txt"),
                                  QStringLiteral("App.Path\r\n"), nullptr));
    Percorso p = leggiPercorso(cartellaProg);
    EXPECT_EQ(p.stato, Percorso::Stato::Letto);
    EXPECT_EQ(p.cartella, cartellaProg);

    ASSERT_TRUE(salvaPercorso(cartellaProg, QStringLiteral("/srv/garage/dati/")));
    EXPECT_EQ(leggiPercorso(cartellaProg).cartella, QStringLiteral("/srv/garage/dati/"));
    ASSERT_TRUE(salvaPercorso(cartellaProg, QStringLiteral("/srv/senza_barra")));
    EXPECT_EQ(leggiPercorso(cartellaProg).cartella, QStringLiteral("/srv/senza_barra/"));
}

TEST(CartellaDati, SceltaDallaFinestraCartelle) {
    EXPECT_EQ(daSceltaCartella(QStringLiteral("/")), QStringLiteral("/"));
    EXPECT_EQ(daSceltaCartella(QStringLiteral("/media/chiavetta")), QStringLiteral("/media/chiavetta/"));
    EXPECT_EQ(daSceltaCartella(QStringLiteral("/media/chiavetta/")), QStringLiteral("/media/chiavetta/"));
}

TEST(CartellaDati, NomeSuDueRighe) {
    QTemporaryDir dati;
    const QString cartella = conSeparatore(dati.path());
    EXPECT_FALSE(leggiNome(cartella).has_value());
    ASSERT_TRUE(salvaNome(
        cartella, {QStringLiteral("GARAGE D'ANGELO"), QStringLiteral("Autorimessa D'Angelo s.r.l.")}));
    const auto nome = leggiNome(cartella);
    ASSERT_TRUE(nome.has_value());
    EXPECT_EQ(nome->titolo, QStringLiteral("GARAGE D'ANGELO"));
    EXPECT_EQ(nome->ditta, QStringLiteral("Autorimessa D'Angelo s.r.l."));
    // the options window opens it as NOME.txt
    EXPECT_EQ(percorsoInCartella(cartella, QStringLiteral("NOME.txt")),
              cartella + QStringLiteral("nome.txt"));
}

TEST(CartellaDati, DittaAbbreviata) {
    EXPECT_EQ(dittaAbbreviata(QStringLiteral("Breve")), QStringLiteral("Breve"));
    EXPECT_EQ(dittaAbbreviata(QString(30, QLatin1Char('x'))), QString(30, QLatin1Char('x')));
    EXPECT_EQ(dittaAbbreviata(QString(31, QLatin1Char('x'))),
              QString(30, QLatin1Char('x')) + QStringLiteral("....."));
}

TEST(CartellaProgramma, OpzioneAmbienteEPredefinita) {
    qputenv("AUTORIMESSA_PROGRAMMA", "/tmp/da_ambiente");
    EXPECT_EQ(cartellaProgramma({QStringLiteral("autorimessa"), QStringLiteral("--cartella-programma"),
                                 QStringLiteral("/tmp/da_opzione")}),
              QStringLiteral("/tmp/da_opzione/"));
    EXPECT_EQ(cartellaProgramma({QStringLiteral("autorimessa")}), QStringLiteral("/tmp/da_ambiente/"));
    qunsetenv("AUTORIMESSA_PROGRAMMA");
    EXPECT_TRUE(cartellaProgramma({QStringLiteral("autorimessa")}).endsWith(QStringLiteral("/autorimessa/")));
}
