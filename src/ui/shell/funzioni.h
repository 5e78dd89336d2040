#pragma once

// Everything the main window can open. Each later window plugs itself in
// with FinestraPrincipale::registra; until then the button says it is not ready.
enum class Funzione {
    Parcheggio,
    Prospetti,
    ClientiGarage,
    Abbonamenti,
    ScadenzeAbbonamenti,
    Tessere,
    Fatturazione,
    Targhe,
    Utenti,
    Prenotazioni,
    Opzioni,
    OpzioniSettaggi,
    Webcam,
    GestioneCassa,
    AperturaCassa,
    ChiusuraCassa,
    NoteSu,
    Grafici,
    GuidaAllUso,
    SceltaStampante,
    FotoVeicoli,
    Calendario,
    ExtraLibero,
    RegistroOperazioni,
};
