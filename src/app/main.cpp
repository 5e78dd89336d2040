/*
 * Handles the switches that need no display (help, version, invoice check, Access import) with
 * plain stdio before any QApplication exists. Otherwise it sets up the windowed application in
 * Italian, with Qt's own translations, and hands control to eseguiProgramma. argv is scanned left
 * to right and the first of these switches found decides, while --prova counts wherever it stands.
 * The import builds its own QCoreApplication, writes its progress to stderr and its report to
 * stdout.
 */
#include "archivio/avvio_archivio.h"
#include "common/fuso_di_sistema.h"
#include "config/cartella_programma.h"
#include "config/impostazioni.h"
#include "fatturapa/verifica_fattura.h"
#include "importazione/archivio_access.h"
#include "importazione/file_resoconto.h"
#include "importazione/importazione_access.h"
#include "shell/Applicazione.h"
#include "shell/file_privati.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>
#include <cstring>

namespace {

// The exit codes described here are the ones verificaFattura and importaAccess return.
const char* const kAiuto =
    "Uso: autorimessa [--cartella-programma CARTELLA]\n"
    "     autorimessa --verifica-fattura FILE.xml\n"
    "     autorimessa [--cartella-programma CARTELLA] --importa-access FILE.mdb [--prova]\n"
    "\n"
    "Gestione di un'autorimessa o di un parcheggio.\n"
    "\n"
    "  --cartella-programma CARTELLA  la cartella con percorso.txt e i file INI\n"
    "                                 (altrimenti $AUTORIMESSA_PROGRAMMA, altrimenti\n"
    "                                 ~/.config/autorimessa/)\n"
    "  --verifica-fattura FILE.xml    controlla una fattura elettronica (schema e\n"
    "                                 controlli del sistema di interscambio), scrive\n"
    "                                 un rilievo per riga; esce con 0 se passa, 1 se\n"
    "                                 no, 2 se il file non si legge o supera 5 MB\n"
    "  --importa-access FILE.mdb      porta nell'archivio del programma, ancora vuoto,\n"
    "                                 l'archivio Access del vecchio programma, tutto o\n"
    "                                 niente; scrive il resoconto anche in un file\n"
    "                                 accanto all'archivio; esce con 0 se riesce\n"
    "  --prova                        con --importa-access: legge e controlla tutto\n"
    "                                 senza scrivere nulla\n"
    "  --help                         scrive questo aiuto ed esce\n"
    "  --version                      scrive la versione ed esce\n"
    "\n"
    "Vedere autorimessa(1).\n";

// No window: usable on a server or from a script.
int verificaFattura(const char* percorso) {
    QString errore;
    const std::optional<QByteArray> byte = fatturapa::leggiFileFattura(QString::fromLocal8Bit(percorso), &errore);
    // Code 2 sets an unreadable file apart from 1, a file that was read but did not pass.
    if (!byte) {
        std::fprintf(stderr, "%s: %s\n", percorso, errore.toUtf8().constData());
        return 2;
    }
    const fatturapa::Verifica v = fatturapa::verificaFattura(*byte);
    if (!v.leggibile) {
        std::fprintf(stderr, "%s: %s\n", percorso, v.errore.toUtf8().constData());
        return 2;
    }
    // Each finding is printed on its own line, and the verdict and exit code both come from
    // superata().
    for (const fatturapa::Rilievo& r : v.rilievi) std::printf("%s\n", r.riga().toUtf8().constData());
    if (v.superata()) std::printf("%s: fattura conforme\n", percorso);
    return v.superata() ? 0 : 1;
}

// No window: the old archive is read, checked and, unless `prova`, written into
// the archive the program folder names.
int importaAccess(int argc, char* argv[], const char* file, bool prova) {
    // A QCoreApplication rather than a QApplication, so the import runs without a display, and it
    // must exist before QCoreApplication::arguments() is read on the next lines.
    QCoreApplication applicazione(argc, argv);
    const QString percorso = QString::fromLocal8Bit(file);
    Impostazioni impostazioni(cartellaProgramma(QCoreApplication::arguments()));
    avvio_archivio::Esito avvio = avvio_archivio::avvia(impostazioni);
    // Any state but Pronto stops the import: Errore shows its own message, and any other state
    // gets the text about an incomplete installation.
    if (avvio.stato != avvio_archivio::Esito::Stato::Pronto) {
        const QString motivo = avvio.stato == avvio_archivio::Esito::Stato::Errore
                                   ? avvio.messaggio
                                   : QStringLiteral(
                                         "IL PROGRAMMA NON E' ANCORA INSTALLATO O NON TROVA I SUOI DATI: "
                                         "AVVIARLO UNA VOLTA E COMPLETARE L'INSTALLAZIONE, POI RIPETERE.");
        std::fprintf(stderr, "%s\n", motivo.toUtf8().constData());
        return 2;
    }
    std::unique_ptr<importazione::SorgenteAccess> sorgente;
    try {
        sorgente = apriArchivioAccess(percorso);
    } catch (const importazione::ErroreLetturaAccess& e) {
        std::fprintf(stderr, "%s\n", e.messaggio().toUtf8().constData());
        return 2;
    }
    const importazione_access::Resoconto resoconto = importazione_access::importa(
        *avvio.archivio, *sorgente, QFileInfo(percorso).fileName(), prova, [](int fatte, int totali) {
            std::fprintf(stderr, "\rtabelle lette: %d di %d", fatte, totali);
            return true;
        });
    // Ends the progress line before the report is written.
    std::fputs("\n", stderr);
    const QString testo = resoconto.testo();
    std::fputs(testo.toUtf8().constData(), stdout);
    QString errore;
    // The report is also saved in the data folder. A failed save is only reported, because the
    // exit code depends on riuscita alone.
    const QString salvato =
        importazione::salvaResoconto(testo, avvio.cartellaDati, QDateTime::currentDateTime(), &errore);
    if (salvato.isEmpty())
        std::fprintf(stderr, "%s\n", errore.toUtf8().constData());
    else
        std::printf("Resoconto salvato in %s\n", salvato.toUtf8().constData());
    return resoconto.riuscita ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    file_privati::imposta();
    fuso_di_sistema::fissa();
    // answered before QApplication exists, so they work without a display
    for (int i = 1; i < argc; ++i) {
        // The first recognised switch wins: with "--version --help", the version is printed.
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kAiuto, stdout);
            return 0;
        }
        // Whatever word follows the switch is taken as the path, and with none left the program
        // exits with 2.
        if (std::strcmp(argv[i], "--verifica-fattura") == 0) {
            if (i + 1 >= argc) {
                std::fputs("--verifica-fattura vuole il percorso di un file XML\n", stderr);
                return 2;
            }
            return verificaFattura(argv[i + 1]);
        }
        if (std::strcmp(argv[i], "--importa-access") == 0) {
            if (i + 1 >= argc) {
                std::fputs("--importa-access vuole il percorso del file .mdb del vecchio programma\n",
                           stderr);
                return 2;
            }
            bool prova = false;
            // --prova is looked for in the whole command line, before or after --importa-access,
            // and j starts at 1 to skip the program name.
            for (int j = 1; j < argc; ++j) prova = prova || std::strcmp(argv[j], "--prova") == 0;
            // The full argc/argv is passed so that the core application also sees
            // --cartella-programma.
            return importaAccess(argc, argv, argv[i + 1], prova);
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("autorimessa %s\n", AUTORIMESSA_VERSIONE);
            return 0;
        }
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("autorimessa"));
    QApplication::setApplicationVersion(QStringLiteral(AUTORIMESSA_VERSIONE));
    // ties the windows to autorimessa.desktop, whose icon the desktop shows for them
    QGuiApplication::setDesktopFileName(QStringLiteral("autorimessa"));
    // Numbers and dates use Italian conventions, whatever the system locale is.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    QTranslator traduzioniQt;
    // The translator lives on main's stack until eseguiProgramma returns, which covers the whole
    // run. If Qt's Italian file is not found, Qt's own texts stay untranslated.
    if (traduzioniQt.load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&traduzioniQt);
    return eseguiProgramma(QApplication::arguments());
}
