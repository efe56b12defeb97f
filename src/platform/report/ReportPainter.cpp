/*
 * Paints laid-out report pages on a QPainter, writes them to a PDF, and dumps them as text.
 * paintPage scales the painter so that one unit is a hundredth of a millimetre and hands each item
 * to paintItem; text goes through a TextPainter that keeps the last font set. fontFor and
 * wrappedHeight use the same scale and text inset as painting, so the heights the layout measures
 * match what is painted. writePdf sizes every page like the first and paints them at 600 dpi.
 * dumpPages prints one line per page and per item.
 */
#include "platform/report/ReportPainter.h"

#include "platform/report/Report.h"

#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <optional>

namespace report {

namespace {

// Items are painted in hundredths of a millimetre so that fonts get whole pixel sizes that are
// still exact to a fraction of a point.
constexpr double Units = 100;
// A point is 1/72 inch, so 25.4/72 ≈ 0.353 mm.
constexpr double MmPerPoint = 25.4 / 72;
// Texts keep this distance from the sides of their place, clear of the rules between columns.
constexpr double TextInset = 0.5 * Units;

Qt::Alignment qtAlign(Align a)
{
    switch (a) {
    case Align::Center: return Qt::AlignHCenter;
    case Align::Right: return Qt::AlignRight;
    default: return Qt::AlignLeft;
    }
}

// Millimetres to units: (10, 20, 30, 5) mm becomes (1000, 2000, 3000, 500).
QRectF scaled(const QRectF &mm)
{
    return QRectF(mm.x() * Units, mm.y() * Units, mm.width() * Units, mm.height() * Units);
}

QPen penOf(double widthMm)
{
    // Flat caps make a line end exactly at its end points instead of running half a pen width
    // further.
    QPen pen(Qt::black, widthMm * Units);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

// Keeps the font of the last text, since most texts of a page share a few fonts.
class TextPainter {
public:
    // The metrics start from the painter's current font only to be initialised. m_font starts
    // empty, so the first paint always sets the item's font.
    explicit TextPainter(QPainter &p) : m_p(p), m_metrics(p.font()) {}

    void paint(const PageItem &item)
    {
        useFont(item.font);
        m_p.setPen(Qt::black);
        // Wrapped text starts at the top of its place; a single line is centred vertically.
        const Qt::Alignment vertical = item.wordWrap ? Qt::AlignTop : Qt::AlignVCenter;
        const int flags = int(qtAlign(item.align) | vertical) | (item.wordWrap ? Qt::TextWordWrap : 0);
        const QRectF place = scaled(item.rect).adjusted(TextInset, 0, -TextInset, 0);
        // Clipping costs the PDF a graphics state per text: only a text too wide for its place gets one.
        if (item.wordWrap || m_metrics.horizontalAdvance(item.text) <= place.width()) {
            m_p.drawText(place, flags, item.text);
            return;
        }
        m_p.save();
        // The clip gives back the inset on every side: it covers the item's rectangle horizontally
        // and reaches 0.5 mm above and below it.
        m_p.setClipRect(place.adjusted(-TextInset, -TextInset, TextInset, TextInset));
        m_p.drawText(place, flags, item.text);
        m_p.restore();
    }

private:
    void useFont(const FontSpec &wanted)
    {
        // The painter's font and the metrics are rebuilt only when the wanted spec differs from
        // the last one.
        if (m_font && *m_font == wanted) { return; }
        m_font = wanted;
        const QFont font = fontFor(wanted, Units);
        m_p.setFont(font);
        m_metrics = QFontMetricsF(font);
    }

    QPainter &m_p;
    std::optional<FontSpec> m_font;
    QFontMetricsF m_metrics;
};

void paintCheckBox(QPainter &p, const PageItem &item)
{
    const QRectF r = scaled(item.rect);
    // The box is a square of the rectangle's shorter side, centred in it.
    const double side = qMin(r.width(), r.height());
    const QRectF square(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
    p.setPen(penOf(item.penWidth));
    p.setBrush(Qt::NoBrush);
    p.drawRect(square);
    if (!item.checked) { return; }
    // The tick keeps a margin of 20% of the side. It runs from the middle of the left edge down to
    // a point 42% across near the bottom, then up to the top-right, drawn with twice the frame's
    // pen width.
    const double m = side * 0.2;
    QPen tick = penOf(item.penWidth * 2);
    p.setPen(tick);
    const QPointF a(square.left() + m, square.center().y());
    const QPointF b(square.left() + side * 0.42, square.bottom() - m);
    const QPointF c(square.right() - m, square.top() + m);
    p.drawPolyline(QList<QPointF>{a, b, c});
}

void paintItem(QPainter &p, TextPainter &texts, const PageItem &item)
{
    switch (item.kind) {
    case PageItem::Kind::Text: texts.paint(item); break;
    case PageItem::Kind::Line:
        p.setPen(penOf(item.penWidth));
        // The rectangle's top-left and bottom-right corners are the line's ends, so a zero-width
        // rectangle draws a vertical line and a zero-height one a horizontal line.
        p.drawLine(QPointF(item.rect.left(), item.rect.top()) * Units,
                   QPointF(item.rect.right(), item.rect.bottom()) * Units);
        break;
    case PageItem::Kind::Box:
        p.setPen(item.framed ? penOf(item.penWidth) : QPen(Qt::NoPen));
        p.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
        p.drawRect(scaled(item.rect));
        // Resets the brush so a box's fill does not carry over to later shapes.
        p.setBrush(Qt::NoBrush);
        break;
    case PageItem::Kind::CheckBox: paintCheckBox(p, item); break;
    }
}

} // namespace

QFont fontFor(const FontSpec &wanted, double unitsPerMm)
{
    QFont font(wanted.family);
    // For example, 8 pt × 0.353 mm × 100 ≈ 282 units, that is 2.82 mm. Rounding to whole units
    // never goes below 1.
    font.setPixelSize(qMax(1, qRound(wanted.pointSize * MmPerPoint * unitsPerMm)));
    font.setBold(wanted.bold);
    font.setItalic(wanted.italic);
    font.setUnderline(wanted.underline);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

double wrappedHeight(const QString &text, const FontSpec &font, double widthMm)
{
    const QFontMetricsF metrics(fontFor(font, Units));
    // The width loses both insets, as in TextPainter::paint, and the height of 1e7 leaves the text
    // unlimited room. For example, 30 mm gives 3000 − 100 = 2900 units; the result is converted
    // back to mm.
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, widthMm * Units - 2 * TextInset, 1e7),
                                               Qt::TextWordWrap | Qt::AlignLeft, text);
    return bounds.height() / Units;
}

void paintPage(QPainter &painter, const ReportPage &page, double pixelsPerMm)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // At 600 dpi, about 23.6 pixels per mm, one unit becomes about 0.236 pixel.
    painter.scale(pixelsPerMm / Units, pixelsPerMm / Units);
    TextPainter texts(painter);
    for (const PageItem &item : page.items) { paintItem(painter, texts, item); }
    painter.restore();
}

bool writePdf(const QList<ReportPage> &pages, const QString &path, QString *error,
              const std::function<bool(int)> &keepGoing)
{
    QPdfWriter writer(path);
    // Every page takes the first page's paper size; an empty list gives 210 × 297 mm.
    const QSizeF size = pages.isEmpty() ? QSizeF(210, 297) : pages.first().sizeMm;
    writer.setPageSize(QPageSize(size, QPageSize::Millimeter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(600);
    writer.setCreator(QStringLiteral("Kelvora"));
    QPainter painter;
    if (!painter.begin(&writer)) {
        if (error) { *error = QStringLiteral("File %1 tidak dapat ditulis").arg(path); }
        return false;
    }
    const double pixelsPerMm = writer.resolution() / 25.4;
    for (int i = 0; i < pages.size(); ++i) {
        // keepGoing gets the number of pages already written. Stopping still ends the painter, so
        // the pages written so far stay in the file.
        if (keepGoing && !keepGoing(i)) { break; }
        // The first page exists once painting begins, so only later pages call newPage.
        if (i > 0) { writer.newPage(); }
        paintPage(painter, pages[i], pixelsPerMm);
    }
    // The result of end() is returned, so a failure while finishing answers false without setting
    // `error`.
    return painter.end();
}

// ---- text dump ------------------------------------------------------------------------------

namespace {

// For example, 12.34 becomes "12.3".
QString mm(double v) { return QString::number(v, 'f', 1); }

QString fontText(const FontSpec &f)
{
    QString s = f.family + u' ' + QString::number(f.pointSize);
    if (f.bold) { s += QStringLiteral(" bold"); }
    if (f.italic) { s += QStringLiteral(" italic"); }
    if (f.underline) { s += QStringLiteral(" underline"); }
    return s;
}

QString alignText(Align a)
{
    return a == Align::Right ? QStringLiteral("right") : a == Align::Center ? QStringLiteral("center") : QStringLiteral("left");
}

QString dumpItem(const PageItem &item)
{
    const QRectF &r = item.rect;
    const QString at = mm(r.x()) + u',' + mm(r.y());
    const QString size = mm(r.width()) + u'x' + mm(r.height());
    switch (item.kind) {
    case PageItem::Kind::Text:
        // For example: text 10.0,20.0 30.0x5.0 Arial 8 left wrap "Total".
        return QStringLiteral("text %1 %2 %3 %4%5 \"%6\"")
            .arg(at, size, fontText(item.font), alignText(item.align),
                 item.wordWrap ? QStringLiteral(" wrap") : QString(), item.text);
    case PageItem::Kind::Line:
        return QStringLiteral("line %1 -> %2,%3").arg(at, mm(r.right()), mm(r.bottom()));
    case PageItem::Kind::Box:
        return QStringLiteral("box %1 %2%3%4").arg(at, size,
                 item.fill.isValid() ? QStringLiteral(" fill ") + item.fill.name() : QString(),
                 item.framed ? QStringLiteral(" framed") : QString());
    case PageItem::Kind::CheckBox:
        return QStringLiteral("check %1 %2 %3").arg(at, size, item.checked ? QStringLiteral("on") : QStringLiteral("off"));
    }
    return QString();
}

} // namespace

QString dumpPages(const QList<ReportPage> &pages)
{
    QString out;
    for (int i = 0; i < pages.size(); ++i) {
        // Pages count from 1, for example "page 1 210.0x297.0".
        out += QStringLiteral("page %1 %2x%3\n").arg(i + 1).arg(mm(pages[i].sizeMm.width()), mm(pages[i].sizeMm.height()));
        for (const PageItem &item : pages[i].items) { out += QStringLiteral("  ") + dumpItem(item) + u'\n'; }
    }
    return out;
}

} // namespace report
