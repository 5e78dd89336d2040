#pragma once

#include "parking/soggiorno.h"
#include "parking/tariffe.h"

#include <QDialog>

struct Programma;
class QLabel;
template <typename Riga>
class ModelloTabella;

// "Dettaglio Veicolo": every stay of one plate, and what the selected hourly
// stay would cost if it left now (a preview: nothing is written).
class Dettaglio_Veicolo final : public QDialog {
    Q_OBJECT
  public:
    Dettaglio_Veicolo(Programma& programma, const Soggiorno& selezionato, const tariffe::Pannello& pannello,
                      QWidget* genitore = nullptr);
    int righe() const;
    QString anteprima() const;  // "Tempo Trascorso ... Costo ...", empty when hidden

  private:
    ModelloTabella<Soggiorno>* m_modello;
    QLabel* m_anteprima;
};
