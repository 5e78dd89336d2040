#pragma once

#include "common/importo.h"

#include <QString>
#include <QStringList>
#include <vector>

// The working of a price: the rules the tariff engine applied, in order, each
// with what it adds. The price is the sum of the steps and nothing else, so
// the working shown can never disagree with the amount charged.
struct PassoConteggio {
    QString testo;  // "3 ore successive × 1,50"
    Importo importo;

    bool operator==(const PassoConteggio&) const = default;
};

class Conteggio {
  public:
    void aggiungi(const QString& testo, const Importo& importo);
    // A step that brings the running total to `nuovoTotale` (a floor, the cent
    // rounding); nothing is added when the total is already there.
    void portaA(const QString& testo, const Importo& nuovoTotale);

    const std::vector<PassoConteggio>& passi() const { return m_passi; }
    bool vuoto() const { return m_passi.empty(); }
    Importo totale() const;

    // An amount of the working: cents, or the ten-thousandths when it has them,
    // so the steps shown add up to the total shown.
    static QString testoImporto(const Importo& importo);

    // One "text  amount" line per step, for the texts of the windows.
    QStringList righe() const;

    bool operator==(const Conteggio&) const = default;

  private:
    std::vector<PassoConteggio> m_passi;
};
