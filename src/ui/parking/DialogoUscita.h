#pragma once

#include "parking/uscita.h"

#include <QDialog>
#include <functional>
#include <optional>

class CasellaImporto;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class VistaConteggio;

// The exit dialog (filtro_Uscito_Pagato, "Uscito/Pagato") of one stay. It shows what the exit
// rules propose and collects the operator's choices; it writes nothing.
class DialogoUscita final : public QDialog {
    Q_OBJECT
  public:
    // The working of the price the current choices would write (nothing: they would be refused).
    using CalcoloConteggio = std::function<std::optional<Conteggio>(const uscita::Scelte&)>;

    // Without `calcolo` the working shown is the proposal's.
    DialogoUscita(const QString& veicolo, const uscita::Proposta& proposta, int copie, bool importoBloccato,
                  QWidget* genitore = nullptr, CalcoloConteggio calcolo = {});

    uscita::Scelte scelte() const;
    int copie() const;

  protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

  private:
    void aggiornaTotale();
    void aggiornaPagatoPrima();
    void aggiornaConteggio();

    uscita::Proposta m_proposta;
    QCheckBox* m_uscito;
    QCheckBox* m_pagato;
    QPushButton* m_entrambi;
    CasellaImporto* m_importo;
    QLineEdit* m_copie;
    QGroupBox* m_riquadroGiorni;
    QLabel* m_giorni;
    QCheckBox* m_moltiplica;
    QGroupBox* m_ausiliare;
    QCheckBox* m_giorniN;
    QLineEdit* m_numeroGiorni;
    QLineEdit* m_totale;
    QLabel* m_pagatoPrima;  // a stay paid before: what it paid and what is left to pay
    QPushButton* m_conferma;
    CalcoloConteggio m_calcolo;
    QLabel* m_tariffa;  // the engine's amount beside an amount typed over it
    QToolButton* m_apriDettaglio;
    VistaConteggio* m_dettaglio;  // folded until F2
};
