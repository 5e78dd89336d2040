#pragma once

#include "cards/tessera.h"
#include "common/ModelloTabella.h"

#include <QDialog>
#include <optional>

class CasellaImporto;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class ServizioRicevute;
struct Programma;

// "Tessere Prepagate": issuing cards and their list (tab "Emissione Nuova
// Tessera"), the top-ups of a card with its totals and statement ("Ricarica
// Tessera"), and what was paid with it ("Spesa Tessera").
class Tessere final : public QDialog {
    Q_OBJECT
  public:
    Tessere(Programma& programma, ServizioRicevute& stampa, QWidget* genitore = nullptr);

    enum Scheda { Emissione, Ricariche, Spese };
    void mostraScheda(Scheda scheda);

    void salvaTessera();
    void cercaNellElenco();
    void cercaRicariche();
    void ricarica();
    void stampaProspetto();
    void cercaSpese();

  private:
    QWidget* creaEmissione();
    QWidget* creaRicariche();
    QWidget* creaSpese();
    void controllaCodice();
    void scegliAbbonato();
    void scegliData();
    void pulisciCampi();
    void caricaElenco(const QString& codice, std::optional<qint64> daSelezionare = std::nullopt);
    void menuElenco(const QPoint& dove);
    void cambiaAttiva(const tessere::Tessera& tessera);
    void elimina(const tessere::Tessera& tessera);
    // The active card with the code typed in `casella`; the operator is told when there is none.
    std::optional<tessere::Tessera> tesseraAttiva(QLineEdit* casella);
    void mostraRicariche();
    bool chiedi(const QString& titolo, const QString& domanda);
    void avvisa(const QString& titolo, const QString& testo, QWidget* casella = nullptr);

    Programma& m_programma;
    ServizioRicevute& m_stampa;
    QTabWidget* m_schede;

    // issuing
    QLineEdit* m_codice;
    QLineEdit* m_cliente;
    QRadioButton* m_sceltaCodiceFiscale;
    QRadioButton* m_sceltaCellulare;
    QLineEdit* m_codiceFiscale;
    QLineEdit* m_dataEmissione;
    QLineEdit* m_oraEmissione;
    CasellaImporto* m_importo;
    QComboBox* m_tipologia;
    QLineEdit* m_altro;
    QLineEdit* m_cerca;
    QLabel* m_conteggio;
    ModelloTabella<tessere::Tessera>* m_elenco;
    QTableView* m_grigliaElenco;

    // top-ups
    QLineEdit* m_codiceRicariche;
    QLabel* m_tesseraRicariche;
    ModelloTabella<tessere::Movimento>* m_ricariche;
    QTableView* m_grigliaRicariche;
    QLabel* m_totaleRicariche;
    QLabel* m_totaleSpesoRicariche;
    QLabel* m_residuo;
    QPushButton* m_pulsanteRicarica;
    QPushButton* m_pulsanteStampa;
    std::optional<tessere::Tessera> m_perRicariche;

    // spending
    QLineEdit* m_codiceSpese;
    QLabel* m_tesseraSpese;
    ModelloTabella<tessere::Movimento>* m_spese;
    QTableView* m_grigliaSpese;
    QLabel* m_totaleSpeso;
};
