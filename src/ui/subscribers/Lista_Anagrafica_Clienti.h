#pragma once

#include "common/ModelloTabella.h"
#include "subscribers/cliente.h"

#include <QDialog>
#include <optional>

class QTableView;
struct Programma;

// The subscriber chooser "Lista Anagrafica": the subscribers with their
// vehicles; "Conferma" (or a double click, or Enter) hands back the one selected.
class Lista_Anagrafica_Clienti final : public QDialog {
    Q_OBJECT
  public:
    explicit Lista_Anagrafica_Clienti(Programma& programma, QWidget* genitore = nullptr);

    const std::optional<Cliente>& scelto() const { return m_scelto; }
    void conferma();

  private:
    Programma& m_programma;
    ModelloTabella<Cliente>* m_modello;
    QTableView* m_griglia;
    std::optional<Cliente> m_scelto;
};
