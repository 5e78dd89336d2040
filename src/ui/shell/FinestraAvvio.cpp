/*
 * Builds the borderless start-up splash: the product caption in large bold type, a fixed subtitle
 * and the shortened company line, on a fixed 460×220 box centred on the primary screen.
 * mostraPerDueSecondi then blocks the caller for two seconds while the window stays painted, and
 * closes it.
 */
#include "shell/FinestraAvvio.h"

#include "config/cartella_dati.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

FinestraAvvio::FinestraAvvio(const QString& ditta, QWidget* genitore)
    : QWidget(genitore, Qt::FramelessWindowHint | Qt::SplashScreen) {
    setStyleSheet(QStringLiteral("background: #2f4f6f; color: white;"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 30, 40, 30);
    auto* prodotto = new QLabel(QString::fromLatin1(cartella_dati::kDidascaliaProdotto));
    QFont grande = prodotto->font();
    grande.setPointSize(26);
    grande.setBold(true);
    prodotto->setFont(grande);
    prodotto->setAlignment(Qt::AlignCenter);
    auto* sottotitolo = new QLabel(QStringLiteral("Gestione Autorimessa"));
    sottotitolo->setAlignment(Qt::AlignCenter);
    auto* riga = new QLabel(cartella_dati::dittaAbbreviata(ditta));
    // The object name lets the company line be looked up with findChild.
    riga->setObjectName(QStringLiteral("rigaDitta"));
    QFont media = riga->font();
    media.setPointSize(13);
    riga->setFont(media);
    riga->setAlignment(Qt::AlignCenter);
    layout->addWidget(prodotto);
    layout->addWidget(sottotitolo);
    layout->addSpacing(12);
    layout->addWidget(riga);
    setFixedSize(460, 220);
    // Moving by the difference of the two centres centres the window, which needs setFixedSize
    // first so that rect() is final; with no primary screen the window stays wherever Qt places
    // it.
    if (const QScreen* schermo = QGuiApplication::primaryScreen())
        move(schermo->availableGeometry().center() - rect().center());
}

void FinestraAvvio::mostraPerDueSecondi() {
    show();
    // A local event loop keeps events flowing, so the splash paints while the caller waits; the
    // single-shot timer quits it after 2000 ms.
    QEventLoop attesa;
    QTimer::singleShot(2000, &attesa, &QEventLoop::quit);
    attesa.exec();
    close();
}
