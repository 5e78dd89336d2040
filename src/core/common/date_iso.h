#pragma once

#include <QDate>
#include <string_view>

// Days as the archive stores them in text: "yyyy-mm-dd", maybe followed by a
// time ("2026-12-13 00:00:00" or "2026-12-13T00:00:00"). Read by hand: a long
// report reads two of them a row, and QDate::fromString costs more than the row.
namespace date_iso {

// The day, or an invalid QDate when the text is no real day.
QDate giorno(std::string_view testo);

}  // namespace date_iso
