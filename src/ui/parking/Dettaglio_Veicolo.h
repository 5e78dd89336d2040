#pragma once

#include "parking/ricalcolo.h"
#include "parking/soggiorno.h"
#include "parking/tariffe.h"

#include <QDialog>

struct Programma;
class QLabel;
class QTableView;
class VistaConteggio;
template <typename Riga>
class ModelloTabella;

// "Dettaglio Veicolo": every stay of one plate, and what the selected hourly
// stay would cost if it left now (a preview: nothing is written); for a chosen
// stay that has left, its price worked out again from what is stored.
class Dettaglio_Veicolo final : public QDialog {
    Q_OBJECT
  public:
    Dettaglio_Veicolo(Programma& programma, const Soggiorno& selezionato, const tariffe::Pannello& pannello,
                      QWidget* genitore = nullptr);
    int righe() const;
    QString anteprima() const;  // "Tempo Trascorso ... Costo ...", empty when hidden
    // The working of the chosen stay that has left, recomputed; its lines as shown.
    QStringList conteggio() const;

  private:
    void mostraConteggio(int riga);

    ModelloTabella<Soggiorno>* m_modello;
    std::optional<ricalcolo::Tariffario> m_tariffario;  // today's prices, for stays that have left
    VistaConteggio* m_conteggio;
    QLabel* m_anteprima;
};
