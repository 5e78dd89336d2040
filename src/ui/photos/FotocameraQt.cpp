/*
 * Wraps Qt Multimedia: one capture session, kept for the object's whole life, routes the chosen
 * camera into a video sink, and each valid frame is turned into a QImage and handed to pubblica.
 * avvia replaces any running camera by stopping it first; ferma detaches and destroys it, and both
 * report the running state through impostaInFunzione.
 */
#include "photos/FotocameraQt.h"

#include <QCamera>
#include <QCameraDevice>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoSink>

FotocameraQt::FotocameraQt(QObject* genitore)
    : SorgenteFotogrammi(genitore),
      m_sessione(std::make_unique<QMediaCaptureSession>()),
      m_uscita(new QVideoSink(this)) {
    m_sessione->setVideoSink(m_uscita);
    connect(m_uscita, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& f) {
        // Invalid frames are skipped, so only real pictures are published.
        if (f.isValid()) pubblica(f.toImage());
    });
}

FotocameraQt::~FotocameraQt() {
    // The camera is stopped and detached before the session and the sink go away.
    ferma();
}

QStringList FotocameraQt::dispositivi() const {
    QStringList nomi;
    // Trimmed names in videoInputs order, so an index into this list is the number avvia takes.
    for (const QCameraDevice& d : QMediaDevices::videoInputs()) nomi << d.description().trimmed();
    return nomi;
}

bool FotocameraQt::avvia(int numero) {
    const auto elenco = QMediaDevices::videoInputs();
    // An index out of range returns false and leaves any running camera untouched.
    if (numero < 0 || numero >= elenco.size()) return false;
    ferma();
    m_camera = std::make_unique<QCamera>(elenco.at(numero));
    m_sessione->setCamera(m_camera.get());
    m_camera->start();
    // The error is checked right after start; on failure the camera is dropped and the state set
    // to not running.
    if (m_camera->error() != QCamera::NoError) {
        ferma();
        return false;
    }
    impostaInFunzione(true);
    return true;
}

void FotocameraQt::ferma() {
    if (m_camera) {
        m_camera->stop();
        // The camera is taken out of the session before it is destroyed, so the session is not
        // left holding it.
        m_sessione->setCamera(nullptr);
        m_camera.reset();
    }
    impostaInFunzione(false);
}
