#pragma once

#include "cash/incassi.h"
#include "comune/contesto_operazione.h"
#include "parking/convenzione.h"
#include "parking/soggiorno.h"
#include "parking/uscita.h"

#include <optional>
#include <variant>

// Letting a vehicle out: the stay is read once and priced (the proposal the
// exit dialog shows), then, with the operator's choices, the exit is decided
// and written once, on condition that no other desk changed the stay meanwhile.
class UscitaVeicolo {
  public:
    explicit UscitaVeicolo(ContestoOperazione contesto);

    // What the exit dialog opens with, and what writing it needs.
    struct Preparata {
        uscita::Contesto contesto;  // the stay as read, the panel, the rules, the moment
        uscita::Proposta proposta;
        std::optional<Convenzione> convenzione;
        // a custom amount already recorded may be changed only by the administrator
        bool importoBloccato = false;
        // the prices in the panel are not the stored ones: what the stored ones charge
        std::optional<Importo> importoDiListino;
    };
    // The written stay, for the receipt.
    struct Scritta {
        Soggiorno soggiorno;
        uscita::Risultato risultato;
        std::optional<Convenzione> convenzione;
        // a vehicle of an earlier day going out without its cone: it goes out all the same
        bool birilloNonTrovato = false;
    };
    // Nothing to do (the stay is gone or already settled): an empty message.
    struct Rifiuto {
        QString titolo;
        QString messaggio;
        // another desk let the vehicle out first: nothing was written, nothing is printed
        bool altraPostazione = false;
        // the card did not pay (disabled meanwhile, balance too low): nothing was written
        bool tesseraRifiutata = false;
    };

    // `pannello` holds the stay's prices as the operator sees them. Throws ErroreArchivio.
    std::variant<Preparata, Rifiuto> prepara(qint64 conta, const tariffe::Pannello& pannello);
    // Decides with the dialog's choices and writes. A refusal of the choices
    // writes nothing (the dialog may be shown again); so does a stay another
    // desk let out first. Throws ErroreArchivio, and then nothing is written.
    // With `idTessera` what the exit takes now is paid with that prepaid card,
    // in the same transaction; a card that does not pay leaves the stay as it was.
    std::variant<Scritta, Rifiuto> conferma(const Preparata& preparata, const uscita::Scelte& scelte,
                                            const QString& tipoPagamento,
                                            std::optional<qint64> idTessera = std::nullopt);
    // What confirming with these choices would take now (nothing when they would be refused):
    // the amount a card must cover before the exit is written.
    static Importo daPagare(const Preparata& preparata, const uscita::Scelte& scelte);
    // The working of the price these choices would write (nothing when they would be refused).
    static std::optional<Conteggio> conteggio(const Preparata& preparata, const uscita::Scelte& scelte);

    // The payment type of a stay paid with a prepaid card: not cash, the card was paid for
    // when it was sold or topped up.
    static inline const QString kPagamentoConTessera = incassi::codice(incassi::Tipo::Tessera);

    static inline const QString kGiaUscito = QStringLiteral(
        "ATTENZIONE!! IL VEICOLO E' GIA' STATO FATTO USCIRE DA UN'ALTRA POSTAZIONE.\n"
        "L'USCITA NON E' STATA REGISTRATA DI NUOVO E NON SARA' STAMPATA ALCUNA RICEVUTA.");

  private:
    ContestoOperazione m_contesto;
};
