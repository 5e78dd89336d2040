#pragma once

#include <QFile>
#include <QString>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

// The mode bits of a file or folder, for the checks of 0600 and 0700 (0xffff: not there).
inline unsigned modoFile(const QString& percorso) {
    struct stat s {};
    if (::stat(QFile::encodeName(percorso).constData(), &s) != 0) return 0xffff;
    return s.st_mode & 07777;
}

// A file this process cannot write, for as long as the object lives. The tests
// may run as root, whom a mode of 0444 does not stop: then the file is made
// immutable (chattr +i), which stops root too. `riuscito()` is false when
// neither could be done (a file system without attributes).
class FileProtetto {
  public:
    explicit FileProtetto(QString percorso) : m_percorso(std::move(percorso)) {
        if (::geteuid() != 0) {
            m_riuscito = ::chmod(QFile::encodeName(m_percorso).constData(), 0400) == 0;
            return;
        }
        m_riuscito = imposta(true);
    }
    ~FileProtetto() {
        if (::geteuid() != 0)
            ::chmod(QFile::encodeName(m_percorso).constData(), 0600);
        else if (m_riuscito)
            imposta(false);
    }
    FileProtetto(const FileProtetto&) = delete;
    FileProtetto& operator=(const FileProtetto&) = delete;

    bool riuscito() const { return m_riuscito; }

  private:
    bool imposta(bool immutabile) {
        const int fd = ::open(QFile::encodeName(m_percorso).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return false;
        int attributi = 0;
        bool fatto = ::ioctl(fd, FS_IOC_GETFLAGS, &attributi) == 0;
        if (fatto) {
            attributi = immutabile ? (attributi | FS_IMMUTABLE_FL) : (attributi & ~FS_IMMUTABLE_FL);
            fatto = ::ioctl(fd, FS_IOC_SETFLAGS, &attributi) == 0;
        }
        ::close(fd);
        return fatto;
    }

    QString m_percorso;
    bool m_riuscito = false;
};
