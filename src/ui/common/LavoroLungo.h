#pragma once

#include "archivio/errore_archivio.h"
#include "common/avanzamento.h"

#include <QString>
#include <functional>
#include <optional>

class Database;
class QWidget;

// The one way the windows run a long job (a backup, a deletion, a report over
// years): the work runs on a thread of its own with a connection of its own,
// while the window's thread goes on drawing the desk. A progress dialog, modal
// to the job's window only, says what is being done and offers "Annulla" as
// long as stopping is safe; the job's window cannot be closed until it ends.
// esegui() returns when the job has ended, with its outcome: the caller shows
// the result or the error.
class LavoroLungo {
  public:
    struct Esito {
        enum class Fine { Riuscito, Annullato, Errore };
        Fine fine = Fine::Riuscito;
        std::optional<ErroreArchivio> errore;  // with Errore
        bool riuscito() const { return fine == Fine::Riuscito; }
        bool annullato() const { return fine == Fine::Annullato; }
    };
    using Lavoro = std::function<void(Database& propria, Avanzamento& avanzamento)>;

    // `finestra`: the window the job belongs to; `archivio`: the window's connection,
    // whose database the job opens again for itself.
    LavoroLungo(QWidget* finestra, const Database& archivio, QString titolo);

    // The cancel button's text while the job may stop ("Annulla" when not set). A job
    // that writes says there until when.
    void testoAnnulla(const QString& testo) { m_testoAnnulla = testo; }

    // Runs `lavoro` and waits for it, the program's events flowing meanwhile. The
    // dialog appears only for a job that takes more than a moment.
    Esito esegui(const Lavoro& lavoro);

    // The cancel button once the job writes.
    static QString testoNonAnnullabile();

    // Tests: told on the job's thread of every change the dialog shows, before it does,
    // so a test chooses the moment of a cancel or a check. Empty to stop.
    using Sonda = std::function<void(const Avanzamento::Stato& stato)>;
    static void sondaPerLeProve(Sonda sonda);

  private:
    QWidget* m_finestra;
    const Database& m_archivio;
    QString m_titolo;
    QString m_testoAnnulla;
};
