/*
 * Builds report elements through named constructors that each set only the fields their kind uses,
 * and finds elements by name across every band of a report. BandPrint hands a hook the current
 * row's values and edits the element list the layout gave it.
 */
#include "platform/report/Report.h"

#include "platform/db/DataSet.h"

namespace report {

// ---- definitions ------------------------------------------------------------------------------

QSizeF PageSetup::sizeMm() const
{
    // Sizes are in millimetres; A4 is 210 × 297, and Letter is 8.5 × 11 inches, i.e. 215.9 ×
    // 279.4. Landscape swaps them, so A4 landscape is 297 × 210.
    const QSizeF portrait = paper == Paper::A4 ? QSizeF(210, 297) : QSizeF(215.9, 279.4);
    return orientation == Orientation::Portrait ? portrait : portrait.transposed();
}

Element Element::label(const QString &text, const QRectF &rect)
{
    Element e(Kind::Label, rect);
    e.m_text = text;
    return e;
}

Element Element::field(const QString &field, const QRectF &rect)
{
    Element e(Kind::Field, rect);
    e.m_field = field;
    return e;
}

Element Element::sum(const QString &field, const QRectF &rect)
{
    Element e(Kind::Sum, rect);
    e.m_field = field;
    return e;
}

Element Element::count(const QRectF &rect) { return Element(Kind::Count, rect); }
Element Element::runningCount(const QRectF &rect) { return Element(Kind::RunningCount, rect); }
Element Element::pageNumber(const QRectF &rect) { return Element(Kind::PageNumber, rect); }

Element Element::printDateTime(const QRectF &rect, const QString &format)
{
    Element e(Kind::PrintDateTime, rect);
    e.m_format = format;
    return e;
}

// A line is a rectangle of zero height or width: hLine(10, 5, 50) gives a 50 × 0 rectangle at (10,
// 5).
Element Element::hLine(double x, double y, double width) { return Element(Kind::Line, QRectF(x, y, width, 0)); }
Element Element::vLine(double x, double y, double height) { return Element(Kind::Line, QRectF(x, y, 0, height)); }

Element Element::box(const QRectF &rect, const QColor &fill, bool framed)
{
    Element e(Kind::Box, rect);
    e.m_fill = fill;
    e.m_framed = framed;
    return e;
}

Element Element::checkBox(const QString &field, const QRectF &rect)
{
    Element e(Kind::CheckBox, rect);
    e.m_field = field;
    return e;
}

QVariant BandPrint::value(const QString &field) const
{
    // With no data, or row -1 as for a band printed without a row, every field reads as invalid.
    if (!m_data || m_row < 0) { return {}; }
    const int column = m_data->fieldIndex(field);
    return column < 0 ? QVariant() : m_data->value(m_row, column);
}

void BandPrint::setVisible(const QString &element, bool visible)
{
    for (Element &e : m_elements) {
        // Every element of that name changes, not only the first.
        if (e.name() == element) { e.hidden(!visible); }
    }
}

void BandPrint::setText(const QString &element, const QString &text)
{
    for (Element &e : m_elements) {
        if (e.name() == element) { e.text(text); }
    }
}

QList<Band *> Report::bands()
{
    // Fixed bands come first, then each group's header and footer in group order, outermost first.
    QList<Band *> all{&title, &pageHeader, &detail, &summary, &pageFooter};
    for (Group &g : groups) { all << &g.header << &g.footer; }
    return all;
}

int Report::setText(const QString &element, const QString &text)
{
    int found = 0;
    for (Band *band : bands()) {
        for (Element &e : band->elements) {
            if (e.name() == element) { e.text(text); ++found; }
        }
    }
    return found;
}

QString Report::text(const QString &element) const
{
    // const_cast only lets bands() be reused; elements are read, not changed. The first match in
    // bands() order wins, and an unknown name gives an empty text.
    for (Band *band : const_cast<Report *>(this)->bands()) {
        for (const Element &e : band->elements) {
            if (e.name() == element) { return e.text(); }
        }
    }
    return QString();
}

} // namespace report
