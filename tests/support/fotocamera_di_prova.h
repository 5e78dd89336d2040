#pragma once

#include "photos/SorgenteFotogrammi.h"

#include <QColor>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>

// A camera for the tests: the devices it is told of, and frames sent by hand.
class FotocameraDiProva final : public SorgenteFotogrammi {
  public:
    explicit FotocameraDiProva(QStringList dispositivi = {QStringLiteral("Camera di prova")})
        : m_dispositivi(std::move(dispositivi)) {}

    QStringList dispositivi() const override { return m_dispositivi; }
    bool avvia(int numero) override {
        if (numero < 0 || numero >= m_dispositivi.size()) return false;
        ++avvii;
        impostaInFunzione(true);
        return true;
    }
    void ferma() override { impostaInFunzione(false); }

    // A frame as the running preview would deliver it (ignored while stopped).
    void invia(const QImage& fotogramma) {
        if (inFunzione()) pubblica(fotogramma);
    }
    // A recognisable 640 x 480 picture.
    static QImage fotogramma(const QString& scritta) {
        QImage img(640, 480, QImage::Format_RGB32);
        QPainter p(&img);
        QLinearGradient sfondo(0, 0, 640, 480);
        sfondo.setColorAt(0, QColor(40, 90, 160));
        sfondo.setColorAt(1, QColor(200, 220, 240));
        p.fillRect(img.rect(), sfondo);
        p.fillRect(QRect(170, 300, 300, 70), Qt::white);
        QFont f = p.font();
        f.setPixelSize(48);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRect(170, 300, 300, 70), Qt::AlignCenter, scritta);
        return img;
    }

    int avvii = 0;

  private:
    QStringList m_dispositivi;
};
