#pragma once

#include "parking/soggiorno.h"
#include "parking/tariffe.h"

#include <QDateTime>
#include <QString>
#include <algorithm>
#include <optional>
#include <variant>

// The exit of a stay, by kind: what the exit dialog proposes when it opens
// and what it writes when confirmed. The dialog only shows and collects.
namespace uscita {

struct Contesto {
    Soggiorno soggiorno;
    tariffe::Pannello pannello;  // as the operator sees it (and may have overtyped it)
    tariffe::Regole regole;
    QDateTime adesso;
    QTime fineNotte;
    int oreMassime = 0;
    QString tempoConvenzione;  // for a convention stay
    Importo prezzoSforamento;
};

using Genere = GenereSosta;

struct Proposta {
    Genere genere = Genere::Orario;
    Importo importo;  // the total of `conteggio` for the kinds the engine prices when the dialog opens
    Conteggio conteggio;
    bool importoVisibile = true;
    bool importoModificabile = false;
    int giorni = 1;
    QString testoGiorni;  // the days label: days, or the elapsed time of a convention
    QString titoloGiorni = QStringLiteral("Giorni di permanenza");
    bool giorniModificabili = true;  // the "OK" tick
    bool giorniN = false;            // custom: "Giorni N." ticked
    bool uscito = true;
    bool pagato = true;
    bool confermaAutomatica = false;  // hourly stays need no input
    QString avviso;                   // shown when the dialog opens
    QString testoRicevuta;            // "Cifra Oraria pari a :..." for the receipt
    QString tempoLibero;              // a convention's allowed time "hh:mm"
    // A stay paid before (at entry, or paid and left inside): what it has paid;
    // the exit charges only what its price now exceeds it by.
    bool pagatoPrima = false;
    Importo giaPagato;
    Importo daPagare(const Importo& prezzo) const {
        return pagatoPrima ? std::max(Importo(), prezzo - giaPagato) : prezzo;
    }
};

// Nothing (and `errore` set) when the stay cannot be priced (a convention's unreadable free time).
std::optional<Proposta> proposta(const Contesto& contesto, QString* errore);

struct Scelte {
    bool uscito = true;
    bool pagato = true;
    bool moltiplicaGiorni = true;  // "OK"
    Importo importo;               // the amount box
    bool giorniN = false;
    int giorni = 1;
};

struct Risultato {
    QString oraUscita;
    QString tempo;
    Importo costo;  // the price of the whole stay: the total of `conteggio`
    Conteggio conteggio;
    bool uscita = true;
    bool pagato = true;
    // A stay paid before keeps its payment: `pagatoOra` is the further payment
    // this exit takes (nothing when "Pagato" is not ticked); for an unpaid stay
    // it is the whole price when paid now.
    bool pagatoPrima = false;
    Importo giaPagato;
    Importo pagatoOra;
    int giorni = 0;  // for the receipt
    QString avviso;  // e.g. the tolerance warning, shown after writing
};

// A refusal with the message to show (empty: stop without a word).
struct Rifiuto {
    QString titolo;
    QString messaggio;
};

std::variant<Risultato, Rifiuto> conferma(const Contesto& contesto, const Proposta& proposta,
                                          const Scelte& scelte);

// What the engine charges the stay at `contesto.adesso` with the choices the
// exit dialog opens with (a custom stay: the amount recorded on it). Nothing
// when the stay cannot be priced.
std::optional<Risultato> prezzoDiTariffa(const Contesto& contesto);

}  // namespace uscita
