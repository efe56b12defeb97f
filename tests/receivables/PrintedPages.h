#pragma once
// Where the receivables papers print what a test reads, over the general page helpers.
#include "support/Golden.h"

namespace PrintedPages {

// The texts of every page whose left edge stands `x` mm from the paper's edge, page after page.
inline QStringList column(const QList<report::ReportPage> &pages, double x)
{
    QStringList out;
    for (const report::ReportPage &page : pages) { out << Golden::column(page, x); }
    return out;
}

// The receivables report's running balance ("Sisa"); the due-date list's running number and
// sale number.
constexpr double BalanceX = 6.35 + 174;
constexpr double NumberX = 6.35;
constexpr double NotaX = 6.35 + 10;

}
