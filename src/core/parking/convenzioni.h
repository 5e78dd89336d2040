#pragma once

#include "common/importo.h"
#include "parking/conteggio.h"

#include <QDateTime>
#include <QString>
#include <optional>

// Pricing of a stay under a convention: the convention's price covers the
// free time; beyond it the overrun is charged by the hour (or, for a free
// time under one hour, by blocks of the free time).
namespace convenzioni {

struct Esito {
    Importo importo;  // the total of `conteggio`
    Conteggio conteggio;
    QString trascorso;  // "hh:mm"
    QString libero;     // "hh:mm"
    QString residuo;    // "hh:mm", the time beyond the free time
    bool entroTempo = true;
    Importo parteOraria;
    QString testoRicevuta;  // "Cifra Oraria pari a :" + the overrun part
};

// The free time as written by the picker ("02.30") or as a time ("02:30").
std::optional<int> minutiLiberi(const QString& tempoConvenzione);

// Nothing when the free time cannot be read.
std::optional<Esito> prezzo(const QDateTime& entrata, const QDateTime& adesso,
                            const QString& tempoConvenzione, const Importo& prezzoConvenzione,
                            const Importo& prezzoSforamento, int tolleranzaMinuti);

inline const QString kMessaggioTempoIllegibile = QStringLiteral(
    "ATTENZIONE!! DEVI CLICCARE SU UNO DEI VEICOLI NELLA LISTA!!!\nOPPURE IL VEICOLO E' ENTRATO NEI GIORNI "
    "SCORSI");

}  // namespace convenzioni
