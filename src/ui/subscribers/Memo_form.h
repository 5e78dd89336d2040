#pragma once

#include <QDate>
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
struct Programma;

// "Memo": a note on a subscription vehicle, with a reminder at a day and minute.
class Memo_form final : public QDialog {
    Q_OBJECT
  public:
    Memo_form(Programma& programma, qint64 idMezzo, QWidget* genitore = nullptr);

    // Saves the memo and closes; refuses a day already past.
    void conferma();

  private:
    void limitaNota();

    Programma& m_programma;
    qint64 m_idMezzo;
    QDate m_giorno;
    QString m_ora;
    QPlainTextEdit* m_nota;
    QCheckBox* m_avvisami;
    QLineEdit* m_casellaGiorno;
    QLineEdit* m_casellaOra;
};
