#pragma once

#include "parking/scelta_tipo.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QListWidget;

// "Tipo Veicolo per ...": the vehicle category of a new stay. Enter confirms,
// Esc cancels, F10 shows the prices.
class Scelta_tipo_Auto final : public QDialog {
    Q_OBJECT
  public:
    Scelta_tipo_Auto(const QString& tipo, const Listino& listino, std::vector<TariffaAusiliaria> ausiliarie,
                     const QString& letteraCorrente, bool senzaScelta, QWidget* genitore = nullptr);

    // With `senzaScelta` the current letter is confirmed at once, without showing anything.
    int exec() override;
    QString lettera() const { return m_lettera; }

  protected:
    void keyPressEvent(QKeyEvent* evento) override;

  private:
    void riempi();
    void conferma();

    QString m_tipo;
    Listino m_listino;
    std::vector<TariffaAusiliaria> m_ausiliarie;
    QString m_lettera;
    bool m_senzaScelta;
    QListWidget* m_lista;
    QCheckBox* m_mostraTariffe;
    QLabel* m_intestazione;
};
