#pragma once

#include "parking/conteggio.h"
#include "parking/convenzione.h"
#include "parking/soggiorno.h"
#include "parking/tariffe.h"

#include <QString>
#include <optional>

// What a receipt is asked for with: the stay and what the window shows at
// that moment. The composition reads the rest and lays it out.
struct RichiestaRicevutaIngresso {
    Soggiorno soggiorno;
    bool a6 = false;
    QString birillo;
    QString proprietario;
    QString telefono;
    QString nota;
    bool ristampa = false;       // the board's reprint of a stay not yet paid
    tariffe::Pannello pannello;  // the rates of the tariff panel
};

struct RichiestaRicevutaUscita {
    Soggiorno soggiorno;                     // as written at exit
    std::optional<Convenzione> convenzione;  // the stay's, as read for the exit
    bool a6 = false;
    int copie = 1;
    int giorni = 0;
    bool pagato = true;
    QString testoAggiuntivo;  // "Cifra Oraria pari a :..." of an overrun
    QString proprietario;
    QString telefono;
    QString nota;
    tariffe::Pannello pannello;
    bool stampaAutomatica = true;  // the window's "Stampa Autom." tick
    bool tagliaRicevuta = false;   // the window's "Taglia Ricevuta" tick
    QString tempoTrascorso;        // a convention stay: its time and the allowed time, "hh:mm"
    QString tempoLibero;
    int giorniPersonalizzato = 0;  // a custom stay: the days and amount typed in the exit dialog
    Importo importoPersonalizzato;
    Importo giaPagato;      // paid before this exit: the receipt shows it and what is paid now
    bool ristampa = false;  // the board's reprint: the cash machine was told at the exit
    Conteggio conteggio;    // the working of the price written at exit (none on a reprint)
};
