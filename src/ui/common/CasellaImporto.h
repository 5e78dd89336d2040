#pragma once

#include "common/importo.h"

#include <QLineEdit>
#include <optional>

// An amount box: takes digits, "," and "." (shown as ","), beeps at anything
// else, and shows "#,##0.00" once left.
class CasellaImporto final : public QLineEdit {
    Q_OBJECT
  public:
    explicit CasellaImporto(QWidget* genitore = nullptr);

    void impostaImporto(const Importo& importo);
    // Nothing when the text is no amount.
    std::optional<Importo> importo() const;

  protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void focusOutEvent(QFocusEvent* evento) override;
};

// Applies the yellow focus colour to a whole window.
void impostaComportamentoCaselle(QWidget* finestra);

// Enter in these boxes moves the focus on, as Tab does.
void invioPassaAvanti(std::initializer_list<QWidget*> caselle);
void invioPassaAvanti(QWidget* casella);
