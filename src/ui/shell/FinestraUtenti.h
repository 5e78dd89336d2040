#pragma once

#include "shell/utenti_sql.h"

#include <QDialog>
#include <vector>

struct Programma;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// " Utente": the administrator adds, changes and deletes the users. Stored
// passwords are never shown: "Visiona Password" shows only what is typed.
class FinestraUtenti final : public QDialog {
    Q_OBJECT
  public:
    explicit FinestraUtenti(Programma& programma, QWidget* genitore = nullptr);
    ~FinestraUtenti() override;

    // An empty table asks first whether to enter a user; No closes at once.
    int exec() override;

  private:
    enum class Modo { Consultazione, Nuovo, Modifica };

    void ricarica(qint64 idDaMostrare = 0);
    void mostraCorrente();
    void impostaModo(Modo modo);
    void nuovo();
    void modifica();
    void salva();
    void elimina();
    void controllaDoppione();
    void vaiA(int indice);

    Programma& m_programma;
    std::vector<utenti_sql::Utente> m_utenti;
    int m_corrente = -1;
    Modo m_modo = Modo::Consultazione;
    bool m_controlloInCorso = false;

    QLineEdit* m_casellaNome;
    QLineEdit* m_casellaPassword;
    QCheckBox* m_sceltaVisiona;
    QPushButton* m_pulsanteNuovo;
    QPushButton* m_pulsanteSalva;
    QPushButton* m_pulsanteModifica;
    QPushButton* m_pulsanteElimina;
    QPushButton* m_pulsanteChiudi;
    QWidget* m_navigatore;
    QLabel* m_posizione;
};
