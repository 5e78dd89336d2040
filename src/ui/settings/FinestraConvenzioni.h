/*
 * Declares the conventions dialog. conferma, ricarica and modello() are public, so code holding
 * the dialog can add from the entry fields, reload the grid and reach the model. The other
 * handlers are private and are reached only through the constructor's connections.
 */
#pragma once

#include <QDialog>

struct Programma;
class CasellaImporto;
class ModelloConvenzioni;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableView;

// "Convenzioni": the registry of the partner businesses' conventions.
class FinestraConvenzioni final : public QDialog {
    Q_OBJECT
  public:
    explicit FinestraConvenzioni(Programma& programma, QWidget* genitore = nullptr);

    ModelloConvenzioni& modello() { return *m_modello; }
    void conferma();
    void ricarica();

  private:
    void doppioClic(const QModelIndex& indice);
    void elimina();
    void errore(const QString& testo);

    Programma& m_programma;
    QLineEdit* m_nome;
    CasellaImporto* m_importo;
    CasellaImporto* m_sforamento;
    QLineEdit* m_tempo;
    QCheckBox* m_attivo;
    CasellaImporto* m_mioImporto;
    QCheckBox* m_abilitaModifiche;
    QTableView* m_griglia;
    ModelloConvenzioni* m_modello;
    QPushButton* m_elimina;
};
