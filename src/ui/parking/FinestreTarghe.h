#pragma once

#include "parking/soggiorno.h"
#include "parking/targhe_sql.h"
#include "parking/tariffe.h"

#include <QDialog>
#include <optional>

struct Programma;
class QCheckBox;
class QLabel;
class QLineEdit;
class QTableView;
class ModelloArchivioTarghe;
template <typename Riga>
class ModelloTabella;

// "Dettaglio Veicolo": every stay of one plate, and what the selected hourly
// stay would cost if it left now (a preview: nothing is written).
class Dettaglio_Veicolo final : public QDialog {
    Q_OBJECT
  public:
    Dettaglio_Veicolo(Programma& programma, const Soggiorno& selezionato, const tariffe::Pannello& pannello,
                      QWidget* genitore = nullptr);
    int righe() const;
    QString anteprima() const;  // "Tempo Trascorso ... Costo ...", empty when hidden

  private:
    ModelloTabella<Soggiorno>* m_modello;
    QLabel* m_anteprima;
};

// "Conteggio Auto ancora in Garage": vehicles inside by kind.
class Ancora_dentro final : public QDialog {
    Q_OBJECT
  public:
    explicit Ancora_dentro(Programma& programma, QWidget* genitore = nullptr);
};

// "Gestione Targhe": the plate archive, edited in place, and the visits per plate.
class Lista_targhe final : public QDialog {
    Q_OBJECT
  public:
    explicit Lista_targhe(Programma& programma, QWidget* genitore = nullptr);
    void cerca(const QString& testo);
    void cercaVisite(const QString& testo);
    ModelloArchivioTarghe& archivio() { return *m_archivio; }

  private:
    Programma& m_programma;
    ModelloArchivioTarghe* m_archivio;
    QTableView* m_grigliaArchivio;
    QLabel* m_quantita;
    ModelloTabella<targhe_sql::Visite>* m_visite;
    QLabel* m_quantitaVisite;
};
