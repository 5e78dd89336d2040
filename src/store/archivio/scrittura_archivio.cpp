/*
 * Checks, before SQLite opens the archive, whether this user can write the file and its folder: it
 * tries a read-write open of the file and an access check on the folder, and returns a message
 * with the path and the system's reason, or an empty string.
 */
#include "archivio/scrittura_archivio.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace scrittura_archivio {

QString motivoSolaLettura(const QString& fileSqlite) {
    const QFileInfo info(fileSqlite);
    // A link is followed to the file it names; a file not yet created keeps its absolute path, so
    // its folder is still checked.
    const QString vero = info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
    const auto negato = [](int e) { return e == EACCES || e == EPERM || e == EROFS || e == ETXTBSY; };
    const auto testo = [](int e) { return QString::fromLocal8Bit(std::strerror(e)); };
    if (info.exists()) {
        const int fd = ::open(QFile::encodeName(vero).constData(), O_RDWR | O_CLOEXEC | O_NOCTTY);
        // Saved at once, before close or strerror can change errno.
        const int motivo = errno;
        if (fd >= 0)
            ::close(fd);
        else if (negato(motivo))
            return QStringLiteral(
                       "Il file %1 è in sola lettura per questo utente (%2): controllare i permessi "
                       "del file o del supporto che lo contiene.")
                .arg(vero, testo(motivo));
    }
    const QString cartella = QFileInfo(vero).absolutePath();
    const bool scrivibile = ::access(QFile::encodeName(cartella).constData(), W_OK | X_OK) == 0;
    const int motivo = errno;
    // Only permission errors give a message; any other failure, such as a missing folder, falls
    // through to the empty answer.
    if (!scrivibile && negato(motivo))
        return QStringLiteral(
                   "La cartella %1 è in sola lettura per questo utente (%2): l'archivio vi tiene "
                   "il suo giornale.")
            .arg(cartella, testo(motivo));
    return QString();
}

}  // namespace scrittura_archivio
