#pragma once

#include "parking/uscita.h"

#include <QDialog>

class CasellaImporto;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The exit dialog (filtro_Uscito_Pagato, "Uscito/Pagato") of one stay. It shows what the exit
// rules propose and collects the operator's choices; it writes nothing.
class DialogoUscita final : public QDialog {
    Q_OBJECT
  public:
    DialogoUscita(const QString& veicolo, const uscita::Proposta& proposta, int copie, bool importoBloccato,
                  QWidget* genitore = nullptr);

    uscita::Scelte scelte() const;
    int copie() const;

  protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

  private:
    void aggiornaTotale();
    void aggiornaPagatoPrima();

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
};
