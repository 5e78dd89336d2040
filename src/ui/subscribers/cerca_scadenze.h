#pragma once

#include "common/PulsanteDiRiga.h"
#include "subscribers/scadenze_sql.h"

#include <QDate>
#include <QDialog>
#include <optional>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class ServizioRicevute;
struct Programma;
template <typename Riga>
class ModelloTabella;

// "Quote in Scadenza": the subscriptions due on a day, their fees taken in a
// batch, and the fees already taken for a range of due dates.
class cerca_scadenze final : public QDialog {
    Q_OBJECT
  public:
    cerca_scadenze(Programma& programma, ServizioRicevute& ricevute, QWidget* genitore = nullptr);

    struct Riga {
        scadenze_sql::Dovuta dovuta;
        bool scelta = false;
    };
    const std::vector<Riga>& dovute() const;
    const std::vector<scadenze_sql::Espletata>& espletate() const;

    void cerca();
    void scegli(int riga);  // the double click
    void selezionaTutti(bool attivo);
    void conferma();  // the batch on the first tab, the printout on the second
    void ristampa();  // the receipts of the ticked rows, as shown

  private:
    bool amministratore();
    void confermaPagamenti();
    void stampaEspletate();
    void mostraTotale();
    void spostaRistampa();
    void scegliData(QLineEdit* casella, QDate& data);

    Programma& m_programma;
    ServizioRicevute& m_ricevute;
    QDate m_dal;
    QDate m_al;
    QLineEdit* m_casellaDal;
    QLineEdit* m_casellaAl;
    QWidget* m_rigaAl;
    QTabWidget* m_schede;
    QTableView* m_grigliaDovute;
    QTableView* m_grigliaEspletate;
    ModelloTabella<Riga>* m_dovute;
    ModelloTabella<scadenze_sql::Espletata>* m_espletate;
    QCheckBox* m_stampaRicevuta;
    QCheckBox* m_selezionaTutti;
    QLabel* m_totale;
    QPushButton* m_conferma;
    std::optional<PulsanteDiRiga> m_ristampa;  // on m_grigliaDovute, once it is made
};
