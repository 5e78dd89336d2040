/*
 * Reads and writes the INI files as whole texts. A file is read whole by leggiFileDiTesto, only
 * when it is a regular file within the size limit, as UTF-8 or else Latin-1. Its line ends are
 * turned into CRLF, and it is scanned line by line for the section and key without regard to case.
 * INIwrite edits that text in place and hands it to scriviFileDiTesto, which creates a new file
 * for the owner only and replaces it through QSaveFile. apriOCrea, which both entry points call
 * first, is what creates a missing file empty.
 */
#include "config/ini_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringConverter>
#include <QTextStream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace {

// Every file written ends its lines with CRLF, whatever it held before.
const QString CRLF = QStringLiteral("\r\n");

// Settings may name servers and paths: nobody else on the computer reads them.
constexpr QFile::Permissions kSoloProprietario = QFile::ReadOwner | QFile::WriteOwner;

// Messages for the operator, upper case, with the path in the system's own separators.
QString messaggioLettura(const QString& percorso, const QString& motivo) {
    return QStringLiteral("IMPOSSIBILE LEGGERE IL FILE \"%1\": %2")
        .arg(QDir::toNativeSeparators(percorso), motivo);
}

QString messaggioScrittura(const QString& percorso, const QString& motivo) {
    return QStringLiteral("IMPOSSIBILE SCRIVERE IL FILE \"%1\": %2")
        .arg(QDir::toNativeSeparators(percorso), motivo);
}

// Lets every error pointer of this file be null.
void imposta(QString* destinazione, const QString& testo) {
    if (destinazione) *destinazione = testo;
}

// Creates the file empty when it does not exist; reads it whole otherwise.
bool apriOCrea(const QString& percorso, QString* contenuto, QString* errore) {
    // A directory or other non-file at the path fails without anything being created. NewOnly
    // makes creation fail, rather than empty the file, if one appears between the check and the
    // open. `contenuto` must not be null.
    QFileInfo info(percorso);
    if (info.exists() && !info.isFile()) {
        imposta(errore, messaggioLettura(percorso, QStringLiteral("non è un file")));
        return false;
    }
    if (!info.exists()) {
        QFile nuovo(percorso);
        if (!nuovo.open(QIODevice::WriteOnly | QIODevice::NewOnly, kSoloProprietario)) {
            imposta(errore, messaggioScrittura(percorso, nuovo.errorString()));
            return false;
        }
        contenuto->clear();
        return true;
    }
    return leggiFileDiTesto(percorso, contenuto, errore);
}

// CRLF is collapsed first; turning each "\r" into "\n" first would make "\r\n" into two line ends.
// "a\nb\r\nc\rd" becomes "a\r\nb\r\nc\r\nd".
QString normalizzaRighe(QString testo) {
    testo.replace(CRLF, QStringLiteral("\n"));
    testo.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    testo.replace(QLatin1Char('\n'), CRLF);
    return testo;
}

// Every control character from 0 to CR (tab, LF, CR included), but not the space.
bool daTogliereAiBordi(QChar c) {
    return c.unicode() <= '\r';
}

// Only a line that begins with "[" (after blanks) opens a section: a value may
// hold brackets ("Grazie [e] arrivederci").
bool apreSezione(QStringView riga) {
    return riga.trimmed().startsWith(QLatin1Char('['));
}

// From the line that begins at `da`: where the first line that opens a section begins.
qsizetype prossimaSezioneDopo(const QString& testo, qsizetype da) {
    // Returns the start of that line, or the text's size when no section follows.
    for (qsizetype inizio = da; inizio < testo.size();) {
        qsizetype fine = testo.indexOf(QLatin1Char('\n'), inizio);
        if (fine < 0) fine = testo.size();
        if (apreSezione(QStringView(testo).mid(inizio, fine - inizio))) return inizio;
        inizio = fine + 1;
    }
    return testo.size();
}

}  // namespace

