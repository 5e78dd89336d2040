#pragma once

#include "common/importo.h"
#include "parking/conteggio.h"
#include "parking/tariffe.h"
#include "parking/tipo_sosta.h"
#include "printing/documento_stampa.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>

// The layouts of the parking receipts: pure functions from what the desk
// knows at print time to a print document. They read no setting and no
// database; the receipt service gathers those.
namespace ricevute_parcheggio {

// The settings and header lines read at each print.
struct Stile {
    std::array<QString, 4> intestazione;  // the company lines 1-4
    QString carattere;                    // the receipt font
    bool birilli = false;                 // numbered cones in use
    int larghezzaCodice = 10;             // width within which the bar code is centred
    bool nomeCategoria = true;            // thermal receipts name the category, else "Generico"
    Importo cifraSpeciale;                // taken off the special prices on entry receipts
    bool notteComeGiorno = false;         // the exit's night line shows the day price
    bool mostraChiusura = false;
    QString testoChiusura;  // the closing hours
    QString testoFinale;    // printed small at the bottom
    bool auguri = false;    // season's greetings
    int copieIngresso = 1;
};

// The rates of the stay as the tariff panel shows them.
struct Tariffe {
    TipoSosta tipo;
    tariffe::Pannello pannello;
    // Letters outside P M G X S C print their own hourly prices on entry receipts.
    std::optional<std::pair<Importo, Importo>> ausiliaria;
    QString nomeConvenzione;
    Importo importoConvenzione;
};

struct Ingresso {
    QDate oggi;
    QString birillo;
    QString marca;
    QString modello;
    QString targa;
    QString oraEntrata;
    QString categoria;  // the category name of the letter
    QString cliente;
    QString cellulare;
    QString altro;
};

// The stay as its board row shows it, and what the exit adds.
struct Uscita {
    QDate oggi;
    QString veicolo;  // "FIAT PANDA (AB123CD)"
    QString oraEntrata;
    QString oraUscita;
    QString tempo;
    Importo costo;      // the whole stay
    Importo giaPagato;  // of it, paid before this exit
    bool uscito = true;
    int copie = 1;
    QString giorniOTempo;        // days, or the time of a convention stay
    bool pagato = false;         // a custom stay paid in advance
    QString categoria;           // name of the letter of the window
    QString categoriaSoggiorno;  // name of the stay's own letter (A6)
    QString testoOrario;         // "Cifra Oraria pari a :..."
    bool tagliaRicevuta = false;
    bool logo = false;  // the logo picture is wanted and found
    QString percorsoLogo;
    QString tempoTrascorso;  // convention: the stay's time "hh:mm"
    QString tempoLibero;     // convention: the allowed time "hh:mm"
    int giorniPersonalizzato = 0;
    Importo importoPersonalizzato;
    QString cliente;
    QString cellulare;
    QString altro;
    std::vector<PassoConteggio> dettaglio;  // "Dettaglio prezzo" under the amount; empty: not printed
};

DocumentoStampa ingressoTermico(const Stile& stile, const Tariffe& tariffe, const Ingresso& ingresso);
DocumentoStampa ingressoA6(const Stile& stile, const Tariffe& tariffe, const Ingresso& ingresso);
DocumentoStampa ristampaIngresso(const Stile& stile, const Tariffe& tariffe, const Ingresso& ingresso);
DocumentoStampa uscitaTermica(const Stile& stile, const Tariffe& tariffe, const Uscita& uscita);
DocumentoStampa uscitaA6(const Stile& stile, const Tariffe& tariffe, const Uscita& uscita);

// The line handed to the automatic cash machine: "12,50  (dodici/50)";
// empty for a zero amount.
QString lineaCassaAutomatica(const Importo& importo);

// The plate inside a board vehicle text: what lies between "(" and the last character.
QString targaDelVeicolo(const QString& veicolo);

}  // namespace ricevute_parcheggio
