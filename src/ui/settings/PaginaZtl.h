#pragma once

#include <QWidget>
#include <functional>

struct Programma;
class QLabel;
class QLineEdit;
class QListWidget;
class QUrl;

// "[Tariffe ZTL]" and "[Pannello di Controllo]": the folder the spreadsheets
// are exported to, the files in it, and sending one by mail.
class PaginaZtl final : public QWidget {
    Q_OBJECT
  public:
    explicit PaginaZtl(Programma& programma, QWidget* genitore = nullptr);

    // Lists the spreadsheets of the folder in the path field.
    void aggiornaFile();

    // The folder browser and the mail program. Tests replace them.
    std::function<QString(const QString& titolo)> scegliCartella;
    std::function<bool(const QUrl&)> apriCollegamento;

  private:
    void salvaPercorso();
    void creaCartella();
    void cancellaFile();
    void inviaPosta();

    Programma& m_programma;
    QLineEdit* m_percorso;
    QLineEdit* m_nuovaCartella;
    QListWidget* m_file;
    QLabel* m_selezionato;
};
