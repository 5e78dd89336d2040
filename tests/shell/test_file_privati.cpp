// Every kind of file the program writes is the operator's alone (0600), every
// folder it makes 0700: the process mask set at start does it for all of them,
// the helpers' own files and those of tools it runs included.
#include "common/esportazione_xlsx.h"
#include "manutenzione/copie_archivio.h"
#include "manutenzione/copie_archivio_scritture.h"
#include "photos/ScattoIngresso.h"
#include "photos/foto_veicoli.h"
#include "printing/StampanteQt.h"
#include "printing/documento_stampa.h"
#include "support/archivio_di_prova.h"
#include "support/file_protetto.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <functional>

namespace {

// Each case writes one kind of file, or makes one folder, and checks its permission bits; the
// archive lives in its own test folder, and everything else goes to a separate temporary folder.
TEST(FilePrivati, OgniFileCreato0600EOgniCartella0700) {
    ArchivioDiProva prova(Motore::SQLite);
    QTemporaryDir altrove;
    ASSERT_TRUE(altrove.isValid());
    // The trailing slash lets every case build its paths by plain concatenation.
    const QString cartella = altrove.path() + QLatin1Char('/');
    // A fixed time for the dated copies, so their names do not depend on the clock.
    const QDateTime adesso(QDate(2026, 12, 13), QTime(18, 30));
    DocumentoStampa ricevuta(DocumentoStampa::Formato::Termico80);
    ricevuta.riga(QStringLiteral("RICEVUTA DI PROVA")).fine();
    foglio_calcolo::Foglio foglio;
    foglio.colonne = {{QStringLiteral("Targa"), 12}};
    foglio.righe = {{QStringLiteral("AB123CD")}};

    struct Caso {
        const char* nome;
        std::function<QString()> crea;  // returns what was written
        // Expected permission bits, written in octal.
        unsigned modo;
    };
    const Caso casi[] = {
        {"copia di sicurezza",
         [&] {
             const QString f = cartella + QStringLiteral("DB_STALVO.MDB");
             copie_archivio::copia(prova.db(), prova.parametri(), f);
             return f;
         },
         0600},
        {"copia prima del ripristino",
         [&] {
             // Restores from the backup the first case wrote, so the cases must run in this order;
             // the return value is the path of the copy made before restoring.
             return copie_archivio::ripristina(prova.db(), prova.parametri().fileSqlite,
                                               cartella + QStringLiteral("DB_STALVO.MDB"), adesso);
         },
         0600},
        {"copia prima della cancellazione",
         [&] {
             // This copy goes into the archive's own folder rather than the temporary one.
             return copie_archivio::copiaDatata(prova.db(), prova.parametri(), prova.cartella(),
                                                QStringLiteral("prima_della_cancellazione"), adesso);
         },
         0600},
        {"ricevuta su file di testo",
         [&] {
             QString errore;
             EXPECT_TRUE(StampanteQt().stampa(ricevuta, cartella + QStringLiteral("ricevute.txt"), &errore))
                 << errore.toStdString();
             // The printer saves under a name built from the one given, so the file is found by
             // pattern; value(0) gives an empty path when nothing matches, which the assert after
             // the loop catches.
             return QDir(cartella).entryInfoList({QStringLiteral("ricevute-*.txt")}).value(0).filePath();
         },
         0600},
        {"ricevuta su PDF",
         [&] {
             QString errore;
             EXPECT_TRUE(StampanteQt().stampa(ricevuta, cartella + QStringLiteral("ricevute.pdf"), &errore))
                 << errore.toStdString();
             return QDir(cartella).entryInfoList({QStringLiteral("ricevute-*.pdf")}).value(0).filePath();
         },
         0600},
        {"esportazione Excel",
         [&] {
             const QString f = cartella + QStringLiteral("prospetto.xlsx");
             EXPECT_EQ(esportaXlsx(foglio, f), QString());
             return f;
         },
         0600},
        {"foto",
         [&] {
             // A blank 640x480 image saved for vehicle 7; the expected path is rebuilt with the
             // same photo helpers.
             EXPECT_TRUE(ScattoIngresso::salva(cartella, 7, QImage(640, 480, QImage::Format_RGB32)));
             return foto_veicoli::cartella(cartella) + foto_veicoli::nomeFile(7);
         },
         0600},
        {"cartella delle foto", [&] { return foto_veicoli::cartella(cartella); }, 0700},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        const QString percorso = caso.crea();
        ASSERT_FALSE(percorso.isEmpty());
        // Compares only the permission bits that modoFile returns from the file system.
        EXPECT_EQ(modoFile(percorso), caso.modo) << percorso.toStdString();
    }
}

}  // namespace
