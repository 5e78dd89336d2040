#pragma once

#include "shell/funzioni.h"

#include <QMainWindow>
#include <QSize>
#include <functional>
#include <map>

struct Programma;
class QAction;
class QLabel;

// "GESTIONE AUTORIMESSA": the tool bar that opens every function, the status
// bar, the start-up checks and the exit rules (no exit with the cash open).
class FinestraPrincipale final : public QMainWindow {
    Q_OBJECT
  public:
    using Apertura = std::function<void()>;

    explicit FinestraPrincipale(Programma& programma, QWidget* genitore = nullptr);

    // Plugs a window into its button and menu entries.
    void registra(Funzione funzione, Apertura apertura);
    // The cash state as a window just read it ("Cassa Aperta" / "Cassa Chiusa").
    void mostraStatoCassa(bool aperta);
    void apri(Funzione funzione);

    // Shown maximised, returning once the window system has given it its size:
    // the windows opened at login are placed in it.
    void mostraIngrandita();

    // The checks made once after login: rights, expiring subscriptions, cash opening.
    void avvia();
    // The same, on a screen of the size given.
    void avvia(QSize schermo);

    QAction* azione(Funzione funzione) const;
    QLabel* pannello(int numero) const;  // 1 to 7, as the operator counts them

    // Keys pressed on the tool bar go to the parking window while it is open;
    // the handler says whether it used the key.
    void impostaTastiBarra(std::function<bool(int tasto)> gestore) { m_tastiBarra = std::move(gestore); }

    // Places a window of the desk centred in the free area between the tool bar
    // and the status bar (shrunk to it when larger), so that no button is covered.
    void posizionaNellAreaLibera(QWidget* finestra) const;

    // Asks the exit question; true when the program may end.
    bool uscitaConsentita();

  signals:
    void funzioneRichiesta(Funzione funzione);

  protected:
    void closeEvent(QCloseEvent* evento) override;
    void changeEvent(QEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

  private:
    void creaBarraStrumenti();
    void creaBarraDiStato();
    void applicaDiritti();
    void aggiornaStatoCassa();
    void esci();
    void mostraMenuContestuale(const QPoint& dove);
    bool leggiCassaAperta(bool* aperta);

    Programma& m_programma;
    std::map<Funzione, QAction*> m_azioni;
    std::map<Funzione, Apertura> m_aperture;
    std::vector<QLabel*> m_pannelli;
    QWidget* m_sfondo;
    std::function<bool(int)> m_tastiBarra;
};
