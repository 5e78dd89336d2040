#pragma once

#include "invoicing/cliente_fattura.h"
#include "subscribers/ModelloModificabile.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QLineEdit;
class QSortFilterProxyModel;
class QTableView;
struct Programma;

// "Lista Clienti Fattura": the invoice clients, searched by name, edited in
// place when "Abilita Modifiche" is ticked; "Conferma" (or a double click
// while not editing) hands back the client selected.
class Lista_Clienti_fattura final : public QDialog {
    Q_OBJECT
  public:
    explicit Lista_Clienti_fattura(Programma& programma, QWidget* genitore = nullptr);

    const std::optional<ClienteFattura>& scelto() const { return m_scelto; }
    void conferma();
    void ricarica();

  private:
    const ClienteFattura* corrente() const;
    void menuContestuale(const QPoint& dove);
    void cambiaPrivacy(const ClienteFattura& cliente);
    void cancella(const ClienteFattura& cliente);
    bool salva(const ClienteFattura& cliente);
    void nuovoCliente();

    Programma& m_programma;
    QLineEdit* m_ricerca;
    QCheckBox* m_modifiche;
    ModelloModificabile<ClienteFattura>* m_modello;
    QSortFilterProxyModel* m_ordine;
    QTableView* m_griglia;
    std::optional<ClienteFattura> m_scelto;
};
