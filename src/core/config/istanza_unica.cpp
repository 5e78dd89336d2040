#include "config/istanza_unica.h"

#include <QDir>

std::unique_ptr<QLockFile> prendiIstanzaUnica(const QString& cartellaProgramma) {
    auto blocco =
        std::make_unique<QLockFile>(QDir(cartellaProgramma).filePath(QStringLiteral("autorimessa.lock")));
    blocco->setStaleLockTime(0);  // only a dead process's lock is stale
    if (!blocco->tryLock(0)) return nullptr;
    return blocco;
}
