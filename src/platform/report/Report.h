#pragma once
// A band report: the layout of one printed list, bound to the rows of a DataSet.
//
// Bands print in this order: title (first page only, at the top), page header (every page),
// for each row the headers of the groups that begin there, the detail band and the footers of the
// groups that end there, the summary after the last row, and the page footer at the foot of
// every page. Positions inside a band and the paper margins are millimetres.
//
// Before-print and after-print hooks of a band run each time the band prints. A before-print hook
// may hide or show elements, change their texts or drop the whole band; such changes hold for that
// one print only, the next print of the band starts from the definition again.
#include "platform/report/ReportPage.h"

#include <QDateTime>
#include <QVariant>
#include <functional>

class DataSet;

namespace report {

enum class Paper { A4, Letter };
enum class Orientation { Portrait, Landscape };

struct Margins {
    double left = 6.35, top = 6.35, right = 6.35, bottom = 6.35;
};

struct PageSetup {
    Paper paper = Paper::A4;
    Orientation orientation = Orientation::Portrait;
    Margins margins;
    QSizeF sizeMm() const;        // of the paper as it lies
    double printableWidth() const { return sizeMm().width() - margins.left - margins.right; }
};

class Element {
public:
    enum class Kind { Label, Field, Sum, Count, RunningCount, PageNumber, PrintDateTime, Line, Box, CheckBox };
    // The band's own scope: a group band its group, the detail band the innermost group, the
    // title, summary and page bands the whole report.
    static constexpr int BandScope = -2;
    static constexpr int ReportScope = -1;

    static Element label(const QString &text, const QRectF &rect);
    static Element field(const QString &field, const QRectF &rect);
    static Element sum(const QString &field, const QRectF &rect);
    static Element count(const QRectF &rect);
    // 1, 2, 3 ... counting the rows of the scope's group so far (reset by each new group).
    static Element runningCount(const QRectF &rect);
    static Element pageNumber(const QRectF &rect);
    static Element printDateTime(const QRectF &rect, const QString &format = QStringLiteral("dd/mm/yyyy hh:nn"));
    static Element hLine(double x, double y, double width);
    static Element vLine(double x, double y, double height);
    static Element box(const QRectF &rect, const QColor &fill = QColor(), bool framed = true);
    static Element checkBox(const QString &field, const QRectF &rect);

    // Fluent settings, for definitions that read as the printed line.
    Element &named(const QString &name) { m_name = name; return *this; }
    Element &font(const FontSpec &f) { m_font = f; return *this; }
    Element &size(double points) { m_font.pointSize = points; return *this; }
    Element &bold(bool on = true) { m_font.bold = on; return *this; }
    Element &underline(bool on = true) { m_font.underline = on; return *this; }
    Element &align(Align a) { m_align = a; return *this; }
    Element &right() { return align(Align::Right); }
    Element &center() { return align(Align::Center); }
    Element &format(const QString &f) { m_format = f; return *this; }
    Element &wrap(bool on = true) { m_wordWrap = on; return *this; }
    // Sums, counts and running counts: the group level (0 = outermost) or ReportScope.
    Element &over(int scope) { m_scope = scope; return *this; }
    Element &penWidth(double mm) { m_penWidth = mm; return *this; }
    // In a stretching band: lines and boxes grow with the band, wrapped texts with their text.
    Element &stretch(bool on = true) { m_stretch = on; return *this; }
    Element &hidden(bool on = true) { m_visible = !on; return *this; }
    Element &text(const QString &t) { m_text = t; return *this; }

    Kind kind() const { return m_kind; }
    QString name() const { return m_name; }
    QString text() const { return m_text; }
    QString fieldName() const { return m_field; }
    QRectF rect() const { return m_rect; }
    FontSpec fontSpec() const { return m_font; }
    Align alignment() const { return m_align; }
    QString formatText() const { return m_format; }
    bool wordWrap() const { return m_wordWrap; }
    int scope() const { return m_scope; }
    double pen() const { return m_penWidth; }
    bool stretches() const { return m_stretch; }
    bool isVisible() const { return m_visible; }
    QColor fill() const { return m_fill; }
    bool framed() const { return m_framed; }

private:
    Element(Kind kind, const QRectF &rect) : m_kind(kind), m_rect(rect) {}

    Kind m_kind;
    QRectF m_rect;
    QString m_name;
    QString m_text;
    QString m_field;
    QString m_format;
    FontSpec m_font;
    Align m_align = Align::Left;
    bool m_wordWrap = false;
    int m_scope = BandScope;
    double m_penWidth = 0.2;
    bool m_stretch = false;
    bool m_visible = true;
    QColor m_fill;
    bool m_framed = true;
};

class BandPrint;
using BandHook = std::function<void(BandPrint &)>;

struct Band {
    double height = 0;               // mm; a band without height and elements does not print
    QList<Element> elements;
    bool stretch = false;            // grows to fit wrapped texts marked stretch()
    BandHook beforePrint;
    BandHook afterPrint;

    Band &add(const Element &e) { elements.append(e); return *this; }
    bool isEmpty() const { return height <= 0 && elements.isEmpty(); }
};

struct Group {
    QString field;                   // a new group begins where this column's value changes
    Band header;
    Band footer;
    bool keepTogether = false;       // moved whole to the next page when it fits there but not here
    bool newPage = false;            // each group starts on a page of its own
    bool reprintHeader = false;      // header printed again at the top of a page the group runs onto
};

// What a hook sees and may change while its band prints.
class BandPrint {
public:
    const DataSet *data() const { return m_data; }
    int row() const { return m_row; }                 // the row the band prints for; -1 without data
    int pageNumber() const { return m_page; }
    QVariant value(const QString &field) const;       // of the row; invalid for an unknown field
    QString text(const QString &field) const { return value(field).toString(); }

    void hide(const QString &element) { setVisible(element, false); }
    void show(const QString &element) { setVisible(element, true); }
    void setVisible(const QString &element, bool visible);
    void setText(const QString &element, const QString &text);
    void hideBand() { m_bandVisible = false; }

private:
    friend class Layouter;
    BandPrint(QList<Element> &elements, const DataSet *data, int row, int page)
        : m_elements(elements), m_data(data), m_row(row), m_page(page) {}
    QList<Element> &m_elements;
    const DataSet *m_data;
    int m_row;
    int m_page;
    bool m_bandVisible = true;
};

class Report {
public:
    PageSetup page;
    Band title;
    Band pageHeader;
    QList<Group> groups;             // outermost first
    Band detail;
    Band summary;
    Band pageFooter;
    const DataSet *data = nullptr;   // its visible rows, in their order; no data prints no rows
    QDateTime printedAt;             // "print date and time"; empty means now

    // Sets the text of every label named `element`, in every band; returns how many there were.
    int setText(const QString &element, const QString &text);
    QString text(const QString &element) const;

    // `progress` is asked after every row with the rows done and the pages so far; answering
    // false stops the layout, which then returns the pages made until then.
    using Progress = std::function<bool(int rowsDone, int pagesDone)>;
    QList<ReportPage> layout(const Progress &progress = {}) const;
    bool lastLayoutCancelled() const { return m_cancelled; }

private:
    QList<Band *> bands();
    mutable bool m_cancelled = false;
};

} // namespace report
