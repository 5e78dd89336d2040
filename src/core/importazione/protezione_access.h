#pragma once

#include <QByteArray>

namespace importazione {

// What the first page of an Access file says about its protection. A database
// password only guards Access's own door: the pages are readable without it,
// so the import has to look for it and refuse, rather than walk past it.
struct ProtezioneAccess {
    bool cifrato = false;   // pages encoded with the database key
    bool password = false;  // a database password is set
};

// `primaPagina`: at least the first 0x100 bytes of the file.
ProtezioneAccess leggiProtezioneAccess(const QByteArray& primaPagina);

// Access hides part of the first page under a fixed RC4 key; this gives the page
// with that part in clear (and, applied again, hides it back).
QByteArray intestazioneInChiaro(const QByteArray& primaPagina);

}  // namespace importazione
