#pragma once

#include <QDialog>
#include <functional>

class ServizioMessaggi;
class QCheckBox;
class QLineEdit;

// The window historically called cerca_targa, "Cerca veicolo nella Lista": the
// exit search by plate, receipt bar code or progressive number. It stays open
// until something is found or it is closed.
class DialogoCercaTarga final : public QDialog {
    Q_OBJECT
  public:
    // `trova` looks the code up and says whether a stay was found; when not,
    // the operator is told and the window stays open for another code.
    DialogoCercaTarga(ServizioMessaggi& messaggi, bool modalitaProgressiva,
                      std::function<bool(const QString&)> trova, QWidget* genitore = nullptr);

    void impostaTesto(const QString& testo);
    QString codice() const;
    bool pagaConTessera() const;
    void conferma();

  private:
    ServizioMessaggi& m_messaggi;
    bool m_progressiva;
    std::function<bool(const QString&)> m_trova;
    QLineEdit* m_casella;
    QCheckBox* m_tessera;
};
