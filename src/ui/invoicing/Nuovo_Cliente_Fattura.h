#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
struct Programma;

// "Nuovo Cliente": types an invoice client in; after each one the fields are
// emptied for the next, and clienteAggiunto tells the list to reload.
class Nuovo_Cliente_Fattura final : public QDialog {
    Q_OBJECT
  public:
    explicit Nuovo_Cliente_Fattura(Programma& programma, QWidget* genitore = nullptr);

    void conferma();

  signals:
    void clienteAggiunto(qint64 id);

  private:
    QLineEdit* casella(const char* nome, int lunghezza);
    void svuota();

    Programma& m_programma;
    QLineEdit* m_cliente;
    QLineEdit* m_via;
    QLineEdit* m_citta;
    QLineEdit* m_provincia;
    QLineEdit* m_cap;
    QLineEdit* m_telefono;
    QLineEdit* m_partitaIva;
    QLineEdit* m_codiceFiscale;
    QLineEdit* m_codiceUnivoco;
    QCheckBox* m_privacy;
    QLineEdit* m_email;
    QLineEdit* m_iban;
};
