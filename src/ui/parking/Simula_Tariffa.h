#pragma once

#include "parking/ricalcolo.h"

#include <QDialog>
#include <functional>
#include <optional>

struct Programma;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class VistaConteggio;

// "Simula Tariffa": what a stay would cost, with its working, updated as the
// operator types the entry and exit moments, the category and the kind. The
// prices come from `prezzi` at opening and again whenever `prezziCambiati` is
// called: today's, or those being edited in the options and not yet saved.
// Nothing is written.
class Simula_Tariffa final : public QDialog {
    Q_OBJECT
  public:
    using Prezzi = std::function<std::optional<ricalcolo::Tariffario>()>;

    Simula_Tariffa(Programma& programma, Prezzi prezzi, QWidget* genitore = nullptr);

    // Prices again from the source, and the amount with them.
    void prezziCambiati();

    QString importo() const;
    QStringList conteggio() const;

  private:
    void riempiScelte();
    void aggiorna();

    Programma& m_programma;
    Prezzi m_prezzi;
    std::optional<ricalcolo::Tariffario> m_tariffario;
    QDateTimeEdit* m_entrata;
    QDateTimeEdit* m_uscita;
    QComboBox* m_categoria;
    QComboBox* m_tipo;
    QCheckBox* m_festivo;
    QLabel* m_importo;
    VistaConteggio* m_conteggio;
};
