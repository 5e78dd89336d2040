/*
 * Declares the subscriber-registry widget, which is built on a Programma, a ServizioRicevute, a
 * StampaReport pointer and a set of FatturazioneRette callbacks. It stores the selected customer
 * id in m_idCliente, which starts at 0 and is read back through selezionato(). It holds two
 * editable table models, one of abbonati::Cliente rows and one of abbonati::Mezzo rows, whose
 * contents clienti() and veicoli() expose read-only. Accessors hand out the tab widget, its two
 * SchedaRette pages and its SchedaExtra page, so callers can drive them directly.
 */
#pragma once

#include "subscribers/Pagamenti_rette.h"
#include "subscribers/abbonati.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class SchedaExtra;
class SchedaRette;
class ServizioRicevute;
class StampaReport;
struct Programma;
template <typename Riga>
class ModelloModificabile;

// "Anagrafica Nuovo Cliente" (nuovo_cliente_ana): the subscriber registry.
// New subscribers, the list of them and the vehicles of the one selected,
// both editable in place, and the tabs of paid, unpaid and extra charges.
class Nuovo_cliente_ana final : public QWidget {
    Q_OBJECT
  public:
    // programma and ricevute are kept as references in m_programma and m_ricevute, so both must
    // outlive the widget. fatturazione defaults to an empty FatturazioneRette.
    Nuovo_cliente_ana(Programma& programma, ServizioRicevute& ricevute, StampaReport* report,
                      FatturazioneRette fatturazione = {}, QWidget* genitore = nullptr);

    void salva();
    // selezionato defaults to 0, which is also the value m_idCliente holds before any customer is
    // chosen.
    void ricarica(qint64 selezionato = 0);
    void seleziona(qint64 idCliente);
    qint64 selezionato() const { return m_idCliente; }
    void aggiungiVeicolo();
    void eliminaCliente();
    void mostraVeicoli();
    void eliminaVeicolo(int riga);
    void pagamentiVeicolo(int riga);
    void modificaTipo(int riga);
    void abilitaModifiche(bool clienti, bool veicoli);

    const std::vector<abbonati::Cliente>& clienti() const;
    const std::vector<abbonati::Mezzo>& veicoli() const;
    QTabWidget* schede() const { return m_schede; }
    SchedaRette* pagati() const { return m_pagati; }
    SchedaRette* nonPagati() const { return m_nonPagati; }
    SchedaExtra* extra() const { return m_extra; }

  private:
    void nomiProprio(QLineEdit* casella);
    void ricaricaCitta();
    void aggiornaDidascalie(bool soloInEssere);
    void mostraAggiungi();
    void menuClienti(const QPoint& dove);
    void menuVeicoli(const QPoint& dove);
    void mostraIncassi(bool mostra);
    void rifiutaValore();

    Programma& m_programma;
    ServizioRicevute& m_ricevute;
    StampaReport* m_report;
    FatturazioneRette m_fatturazione;
    // Starts at 0, and selezionato() returns it as is.
    qint64 m_idCliente = 0;
    QLineEdit* m_nome;
    QLineEdit* m_via;
    QComboBox* m_citta;
    QLineEdit* m_telefono;
    QPlainTextEdit* m_note;
    QCheckBox* m_vaiAlVeicolo;
    QTabWidget* m_schede;
    QCheckBox* m_modificaClienti;
    QCheckBox* m_modificaVeicoli;
    QTableView* m_grigliaClienti;
    QTableView* m_grigliaVeicoli;
    ModelloModificabile<abbonati::Cliente>* m_clienti;
    ModelloModificabile<abbonati::Mezzo>* m_veicoli;
    QLabel* m_titoloVeicoli;
    QLabel* m_totaleVeicoli;
    QPushButton* m_aggiungi = nullptr;
    QFrame* m_incassi;
    QLabel* m_testoIncassi;
    SchedaRette* m_pagati;
    SchedaRette* m_nonPagati;
    SchedaExtra* m_extra;
};
