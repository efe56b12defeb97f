#pragma once
// Band pieces that the printed lists of the report windows share: the centred title lines, the
// page footer with the printing time and page number, and columns laid side by side.
#include "platform/report/Report.h"

namespace reports {

// The lines above a report: the firm, the heading, then the period and range lines (either may
// be empty and is then left out).
struct ReportTexts {
    QString firm;
    QString heading;
    QString period{};
    QString range{};
};

// Appends the centred title lines to `band` from its top and sets its height.
void addTitleLines(report::Band &band, const ReportTexts &texts, double width);

// A rule, "Tanggal Cetak" with the printing date and time, "Halaman" with the page number.
void addPrintedFooter(report::Band &band, double width);

// One column of a list: its title, the field it prints and how.
struct ListColumn {
    QString title;
    QString field;
    double width = 0;           // mm; 0 takes what the other columns leave
    QString format{};           // ",0.00", ",0", "dd/mm/yyyy"; empty prints the value as it is
    report::Align align = report::Align::Left;
    QString sumField{};         // summed under this column in group footers and the summary
    QString element{};          // the detail element's name, for a hook that hides it
};

// Gives a column of width 0 what the others leave of `width`; answers the left edge of each.
QList<double> placeColumns(QList<ListColumn> &columns, double width);

}
