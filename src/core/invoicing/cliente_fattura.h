#pragma once

#include <QString>

// An invoice client (clienti_fatturazione), shared by the paper and the
// electronic invoice.
struct ClienteFattura {
    qint64 id = 0;
    QString cliente;
    QString via;
    QString citta;
    QString provincia;
    QString cap;
    QString telefono;
    QString partitaIva;
    QString codiceUnivoco;
    bool privacy = false;
    QString email;
    QString codiceFiscale;
    QString iban;

    // Street, town, province and postcode joined by ", ", the empty ones left out.
    QString indirizzo() const;
    bool operator==(const ClienteFattura&) const = default;
};

namespace clienti_fattura {

// The list keeps the IBAN to 27 characters and stores an empty one as ".";
// the new-client window keeps 70 and stores it as typed.
enum class Provenienza { NuovoCliente, ModificaInLista };

// Each text cut to what the registry keeps; the recipient code stored empty
// when typed as "0000000..." (the client is reached by e-mail or PEC).
ClienteFattura perArchivio(ClienteFattura cliente, Provenienza provenienza);

// An IBAN read back: the "." the list writes for an empty one is empty.
QString ibanLetto(const QString& salvato);

}  // namespace clienti_fattura
