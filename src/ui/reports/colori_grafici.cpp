#include "reports/colori_grafici.h"

#include <array>

QColor coloreGrafico(int tipologia) {
    // hourly in the window colour would vanish on a white chart: outlined by the series
    static const std::array<QColor, 6> colori = {QColor(0xF0, 0xF0, 0xF0), QColor(0x00, 0x00, 0x80),
                                                 QColor(0x80, 0xFF, 0xFF), QColor(0xFF, 0xFF, 0x00),
                                                 QColor(0x3F, 0x3F, 0x3F), QColor(0xFF, 0x80, 0x00)};
    return tipologia >= 0 && tipologia < int(colori.size()) ? colori[size_t(tipologia)] : QColor(Qt::gray);
}
