#pragma once

#include "common/ModelloTabella.h"
#include "invoicing/fattura_cartacea.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QTableView;
class ServizioRicevute;
class StampaReport;
struct Programma;

// "Testata Fattura": the paper invoice of a paid stay or of subscription
// payments. The number is taken when the invoice goes to the printer and
// kept only when the operator confirms it came out; a preview takes none.
class Testata_Fattura final : public QDialog {
    Q_OBJECT
  public:
    struct Servizi {
        StampaReport& report;        // the A4 invoice
        ServizioRicevute& ricevute;  // the thermal one
        std::function<bool()> auguri = {};
    };
    Testata_Fattura(Programma& programma, Servizi servizi, fattura_cartacea::Fonte fonte,
                    std::vector<fattura_cartacea::Riga> righe, QWidget* genitore = nullptr);

    void scegliCliente();
    void stampa();
    fattura_cartacea::ModoIva modoIva() const;
    fattura_cartacea::Totali totali() const;

  private:
    void aggiornaTotali();
    void aggiornaPagamento();
    void scegliData();
    fattura_cartacea::Testata testata() const;
    bool stampaDocumento(const fattura_cartacea::Testata& testata, bool anteprima);

    Programma& m_programma;
    Servizi m_servizi;
    fattura_cartacea::Fonte m_fonte;
    QLineEdit* m_numero;
    QLineEdit* m_data;
    QLineEdit* m_ragioneSociale;
    QLineEdit* m_indirizzo;
    QLineEdit* m_partitaIva;
    QLineEdit* m_iban;
    QComboBox* m_pagamento;
    ModelloTabella<fattura_cartacea::Riga>* m_modello;
    QTableView* m_griglia;
    QRadioButton* m_aggiungi;
    QRadioButton* m_scorpora;
    QRadioButton* m_esenzione;
    QLineEdit* m_imponibile;
    QLineEdit* m_iva;
    QLineEdit* m_totale;
    QRadioButton* m_a4;
    QRadioButton* m_termica;
    QCheckBox* m_anteprima;
};
