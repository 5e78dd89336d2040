#pragma once

#include "subscribers/lista_abbonamenti_sql.h"

#include <QDate>
#include <QWidget>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolButton;
class ServizioRicevute;
class StampaReport;
struct Programma;
template <typename Riga>
class ModelloModificabile;

// "Lista Veicoli Abbonamento": the daily working list of the subscription
// vehicles, with what each owes and which are overdue; from a row the operator
// takes or cancels a payment, writes a reminder, enters extra charges, stops
// or restarts a subscription, edits it in place, and prints the list.
class Lista_Auto_in_Garage final : public QWidget {
    Q_OBJECT
  public:
    using Riga = lista_abbonamenti_sql::Riga;
    struct Servizi {
        ServizioRicevute& ricevute;
        StampaReport* report = nullptr;
        std::function<QString()> stampanteCorrente = {};
        std::function<void()> scegliStampante = {};
    };

    Lista_Auto_in_Garage(Programma& programma, Servizi servizi, QWidget* genitore = nullptr);

    // Runs the search shown again, keeping the selected vehicle selected.
    void cerca();
    void cercaPerElemento(lista_abbonamenti_sql::Campo campo, const QString& testo);
    void cercaPerScadenza(const QDate& dal, const QDate& al);
    void seleziona(int riga);
    const std::vector<Riga>& righe() const;
    const Riga* selezionata() const;

    // The row actions, on the selected row.
    void confermaPagamento();
    void annullaPagamento();
    void impostaInEssere(bool inEssere);
    void apriExtra(bool delCliente);
    void sollecito();
    void modificaTipo();
    void cancellaNota();
    bool anteprimaLista();

  protected:
    void showEvent(QShowEvent* evento) override;

  private:
    enum class Ricerca { Elemento, Scadenze, Tutti };
    void costruisciGriglia();
    void mostra(std::vector<Riga> righe);
    void aggiornaSelezione();
    void menu(const QPoint& dove);
    void doppioClic(const QModelIndex& indice);
    void mostraNota(const QModelIndex& indice);
    void posizionaConferma();
    bool salva(const Riga& dopo);
    void aggiornaStampante();

    Programma& m_programma;
    Servizi m_servizi;
    Ricerca m_ricerca = Ricerca::Elemento;
    lista_abbonamenti_sql::Campo m_campo = lista_abbonamenti_sql::Campo::Cliente;
    QString m_testo;
    QDate m_dal;
    QDate m_al;
    qint64 m_idSelezionato = 0;

    QTabWidget* m_ricerche;
    QComboBox* m_campoRicerca;
    QLineEdit* m_elemento;
    QLineEdit* m_casellaDal;
    QLineEdit* m_casellaAl;
    QLabel* m_periodo;
    QLabel* m_extra;
    QCheckBox* m_abilitaModifiche;
    QTableView* m_griglia;
    ModelloModificabile<Riga>* m_modello;
    QToolButton* m_cancellaNota;
    QToolButton* m_conferma;
    QGroupBox* m_sollecito;
    QLabel* m_giorniRitardo;
    QLabel* m_totaleVeicoli;
    QCheckBox* m_stampaRicevuta;
    QCheckBox* m_contratti;
    QCheckBox* m_listaSingola;
    QCheckBox* m_senzaTotale;
    QLabel* m_nomeStampante;
    QLabel* m_formatoStampa;
};
