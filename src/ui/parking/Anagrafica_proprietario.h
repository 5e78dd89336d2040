#pragma once

#include "parking/parcheggio_sql.h"

#include <QDialog>

class Database;
class ServizioMessaggi;
class QLineEdit;
class QPushButton;

// "Anagrafica Proprietario": the owner card of a daily, night or custom stay.
class Anagrafica_proprietario final : public QDialog {
    Q_OBJECT
  public:
    Anagrafica_proprietario(Database& archivio, ServizioMessaggi& messaggi, qint64 conta,
                            QWidget* genitore = nullptr);

    // What was saved, for the receipts.
    parcheggio_sql::Anagrafica dati() const;

  protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

  private:
    void salva();

    Database& m_archivio;
    ServizioMessaggi& m_messaggi;
    qint64 m_conta;
    QLineEdit* m_casellaNome;
    QLineEdit* m_casellaTelefono;
    QLineEdit* m_casellaAltro;
    QPushButton* m_pulsanteSalva;
};
