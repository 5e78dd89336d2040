#include "shell/credenziali.h"
#include "shell/file_privati.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

// Windows are driven offscreen, with Italian texts on the standard buttons; users
// are seeded at the minimum hash cost (test_core checks the real one).
int main(int argc, char** argv) {
    file_privati::imposta();  // as the program does at start
    qputenv("QT_QPA_PLATFORM", "offscreen");
    credenziali::impostaCosto(credenziali::Costo::Minimo);
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    QTranslator traduzioni;
    if (traduzioni.load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"),
                        QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&traduzioni);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
