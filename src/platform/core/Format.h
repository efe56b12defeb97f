#pragma once
// Numbers as the program shows and prints them: Indonesian grouping ("1.234.567,89").
// Display rounds half away from zero, as printed figures always have.
#include "platform/db/Decimal.h"

#include <QString>

// Grouped thousands with '.', `decimals` places after ','.
QString formatNumber(const Decimal &value, int decimals);

// Format strings of the grids and reports: ",0.00" (grouped, two places), ",0." and ",0"
// (grouped, none), "0.00" (not grouped). Text around the pattern is kept: "Rp ,0.00".
QString formatWith(const QString &format, const Decimal &value);

// The reverse of the edit text of a numeric field: "1234,5" or "-12" (',' as decimal point,
// '.' grouping ignored). Empty text reads as zero; nullopt for text that is not a number.
std::optional<Decimal> parseNumber(const QString &text);
