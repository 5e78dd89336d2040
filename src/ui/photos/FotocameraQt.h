/*
 * A frame source built on the system's cameras: the capture session it owns lives as long as the
 * object, the camera exists only between avvia and ferma, and the video sink is a Qt child of the
 * object.
 */
#pragma once

#include "photos/SorgenteFotogrammi.h"

#include <memory>

class QCamera;
class QMediaCaptureSession;
class QVideoSink;

// The system's cameras through Qt Multimedia (GStreamer on Linux).
class FotocameraQt final : public SorgenteFotogrammi {
    Q_OBJECT
  public:
    explicit FotocameraQt(QObject* genitore = nullptr);
    ~FotocameraQt() override;

    QStringList dispositivi() const override;
    bool avvia(int numero) override;
    void ferma() override;

  private:
    std::unique_ptr<QMediaCaptureSession> m_sessione;
    std::unique_ptr<QCamera> m_camera;
    QVideoSink* m_uscita;
};
