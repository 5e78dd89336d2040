#pragma once

#include <QColor>

// The colour each kind of stay has in the charts, in the kinds' order.
QColor coloreGrafico(int tipologia);
