#pragma once

#include <QMainWindow>

struct ContestoProgramma;

// The main window: tool bar and status bar of the whole program.
class FinestraPrincipale final : public QMainWindow {
    Q_OBJECT
  public:
    explicit FinestraPrincipale(const ContestoProgramma& contesto, QWidget* genitore = nullptr);
};
