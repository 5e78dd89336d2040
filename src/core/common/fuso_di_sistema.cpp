#include "common/fuso_di_sistema.h"

#include <QByteArray>
#include <QtGlobal>

namespace fuso_di_sistema {

void fissa() {
    // set but empty means UTC to the C library: left alone too
    if (!qEnvironmentVariableIsSet("TZ")) qputenv("TZ", QByteArrayLiteral(":/etc/localtime"));
}

}  // namespace fuso_di_sistema
