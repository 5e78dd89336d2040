#pragma once

#include "config/cartella_dati.h"
#include "shell/sessione.h"

#include <QDate>
#include <QString>

class Database;
class ErroreArchivio;
class Impostazioni;
class ServizioMessaggi;
class Orologio;

// What every window of the program is given: the data, the settings, the
// services and who is at the desk.
struct Programma {
    Database& archivio;
    const Impostazioni& impostazioni;
    ServizioMessaggi& messaggi;
    const Orologio& orologio;
    QString cartellaDati;
    cartella_dati::NomeProgramma nome;
    Sessione sessione;
    // the day the holiday question was last asked (once a day for the program)
    QDate festivoChiestoIl = {};
    // Switches of the options kept for this run only: the reminder notices of
    // the tray (on at every start) and the season's greetings on receipts.
    bool pannelloAusiliare = true;
    bool auguri = false;

    // A database failure told to the operator, under the program's title.
    void mostraErrore(const ErroreArchivio& errore) const;

    // The title of most message boxes.
    QString titolo() const {
        return nome.titolo.isEmpty() ? QString::fromLatin1(cartella_dati::kDidascaliaProdotto) : nome.titolo;
    }
};
