/*
 * Issues one paper invoice in a fixed order. It checks that every payment is still free, takes a
 * number on the shared FatturaCartacea counter, prints, asks the operator, and then archives the
 * lines and payments. Every exit after the number is taken that does not archive calls rilascia.
 * The GiaEmesso refusal returns without calling it.
 */
#include "invoicing/emissione_fattura_cartacea.h"

#include "fatture/contatori_fatture_scritture.h"
#include "fatture/contatori_fatture_sql.h"
#include "fatture/fatture_cartacee_scritture.h"
#include "fatture/fatture_cartacee_sql.h"
#include "subscribers/pagamenti_rette_sql.h"

namespace emissione_fattura_cartacea {

namespace cf = contatori_fatture_sql;
using cf::Contatore;

namespace {

// A payment that cannot go into this invoice, found before anything is printed.
std::optional<pagamenti_rette_sql::NonFatturabile> giaFatturato(Database& archivio,
                                                                const std::vector<qint64>& pagamenti) {
    // Stops at the first payment that fails, and later ones are not looked at. A payment that no
    // longer exists and one already printed are told apart by the second field, and only the
    // printed case carries p->fattura.
    for (qint64 id : pagamenti) {
        const auto p = pagamenti_rette_sql::pagamento(archivio, id);
        if (!p) return pagamenti_rette_sql::NonFatturabile{id, true, {}};
        if (p->stampata) return pagamenti_rette_sql::NonFatturabile{id, false, p->fattura};
    }
    return std::nullopt;
}

}  // namespace

Esito emetti(Database& archivio, const Richiesta& richiesta,
             const std::function<bool(const fattura_cartacea::Testata&)>& stampa,
             const std::function<bool()>& confermata) {
    // A copy, because its numero is replaced by the reserved one before printing.
    fattura_cartacea::Testata testata = richiesta.testata;
    if (const auto rifiuto = giaFatturato(archivio, richiesta.pagamenti))
        return {Stato::Rifiutata, 0, rifiuto->messaggio()};
    // A typed number above 0 is reserved as it is. Numero 0 asks riservaProssimo for the counter's
    // next number in the invoice's date.
    const cf::Riserva riserva =
        testata.numero > 0 ? cf::riserva(archivio, Contatore::FatturaCartacea, testata.numero, testata.data)
                           : cf::riservaProssimo(archivio, Contatore::FatturaCartacea, testata.data);
    // Reports the typed number, not riserva.numero, so the message names what the operator
    // entered, with the year of testata.data.
    if (riserva.esito == cf::Riserva::Esito::GiaEmesso)
        return {Stato::NumeroGiaEmesso, testata.numero,
                kNumeroGiaEmesso.arg(testata.numero).arg(testata.data.year())};
    testata.numero = riserva.numero;
    if (!stampa(testata)) {
        cf::rilascia(archivio, Contatore::FatturaCartacea, riserva);
        return {Stato::NonStampata, testata.numero, {}};
    }
    if (!confermata()) {
        cf::rilascia(archivio, Contatore::FatturaCartacea, riserva);
        return {Stato::NonConfermata, testata.numero, {}};
    }
    // archivia checks the payments again because giaFatturato ran before printing. Only that early
    // check keeps paper from being printed for a payment already known to be taken.
    if (const auto rifiuto =
            fatture_cartacee_sql::archivia(archivio, testata, richiesta.righe, richiesta.pagamenti)) {
        // invoiced at another desk while this one printed: this paper is void
        cf::rilascia(archivio, Contatore::FatturaCartacea, riserva);
        return {Stato::Rifiutata, testata.numero,
                rifiuto->messaggio() + kStampataNonValida.arg(testata.numero)};
    }
    return {Stato::Archiviata, testata.numero, {}};
}

}  // namespace emissione_fattura_cartacea
