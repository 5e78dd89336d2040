#pragma once

#include <QStringList>
#include <functional>

class FinestraPrincipale;
class RicevuteParcheggio;
class StampaReport;
class ServizioRicevute;
class ScattoIngresso;
struct FirmaPostazione;
struct Programma;

// The whole run: single copy, data folder, start-up window, login, main window.
int eseguiProgramma(const QStringList& argomenti);

// Plugs the shell's own windows (users, calendar, guide, about) into the main window.
void registraFinestreDellaShell(FinestraPrincipale& principale, Programma& programma);

// Plugs the timed-parking window and the photo strip into the main window, and the
// webcam window when `scatto` is given; returns what closes the parking window when open.
// Without `report` the board's paper invoice is not offered.
std::function<void()> registraParcheggio(FinestraPrincipale& principale, Programma& programma,
                                         ServizioRicevute& ricevute, StampaReport* report = nullptr,
                                         ScattoIngresso* scatto = nullptr);

// Plugs the cash register's windows into the main window.
// The parking window is closed first (`chiudiParcheggio`), so that no exit is taken meanwhile.
void registraCassa(FinestraPrincipale& principale, Programma& programma, ServizioRicevute& stampa,
                   std::function<void()> chiudiParcheggio);

// Plugs the agenda ("&Prenotazioni") into the main window; its printouts go through `report`.
void registraAgenda(FinestraPrincipale& principale, Programma& programma, StampaReport& report);

// Plugs the journal of money actions (the administrator's) into the main window.
void registraRegistro(FinestraPrincipale& principale, Programma& programma, StampaReport& report,
                      FirmaPostazione& firma);

// Plugs the subscriber registry ("Clienti Garage") into the main window.
void registraClienti(FinestraPrincipale& principale, Programma& programma, ServizioRicevute& ricevute,
                     StampaReport& report);

// Plugs the printer choice into the main window (and its status bar), and
// the automatic cash machine's reply when one is attached.
void registraStampa(FinestraPrincipale& principale, Programma& programma, RicevuteParcheggio& ricevute);

// Plugs the prepaid cards' window into the main window; its statements go to `stampa`.
void registraTessere(FinestraPrincipale& principale, Programma& programma, ServizioRicevute& stampa);
