#pragma once

#include "common/importo.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <variant>
#include <vector>

// A table meant for a spreadsheet, with typed cells: an amount stays an
// amount and a day a day, so the workbook gets numbers and dates, not text.
namespace foglio_calcolo {

using Valore = std::variant<std::monostate, QString, Importo, QDate, QTime, QDateTime, qint64>;

enum class Allineamento { Predefinito, Centro, Sinistra };

struct Colonna {
    QString intestazione;
    double larghezza = 12;                                  // in characters
    bool totale = false;                                    // a sum under the column (amounts only)
    bool risalto = false;                                   // its cells bold at 12 points
    Allineamento allineamento = Allineamento::Predefinito;  // of its cells below the heading
};

// A row under the table, `distanza` rows below its last row (the sums take the first).
struct RigaSotto {
    int distanza = 2;
    std::vector<Valore> celle;
    bool grassetto = false;
};

struct Foglio {
    QString nome;  // the sheet's tab
    std::vector<Colonna> colonne;
    std::vector<std::vector<Valore>> righe;
    std::vector<RigaSotto> sotto;

    // The exact sum of the amounts of a column, as its total shows it.
    Importo totale(size_t colonna) const;
};

}  // namespace foglio_calcolo
