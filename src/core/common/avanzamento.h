#pragma once

#include <QMutex>
#include <QString>
#include <exception>
#include <functional>

// How far a long job has gone, told by the job on its own thread and read by
// the window; the window's "Annulla" reaches the job through it. The figures
// are the rows or pages the job has done, never an estimate of time.
class Avanzamento {
  public:
    struct Stato {
        QString fase;                // what is being done: "Copia dell'archivio…"
        qint64 fatti = 0;            // rows or pages of the step done so far
        qint64 totale = 0;           // of how many; 0 when the step cannot count them
        bool contiNelTesto = false;  // the counts belong in the text ("120.000 di 328.500")
        bool annullabile = true;
        bool annullato = false;
    };

    // The job starts a step: its text and, when it can count them, how many rows or pages.
    // Throws LavoroAnnullato when the operator has cancelled.
    void fase(const QString& testo, qint64 totale = 0, bool contiNelTesto = false);
    // `fatti` of the step's total are done. Throws LavoroAnnullato when the operator has
    // cancelled and the job may still stop.
    void avanza(qint64 fatti);
    // Only the check for a cancel, between two pieces of work that count nothing.
    void controlla();
    // From here on the job writes and cannot stop midway: a cancel asked later is
    // refused. A cancel asked before is honoured here (LavoroAnnullato), nothing written.
    void inizioScrittura();

    // The window asks the job to stop at its next step. False when it no longer can.
    bool annulla();
    bool annullato() const;
    Stato stato() const;

    // Told on the job's thread of each change worth showing: a new step, a change of
    // cancellability, one more thousandth of the step. Set before the job starts.
    void osserva(std::function<void(const Stato&)> osservatore) { m_osservatore = std::move(osservatore); }

  private:
    void notifica(const Stato& s);

    mutable QMutex m_mutex;
    Stato m_stato;
    qint64 m_ultimoMillesimo = -1;
    std::function<void(const Stato&)> m_osservatore;
};

// Thrown through the job by Avanzamento when the operator cancelled; whatever the job
// had begun is undone as the exception unwinds it.
class LavoroAnnullato : public std::exception {
  public:
    const char* what() const noexcept override { return "lavoro annullato"; }
};

// An optional Avanzamento: the calls do nothing without one, so an operation reads
// the same whether a window watches it or not.
class Progresso {
  public:
    Progresso(Avanzamento* avanzamento = nullptr) : m_avanzamento(avanzamento) {}
    void fase(const QString& testo, qint64 totale = 0, bool contiNelTesto = false) const {
        if (m_avanzamento) m_avanzamento->fase(testo, totale, contiNelTesto);
    }
    void avanza(qint64 fatti) const {
        if (m_avanzamento) m_avanzamento->avanza(fatti);
    }
    void controlla() const {
        if (m_avanzamento) m_avanzamento->controlla();
    }
    void inizioScrittura() const {
        if (m_avanzamento) m_avanzamento->inizioScrittura();
    }
    Avanzamento* avanzamento() const { return m_avanzamento; }

  private:
    Avanzamento* m_avanzamento;
};
