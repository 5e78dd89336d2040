/*
 * Drives the webcam window over the frame source of a ScattoIngresso. Showing the window reads the
 * devices again, switches the entry photos on and starts the preview unless it is already running;
 * closing it stops the preview and switches them off. Each published frame is scaled into the
 * preview label, and "Salva " stores the latest frame under the stay of the board's current row.
 */
#include "photos/WebCam.h"

#include "common/etichette.h"
#include "photos/ScattoIngresso.h"
#include "photos/SorgenteFotogrammi.h"
#include "photos/foto_veicoli.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

// Qt::Window makes this a top-level window even when it has a parent, and the hint keeps it above
// the others.
WebCam::WebCam(ScattoIngresso& scatto, std::function<std::optional<qint64>()> contaCorrente,
               QWidget* genitore)
    : QWidget(genitore, Qt::Window | Qt::WindowStaysOnTopHint),
      m_scatto(scatto),
      m_contaCorrente(std::move(contaCorrente)) {
    setWindowTitle(QStringLiteral("WebCam"));
    m_dispositivi = new QComboBox;
    m_dispositivi->setObjectName(QStringLiteral("elencoDispositivi"));
    m_anteprima = new QLabel;
    m_anteprima->setObjectName(QStringLiteral("anteprima"));
    m_anteprima->setFixedSize(320, 240);
    m_anteprima->setAlignment(Qt::AlignCenter);
    m_anteprima->setStyleSheet(QStringLiteral("background: black; color: white"));
    m_salvata = new QLabel;
    m_salvata->setFixedSize(320, 240);
    m_salvata->setAlignment(Qt::AlignCenter);
    m_schede = new QTabWidget;
    m_schede->addTab(m_anteprima, QStringLiteral("Anteprima"));
    m_schede->addTab(m_salvata, QStringLiteral("Foto salvata"));
    m_stato = new QLabel;
    m_stato->setObjectName(QStringLiteral("statoWebCam"));
    m_stato->setWordWrap(true);

    auto* start = new QPushButton(QStringLiteral("Start"));
    auto* stop = new QPushButton(QStringLiteral("Stop"));
    auto* salva = new QPushButton(QStringLiteral("Salva "));
    salva->setToolTip(QStringLiteral("Salva la foto del veicolo della riga scelta nel tabellone"));
    auto* chiudi = new QPushButton(QStringLiteral("Chiudi"));
    connect(start, &QPushButton::clicked, this, &WebCam::avvia);
    connect(stop, &QPushButton::clicked, this, &WebCam::ferma);
    connect(salva, &QPushButton::clicked, this, &WebCam::salvaAMano);
    connect(chiudi, &QPushButton::clicked, this, &QWidget::close);
    // The preview is fed only by the source's signal, so the label changes only while the source
    // publishes frames.
    connect(&m_scatto.sorgente(), &SorgenteFotogrammi::nuovoFotogramma, this, &WebCam::mostra);

    auto* pulsanti = new QHBoxLayout;
    for (QPushButton* p : {start, stop, salva, chiudi}) pulsanti->addWidget(p);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(etichettaPer(QStringLiteral("Dispositivo:"), m_dispositivi));
    layout->addWidget(m_dispositivi);
    layout->addWidget(m_schede);
    layout->addWidget(m_stato);
    layout->addLayout(pulsanti);
}

void WebCam::showEvent(QShowEvent* evento) {
    QWidget::showEvent(evento);
    // The list is rebuilt on every show, so the devices are read again each time the window opens.
    m_dispositivi->clear();
    m_dispositivi->addItems(m_scatto.sorgente().dispositivi());
    m_scatto.attiva(true);
    // After addItems on a non-empty list the first device is current, so the preview starts on it;
    // a preview that is already running is left as it is.
    if (!m_scatto.sorgente().inFunzione()) avvia();
}

void WebCam::closeEvent(QCloseEvent* evento) {
    ferma();
    m_scatto.attiva(false);
    QWidget::closeEvent(evento);
}

void WebCam::avvia() {
    // An empty list leaves the current index at -1; either case means there is no camera to start.
    if (m_dispositivi->count() == 0 || m_dispositivi->currentIndex() < 0) {
        m_stato->setText(QStringLiteral("Nessuna telecamera trovata: gli ingressi non vengono fotografati."));
        return;
    }
    if (m_scatto.sorgente().avvia(m_dispositivi->currentIndex()))
        m_stato->setText(QStringLiteral("Ogni veicolo registrato viene fotografato."));
    else
        m_stato->setText(QStringLiteral("La telecamera non risponde."));
}

void WebCam::ferma() {
    m_scatto.sorgente().ferma();
    // Clearing the label keeps the last frame from staying on screen after the preview stops.
    m_anteprima->clear();
    m_stato->setText(QStringLiteral("Anteprima ferma: gli ingressi non vengono fotografati."));
}

void WebCam::mostra(const QImage& fotogramma) {
    m_anteprima->setPixmap(QPixmap::fromImage(ScattoIngresso::riduci(fotogramma)));
}

void WebCam::salvaAMano() {
    const QImage fotogramma = m_scatto.sorgente().ultimoFotogramma();
    // Nothing is saved without a stay to file it under (no callback, or no current row) or without
    // a frame, which is null until the first one arrives.
    const auto conta = m_contaCorrente ? m_contaCorrente() : std::nullopt;
    if (fotogramma.isNull() || !conta) return;
    // When the save fails, the saved tab keeps its previous picture.
    if (!ScattoIngresso::salva(m_scatto.cartellaDati(), *conta, fotogramma)) return;
    m_salvata->setPixmap(QPixmap::fromImage(ScattoIngresso::riduci(fotogramma)));
    // Switches to the "Foto salvata" tab, so the operator sees what was stored.
    m_schede->setCurrentIndex(1);
}
