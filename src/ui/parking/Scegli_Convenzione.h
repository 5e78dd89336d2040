/*
 * Declares the convention picker, which owns its own copy of the conventions; scelta() stays empty
 * unless conferma found a selected row and accepted.
 */
#pragma once

#include "parking/convenzione.h"

#include <vector>

#include <QDialog>
#include <optional>

class QListWidget;

// "Convenzioni": picks the active convention a stay is put under.
class Scegli_Convenzione final : public QDialog {
    Q_OBJECT
  public:
    explicit Scegli_Convenzione(std::vector<Convenzione> convenzioni, QWidget* genitore = nullptr);
    const std::optional<Convenzione>& scelta() const { return m_scelta; }

  private:
    void conferma();

    std::vector<Convenzione> m_convenzioni;
    std::optional<Convenzione> m_scelta;
    QListWidget* m_lista;
};
