#pragma once

#include "parking/listino.h"
#include "parking/ricalcolo.h"

#include <QPointer>
#include <QWidget>
#include <map>
#include <optional>

struct Programma;
class CasellaImporto;
class ModelloTariffeAusiliarie;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QTableView;
class Simula_Tariffa;

// The prices page of the options: the Parametri row by category, the
// auxiliary tariffs, the holidays and the tariff switches of the INI files.
class PaginaTariffe final : public QWidget {
    Q_OBJECT
  public:
    explicit PaginaTariffe(Programma& programma, QWidget* genitore = nullptr);

    // Reads the prices again (each time the page is shown).
    void carica();
    // "Salva": asks, checks every field, saves them all together or none.
    void salva();
    // "Simula Tariffa" on the prices as they are being edited, not yet saved.
    Simula_Tariffa* simula();
    // What the prices being edited would have charged the stays of the last days.
    void anteprima();
    // Today's prices with the page's unsaved ones in place of the stored ones;
    // nothing when a box holds no valid amount or the price table is empty.
    std::optional<ricalcolo::Tariffario> tariffarioInModifica();

  signals:
    void convenzioniRichieste();

  private:
    QWidget* creaPrezzi();
    QWidget* creaInterruttori();
    QWidget* creaAusiliarie();
    QWidget* creaFestivita();
    CasellaImporto* casella(const QString& nome, const QString& colore);
    // The prices of the boxes; nothing, and with `avvisa` the operator told which box, when one is not valid.
    std::optional<Listino> listinoInModifica(bool avvisa);
    void caricaAusiliarieEFeste();

    struct CampoPrezzo {
        QString etichetta;
        CasellaImporto* casella;
    };

    Programma& m_programma;
    int m_codice = 0;
    bool m_trovato = false;
    // per category: first hour, further hours, day, night
    std::map<QString, std::array<CasellaImporto*, 4>> m_prezzi;
    CasellaImporto* m_giornaliero;
    CasellaImporto* m_notturno;
    CasellaImporto* m_festivo;
    QLineEdit* m_tolleranza;
    QCheckBox* m_tolleranzaAutomatica;
    QLineEdit* m_frazionamento;
    QLineEdit* m_copieIngresso;
    QLineEdit* m_copieUscita;
    ModelloTariffeAusiliarie* m_ausiliarie;
    QTableView* m_grigliaAusiliarie;
    QTableView* m_grigliaFeste;
    QPointer<Simula_Tariffa> m_simulatore;
};
