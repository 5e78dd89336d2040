#pragma once

#include "parking/parcheggio_sql.h"

#include <QDialog>
#include <optional>

class QListWidget;

// "Convenzioni": picks the active convention a stay is put under.
class Scegli_Convenzione final : public QDialog {
    Q_OBJECT
  public:
    explicit Scegli_Convenzione(std::vector<parcheggio_sql::Convenzione> convenzioni,
                                QWidget* genitore = nullptr);
    const std::optional<parcheggio_sql::Convenzione>& scelta() const { return m_scelta; }

  private:
    void conferma();

    std::vector<parcheggio_sql::Convenzione> m_convenzioni;
    std::optional<parcheggio_sql::Convenzione> m_scelta;
    QListWidget* m_lista;
};
