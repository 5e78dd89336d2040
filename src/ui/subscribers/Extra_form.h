#pragma once

#include "subscribers/abbonati.h"
#include "subscribers/pagamenti_rette_sql.h"

#include <QDate>
#include <QDialog>
#include <vector>

class CasellaImporto;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSortFilterProxyModel;
class QTableView;
class QToolButton;
class ServizioRicevute;
struct Programma;
template <typename Riga>
class ModelloTabella;

// "Importi Extra": the extra charges of one subscription vehicle, or the
// free-standing ones of a day (a walk-in customer's wash, a key copy), entered,
// marked paid or back, deleted by the administrator, with their receipt.
class Extra_form final : public QDialog {
    Q_OBJECT
  public:
    // `idMezzo` 0: free-standing charges ("ASSEGNAZIONE LIBERA"); otherwise the charges of
    // that vehicle, under the subscriber's name, which cannot be changed.
    Extra_form(Programma& programma, ServizioRicevute& ricevute, qint64 idMezzo, const QString& cliente,
               QWidget* genitore = nullptr);
    ~Extra_form() override;

    // "OK": the charge typed, when it has a description and an amount.
    void conferma();
    // Marks the row paid (with the receipt if wanted) or, with the administrator's consent, unpaid.
    void pagaOAnnulla(int riga);
    void elimina(int riga);
    void elenca();
    const std::vector<abbonati::Extra>& righe() const;

  protected:
    void showEvent(QShowEvent* evento) override;

  private:
    void ricaricaScelte();
    void proponiImporto();
    void filtra(pagamenti_rette_sql::FiltroExtra filtro);
    // After an entry or a deletion: the unpaid ones, the filter buttons agreeing.
    void mostraNonPagati();
    void posizionaPulsantiRiga();
    int rigaCorrente() const;
    bool libero() const { return m_idMezzo == 0; }

    Programma& m_programma;
    ServizioRicevute& m_ricevute;
    qint64 m_idMezzo;
    pagamenti_rette_sql::FiltroExtra m_filtro = pagamenti_rette_sql::FiltroExtra::NonPagati;
    QDate m_data;
    QLabel* m_intestazione;
    QComboBox* m_descrizione;
    QLineEdit* m_cliente;
    QLineEdit* m_casellaData;
    CasellaImporto* m_importo;
    QCheckBox* m_chiudiAlSalvataggio;
    QComboBox* m_filtroData;
    QRadioButton* m_nonPagati = nullptr;
    QTableView* m_griglia;
    ModelloTabella<abbonati::Extra>* m_modello;
    QSortFilterProxyModel* m_ordinamento;
    QToolButton* m_paga;
    QToolButton* m_cancella;
    QLineEdit* m_totale;
};
