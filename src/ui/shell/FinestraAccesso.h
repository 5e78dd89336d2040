/*
 * Declares the login dialog, which works from a database, a message service and a title. It
 * collects a name and a password, offers a switch between ordinary user and administrator, and can
 * list the users. The outcome is read through sessione(), an optional that callers must test
 * before using.
 */
#pragma once

#include "shell/sessione.h"

#include <QDialog>
#include <optional>

class Database;
class ServizioMessaggi;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

// "Accesso": the login at every start. A wrong name or password gives no
// message; the operator simply tries again.
class FinestraAccesso final : public QDialog {
    Q_OBJECT
  public:
    FinestraAccesso(Database& archivio, ServizioMessaggi& messaggi, QString titolo,
                    QWidget* genitore = nullptr);

    // Returns a reference to the member itself, so it stays valid only while the dialog exists.
    const std::optional<Sessione>& sessione() const { return m_sessione; }

    void accept() override;

  protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

  private:
    void cambiaTipoUtente(bool amministratore);
    void mostraUtenti();
    void ricaricaUtenti();

    // Held by reference, not owned, so the database and the message service must outlive the
    // dialog.
    Database& m_archivio;
    ServizioMessaggi& m_messaggi;
    QString m_titolo;
    std::optional<Sessione> m_sessione;
    QLineEdit* m_casellaNome;
    QLineEdit* m_casellaPassword;
    QCheckBox* m_sceltaAmministratore;
    QPushButton* m_pulsanteMostraUtenti;
    QListWidget* m_listaUtenti;
};
