#pragma once

#include <QWidget>
#include <functional>
#include <optional>

class ScattoIngresso;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;

// The webcam window: the devices, the live preview and the manual save.
// While it is open every entry is photographed.
class WebCam final : public QWidget {
    Q_OBJECT
  public:
    // `contaCorrente` gives the stay of the board's current row, for "Salva ".
    WebCam(ScattoIngresso& scatto, std::function<std::optional<qint64>()> contaCorrente,
           QWidget* genitore = nullptr);

    void avvia();
    void ferma();
    void salvaAMano();

  protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

  private:
    void mostra(const QImage& fotogramma);

    ScattoIngresso& m_scatto;
    std::function<std::optional<qint64>()> m_contaCorrente;
    QComboBox* m_dispositivi;
    QTabWidget* m_schede;
    QLabel* m_anteprima;
    QLabel* m_salvata;
    QLabel* m_stato;
};
