/*
 * Shows an analogue clock dialog. Quadrante redraws the face and three hands from Orologio::adesso
 * on every paint. The dialog's one-second timer updates the caption and asks the face to repaint.
 * didascalia builds a two-line caption whose weekday and month names are always in Italian.
 */
#include "shell/FinestraOrologio.h"

#include "common/orologio.h"

#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QtMath>

namespace {

class Quadrante final : public QWidget {
  public:
    explicit Quadrante(const Orologio& orologio) : m_orologio(orologio) { setMinimumSize(220, 220); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The face is drawn in fixed units and scaled so that 3200 of them span the shorter side;
        // a 220-pixel side gives a scale of 0.06875, so the 1300-unit rim has a radius of about 89
        // pixels, leaving a margin.
        const double lato = std::min(width(), height());
        p.translate(width() / 2.0, height() / 2.0);
        p.scale(lato / 3200.0, lato / 3200.0);  // the face is drawn on 3200 units
        p.setPen(QPen(Qt::black, 40));
        p.setBrush(QColor(0xfa, 0xfa, 0xf0));
        p.drawEllipse(QPointF(0, 0), 1300, 1300);
        for (int i = 0; i < 12; ++i) {
            // Angles run clockwise from twelve: sin gives x and −cos gives y, because screen y
            // grows downward.
            const double a = i * 2 * M_PI / 12;
            p.drawLine(QPointF(1150 * std::sin(a), -1150 * std::cos(a)),
                       QPointF(1280 * std::sin(a), -1280 * std::cos(a)));
        }
        const QTime t = m_orologio.adesso().time();
        // The hour hand moves smoothly: at 3:30 it points at 3.5 of 12.
        lancetta(p, (t.hour() % 12) + t.minute() / 60.0, 12, 800, 90);
        // The minute hand likewise includes the seconds.
        lancetta(p, t.minute() + t.second() / 60.0, 60, 1000, 60);
        p.setPen(QPen(Qt::red, 20));
        lancetta(p, t.second(), 60, 1200, 20, Qt::red);
    }

  private:
    // A hand for value v out of n, 0 pointing up.
    static void lancetta(QPainter& p, double v, double n, double lunghezza, int spessore,
                         QColor colore = Qt::black) {
        // Subtracting π/2 moves zero from the three o'clock direction of cos/sin to twelve: 15 of
        // 60 gives an angle of 0, pointing right.
        const double angolo = v * 2 * M_PI / n - M_PI / 2;
        p.setPen(QPen(colore, spessore, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(0, 0), QPointF(lunghezza * std::cos(angolo), lunghezza * std::sin(angolo)));
    }

    // A reference: the Orologio must outlive the widget.
    const Orologio& m_orologio;
};

}  // namespace

FinestraOrologio::FinestraOrologio(const Orologio& orologio, QWidget* genitore)
    : QDialog(genitore), m_orologio(orologio) {
    setWindowTitle(QStringLiteral("Orologio"));
    auto* layout = new QVBoxLayout(this);
    auto* quadrante = new Quadrante(orologio);
    layout->addWidget(quadrante, 1);
    m_didascalia = new QLabel;
    m_didascalia->setObjectName(QStringLiteral("didascalia"));
    m_didascalia->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_didascalia);
    auto* chiudi = new QPushButton(QStringLiteral("Chiudi"));
    layout->addWidget(chiudi, 0, Qt::AlignRight);
    connect(chiudi, &QPushButton::clicked, this, &FinestraOrologio::accept);
    // Parented to the dialog, so the timer is destroyed along with it.
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, [this, quadrante] {
        m_didascalia->setText(didascalia());
        quadrante->update();
    });
    timer->start(1000);
    // Filled in immediately so the caption is not blank during the first second.
    m_didascalia->setText(didascalia());
    resize(320, 380);
}

QString FinestraOrologio::didascalia() const {
    const QDateTime adesso = m_orologio.adesso();
    // A fixed Italian locale gives Italian weekday and month names whatever the system locale.
    const QLocale italiano(QLocale::Italian, QLocale::Italy);
    return QStringLiteral("Sono le ore: ") + adesso.toString(QStringLiteral("HH:mm:ss")) +
           QStringLiteral("\ndi ") + italiano.toString(adesso.date(), QStringLiteral("dddd dd MMMM yyyy"));
}
