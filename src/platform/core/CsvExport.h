#pragma once
// A table written as CSV for a spreadsheet: UTF-8 with a byte-order mark (so that spreadsheets
// read it as UTF-8), the titles first, numbers as plain numbers without grouping. With a decimal
// comma the fields are separated by ';', with a decimal point by ',', as spreadsheets of either
// habit expect. A text is quoted when it holds a separator, a quote or a line break; a text that a
// spreadsheet would run as a formula starts with an apostrophe.
#include "platform/db/Decimal.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <variant>

namespace Csv {

enum class DecimalMark { Comma, Point };

struct Number {
    Decimal value;
    int decimals = -1;   // places written, rounded half away from zero as shown; -1: as many as the value has
};

// An empty text is an empty cell.
using Cell = std::variant<QString, Number>;

struct Table {
    QStringList titles;
    QList<QList<Cell>> rows;
};

QChar separator(DecimalMark mark);
QString numberText(const Number &n, DecimalMark mark);
QByteArray write(const Table &table, DecimalMark mark);
// Writes the file whole or not at all; on failure false with the reason in `error`.
bool writeFile(const QString &path, const Table &table, DecimalMark mark, QString *error);

} // namespace Csv
