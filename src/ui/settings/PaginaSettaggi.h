#pragma once

#include "config/luoghi_copia.h"
#include "importazione/sorgente_access.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

struct Programma;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The page "Settaggi": where the data lives, the name lines, the backup and
// restore of the archive, the deletion of old history and the import of the
// old program's archive.
class PaginaSettaggi final : public QWidget {
    Q_OBJECT
  public:
    explicit PaginaSettaggi(Programma& programma, QWidget* genitore = nullptr);

    // Shows percorso.txt, nome.txt and the stay days again (each time the page is shown).
    // False when the archive cannot be reached: the window then closes.
    bool carica();

    // The folder browser, given its title; empty when cancelled. Tests replace it.
    std::function<QString(const QString& titolo)> scegliCartella;
    // The old program's Access file to import; empty when cancelled. Tests replace it.
    std::function<QString()> scegliArchivioAccess;
    // Opens that file for reading (throws importazione::ErroreLetturaAccess). Tests replace it.
    std::function<std::unique_ptr<importazione::SorgenteAccess>(const QString&)> apriSorgenteAccess;
    // Ends the program after a restore or a deletion. Tests replace it.
    std::function<void()> terminaProgramma;
    // The volumes offered for backups, read each time the page is shown. Tests replace it.
    std::function<std::vector<luoghi_copia::Luogo>()> luoghi;

    // Index of the option buttons of "Cancellazione....".
    enum Cosa { ParcheggioOrario = 0, Veicoli = 1, AnagraficaProprietari = 2, Agenda = 3 };

  private:
    QWidget* creaPercorso();
    QWidget* creaCopie();
    QWidget* creaCancellazione();
    void elencaLuoghi();
    QWidget* creaImportazione();
    void importaAccess();
    void scegliDestinazione(int riga);
    void copia();
    void ripristina();
    void cancella();
    QString cartellaScelta() const;
    QString archivioInUso() const;

    Programma& m_programma;
    QLineEdit* m_percorso;
    QLineEdit* m_nomeProgramma;
    QLineEdit* m_specifiche;
    QListWidget* m_destinazioni;
    QLineEdit* m_sorgente;
    QLineEdit* m_destinazione;
    QString m_cartellaRete;
    QComboBox* m_daData;
    QComboBox* m_aData;
    QButtonGroup* m_cosa;
    QCheckBox* m_conferma;
    QPushButton* m_importaAccess;
};
