#pragma once
// Parts shared by the sample reports of the report tests and the report benchmark.
#include "platform/report/Report.h"

// The page footer of a transaction report: a rule, "Tanggal Cetak" with the print time on the left,
// "Halaman" with the page number on the right.
inline void addPrintedAtFooter(report::Band &footer, double width)
{
    using report::Element;
    footer.height = 8;
    footer.add(Element::hLine(0, 1, width));
    footer.add(Element::label(QStringLiteral("Tanggal Cetak"), {0, 2, 22, 5}));
    footer.add(Element::printDateTime({22, 2, 40, 5}, QStringLiteral("dd-mm-yyyy, hh:nn")));
    footer.add(Element::label(QStringLiteral("Halaman"), {width - 30, 2, 18, 5}).right());
    footer.add(Element::pageNumber({width - 11, 2, 11, 5}).right());
}
