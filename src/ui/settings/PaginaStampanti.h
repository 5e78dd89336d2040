#pragma once

#include <QWidget>

struct Programma;
class OrologioDelComputer;

// Printers, the receipt font, the bar code's place, the board's grid size and
// the computer's clock.
class PaginaStampanti final : public QWidget {
    Q_OBJECT
  public:
    PaginaStampanti(Programma& programma, OrologioDelComputer& orologioComputer, QWidget* genitore = nullptr);

    // Sets the computer's date and time, or tells why it could not.
    void impostaOrologio(const QDateTime& quando);

  signals:
    void sceltaStampanteRichiesta();

  private:
    QWidget* creaStampanti();
    QWidget* creaOrologio();
    bool confermaSalvataggio(const QString& domanda);

    Programma& m_programma;
    OrologioDelComputer& m_orologioComputer;
};
