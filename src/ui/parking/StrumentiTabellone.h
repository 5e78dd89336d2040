#pragma once

#include <QDate>
#include <QWidget>
#include <functional>

struct Programma;
class ServizioRicevute;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

// The tools beside the board: the tariff balloon for everyone; the income
// figures, the end-of-day summary and the day deletion for the administrator.
class StrumentiTabellone final : public QWidget {
    Q_OBJECT
  public:
    StrumentiTabellone(Programma& programma, ServizioRicevute& ricevute, std::function<QDate()> giornoFiltro,
                       QWidget* genitore = nullptr);

    // "E" paid today, "F" paid on the filter's day, "O" entered on the filter's day and paid.
    void aggiornaIncasso();
    QString incasso() const;
    void mostraTariffe();
    void stampaResoconto();
    void cancellaGiorno();

  signals:
    void tabelloneDaRicaricare();

  private:
    Programma& m_programma;
    ServizioRicevute& m_ricevute;
    std::function<QDate()> m_giornoFiltro;
    QPushButton* m_tariffe;
    QCheckBox* m_mostraEntrate;
    QRadioButton* m_oggi;
    QRadioButton* m_filtro;
    QRadioButton* m_entrati;
    QLabel* m_incasso;
};
