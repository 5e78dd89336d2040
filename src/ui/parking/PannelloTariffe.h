#pragma once

#include "parking/tariffe.h"

#include <QGroupBox>
#include <optional>

class CasellaImporto;
class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// The tariff panel: the six price boxes the exit reads (so a price the
// operator overtypes is the one applied), the tolerance and the two ticks,
// with the six kind buttons above it.
class PannelloTariffe final : public QGroupBox {
    Q_OBJECT
  public:
    explicit PannelloTariffe(QWidget* genitore = nullptr);

    // Fills every box; the holiday tick is kept as it is.
    void mostra(const tariffe::Pannello& pannello, const QString& lettera);
    // The boxes as typed; nothing (and the box named in `errore`) when one holds no amount.
    std::optional<tariffe::Pannello> leggi(QString* errore) const;

    bool tariffaFestiva() const;
    // "C" cash or "B" card, from the payment options.
    QString tipoPagamento() const;
    void impostaTariffaFestiva(bool festiva);
    struct DatiConvenzione {
        QString nome;
        QString tipo;
        QString trascorso;
        QString libero;
        QString residuo;
        Importo sforamento;
        bool entroTempo = true;
        Importo importo;
    };
    // The convention panel of the selected stay; nothing hides it.
    void mostraConvenzione(const std::optional<DatiConvenzione>& dati);

    // Selects the kind button matching `tipo` (without signalling).
    void selezionaTipo(const QString& tipo);

  signals:
    // A kind button was pressed ("Festivo" only ticks the holiday tariff).
    void tipoScelto(const QString& tipo);

  private:
    CasellaImporto* m_primaOra;
    CasellaImporto* m_oreSuccessive;
    CasellaImporto* m_notturno;
    CasellaImporto* m_giornaliero;
    CasellaImporto* m_festivo;
    CasellaImporto* m_convenzione;
    QLineEdit* m_tolleranza;
    QCheckBox* m_tolleranzaAttiva;
    QCheckBox* m_festivoAttivo;
    QRadioButton* m_contante;
    QWidget* m_pannelloConvenzione;
    QLabel* m_datiConvenzione;
    QLabel* m_nomeConvenzione;
    std::vector<std::pair<QRadioButton*, QString>> m_pulsantiTipo;
};
