/*
 * Turns the mounted volumes into the places offered for backups. volumiMontati asks Qt for each
 * valid mount. luoghi keeps the ready ones that are not the system root and sit under /media/,
 * /mnt/ or /run/media/, giving each a folder ending with "/".
 */
#include "config/luoghi_copia.h"

#include "config/cartella_dati.h"

#include <QStorageInfo>

namespace luoghi_copia {

std::vector<Luogo> luoghi(const std::vector<Volume>& volumi) {
    std::vector<Luogo> scelti;
    for (const Volume& v : volumi) {
        if (!v.pronto || v.radiceDiSistema) continue;
        const QString radice = cartella_dati::conSeparatore(v.radice);
        // Checked on the path with its "/", so "/mnt" itself qualifies while "/mntx" does not.
        if (!radice.startsWith(QStringLiteral("/media/")) && !radice.startsWith(QStringLiteral("/mnt/")) &&
            !radice.startsWith(QStringLiteral("/run/media/")))
            continue;
        scelti.push_back({radice, v.soloLettura});
    }
    return scelti;
}

std::vector<Volume> volumiMontati() {
    std::vector<Volume> volumi;
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
        if (v.isValid()) volumi.push_back({v.rootPath(), v.isReady(), v.isReadOnly(), v.isRoot()});
    return volumi;
}

}  // namespace luoghi_copia
