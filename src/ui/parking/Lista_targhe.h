/*
 * Declares the "Gestione Targhe" dialog, whose two search methods reload its tables and whose
 * archive model can be reached from outside.
 */
#pragma once

#include "parking/targhe_sql.h"

#include <QDialog>

struct Programma;
class QLabel;
class QTableView;
class ModelloArchivioTarghe;
template <typename Riga>
class ModelloTabella;

// "Gestione Targhe": the plate archive, edited in place, and the visits per plate.
class Lista_targhe final : public QDialog {
    Q_OBJECT
  public:
    explicit Lista_targhe(Programma& programma, QWidget* genitore = nullptr);
    void cerca(const QString& testo);
    void cercaVisite(const QString& testo);
    // The constructor creates the model with the dialog as its parent, so the reference lives as
    // long as the dialog.
    ModelloArchivioTarghe& archivio() { return *m_archivio; }

  private:
    Programma& m_programma;
    ModelloArchivioTarghe* m_archivio;
    QTableView* m_grigliaArchivio;
    QLabel* m_quantita;
    ModelloTabella<targhe_sql::Visite>* m_visite;
    QLabel* m_quantitaVisite;
};
