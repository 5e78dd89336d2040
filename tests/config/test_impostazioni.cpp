/*
 * Checks Impostazioni, which reads and writes typed settings in INI files inside a folder. Missing
 * or non-numeric values read as zero or false, and the catalog's delivered values are written
 * without overwriting the operator's choices. Write-then-read keeps each type, and values go to
 * the section and file the older files use. The catalog may not hold a key twice, even when the
 * two differ only in case. Unreadable files are reported through the callback given to the
 * constructor.
 */
#include "config/impostazioni.h"

#include "config/ini_file.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QSet>
#include <QTemporaryDir>

namespace {

TEST(Impostazioni, ValoreMancanteONonNumericoValeZero) {
    QTemporaryDir dir;
    Impostazioni imp(dir.path());
    EXPECT_FALSE(imp.leggi(chiavi::Mostra_Cassa));
    // The text "due" is not a number, so it reads as 0, the same as a missing key.
    EXPECT_EQ(imp.leggi(chiavi::N_Ricevute_Uscita), 0);
    INIwrite(imp.percorsoFile(FileConfig::Config), QStringLiteral("Stampa_Ricevute_Uscita"),
             QStringLiteral("N_Ricevute_Uscita"), QStringLiteral("due"));
    EXPECT_EQ(imp.leggi(chiavi::N_Ricevute_Uscita), 0);
    INIwrite(imp.percorsoFile(FileConfig::Config), QStringLiteral("Sforamento"),
             QStringLiteral("quanto_sforo"), QStringLiteral("3.00"));
    // "3.00" read through valoreNumerico gives 3.
    EXPECT_EQ(valoreNumerico(imp.leggi(chiavi::quanto_sforo)), 3);
}

// The blind count is on where the key is missing or empty (an installation older
// than it), for every reader alike, and off only when written so.
TEST(Impostazioni, ValoreSeMancaDalCatalogo) {
    QTemporaryDir dir;
    Impostazioni imp(dir.path());
    // Conteggio_alla_cieca is on with no file at all; written empty or "1" it stays on, and only
    // "0" turns it off.
    EXPECT_TRUE(imp.leggi(chiavi::Conteggio_alla_cieca));
    const QString file = imp.percorsoFile(FileConfig::Config);
    for (const auto& [scritto, atteso] : {std::pair{"", true}, {"0", false}, {"1", true}}) {
        INIwrite(file, QStringLiteral("Cassa"), QStringLiteral("Conteggio_alla_cieca"),
                 QString::fromLatin1(scritto));
        EXPECT_EQ(imp.leggi(chiavi::Conteggio_alla_cieca), atteso) << scritto;
    }
}

TEST(Impostazioni, ScritturaELetturaTipizzate) {
    QTemporaryDir dir;
    Impostazioni imp(dir.path());
    ASSERT_TRUE(imp.scrivi(chiavi::Mostra_Cassa, true));
    ASSERT_TRUE(imp.scrivi(chiavi::Risoluzione_val, 250));
    ASSERT_TRUE(imp.scrivi(chiavi::Stampante_entrata, QStringLiteral("Termica 80")));
    EXPECT_TRUE(imp.leggi(chiavi::Mostra_Cassa));
    EXPECT_EQ(imp.leggi(chiavi::Risoluzione_val), 250);
    EXPECT_EQ(imp.leggi(chiavi::Stampante_entrata), QStringLiteral("Termica 80"));
    // stored where the old files keep it
    EXPECT_EQ(INIread(dir.filePath(QStringLiteral("Config_new.ini")), QStringLiteral("Due_stampanti"),
                      QStringLiteral("Stampante_entrata")),
              QStringLiteral("Termica 80"));
}

TEST(Impostazioni, CatalogoCompletoESenzaDoppioni) {
    QSet<QString> visti;
    for (const Chiave& k : catalogoChiavi()) {
        // The id is the file name plus the lower-cased section and key. Two entries differing only
        // in case therefore count as duplicates, and each SiNo delivered value must be "0" or "1".
        const QString id = nomeFileConfig(k.file) + QLatin1Char('/') +
                           QString::fromUtf8(k.sezione).toLower() + QLatin1Char('/') +
                           QString::fromUtf8(k.nome).toLower();
        EXPECT_FALSE(visti.contains(id)) << id.toStdString();
        visti.insert(id);
        if (k.tipo == TipoChiave::SiNo) {
            const QString v = QString::fromUtf8(k.consegnato);
            EXPECT_TRUE(v == QStringLiteral("0") || v == QStringLiteral("1")) << k.nome;
        }
    }
    // The catalog must not carry the mail password key.
    EXPECT_FALSE(visti.contains(QStringLiteral("Config_posta.ini/password/passwordname")));
}

TEST(Impostazioni, NuovaInstallazioneScriveIValoriConsegnatiSenzaCancellareQuelliPresenti) {
    QTemporaryDir dir;
    Impostazioni imp(dir.path());
    ASSERT_TRUE(imp.scrivi(chiavi::Mostra_Cassa, false));  // already chosen by the operator
    // Delivered values fill only missing keys: the Mostra_Cassa false written above survives, and
    // every other key reads back its delivered text.
    ASSERT_TRUE(imp.completaConValoriConsegnati());
    EXPECT_FALSE(imp.leggi(chiavi::Mostra_Cassa));
    for (const Chiave& k : catalogoChiavi()) {
        if (QByteArray(k.nome) == "Mostra_Cassa") continue;
        EXPECT_EQ(imp.leggiTesto(k), QString::fromUtf8(k.consegnato)) << k.nome;
    }
    EXPECT_TRUE(imp.fileIllegibili().isEmpty());
}

TEST(Impostazioni, ErroreSegnalatoAllOperatore) {
    QTemporaryDir dir;
    QStringList segnalati;
    Impostazioni imp(dir.path(), [&](const QString& e) { segnalati << e; });
    // A directory named Config.ini makes the file unreadable. The failed read and the failed write
    // each report once, giving 2 reports, while fileIllegibili lists the file only once.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Config.ini")));
    EXPECT_FALSE(imp.leggi(chiavi::Ballone));
    EXPECT_FALSE(imp.scrivi(chiavi::Ballone, true));
    EXPECT_EQ(segnalati.size(), 2);
    EXPECT_EQ(imp.fileIllegibili().size(), 1);
}

}  // namespace
