#pragma once

#include <QString>
#include <optional>

// A VAT rate as the operator types it ("22", "4,5", "10.00"): a number from 0
// to 100 with at most two decimals. Kept as text with a point and two decimals
// ("4.50"), the form Mastrino.Iva holds.
std::optional<QString> aliquotaDaTesto(const QString& testo);
// "4.50" as the grid shows it: "4,50"; an unreadable value as it is.
QString formatoAliquota(const QString& valore);
