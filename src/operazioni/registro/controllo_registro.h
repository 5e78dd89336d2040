#pragma once

#include "registro/registro_sql.h"

#include <optional>

class Database;
class Portachiavi;

// The journal's chain checked where it matters (start-up, every closing, the
// journal window) and the archive's secret that keys it.
namespace controllo_registro {

enum class Firma {
    Firmata,            // this desk signs and checks the keyed links
    NessunPortachiavi,  // no keyring on this desk: the chain is unkeyed here
    SegretoAssente,     // the archive is keyed, but its secret is not in this desk's keyring
    SegretoDiverso,     // the keyring holds a secret that is not this archive's
};
// What the journal window says of it.
QString descrizione(Firma firma);

// Reads the archive's secret from the keyring, or makes one for an archive never
// keyed (kept in the keyring, recognised by the archive), and gives it to the
// connection so that every entry it writes is signed.
Firma preparaFirma(Database& archivio, Portachiavi& portachiavi);
// The keyring entry of an archive's secret.
QString chiaveSegreto(const QString& archivio);

// Checks the chain, from the last point found sound when `incrementale`; when
// sound, remembers the new point (sealed with the secret when there is one);
// when broken, records the break in the journal once and repairs nothing.
registro_sql::Verifica controlla(Database& archivio, bool incrementale);

// "ATTENZIONE!! REGISTRO NON INTEGRO: voce n. 12, ..."
QString testoRottura(const registro_sql::Rottura& rottura);
// What the administrator is told on a desk that lacks the key of a keyed archive.
QString testoChiaveDaImportare();
// Entries a desk without the key wrote: not a break, but not signed.
QString testoNonFirmate(qint64 numero);

}  // namespace controllo_registro
