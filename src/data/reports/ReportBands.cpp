/*
 * Builds the band pieces the printed lists share. Title lines stack down from a band's current
 * height, so they follow anything already in it. The footer is a fixed 7 mm band. Column placement
 * also sets the width of every zero-width column in the caller's list, so call placeColumns before
 * reading any column width.
 */
#include "data/reports/ReportBands.h"

namespace reports {

using report::Element;

void addTitleLines(report::Band &band, const ReportTexts &texts, double width)
{
    double y = band.height;
    band.add(Element::label(texts.firm, {0, y, width, 7}).size(14).bold().center());
    y += 7;
    band.add(Element::label(texts.heading, {0, y, width, 6}).size(12).bold().center());
    y += 6.5;
    for (const QString &line : {texts.period, texts.range}) {
        if (line.isEmpty()) { continue; }
        band.add(Element::label(line, {0, y, width, 5}).size(10).center());
        y += 5;
    }
    band.height = y + 2;
}

void addPrintedFooter(report::Band &band, double width)
{
    band.height = 7;
    band.add(Element::hLine(0, 1, width));
    band.add(Element::label(QStringLiteral("Tanggal Cetak"), {0, 2, 22, 4.5}).size(8));
    band.add(Element::printDateTime({22, 2, 40, 4.5}, QStringLiteral("dd/mm/yyyy hh:nn")).size(8));
    band.add(Element::label(QStringLiteral("Halaman"), {width - 35, 2, 20, 4.5}).size(8).right());
    band.add(Element::pageNumber({width - 15, 2, 15, 4.5}).size(8).right());
}

QList<double> placeColumns(QList<ListColumn> &columns, double width)
{
    double fixed = 0;
    for (const ListColumn &c : columns) { fixed += c.width; }
    QList<double> lefts;
    double x = 0;
    for (ListColumn &c : columns) {
        // Zero widths add nothing to fixed, so a filler gets all the space left. For example,
        // width 190 with fixed columns of 30 and 40 gives a zero column 120. Two zero columns
        // would each get that same remainder. A filler is never narrower than 10 mm, even when
        // fixed already exceeds the width.
        if (c.width <= 0) { c.width = qMax(10.0, width - fixed); }
        lefts << x;
        x += c.width;
    }
    return lefts;
}

}
