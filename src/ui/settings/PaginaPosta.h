#pragma once

#include <QWidget>

struct Programma;
class Portachiavi;
class QLineEdit;

// "[Configurazione posta]": the account the documents are sent from. The
// password goes to the keyring, never to Config_posta.ini nor back on screen.
class PaginaPosta final : public QWidget {
    Q_OBJECT
  public:
    PaginaPosta(Programma& programma, Portachiavi& portachiavi, QWidget* genitore = nullptr);

    // "Salva Parametri".
    void salva();

  private:
    Programma& m_programma;
    Portachiavi& m_portachiavi;
    QLineEdit* m_server;
    QLineEdit* m_utente;
    QLineEdit* m_password;
    QLineEdit* m_porta;
    QLineEdit* m_nome;
    QLineEdit* m_mittente;
    QLineEdit* m_destinatario;
};
