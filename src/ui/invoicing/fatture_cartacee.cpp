/*
 * Two entry points build the invoice lines and open Testata_Fattura modally. Each returns true
 * only when the dialog ends with accept. The stay gives at most one line, and the subscription
 * payments give one line for each payment found.
 */
#include "invoicing/fatture_cartacee.h"

#include "archivio/errore_archivio.h"
#include "shell/programma.h"
#include "subscribers/abbonamenti_sql.h"
#include "subscribers/pagamenti_rette_sql.h"

namespace fc = fattura_cartacea;

bool fatturaCartaceaSosta(Programma& programma, const Testata_Fattura::Servizi& servizi, const Soggiorno& s,
                          QWidget* genitore) {
    std::vector<fc::Riga> righe;
    // When rigaSosta gives nothing, the dialog still opens with an empty table, and stampa then
    // refuses to issue it.
    if (auto riga = fc::rigaSosta(s)) righe.push_back(*riga);
    Testata_Fattura fattura(programma, servizi, fc::Fonte::Parcheggio, std::move(righe), genitore);
    return fattura.exec() == QDialog::Accepted;
}

bool fatturaCartaceaPagamenti(Programma& programma, const Testata_Fattura::Servizi& servizi,
                              const std::vector<qint64>& idPagamenti, QWidget* genitore) {
    // An empty id list returns false without opening anything.
    if (idPagamenti.empty()) return false;
    std::vector<fc::Riga> righe;
    try {
        for (qint64 id : idPagamenti) {
            const auto pagamento = pagamenti_rette_sql::pagamento(programma.archivio, id);
            // A payment, or its vehicle, that is not found is skipped without a message, so fewer
            // lines may appear.
            if (!pagamento) continue;
            const auto mezzo = abbonamenti_sql::mezzo(programma.archivio, pagamento->idMezzo);
            if (!mezzo) continue;
            if (auto riga = fc::rigaAbbonamento(*pagamento, *mezzo)) righe.push_back(*riga);
        }
    } catch (const ErroreArchivio& e) {
        programma.mostraErrore(e);
        return false;
    }
    Testata_Fattura fattura(programma, servizi, fc::Fonte::Abbonamenti, std::move(righe), genitore);
    return fattura.exec() == QDialog::Accepted;
}
