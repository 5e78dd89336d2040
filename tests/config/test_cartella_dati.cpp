/*
 * Checks how the data folder's location and the business name are read from small text files and
 * saved back, always ending the folder with a separator. Objects at those file names that are not
 * small regular files are refused with a reason instead of being read. It also checks that a
 * folder picked in a dialog gets a trailing slash, and that the program folder comes from the
 * option, else the environment, else a default. Long company names are shortened, and only certain
 * mounted volumes are offered as copy places.
 */
#include "config/cartella_dati.h"

#include "config/cartella_programma.h"
#include "config/ini_file.h"
#include "config/luoghi_copia.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include <sys/stat.h>

using namespace cartella_dati;

TEST(CartellaDati, PercorsoLettoDalFile) {
    QTemporaryDir programma;
    const QString cartellaProg = conSeparatore(programma.path());
    // With no percorso.txt the path is Assente.
    EXPECT_EQ(leggiPercorso(cartellaProg).stato, Percorso::Stato::Assente);

    // "App.Path" in the file stands for the program folder itself, and the CRLF ending is dropped.
    ASSERT_TRUE(scriviFileDiTesto(cartellaProg + QStringLiteral("percorso.txt"),
                                  QStringLiteral("App.Path\r\n"), nullptr));
    Percorso p = leggiPercorso(cartellaProg);
    EXPECT_EQ(p.stato, Percorso::Stato::Letto);
    EXPECT_EQ(p.cartella, cartellaProg);

    ASSERT_TRUE(salvaPercorso(cartellaProg, QStringLiteral("/srv/garage/dati/")));
    EXPECT_EQ(leggiPercorso(cartellaProg).cartella, QStringLiteral("/srv/garage/dati/"));
    // Saved without a trailing slash, the folder reads back with one.
    ASSERT_TRUE(salvaPercorso(cartellaProg, QStringLiteral("/srv/senza_barra")));
    EXPECT_EQ(leggiPercorso(cartellaProg).cartella, QStringLiteral("/srv/senza_barra/"));
}

// percorso.txt and nome.txt that are not small regular files are refused at
// once with a reason: a FIFO would wait for a writer for ever, /dev/zero never ends.
TEST(CartellaDati, FileDiTestoCheNonSonoPiccoliFileRifiutati) {
    QTemporaryDir cartella;
    const QString dir = conSeparatore(cartella.path());
    struct Caso {
        const char* nome;
        std::function<void(const QString&)> prepara;
        const char* motivo;
    };
    // Each case puts the same kind of object at both file names: a FIFO made with mkfifo, a link
    // to /dev/zero, a directory, or a file of over 5000 characters.
    const Caso casi[] = {
        {"fifo", [](const QString& p) { ASSERT_EQ(mkfifo(QFile::encodeName(p).constData(), 0600), 0); },
         "non è un file"},
        {"dev_zero", [](const QString& p) { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), p)); },
         "non è un file"},
        {"cartella", [](const QString& p) { ASSERT_TRUE(QDir().mkdir(p)); }, "non è un file"},
        {"grande",
         [](const QString& p) {
             ASSERT_TRUE(
                 scriviFileDiTesto(p, QStringLiteral("/srv/dati/\r\n") + QString(5000, u'x'), nullptr));
         },
         "troppo grande"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir prova;
        const QString d = conSeparatore(prova.path());
        c.prepara(d + QStringLiteral("percorso.txt"));
        c.prepara(d + QStringLiteral("nome.txt"));
        QString errore;
        // percorso.txt is refused as Illeggibile, and errore carries the reason.
        EXPECT_EQ(leggiPercorso(d, &errore).stato, Percorso::Stato::Illeggibile);
        EXPECT_TRUE(errore.contains(QString::fromUtf8(c.motivo))) << errore.toStdString();
        // Cleared so the next check sees only the reason leggiNome gives.
        errore.clear();
        EXPECT_FALSE(leggiNome(d, &errore).has_value());
        EXPECT_TRUE(errore.contains(QString::fromUtf8(c.motivo))) << errore.toStdString();
    }
    // a few lines of any editor are still read
    ASSERT_TRUE(salvaNome(dir, {QStringLiteral("GARAGE"), QString(3000, u'd')}));
    EXPECT_EQ(leggiNome(dir)->titolo, QStringLiteral("GARAGE"));
}

TEST(CartellaDati, SceltaDallaFinestraCartelle) {
    // The root stays "/" with no doubled slash, and a path already ending in a slash is left as it
    // is.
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
    // Up to 30 characters are kept; longer names are cut to 30 followed by five dots.
    EXPECT_EQ(dittaAbbreviata(QString(31, QLatin1Char('x'))),
              QString(30, QLatin1Char('x')) + QStringLiteral("....."));
}

TEST(CartellaProgramma, OpzioneAmbienteEPredefinita) {
    // The --cartella-programma option wins over AUTORIMESSA_PROGRAMMA, the variable wins over the
    // default, and every result ends with a slash.
    qputenv("AUTORIMESSA_PROGRAMMA", "/tmp/da_ambiente");
    EXPECT_EQ(cartellaProgramma({QStringLiteral("autorimessa"), QStringLiteral("--cartella-programma"),
                                 QStringLiteral("/tmp/da_opzione")}),
              QStringLiteral("/tmp/da_opzione/"));
    EXPECT_EQ(cartellaProgramma({QStringLiteral("autorimessa")}), QStringLiteral("/tmp/da_ambiente/"));
    qunsetenv("AUTORIMESSA_PROGRAMMA");
    EXPECT_TRUE(cartellaProgramma({QStringLiteral("autorimessa")}).endsWith(QStringLiteral("/autorimessa/")));
}

// Removable and network volumes are offered, a write-protected one too (marked,
// to restore from); the system's own volumes and those not ready are not.
TEST(LuoghiCopia, VolumiOfferti) {
    using luoghi_copia::Volume;
    // Of these seven volumes only three pass, in input order: the two under /media/mario and
    // /mnt/nas. Root, /home, /boot/efi and the DISCO volume, the only one with a false first flag,
    // are dropped.
    const std::vector<Volume> volumi = {
        {QStringLiteral("/"), true, false, true},
        {QStringLiteral("/media/mario/CHIAVETTA"), true, false, false},
        {QStringLiteral("/media/mario/PROTETTA"), true, true, false},
        {QStringLiteral("/mnt/nas"), true, false, false},
        {QStringLiteral("/run/media/anna/DISCO"), false, false, false},
        {QStringLiteral("/home"), true, false, false},
        {QStringLiteral("/boot/efi"), true, true, false},
    };
    const auto scelti = luoghi_copia::luoghi(volumi);
    ASSERT_EQ(scelti.size(), 3u);
    EXPECT_EQ(scelti[0].cartella, QStringLiteral("/media/mario/CHIAVETTA/"));
    EXPECT_FALSE(scelti[0].soloLettura);
    EXPECT_EQ(scelti[1].cartella, QStringLiteral("/media/mario/PROTETTA/"));
    EXPECT_TRUE(scelti[1].soloLettura);
    EXPECT_EQ(scelti[2].cartella, QStringLiteral("/mnt/nas/"));
}
