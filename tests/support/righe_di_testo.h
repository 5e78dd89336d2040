#pragma once

#include <QStringList>
#include <string>

// Printed lines as one text, each closed by "|", so that a failure shows the whole page.
inline std::string righeComeTesto(const QStringList& righe) {
    return ("\n" + righe.join(QStringLiteral("|\n")) + "|").toStdString();
}
