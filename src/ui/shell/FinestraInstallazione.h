/*
 * Declares the first-install dialog. dati() can be called at any time and reflects the current
 * widget contents, while accept() is overridden so that the dialog closes only after validation.
 * The widget pointers refer to children created in the constructor, owned by the dialog through Qt
 * parenting.
 */
#pragma once

#include "archivio/avvio_archivio.h"

#include <QDialog>

class QLineEdit;
class QRadioButton;
class QSpinBox;
class QGroupBox;
class ServizioMessaggi;

// The first start: where the data goes, the names shown by the program and
// the administrator's password.
class FinestraInstallazione final : public QDialog {
    Q_OBJECT
  public:
    FinestraInstallazione(const QString& cartellaProposta, ServizioMessaggi& messaggi,
                          QWidget* genitore = nullptr);

    avvio_archivio::Installazione dati() const;

    void accept() override;

  private:
    void scegliCartella();
    void aggiornaMotore();

    // A reference, not owned: the message service must outlive the dialog.
    ServizioMessaggi& m_messaggi;
    QLineEdit* m_casellaTitolo;
    QLineEdit* m_casellaDitta;
    QLineEdit* m_casellaCartella;
    QRadioButton* m_sceltaLocale;
    QRadioButton* m_sceltaCondiviso;
    QGroupBox* m_gruppoServer;
    QLineEdit* m_casellaServer;
    QSpinBox* m_casellaPorta;
    QLineEdit* m_casellaArchivio;
    QLineEdit* m_casellaUtente;
    QLineEdit* m_casellaPassword;
    QLineEdit* m_casellaConferma;
};
