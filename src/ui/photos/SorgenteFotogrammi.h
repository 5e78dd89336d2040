#pragma once

#include <QImage>
#include <QObject>
#include <QStringList>

// Where the webcam's frames come from: the camera, or frames fed by a test.
// It keeps the latest frame of the running preview, so an entry takes its
// photo without restarting the camera or waiting for it.
class SorgenteFotogrammi : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;

    // The capture devices' descriptions, trimmed; empty with no camera.
    virtual QStringList dispositivi() const = 0;
    // Starts the preview on device `numero`; false when it cannot.
    virtual bool avvia(int numero) = 0;
    virtual void ferma() = 0;
    bool inFunzione() const { return m_inFunzione; }
    // The latest frame since the preview started; null before the first.
    QImage ultimoFotogramma() const { return m_ultimo; }

  signals:
    void nuovoFotogramma(const QImage& fotogramma);

  protected:
    void pubblica(const QImage& fotogramma) {
        m_ultimo = fotogramma;
        emit nuovoFotogramma(fotogramma);
    }
    void impostaInFunzione(bool si) {
        m_inFunzione = si;
        if (!si) m_ultimo = QImage();
    }

  private:
    QImage m_ultimo;
    bool m_inFunzione = false;
};
