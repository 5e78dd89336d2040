#pragma once

#include "parking/anteprima_listino.h"

#include <QDialog>
#include <optional>

struct Programma;
class QLabel;
template <typename Riga>
class ModelloTabella;

// The preview of a price change: what the prices being edited would have
// charged the stays of the last days, against what those stays were charged.
class Anteprima_Listino final : public QDialog {
    Q_OBJECT
  public:
    explicit Anteprima_Listino(const anteprima_listino::Esito& esito, QWidget* genitore = nullptr);

    // The work off the window's thread, through the long-job runner, with its
    // progress and "Annulla"; nothing when the operator stops it. Throws ErroreArchivio.
    static std::optional<anteprima_listino::Esito> calcola(Programma& programma,
                                                           const ricalcolo::Tariffario& nuovo,
                                                           QWidget* genitore);

    QString riepilogo() const;
    int righe() const;

  private:
    QLabel* m_riepilogo;
    ModelloTabella<anteprima_listino::Differenza>* m_maggiori;
};
