#include "shell/FinestraPrincipale.h"

#include "shell/avvio_programma.h"

#include <QLabel>
#include <QStatusBar>

// Status bar shows the data folder, cut to 30 characters, upper case, with a space on each side.
FinestraPrincipale::FinestraPrincipale(const ContestoProgramma& contesto, QWidget* genitore)
    : QMainWindow(genitore) {
    setWindowTitle(QStringLiteral("GESTIONE AUTORIMESSA"));
    auto* cartella =
        new QLabel(QLatin1Char(' ') + contesto.cartellaDati.left(30).toUpper() + QLatin1Char(' '));
    statusBar()->addWidget(cartella);
    // The firm's name, centred, fills the window's middle.
    auto* ditta = new QLabel(contesto.nome.ditta);
    ditta->setAlignment(Qt::AlignCenter);
    setCentralWidget(ditta);
}
