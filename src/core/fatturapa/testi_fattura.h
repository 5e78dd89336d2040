#pragma once

#include <QString>

#include <optional>

namespace fatturapa {

// The text of an element as the exchange system accepts it: upper case, and
// within Latin-1. Typographic quotes, dashes and ellipsis become their plain
// forms and "€" becomes "EUR"; any other character outside Latin-1 is refused
// and named in `errore`.
std::optional<QString> testoPerFattura(const QString& testo, QString* errore = nullptr);

// The first character outside Latin-1, or a null QChar.
QChar primoFuoriLatin1(const QString& testo);

// ISO 13616: two letters, two check digits, then letters and digits, with
// the mod-97 check. Spaces are ignored.
bool ibanValido(const QString& iban);

}  // namespace fatturapa
