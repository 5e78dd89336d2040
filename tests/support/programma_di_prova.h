/*
 * Bundles a temporary program folder, a test database, settings, scripted messages and a test
 * clock into one Programma that windows under test receive by reference.
 */
#pragma once

#include "config/impostazioni.h"
#include "shell/programma.h"
#include "support/archivio_di_prova.h"
#include "support/messaggi_di_prova.h"
#include "support/orologio_di_prova.h"

#include <QTemporaryDir>

// Everything a window needs, on a fresh database (SQLite unless told), a program
// folder with the delivered settings, scripted messages and a clock the test moves.
class ProgrammaDiProva {
  public:
    // Members are built in declaration order, not initializer order: the folder and the archive
    // exist before the settings use the folder path, and Programma, declared last, takes
    // references to all of them.
    explicit ProgrammaDiProva(Sessione sessione = {QStringLiteral("ADMINISTRATOR"), true},
                              Motore motore = Motore::SQLite)
        : m_archivio(motore),
          m_impostazioni(m_cartellaProgramma.path() + QLatin1Char('/')),
          m_programma{m_archivio.db(),
                      m_impostazioni,
                      m_messaggi,
                      m_orologio,
                      m_archivio.cartella(),
                      {QStringLiteral("GARAGE DI PROVA"), QStringLiteral("Autorimessa di Prova")},
                      std::move(sessione)} {
        // Settings are filled in after Programma already refers to the same object, so the windows
        // see the delivered values.
        m_impostazioni.completaConValoriConsegnati();
        // The database receives a fixed workstation name, the session user and the test clock, so
        // the times it records follow the clock the test moves.
        m_archivio.db().impostaAutore(QStringLiteral("POSTAZIONE DI PROVA"), m_programma.sessione.utente,
                                      &m_orologio);
    }

    Programma& programma() { return m_programma; }
    Database& db() { return m_archivio.db(); }
    ParametriConnessione parametri() const { return m_archivio.parametri(); }
    const Impostazioni& impostazioni() { return m_impostazioni; }
    MessaggiDiProva& messaggi() { return m_messaggi; }
    OrologioDiProva& orologio() { return m_orologio; }

  private:
    QTemporaryDir m_cartellaProgramma;
    ArchivioDiProva m_archivio;
    Impostazioni m_impostazioni;
    MessaggiDiProva m_messaggi;
    OrologioDiProva m_orologio;
    // Must stay last: it holds references to the members above and must be destroyed before them.
    Programma m_programma;
};
