/*
 * Names, finds, prunes and measures the vehicle photo files. A photo is named after its stay
 * number plus ".bmp", and contaDaNome is the inverse of nomeFile, so eliminaScadute removes only
 * files named that way and leaves any others in the folder. dimensione and dimensioneLeggibile
 * report the folder's size for display.
 */
#include "photos/foto_veicoli.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace foto_veicoli {

QString cartella(const QString& cartellaDati) {
    return cartellaDati + QStringLiteral("Photos/");
}

QString nomeFile(qint64 conta) {
    return QString::number(conta) + QStringLiteral(".bmp");
}

// Digits only, 1 to 18 of them, so the number always fits in a qint64: "57.bmp" gives 57, "-3.bmp"
// fails on the sign, and ".bmp" fails as empty.
std::optional<qint64> contaDaNome(const QString& nome) {
    if (!nome.endsWith(QStringLiteral(".bmp"))) return std::nullopt;
    const QString numero = nome.chopped(4);
    if (numero.isEmpty() || numero.size() > 18) return std::nullopt;
    for (QChar c : numero)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    return numero.toLongLong();
}

bool preparaCartella(const QString& cartella) {
    return QDir().mkpath(cartella);
}

int eliminaScadute(const QString& cartella, int giorni, const QDateTime& adesso) {
    if (giorni <= 0) return 0;
    // With giorni 30 and adesso on 31 March, files last written before 1 March go; one written
    // exactly at the limit stays.
    const QDateTime limite = adesso.addDays(-giorni);
    int tolte = 0;
    const QFileInfoList file = QDir(cartella).entryInfoList({QStringLiteral("*.bmp")}, QDir::Files);
    for (const QFileInfo& f : file)
        if (contaDaNome(f.fileName()) && f.lastModified() < limite && QFile::remove(f.absoluteFilePath()))
            ++tolte;
    return tolte;
}

qint64 dimensione(const QString& cartella) {
    qint64 totale = 0;
    // Without a subdirectory flag only the folder's own files are summed, not those in subfolders.
    QDirIterator it(cartella, QDir::Files);
    while (it.hasNext()) totale += it.nextFileInfo().size();
    return totale;
}

// Whole units below 1 MB, truncated: 1536 bytes gives "1 KB"; 1572864 gives "1,5 MB" with the
// Italian decimal comma.
QString dimensioneLeggibile(qint64 byte) {
    const QLocale it(QLocale::Italian, QLocale::Italy);
    if (byte < 1024) return it.toString(byte) + QStringLiteral(" byte");
    if (byte < 1024 * 1024) return it.toString(byte / 1024) + QStringLiteral(" KB");
    return it.toString(double(byte) / (1024.0 * 1024.0), 'f', 1) + QStringLiteral(" MB");
}

}  // namespace foto_veicoli
