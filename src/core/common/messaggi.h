#pragma once

#include <QString>
#include <optional>

// Message boxes as the logic sees them. The windows layer shows them with
// Qt's dialogs; tests script the answers and read the texts.
class ServizioMessaggi {
  public:
    enum class Icona { Nessuna, Informazione, Avviso, Errore, Domanda };
    enum class Risposta { Si, No, Annulla, Ok };

    virtual ~ServizioMessaggi() = default;

    virtual void avvisa(const QString& titolo, const QString& testo, Icona icona) = 0;
    // Yes/No; `predefinita` is the button preselected (No before anything destructive).
    virtual Risposta chiedi(const QString& titolo, const QString& testo, Icona icona,
                            Risposta predefinita = Risposta::No) = 0;
    // Yes/No/Cancel with Cancel preselected.
    virtual Risposta chiediTreVie(const QString& titolo, const QString& testo, Icona icona) = 0;
    // An input box; nothing when cancelled. `nascosto` shows "*" (passwords).
    virtual std::optional<QString> chiediTesto(const QString& titolo, const QString& testo,
                                               bool nascosto) = 0;
    // A short notice that does not stop the operator.
    virtual void notifica(const QString& testo) = 0;
};
