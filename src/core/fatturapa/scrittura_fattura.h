#pragma once

#include "fatturapa/documento_fattura.h"

#include <QByteArray>

namespace fatturapa {

// The file's bytes: UTF-8, CR LF line ends, one element per line, empty
// optional elements left out. Writes what the document holds; whether that
// is a valid invoice is for controllaFattura and the schema to say.
QByteArray scriviFattura(const Fattura& fattura);

}  // namespace fatturapa
