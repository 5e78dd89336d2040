#pragma once

#include "cash/riepilogo_giornaliero.h"

#include <QDialog>
#include <optional>

class QDateEdit;
class QPlainTextEdit;
class ServizioRicevute;
struct Programma;

// "Riepilogo giornaliero": the day's summary of the cash for a chosen day
// (today at opening), shown as the roll prints it; printed on the roll or on
// A4, or written as a workbook into the Excel folder of the options. Each of
// these reads the day again, so that a day still open goes out as it stands.
class Riepilogo_Giornaliero final : public QDialog {
    Q_OBJECT
  public:
    Riepilogo_Giornaliero(Programma& programma, ServizioRicevute& stampa, QWidget* genitore = nullptr);

    bool carica();
    void stampaRotolo();
    void stampaA4();
    // The file written, empty when none was.
    QString esporta();

  private:
    Programma& m_programma;
    ServizioRicevute& m_stampa;
    QDateEdit* m_giorno;
    QPlainTextEdit* m_anteprima;
    std::optional<riepilogo_giornaliero::Riepilogo> m_riepilogo;
};
