#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <optional>

// The program's date and time texts: "dd/mm/yyyy", "hh:mm" and durations
// "hh:mm" whose hours may pass 24.
namespace date_italiane {

QString formatoData(const QDate& data);           // 03/04/2024
QString formatoOra(const QTime& ora);             // 09:05
QString formatoDataOra(const QDateTime& quando);  // 03/04/2024 09:05:00

// Strict "dd/mm/yyyy" (also "d/m/yyyy"); nullopt when it is no real day.
std::optional<QDate> leggiData(const QString& testo);
// "hh:mm" or "h.mm"; nullopt when it is no time of day.
std::optional<QTime> leggiOra(const QString& testo);

// Durations in whole minutes.
// Whole minutes from one wall-clock time to another, as the receipt prints
// them: seconds ignored, and a clock-change night counts its hours as the clock shows.
qint64 minutiDiOrologio(const QDateTime& da, const QDateTime& a);
QString formatoDurata(int minuti);                     // 26:05
std::optional<int> leggiDurata(const QString& testo);  // "26:05" -> 1565

}  // namespace date_italiane
