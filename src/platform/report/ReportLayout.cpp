// Report::layout(): the rows of the data set flowed through the bands onto pages.
#include "platform/core/Format.h"
#include "platform/db/DataSet.h"
#include "platform/report/Report.h"
#include "platform/report/ReportFormat.h"
#include "platform/report/ReportPainter.h"

#include <QHash>
#include <vector>

namespace report {

// One Layouter serves a single layout. The constructor reads the row count and page geometry and
// precomputes the group bounds. run() then walks the rows and sends group headers, details and
// footers through flow(), which breaks the page when a band does not fit. m_y is the cursor in mm
// from the paper's top, and items always go onto the last page in m_pages.
class Layouter {
public:
    Layouter(const Report &report, const Report::Progress &progress)
        : m_report(report), m_progress(progress)
    {
        m_rows = report.data ? report.data->recordCount() : 0;
        m_levels = int(report.groups.size());
        m_paper = report.page.sizeMm();
        m_top = report.page.margins.top;
        m_left = report.page.margins.left;
        // m_bottom is the lowest y a body band may reach, which leaves room for the page footer
        // that finishPage places. For example, paper 297 mm, bottom margin 10 and footer 8 give
        // 279.
        m_bottom = m_paper.height() - report.page.margins.bottom - footerHeight();
        m_printedAt = report.printedAt.isValid() ? report.printedAt : QDateTime::currentDateTime();
        findGroups();
    }

    QList<ReportPage> run();
    bool cancelled() const { return m_cancelled; }

private:
    // Half-open row range: rows first to end-1.
    struct Range { int first; int end; };

    double footerHeight() const { return m_report.pageFooter.isEmpty() ? 0 : m_report.pageFooter.height; }
    int column(const QString &field) const;
    QVariant value(int row, const QString &field) const;
    void findGroups();
    Range range(int level, int row) const;
    int levelOf(const Element &e, int bandLevel) const
    {
        // A BandScope element takes the level of the band it sits in; any other scope value is
        // used directly as the level. A level outside 0..m_levels-1 makes range() cover every row.
        return e.scope() == Element::BandScope ? bandLevel : e.scope();
    }
    QString textOf(const Element &e, int bandLevel, int row) const;
    Decimal sumOf(const QString &field, Range r) const;
    double heightOf(const Band &band, const QList<Element> &elements, int level, int row) const;
    double groupHeight(int level, int first) const;
    // The small tolerance lets a band that ends exactly at m_bottom still fit despite
    // floating-point rounding.
    bool fits(double height) const { return m_y + height <= m_bottom + 1e-6; }

    void flow(const Band &band, int level, int row);
    void place(const Band &band, int level, int row, double atY);
    void emitItems(const QList<Element> &elements, const Band &band, double bandHeight, int level, int row, double atY);
    void startPage(int row);
    void finishPage(int row);
    void breakPage(int row) { finishPage(row); startPage(row); }

