/*
 * Joins a client's address into one line and prepares client records for the registry. Each field
 * is cut to its stored width, a recipient code starting with seven zeros is cleared, and the IBAN
 * follows the rule of the window it came from. ibanLetto undoes the "." placeholder that
 * perArchivio writes for the list.
 */
#include "invoicing/cliente_fattura.h"

#include <QStringList>

QString ClienteFattura::indirizzo() const {
    QStringList parti;
    // Each part is trimmed before the test, so a part holding only spaces is dropped rather than
    // leaving ", , " in the result.
    for (const QString& p : {via, citta, provincia, cap})
        if (!p.trimmed().isEmpty()) parti << p.trimmed();
    return parti.join(QStringLiteral(", "));
}

namespace clienti_fattura {

ClienteFattura perArchivio(ClienteFattura c, Provenienza provenienza) {
    c.cliente = c.cliente.trimmed().left(100);
    c.via = c.via.left(40);
    c.citta = c.citta.left(30);
    c.provincia = c.provincia.left(2);
    c.cap = c.cap.left(5);
    c.telefono = c.telefono.left(12);
    c.partitaIva = c.partitaIva.left(11);
    c.codiceUnivoco = c.codiceUnivoco.trimmed().left(12);
    // The test runs after the trim and the cut to 12, so both "0000000" and "0000000ABC" are
    // stored empty.
    if (c.codiceUnivoco.startsWith(QStringLiteral("0000000"))) c.codiceUnivoco.clear();
    c.email = c.email.trimmed().left(70);
    c.codiceFiscale = c.codiceFiscale.left(16);
    if (provenienza == Provenienza::ModificaInLista) {
        c.iban = c.iban.trimmed().left(27);
        // The trim comes first, so an IBAN of spaces alone is also stored as "."; ibanLetto reads
        // that back as empty.
        if (c.iban.isEmpty()) c.iban = QStringLiteral(".");
    } else {
        c.iban = c.iban.trimmed().left(70);
    }
    return c;
}

QString ibanLetto(const QString& salvato) {
    const QString iban = salvato.trimmed();
    return iban == QStringLiteral(".") ? QString() : iban;
}

}  // namespace clienti_fattura
