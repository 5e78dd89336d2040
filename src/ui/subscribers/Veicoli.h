#pragma once

#include "subscribers/abbonati.h"

#include <QDialog>
#include <optional>

class CasellaImporto;
class QCheckBox;
class QComboBox;
class QLineEdit;
class ServizioRicevute;
struct Programma;

// "Veicolo": a new vehicle of a subscriber and the subscription it carries,
// with its first period paid at once when "Pagamento anticipato" is ticked.
class Veicoli final : public QDialog {
    Q_OBJECT
  public:
    Veicoli(Programma& programma, ServizioRicevute& ricevute, qint64 idCliente, const QString& cliente,
            QWidget* genitore = nullptr);

    // The vehicle saved, with its number; nothing until then.
    const std::optional<abbonati::Mezzo>& salvato() const { return m_salvato; }
    void salva();

  private:
    void ricalcolaScadenza();
    void controllaTarga();
    // The field's text is no value: said, and the focus goes back to it.
    bool rifiuta(QWidget* casella);

    Programma& m_programma;
    ServizioRicevute& m_ricevute;
    qint64 m_idCliente;
    QString m_cliente;
    QComboBox* m_tipo;
    QLineEdit* m_marca;
    QLineEdit* m_modello;
    QComboBox* m_dimensioni;
    QLineEdit* m_targa;
    CasellaImporto* m_prezzo;
    QComboBox* m_periodo;
    QLineEdit* m_inizio;
    QLineEdit* m_scadenza;
    QLineEdit* m_ubicazione;
    QCheckBox* m_anticipato;
    std::optional<abbonati::Mezzo> m_salvato;
};
