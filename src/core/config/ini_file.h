#pragma once

#include <QString>

// The one reader and the one writer of the program's INI files. Sections and
// keys match without regard to case; a value is the rest of its line as
// written. A missing file is created empty by the first read or write.
//
// When the file cannot be read or written they return the empty text / false
// and, if asked, a message for the operator; a file that cannot be read is
// never written over.
QString INIread(const QString& percorsoFile, const QString& sezione, const QString& chiave,
                QString* errore = nullptr);
bool INIwrite(const QString& percorsoFile, const QString& sezione, const QString& chiave,
              const QString& valore, QString* errore = nullptr);

// The path of `nome` inside `cartella`, matching an existing file whatever its
// case ("PRINT_S.INI" finds "print_s.ini"); the name as given when none exists.
QString percorsoInCartella(const QString& cartella, const QString& nome);

// Reads a whole small text file (nome.txt, percorso.txt, an INI file); false on
// failure. Only a regular file is read (a FIFO or a device would hang or never
// end), and only when it holds at most `massimoByte` bytes.
inline constexpr qint64 kMassimoFileDiTesto = 4 * 1024 * 1024;
bool leggiFileDiTesto(const QString& percorso, QString* contenuto, QString* errore,
                      qint64 massimoByte = kMassimoFileDiTesto);
// Replaces a small text file whole, never leaving it half written.
bool scriviFileDiTesto(const QString& percorso, const QString& contenuto, QString* errore);