bool leggiFileDiTesto(const QString& percorso, QString* contenuto, QString* errore, qint64 massimoByte) {
    // O_NONBLOCK: opening a FIFO must not wait for a writer; what it is, is asked
    // of the open file itself, so a link swapped meanwhile changes nothing
    const int fd = ::open(QFile::encodeName(percorso).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        imposta(errore, messaggioLettura(percorso, QString::fromLocal8Bit(std::strerror(errno))));
        return false;
    }
    // Asked of the open descriptor, so the size and type checked are those of the file actually
    // read.
    struct stat stato {};
    if (::fstat(fd, &stato) != 0 || !S_ISREG(stato.st_mode)) {
        ::close(fd);
        imposta(errore, messaggioLettura(percorso, QStringLiteral("non è un file")));
        return false;
    }
    if (stato.st_size > massimoByte) {
        ::close(fd);
        imposta(errore, messaggioLettura(percorso, QStringLiteral("è troppo grande (%1 byte, al massimo %2)")
                                                       .arg(stato.st_size)
                                                       .arg(massimoByte)));
        return false;
    }
    QFile file;
    // From here the QFile closes the descriptor when it goes out of scope.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        imposta(errore, messaggioLettura(percorso, file.errorString()));
        return false;
    }
    // no more than the limit, should the file grow while it is read
    const QByteArray byte = file.read(massimoByte + 1);
    if (file.error() != QFileDevice::NoError || byte.size() > massimoByte) {
        imposta(errore,
                messaggioLettura(percorso, byte.size() > massimoByte ? QStringLiteral("è troppo grande")
                                                                     : file.errorString()));
        return false;
    }
    // The whole file is decoded as UTF-8. Any invalid sequence makes the whole file read as
    // Latin-1 instead, which maps every byte, so this step cannot fail.
    auto decodifica = QStringDecoder(QStringConverter::Utf8);
    QString testo = decodifica(byte);
    if (decodifica.hasError()) testo = QString::fromLatin1(byte);  // files written by older Windows editors
    *contenuto = testo;
    return true;
}

bool scriviFileDiTesto(const QString& percorso, const QString& contenuto, QString* errore) {
    if (!QFileInfo::exists(percorso)) {
        // Created first with its mode: QSaveFile keeps the mode of a file that exists.
        QFile nuovo(percorso);
        if (!nuovo.open(QIODevice::WriteOnly | QIODevice::NewOnly, kSoloProprietario)) {
            imposta(errore, messaggioScrittura(percorso, nuovo.errorString()));
            return false;
        }
    }
    // QSaveFile writes a temporary file and renames it over the old one on commit, so the old
    // content stays whole until commit succeeds. A failed write makes commit return false.
    QSaveFile file(percorso);
    if (!file.open(QIODevice::WriteOnly)) {
        imposta(errore, messaggioScrittura(percorso, file.errorString()));
        return false;
    }
    file.write(contenuto.toUtf8());
    if (!file.commit()) {
        imposta(errore, messaggioScrittura(percorso, file.errorString()));
        return false;
    }
    return true;
}

// The exact name is tried first, then a scan of the files, hidden ones included. "Config.ini"
// finds "config.INI" when only that exists; with several case variants the first listed wins.
QString percorsoInCartella(const QString& cartella, const QString& nome) {
    QDir dir(cartella);
    if (QFileInfo::exists(dir.filePath(nome))) return dir.filePath(nome);
    for (const QString& voce : dir.entryList(QDir::Files | QDir::Hidden)) {
        if (voce.compare(nome, Qt::CaseInsensitive) == 0) return dir.filePath(voce);
    }
    return dir.filePath(nome);
}

