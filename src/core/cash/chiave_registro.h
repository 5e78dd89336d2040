#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The journal's secret carried to another desk: sealed in a file with a
// passphrase (Argon2id stretches it, the secret box encrypts and authenticates),
// so the file is worthless without it and the secret never travels in clear.
namespace chiave_registro {

// The text a passphrase must meet, empty when it does.
QString problemaPassphrase(const QString& passphrase);

// The file's content for `segreto` of `archivio`. Empty when the system's
// generator or the stretching fails (out of memory).
QByteArray sigilla(const QByteArray& segreto, const QString& archivio, const QString& passphrase);

struct Aperta {
    QByteArray segreto;
    QString archivio;  // the archive the key was exported from
};
enum class Errore { NonUnFile, PassphraseErrata };
struct Apertura {
    std::optional<Aperta> chiave;
    Errore errore = Errore::NonUnFile;
};
// Opens a file made by `sigilla`.
Apertura apri(const QByteArray& contenuto, const QString& passphrase);

}  // namespace chiave_registro
