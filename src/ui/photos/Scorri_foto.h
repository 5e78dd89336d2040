#pragma once

#include "parking/soggiorno.h"

#include <QDialog>
#include <optional>
#include <vector>

class QLabel;
class QGroupBox;
class QListWidget;
class QPushButton;

// The photo strip: the board's vehicles that have a photo, one thumbnail
// each; "Conferma" starts the exit of the one shown.
class Scorri_foto final : public QDialog {
    Q_OBJECT
  public:
    Scorri_foto(const QString& cartellaDati, const std::vector<Soggiorno>& tabellone,
                QWidget* genitore = nullptr);

    // The stays listed, in the board's order.
    std::vector<qint64> elencate() const;
    void scegli(int riga);

    // The stay whose exit "Conferma" asked for (the strip is closed by then).
    std::optional<qint64> uscitaScelta() const { return m_uscita; }

  private:
    void mostraScelta();

    QString m_cartella;
    std::vector<Soggiorno> m_soggiorni;  // those with a photo
    QListWidget* m_striscia;
    QGroupBox* m_riquadro;
    QLabel* m_tipo;
    QLabel* m_veicolo;
    QLabel* m_entrata;
    QLabel* m_targa;
    QLabel* m_dataFile;
    QLabel* m_vuota;
    QPushButton* m_conferma;
    std::optional<qint64> m_uscita;
};

// The picture alone, enlarged (resizable).
class Ingrandisci_foto final : public QDialog {
    Q_OBJECT
  public:
    Ingrandisci_foto(const QString& file, QWidget* genitore = nullptr);

  protected:
    void resizeEvent(QResizeEvent* evento) override;

  private:
    QPixmap m_immagine;
    QLabel* m_vista;
};
