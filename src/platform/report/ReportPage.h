#pragma once
// A laid-out report: pages of items placed in millimetres from the paper's top-left corner.
// The preview, the printer and the PDF writer all paint these same pages.
#include <QColor>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace report {

struct FontSpec {
    QString family = QStringLiteral("Arial");
    double pointSize = 8;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    friend bool operator==(const FontSpec &, const FontSpec &) = default;
};

enum class Align { Left, Center, Right };

struct PageItem {
    enum class Kind { Text, Line, Box, CheckBox };
    Kind kind = Kind::Text;
    QRectF rect;            // mm; a line runs from rect.topLeft() to rect.bottomRight()
    QString text;
    FontSpec font;
    Align align = Align::Left;
    bool wordWrap = false;
    double penWidth = 0.2;  // mm, for lines, frames and check boxes
    QColor fill;            // boxes: invalid means not filled
    bool framed = true;     // boxes: outline drawn
    bool checked = false;   // check boxes
};

struct ReportPage {
    QSizeF sizeMm;
    QList<PageItem> items;
};

// One line per item, numbers in mm with one decimal: what the golden files of the tests hold.
QString dumpPages(const QList<ReportPage> &pages);

} // namespace report
