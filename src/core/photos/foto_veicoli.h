#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// The vehicle photos: one file per stay in the data folder's "Photos/",
// named after the stay's number.
namespace foto_veicoli {

// "<data folder>Photos/"; the data folder ends with a separator.
QString cartella(const QString& cartellaDati);
// "57.bmp"
QString nomeFile(qint64 conta);
// The stay number a file name stands for ("57.bmp" -> 57); nothing for any
// other name ("abc.bmp", "57.jpg", "-3.bmp").
std::optional<qint64> contaDaNome(const QString& nome);

// Creates the folder when it is missing; false when it cannot.
bool preparaCartella(const QString& cartella);

// Removes the photos (files named as contaDaNome reads) last written more than
// `giorni` days before `adesso`; with 0 or less nothing goes. Other files stay.
// Returns how many were removed.
int eliminaScadute(const QString& cartella, int giorni, const QDateTime& adesso);

// Bytes taken by the folder's files.
qint64 dimensione(const QString& cartella);
// "1,5 MB", "820 KB", "0 byte"
QString dimensioneLeggibile(qint64 byte);

}  // namespace foto_veicoli
