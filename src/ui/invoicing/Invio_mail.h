#pragma once

#include "invoicing/invio_posta.h"

#include <QDialog>

class Portachiavi;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QThread;
class QToolButton;
struct Programma;

// "Invio Mail": sends one message with one attached file (an electronic
// invoice) through the SMTP server of the mail settings. The password comes
// from the keyring; without one it is asked at the first send and kept for
// this run only. Changes made in the boxes hold for this window only.
class Invio_mail final : public QDialog {
    Q_OBJECT
  public:
    Invio_mail(Programma& programma, Portachiavi& portachiavi, invio_posta::Trasporto& trasporto,
               const QString& allegato = QString(), QWidget* genitore = nullptr);
    ~Invio_mail() override;

    void invia();
    void scegliAllegato();
    // Tests and callers that know the file choose it without the dialog.
    void impostaAllegato(const QString& percorso);
    // The send under way, if any, has ended.
    bool inAttesa() const { return m_invio != nullptr; }
    // A PEM file of authorities to trust instead of the system's.
    void impostaCertificatiAutorita(const QString& percorso) { m_autorita = percorso; }

  signals:
    void invioConcluso(bool inviato);

  private:
    void apriChiudiSettaggi();
    void concludi(const invio_posta::Esito& esito, const QString& passwordUsata);
    invio_posta::Server server() const;

    Programma& m_programma;
    Portachiavi& m_portachiavi;
    invio_posta::Trasporto& m_trasporto;
    QGroupBox* m_settaggi;
    QWidget* m_campiSettaggi;
    QToolButton* m_freccia;
    QGroupBox* m_corpo;
    QLineEdit* m_server;
    QLineEdit* m_utente;
    QLineEdit* m_password;
    QLineEdit* m_porta;
    QCheckBox* m_ssl;
    QLineEdit* m_nome;
    QLineEdit* m_mittente;
    QLineEdit* m_destinatario;
    QLineEdit* m_allegato;
    QLineEdit* m_oggetto;
    QPlainTextEdit* m_testo;
    QLabel* m_stato;
    QPushButton* m_invia;
    QString m_autorita;
    QThread* m_invio = nullptr;
    bool m_settaggiAperti = true;
};
