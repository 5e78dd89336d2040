#pragma once

#include "reports/prospetto.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class Avanzamento;
class Database;

// The reads of the period reports and the charts. Given an Avanzamento, a long read
// counts its rows first and tells them as it goes; a cancel stops it (LavoroAnnullato).
namespace prospetti_sql {

// The days that have stays, newest first, and the program's users by name.
std::vector<QDate> giorni(Database& archivio);
QStringList operatori(Database& archivio);

// A report's rows one at a time, for a reader that keeps none (the export): the
// read goes on while the visit answers true. The row is reused from one call to the
// next. Watched, the bar's step is `fase`.
using Visita = std::function<bool(const prospetto::Riga&)>;

// The stays one operator recorded on a day (or on any day), newest day first.
std::vector<prospetto::Riga> delGiorno(Database& archivio, const std::optional<QDate>& giorno,
                                       const QString& operatore, Avanzamento* avanzamento = nullptr);
void delGiorno(Database& archivio, const std::optional<QDate>& giorno, const QString& operatore,
               const Visita& visita, Avanzamento* avanzamento, const QString& fase);

struct Periodo {
    QDate dal;
    QDate al;
    QString tipoPagamento;  // "C" cash, "B" card, empty: all
    bool motocicli = true;  // false leaves out motorcycles ("S") and mopeds ("C")
    // Only the stays of this kind (any convention for "In Convenzione").
    std::optional<prospetto::Tipologia> tipologia;
};
// The payments taken in the period: each stay paid in it and each further
// payment of a stay taken in it, one row each. Unpaid stays are not takings.
// A single day is listed by entry day, a longer period newest payment first.
std::vector<prospetto::Riga> delPeriodo(Database& archivio, const Periodo& periodo,
                                        Avanzamento* avanzamento = nullptr);
void delPeriodo(Database& archivio, const Periodo& periodo, const Visita& visita, Avanzamento* avanzamento,
                const QString& fase);

// The stays of one convention paid in the period, with its own amount.
std::vector<prospetto::RigaConvenzione> dellaConvenzione(Database& archivio, qint64 idConvenzione,
                                                         const QDate& dal, const QDate& al,
                                                         Avanzamento* avanzamento = nullptr);

// Stays paid in the week starting on `lunedi`, by day and kind.
prospetto::Settimana settimana(Database& archivio, const QDate& lunedi);
// Stays paid in the period, by kind.
std::array<int, prospetto::kTipologieContate> perTipologia(Database& archivio, const QDate& dal,
                                                           const QDate& al);
// Stays by hour of entry, over the whole archive or the stays entered in a
// period; only the hours that have stays, in order. Given an Avanzamento, the whole
// archive is counted a year at a time.
std::vector<prospetto::FasciaOraria> fasceOrarie(Database& archivio, const std::optional<QDate>& dal = {},
                                                 const std::optional<QDate>& al = {},
                                                 Avanzamento* avanzamento = nullptr);

}  // namespace prospetti_sql
