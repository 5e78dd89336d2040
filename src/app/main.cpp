#include "shell/Applicazione.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>
#include <cstring>

namespace {

const char* const kAiuto =
    "Uso: autorimessa [--cartella-programma CARTELLA]\n"
    "\n"
    "Gestione di un'autorimessa o di un parcheggio.\n"
    "\n"
    "  --cartella-programma CARTELLA  la cartella con percorso.txt e i file INI\n"
    "                                 (altrimenti $AUTORIMESSA_PROGRAMMA, altrimenti\n"
    "                                 ~/.config/autorimessa/)\n"
    "  --help                         scrive questo aiuto ed esce\n"
    "  --version                      scrive la versione ed esce\n"
    "\n"
    "Vedere autorimessa(1).\n";

}  // namespace

int main(int argc, char* argv[]) {
    // answered before QApplication exists, so they work without a display
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kAiuto, stdout);
            return 0;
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
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    QTranslator traduzioniQt;
    if (traduzioniQt.load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&traduzioniQt);
    return eseguiProgramma(QApplication::arguments());
}
