#pragma once

#include <QStringList>

class FinestraPrincipale;
struct Programma;

// The whole run: single copy, data folder, start-up window, login, main window.
int eseguiProgramma(const QStringList& argomenti);

// Plugs the shell's own windows (users, calendar, guide, about) into the main window.
void registraFinestreDellaShell(FinestraPrincipale& principale, Programma& programma);
