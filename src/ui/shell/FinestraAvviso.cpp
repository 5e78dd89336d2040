#include "shell/FinestraAvviso.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

FinestraAvviso::FinestraAvviso(const QString& testo, QWidget* genitore)
    : QWidget(genitore, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowOpacity(204.0 / 255.0);
    setToolTip(QStringLiteral("Cliccami per visualizzare le scadenze!!!"));
    setStyleSheet(QStringLiteral("background: #fffbe0; border: 1px solid #a08000;"));
    auto* layout = new QVBoxLayout(this);
    m_testo = new QLabel(testo);
    m_testo->setWordWrap(true);
    m_testo->setTextInteractionFlags(Qt::NoTextInteraction);
    QFont carattere = m_testo->font();
    carattere.setPointSize(carattere.pointSize() + 2);
    carattere.setBold(true);
    m_testo->setFont(carattere);
    layout->addWidget(m_testo);
    setFixedWidth(320);
    // as tall as the wrapped text at that width: a long path wraps at its slashes into
    // more lines than adjustSize() makes room for
    setFixedHeight(heightForWidth(320));
    if (const QScreen* schermo = QGuiApplication::primaryScreen()) {
        const QRect area = schermo->availableGeometry();
        // against the right edge, its bottom well above the bottom of the screen
        move(area.right() - width(), area.bottom() - 27 - height());
    }
}

FinestraAvviso* FinestraAvviso::mostra(const QString& testo) {
    auto* avviso = new FinestraAvviso(testo);
    avviso->show();
    return avviso;
}

void FinestraAvviso::mousePressEvent(QMouseEvent*) {
    close();
}
