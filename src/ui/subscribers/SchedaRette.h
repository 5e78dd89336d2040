#pragma once

#include "subscribers/pagamenti_rette_sql.h"

#include <QDate>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTableView;
class ServizioRicevute;
class StampaReport;
struct Programma;
template <typename Riga>
class ModelloTabella;

// The tabs "Abbonamenti Pagati" and "Abbonamenti NON Pagati" of the
// subscriber window: a range of days, the list, its count and total, and
// the list printed on A4 (or, for the paid ones, on the receipt roll).
class SchedaRette final : public QWidget {
    Q_OBJECT
  public:
    enum class Genere { Pagati, NonPagati };
    SchedaRette(Programma& programma, ServizioRicevute& ricevute, StampaReport* report, Genere genere,
                QWidget* genitore = nullptr);

    void impostaPeriodo(const QDate& dal, const QDate& al);
    void cerca();
    bool stampaLista();
    const std::vector<pagamenti_rette_sql::RigaLista>& righe() const;

  private:
    void scegliData(QLineEdit* casella, QDate& data);
    bool stampaTermica();

    Programma& m_programma;
    ServizioRicevute& m_ricevute;
    StampaReport* m_report;
    Genere m_genere;
    QDate m_dal;
    QDate m_al;
    QLineEdit* m_casellaDal;
    QLineEdit* m_casellaAl;
    QCheckBox* m_termica = nullptr;
    QTableView* m_griglia;
    ModelloTabella<pagamenti_rette_sql::RigaLista>* m_modello;
    QLabel* m_totali;
};
