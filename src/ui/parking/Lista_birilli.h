#pragma once

#include "parking/birilli_sql.h"

#include <QDialog>
#include <optional>

class QLabel;
class QTableView;

// "Birilli": the free cones, to give one to a stay.
class Lista_birilli final : public QDialog {
    Q_OBJECT
  public:
    explicit Lista_birilli(std::vector<birilli_sql::Birillo> liberi, QWidget* genitore = nullptr);
    std::optional<int> numeroScelto() const { return m_scelto; }

  private:
    void conferma();

    std::vector<birilli_sql::Birillo> m_liberi;
    std::optional<int> m_scelto;
    QTableView* m_griglia;
};
