#pragma once

#include "fatturapa/cedente_sql.h"

#include <QDialog>

class QLineEdit;
struct Programma;

// "Dati Cedente Fatt. Elettronica": the garage's own company data, the seller
// of its electronic invoices.
class Miei_dati_fat_elettronica final : public QDialog {
    Q_OBJECT
  public:
    explicit Miei_dati_fat_elettronica(Programma& programma, QWidget* genitore = nullptr);

    // Asks, then writes; true when saved (and the window closes).
    bool salva();

    // "via del corso" -> "Via Del Corso": lowered, then every a-z after a
    // character outside a-z raised.
    static QString maiuscoleIniziali(const QString& testo);

  private:
    Programma& m_programma;
    qint64 m_id = 0;
    QLineEdit* m_ragioneSociale;
    QLineEdit* m_via;
    QLineEdit* m_citta;
    QLineEdit* m_cap;
    QLineEdit* m_provincia;
    QLineEdit* m_nazione;
    QLineEdit* m_partitaIva;
};
