/*
 * Holds the names of the payment types and the rule that marks a disabled card by putting '~' at
 * the end of its code.
 */
#include "cards/tessera.h"

namespace tessere {

namespace {
const QChar kSegnoDisattivata = u'~';
}

const QStringList& tipologie() {
    static const QStringList elenco{QStringLiteral("Contante"), QStringLiteral("Assegno"),
                                    QStringLiteral("Carta Credito"), QStringLiteral("Bancomat"),
                                    QStringLiteral("Altro")};
    return elenco;
}

QString testoTipologia(int tipologia) {
    // An index outside the list, including a negative one, gives an empty string.
    return tipologia >= 0 && tipologia < tipologie().size() ? tipologie()[tipologia] : QString();
}

QString codiceDisattivato(const QString& codice) {
    return codice + kSegnoDisattivata;
}

QString codiceRiattivato(const QString& codice) {
    // Only one trailing '~' is removed on each call.
    return codice.endsWith(kSegnoDisattivata) ? codice.chopped(1) : codice;
}

}  // namespace tessere