    const Report &m_report;
    Report::Progress m_progress;
    int m_rows = 0;
    int m_levels = 0;
    QSizeF m_paper;
    double m_top = 0, m_left = 0, m_bottom = 0;
    double m_y = 0;
    bool m_fresh = true;          // nothing but the title and headers on the page yet
    bool m_cancelled = false;
    QDateTime m_printedAt;
    std::vector<std::vector<int>> m_first;  // per level and row: first row of the row's group
    std::vector<std::vector<int>> m_end;    // per level and row: row after the row's group
    // Filled by the const column(); a field that is not found is cached as -1, so it is looked up
    // only once.
    mutable QHash<QString, int> m_columns;
    QList<ReportPage> m_pages;
};

int Layouter::column(const QString &field) const
{
    auto it = m_columns.constFind(field);
    if (it != m_columns.cend()) { return *it; }
    const int c = m_report.data ? m_report.data->fieldIndex(field) : -1;
    m_columns.insert(field, c);
    return c;
}

QVariant Layouter::value(int row, const QString &field) const
{
    const int c = column(field);
    // An unknown field or a negative row (no current row) gives an invalid QVariant, which
    // formatValue prints as nothing.
    return c < 0 || row < 0 ? QVariant() : m_report.data->value(row, c);
}

void Layouter::findGroups()
{
    // Both tables are m_levels by m_rows and are filled level by level, outermost first, because
    // each level reads the one outside it.
    m_first.assign(size_t(m_levels), std::vector<int>(size_t(m_rows)));
    m_end.assign(size_t(m_levels), std::vector<int>(size_t(m_rows)));
    for (int g = 0; g < m_levels; ++g) {
        auto &first = m_first[size_t(g)];
        const QString field = m_report.groups[g].field;
        for (int i = 0; i < m_rows; ++i) {
            // A group also begins wherever its enclosing group begins, even if its own field value
            // is unchanged. For example, when grouping by region then city, the same city under
            // two regions forms two groups.
            const bool outerBegins = g > 0 && m_first[size_t(g - 1)][size_t(i)] == i;
            const bool begins = i == 0 || outerBegins || value(i, field) != value(i - 1, field);
            first[size_t(i)] = begins ? i : first[size_t(i - 1)];
        }
        auto &end = m_end[size_t(g)];
        // Walks backwards: a row ends its group when the next row starts a new one. For example,
        // first = [0,0,2,2,2] gives end = [2,2,5,5,5].
        for (int i = m_rows - 1; i >= 0; --i) {
            const bool last = i == m_rows - 1 || first[size_t(i + 1)] == i + 1;
            end[size_t(i)] = last ? i + 1 : end[size_t(i + 1)];
        }
    }
}

Layouter::Range Layouter::range(int level, int row) const
{
    // Any level or row out of range means the whole report. This is how elements of the summary
    // band (level -1) sum and count every row.
    if (level < 0 || level >= m_levels || row < 0 || row >= m_rows) { return {0, m_rows}; }
    return {m_first[size_t(level)][size_t(row)], m_end[size_t(level)][size_t(row)]};
}

Decimal Layouter::sumOf(const QString &field, Range r) const
{
    const int c = column(field);
    Decimal total;
    if (c < 0) { return total; }
    for (int i = r.first; i < r.end; ++i) { total += Decimal::fromVariant(m_report.data->value(i, c)); }
    return total;
}

QString Layouter::textOf(const Element &e, int bandLevel, int row) const
{
    switch (e.kind()) {
    case Element::Kind::Label: return e.text();
    case Element::Kind::Field: return formatValue(value(row, e.fieldName()), e.formatText());
    case Element::Kind::Sum: {
        const Decimal total = sumOf(e.fieldName(), range(levelOf(e, bandLevel), row));
        // With no format, the sum is printed as Decimal's own text.
        return e.formatText().isEmpty() ? total.toString() : formatWith(e.formatText(), total);
    }
    case Element::Kind::Count: {
        const Range r = range(levelOf(e, bandLevel), row);
        return QString::number(r.end - r.first);
    }
    case Element::Kind::RunningCount:
        // Position of the row within its range, counting from 1. For example, row 7 in a group
        // that starts at row 5 gives 3.
        return row < 0 ? QString() : QString::number(row - range(levelOf(e, bandLevel), row).first + 1);
    // The page being filled is already appended, so the page count equals the current page's
    // number, counting from 1.
    case Element::Kind::PageNumber: return QString::number(m_pages.size());
    case Element::Kind::PrintDateTime: return formatDateTime(m_printedAt, e.formatText());
    default: return QString();
    }
}

// A band without stretch keeps its designed height. Otherwise each visible element that stretches
// and word-wraps measures its text, and the band grows to that element's top plus the larger of
// its needed and designed heights, plus the space designed below it. For example, band 6, element
// at top 1 with height 4 and text needing 9 gives 1 + 9 + 1 = 11.
double Layouter::heightOf(const Band &band, const QList<Element> &elements, int level, int row) const
{
    double height = band.height;
    if (!band.stretch) { return height; }
    for (const Element &e : elements) {
        if (!e.isVisible() || !e.stretches() || !e.wordWrap()) { continue; }
        const double needed = wrappedHeight(textOf(e, level, row), e.fontSpec(), e.rect().width());
        const double spaceBelow = qMax(0.0, band.height - e.rect().bottom());   // as designed
        height = qMax(height, e.rect().top() + qMax(needed, e.rect().height()) + spaceBelow);
    }
    return height;
}

// Adds up the heights of every band the group starting at `first` would print: for each of its
// rows, the headers of this and inner groups that start there, the detail, and the footers of
// groups that end there. Page headers and reprinted headers are not counted.
double Layouter::groupHeight(int level, int first) const
{
    double height = 0;
    const int end = m_end[size_t(level)][size_t(first)];
    for (int i = first; i < end; ++i) {
        for (int g = level; g < m_levels; ++g) {
            const Band &h = m_report.groups[g].header;
            if (m_first[size_t(g)][size_t(i)] == i && !h.isEmpty()) { height += heightOf(h, h.elements, g, i); }
        }
        height += heightOf(m_report.detail, m_report.detail.elements, m_levels - 1, i);
        for (int g = m_levels - 1; g >= level; --g) {
            const Band &f = m_report.groups[g].footer;
            if (m_end[size_t(g)][size_t(i)] == i + 1 && !f.isEmpty()) { height += heightOf(f, f.elements, g, i); }
        }
    }
    return height;
}

void Layouter::emitItems(const QList<Element> &elements, const Band &band, double bandHeight, int level,
                         int row, double atY)
{
    QList<PageItem> &items = m_pages.last().items;
    // The extra height heightOf gave the band. Stretching boxes and vertical lines lengthen by
    // this amount so they still reach the band's bottom.
    const double grow = bandHeight - band.height;
    for (const Element &e : elements) {
        if (!e.isVisible()) { continue; }
        PageItem item;
        item.rect = e.rect().translated(m_left, atY);
        item.penWidth = e.pen();
        switch (e.kind()) {
        case Element::Kind::Line:
            item.kind = PageItem::Kind::Line;
            // Only zero-width lines, which are vertical, stretch.
            if (e.stretches() && e.rect().width() == 0) { item.rect.setHeight(item.rect.height() + grow); }
            break;
        case Element::Kind::Box:
            item.kind = PageItem::Kind::Box;
            item.fill = e.fill();
            item.framed = e.framed();
            if (e.stretches()) { item.rect.setHeight(item.rect.height() + grow); }
            break;
        case Element::Kind::CheckBox:
            item.kind = PageItem::Kind::CheckBox;
            item.checked = Field(QString(), value(row, e.fieldName())).asBoolean();
            break;
        default:
            item.text = textOf(e, level, row);
            // A text element whose text comes out empty produces no item at all.
            if (item.text.isEmpty()) { continue; }
            item.font = e.fontSpec();
            item.align = e.alignment();
            item.wordWrap = e.wordWrap();
            if (band.stretch && e.stretches() && e.wordWrap()) {
                item.rect.setHeight(qMax(e.rect().height(), wrappedHeight(item.text, item.font, item.rect.width())));
            }
        }
        items.append(item);
    }
}

void Layouter::place(const Band &band, int level, int row, double atY)
{
    // beforePrint works on a copy of the elements, so changes it makes apply to this print only.
    // heightOf and emitItems both use the copy. If the handler leaves the band invisible, nothing
    // is placed and the cursor does not move.
    QList<Element> elements = band.elements;
    BandPrint print(elements, m_report.data, row, int(m_pages.size()));
    if (band.beforePrint) { band.beforePrint(print); }
    if (!print.m_bandVisible) { return; }
    const double height = heightOf(band, elements, level, row);
    emitItems(elements, band, height, level, row, atY);
    // The page footer sits at a fixed place near the paper's bottom, so it must not move the
    // cursor.
    if (&band != &m_report.pageFooter) { m_y = atY + height; }
    if (band.afterPrint) { band.afterPrint(print); }
}

// A band that does not fit goes to the next page; one that fits on no page prints where it is.
void Layouter::flow(const Band &band, int level, int row)
{
    if (band.isEmpty()) { return; }
    // The page breaks only when it already holds body bands. On a fresh page, a band too tall for
    // any page prints anyway instead of producing blank pages without end.
    if (!fits(heightOf(band, band.elements, level, row)) && !m_fresh) { breakPage(row); }
    place(band, level, row, m_y);
    m_fresh = false;
}

void Layouter::startPage(int row)
{
    // Each new page starts at the top margin. The title prints on the first page only and the page
    // header on every page. Groups marked reprintHeader get their header again when the row
    // continues a group begun on an earlier page. These bands still leave the page fresh.
    m_pages.append(ReportPage{m_paper, {}});
    m_y = m_top;
    if (m_pages.size() == 1 && !m_report.title.isEmpty()) { place(m_report.title, -1, row, m_y); }
    if (!m_report.pageHeader.isEmpty()) { place(m_report.pageHeader, -1, row, m_y); }
    for (int g = 0; g < m_levels && row >= 0 && row < m_rows; ++g) {
        const Group &group = m_report.groups[g];
        if (group.reprintHeader && m_first[size_t(g)][size_t(row)] != row) { place(group.header, g, row, m_y); }
    }
    m_fresh = true;
}

void Layouter::finishPage(int row)
{
    if (m_report.pageFooter.isEmpty()) { return; }
    // Places the footer's top exactly at m_bottom, the end of the body area.
    place(m_report.pageFooter, -1, row, m_paper.height() - m_report.page.margins.bottom - footerHeight());
}

QList<ReportPage> Layouter::run()
{
    // A report without rows still gets one page with its title, page header and footer; row -1
    // skips the group headers.
    startPage(m_rows > 0 ? 0 : -1);
    for (int i = 0; i < m_rows; ++i) {
        for (int g = 0; g < m_levels; ++g) {
            // Handles only the groups that begin at this row, from the outermost inwards.
            if (m_first[size_t(g)][size_t(i)] != i) { continue; }
            const Group &group = m_report.groups[g];
            // A new page is forced only when the page already holds body bands, so newPage never
            // leaves a page empty.
            if (group.newPage && !m_fresh) {
                breakPage(i);
            } else if (group.keepTogether && !m_fresh) {
                const double height = groupHeight(g, i);
                // Moves the whole group to the next page when it does not fit here, but only if it
                // would fit in the full height between the top margin and m_bottom; a longer group
                // starts here anyway.
                if (!fits(height) && height <= m_bottom - m_top) { breakPage(i); }
            }
            flow(group.header, g, i);
        }
        flow(m_report.detail, m_levels - 1, i);
        // Footers close from the innermost group outwards.
        for (int g = m_levels - 1; g >= 0; --g) {
            if (m_end[size_t(g)][size_t(i)] == i + 1) { flow(m_report.groups[g].footer, g, i); }
        }
        // The progress callback gets the rows done and the pages so far after each row. Answering
        // false stops the layout: the current page gets its footer, and the pages so far are
        // returned without the summary.
        if (m_progress && !m_progress(i + 1, int(m_pages.size()))) {
            m_cancelled = true;
            finishPage(i);
            return m_pages;
        }
    }
    // The summary is passed the last row; its level of -1 makes its sums and counts cover every
    // row.
    if (m_rows > 0) { flow(m_report.summary, -1, m_rows - 1); }
    finishPage(m_rows - 1);
    return m_pages;
}

QList<ReportPage> Report::layout(const Progress &progress) const
{
    Layouter layouter(*this, progress);
    QList<ReportPage> pages = layouter.run();
    // Records whether the progress callback stopped the layout, so the caller can ask after
    // layout() returns.
    m_cancelled = layouter.cancelled();
    return pages;
}

} // namespace report