// The header is matched after trimming, so " [Sez] " counts. The key must begin its line and be
// followed at once by "=", so "  k=1" and "k = 1" are not found. The value is the rest of the
// line, blanks kept. The first match wins, also across repeated sections. A missing key and an
// empty value both give the empty text.
QString INIread(const QString& percorsoFile, const QString& sezione, const QString& chiave, QString* errore) {
    QString contenuto;
    if (!apriOCrea(percorsoFile, &contenuto, errore)) return QString();

    const QString intestazione = QLatin1Char('[') + sezione.toLower() + QLatin1Char(']');
    const QString inizioChiave = chiave.toLower() + QLatin1Char('=');
    bool nellaSezione = false;
    const QStringList righe = normalizzaRighe(contenuto).split(CRLF);
    for (const QString& riga : righe) {
        const QString minuscola = riga.toLower();
        if (minuscola.trimmed() == intestazione) {
            nellaSezione = true;
            continue;
        }
        // Any other line that opens a section ends the one being searched.
        if (apreSezione(minuscola)) {
            nellaSezione = false;
            continue;
        }
        if (nellaSezione && minuscola.startsWith(inizioChiave)) return riga.mid(inizioChiave.size());
    }
    return QString();
}

// A CRLF put in front lets every header and key be found as "\r\n" plus its text, the first line
// included. The "[]" put at the end opens a section, so a key search always stops before it and an
// appended section goes just in front of it. Here a header counts only when written as "[name]"
// alone on its line, case aside.
bool INIwrite(const QString& percorsoFile, const QString& sezione, const QString& chiave,
              const QString& valore, QString* errore) {
    QString contenuto;
    if (!apriOCrea(percorsoFile, &contenuto, errore)) return false;

    const QString marcatore = QStringLiteral("[]");
    QString testo = CRLF + normalizzaRighe(contenuto);
    if (!testo.endsWith(CRLF)) testo += CRLF;
    testo += marcatore;
    const QString minuscolo = testo.toLower();
    const QString intestazione = CRLF + QLatin1Char('[') + sezione.toLower() + QStringLiteral("]\r");
    const QString nuovaVoce = chiave + QLatin1Char('=') + valore;

    const qsizetype posSezione = minuscolo.indexOf(intestazione);
    if (posSezione >= 0) {
        // The +1 steps past the header's "\n": in "\r\n[a]\r\nk=1", the match "\r\n[a]\r" sits at
        // 0 with length 6, so 7 is where "k=1" starts.
        const qsizetype fineIntestazione = posSezione + intestazione.size() + 1;  // past "\n"
        const qsizetype prossimaSezione = prossimaSezioneDopo(minuscolo, fineIntestazione);
        // The first "key=" line after the header; it counts only when it comes before the next
        // section.
        const qsizetype posChiave =
            minuscolo.indexOf(QLatin1Char('\n') + chiave.toLower() + QLatin1Char('='), posSezione + 2);
        if (posChiave >= 0 && posChiave < prossimaSezione) {
            // Past the "\n", the key and the "=": the value runs to the next "\r", and only that
            // part is replaced.
            const qsizetype inizioValore = posChiave + 1 + chiave.size() + 1;
            qsizetype fineValore = testo.indexOf(QLatin1Char('\r'), inizioValore);
            if (fineValore < 0) fineValore = testo.size() - marcatore.size();
            testo.replace(inizioValore, fineValore - inizioValore, valore);
        } else {
            // A new key goes in as the first line of the section.
            testo.insert(fineIntestazione, nuovaVoce + CRLF);
        }
    } else {
        // A new section goes in front of the marker, after a blank line, with the section name in
        // the case given.
        testo.insert(testo.size() - marcatore.size(),
                     CRLF + CRLF + QLatin1Char('[') + sezione + QLatin1Char(']') + CRLF + nuovaVoce);
    }

    // The marker is dropped and every run of blank lines anywhere in the file is shortened to one.
    // Control characters are trimmed at both ends, which removes the CRLF added in front, and the
    // text ends with one CRLF.
    testo.chop(marcatore.size());
    const QString triplo = CRLF + CRLF + CRLF;
    while (testo.contains(triplo)) testo.replace(triplo, CRLF + CRLF);
    qsizetype inizio = 0;
    while (inizio < testo.size() && daTogliereAiBordi(testo[inizio])) ++inizio;
    qsizetype fine = testo.size();
    while (fine > inizio && daTogliereAiBordi(testo[fine - 1])) --fine;
    return scriviFileDiTesto(percorsoFile, testo.mid(inizio, fine - inizio) + CRLF, errore);
}
