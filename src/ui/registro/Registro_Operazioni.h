#pragma once

#include "registro/registro_sql.h"

#include <QDialog>

struct FirmaPostazione;
struct Programma;
class StampaReport;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QTableView;
template <typename Riga>
class ModelloTabella;

// "Registro Operazioni": the administrator reads the journal of money
// actions by days, operator and action, and sees whether its chain is whole.
class Registro_Operazioni final : public QDialog {
    Q_OBJECT
  public:
    // `report` prints the list ("Stampa"); without it the button is not offered.
    // `firma`: this desk's signing state, shown, and its key exported or imported.
    explicit Registro_Operazioni(Programma& programma, StampaReport* report = nullptr,
                                 QWidget* genitore = nullptr, FirmaPostazione* firma = nullptr);

    void cerca();
    // `tutta`: the whole chain, else from where it was last found sound.
    void verifica(bool tutta);
    // The entries shown, as a workbook; the error to show, empty when written.
    QString esporta(const QString& percorso);
    // The entries shown, in the print preview through the journal's template.
    bool stampa();
    const std::vector<registro_sql::Voce>& voci() const;
    // The key to or from `percorso`, with the passphrase asked (twice to export).
    void esportaChiave(const QString& percorso);
    void importaChiave(const QString& percorso);

  private:
    void mostraFirma();

    Programma& m_programma;
    FirmaPostazione* m_statoFirma;
    StampaReport* m_report;
    QDateEdit* m_dal;
    QDateEdit* m_al;
    QComboBox* m_operatore;
    QComboBox* m_azione;
    QTableView* m_griglia;
    ModelloTabella<registro_sql::Voce>* m_modello;
    QLabel* m_stato;
    QLabel* m_firma;  // whether this desk signs and checks the keyed chain
    QLabel* m_conteggio;
    QPushButton* m_esportaChiave = nullptr;
    QPushButton* m_importaChiave = nullptr;
};
