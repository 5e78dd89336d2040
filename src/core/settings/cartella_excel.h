#pragma once

#include <QString>
#include <QUrl>

// The folder of the exported spreadsheets and what is done with its files.
namespace cartella_excel {

// "Crea Cartella" takes one plain folder name: not empty, no path separators,
// not "." nor "..". Empty when the name is fine, otherwise why not.
QString erroreNomeCartella(const QString& nome);

// The mail program's link for sending one file: every value percent-encoded,
// so a "&" or a blank in a name adds no parameter and breaks nothing.
QUrl collegamentoPosta(const QString& destinatario, const QString& copia, const QString& oggetto,
                       const QString& corpo, const QString& allegato);

}  // namespace cartella_excel
