#include "config/cartella_programma.h"
#include "config/impostazioni.h"
#include "shell/FinestraPrincipale.h"
#include "shell/avvio_programma.h"
#include "ui/messaggi_qt.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("autorimessa"));
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    QTranslator traduzioniQt;
    if (traduzioniQt.load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&traduzioniQt);

    ServizioMessaggiQt messaggi;
    const QString cartella = cartellaProgramma(QApplication::arguments());
    if (!QDir().mkpath(cartella)) {
        messaggi.avvisa(QStringLiteral("Avvio"),
                        QStringLiteral("IMPOSSIBILE CREARE LA CARTELLA DEL PROGRAMMA %1").arg(cartella),
                        ServizioMessaggi::Icona::Errore);
        return 1;
    }
    Impostazioni impostazioni(cartella, [&messaggi](const QString& errore) {
        messaggi.avvisa(QStringLiteral("Impostazioni"), errore, ServizioMessaggi::Icona::Errore);
    });

    std::optional<ContestoProgramma> contesto = apriDatiDelProgramma(impostazioni, messaggi);
    if (!contesto) return 0;

    FinestraPrincipale principale(*contesto);
    principale.showMaximized();
    return QApplication::exec();
}
