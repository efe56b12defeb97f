/*
 * Defines the three item kinds of the stock inquiry. For each kind it reads the month's procedure
 * rows, joined by upper-cased item code with each item's check mark and, for finished items, the
 * selling price. Rows, totals and period live in a map keyed by nosat. flipMark writes one mark,
 * reloads the kind and moves back to the same code, so it needs a loaded kind with a current row.
 * stockInquiryLayout turns a kind's columns into a landscape list, dropping the amount columns
 * when prices are off.
 */
#include "data/reports/StockInquiry.h"

#include "data/procedures/StockInfo.h"
#include "data/reports/ReportRows.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

namespace reports {

using report::Element;
using Kind = InquiryColumn::Kind;

namespace {

QList<InquiryColumn> quantityColumns()
{
    // The four quantity columns are the same for every kind, each 12 characters wide in the grid.
    return {{"Awal", 12, "Awal", Kind::Quantity}, {"Masuk", 12, "Masuk", Kind::Quantity},
            {"Keluar", 12, "Keluar", Kind::Quantity}, {"Akhir", 12, "Akhir", Kind::Quantity}};
}

QList<InquiryColumn> kindColumns(const char *code, const char *name, const char *nameTitle, bool group, int unitWidth,
                                 const char *priceField, const char *priceTitle)
{
    // Every kind's name column prints as "Nama Barang", whatever its grid title. The order is
    // code, name, optional group, quantities, unit, price, value, mark.
    QList<InquiryColumn> c{{code, 20, "Kode"}, {name, 45, nameTitle, Kind::Text, "Nama Barang"}};
    if (group) { c << InquiryColumn{"kodegrp", 9, "Kode Group", Kind::Text, "Group"}; }
    c += quantityColumns();
    c << InquiryColumn{"satuan", unitWidth, "Sat"} << InquiryColumn{priceField, 15, priceTitle, Kind::Amount}
      << InquiryColumn{"AkhirBeli", 18, "Jumlah", Kind::Amount} << InquiryColumn{MarkField, 5, "Cek", Kind::Mark, "[Cek]"};
    return c;
}

// Converts grid widths in characters to millimetres. For example, the 20-character code column
// prints 31 mm wide.
constexpr double MmPerChar = 1.55;
const QColor Silver(192, 192, 192);

}

const QList<StockKind> &stockKinds()
{
    // Built on the first call. The nosat values are 1, 2 and 4, each distinct, which the linear
    // search in stockKind relies on. Only the finished-item kind has a sellingPrices query.
    static const QList<StockKind> kinds{
        {.nosat = 1,
         .label = "Barang Dasar",
         .codeField = "Kodebrg",
         .nameField = "namabrg",
         .itemQuery = {"select KODEBRG as kodebrg,CEK,aktif from dbBARANG", "where AKTIF<>1"},
         .markUpdate = "update dbbarang set CEK=:0 where kodebrg=:1",
         .title = "LAPORAN INFORMASI BARANG DASAR",
         .countLabel = "Total Record Barang = ",
         .columns = kindColumns("Kodebrg", "namabrg", "Nama Barang", true, 8, "HrgBeli_1", "Hrg. Beli (Rerata)")},
        {.nosat = 2,
         .label = "Barang Rakit",
         .codeField = "KodebrgRakit1",
         .nameField = "namabrgRakit1",
         .itemQuery = {"select KodeBrgRakit1 as kodebrg,CEK,aktif from dbBARANGRakit1", "where AKTIF<>1"},
         .markUpdate = "update dbbarangRakit1 set CEK=:0 where kodebrgrakit1=:1",
         .title = "LAPORAN INFORMASI BARANG RAKIT",
         .countLabel = "Total Record Barang Rakit = ",
         .columns = kindColumns("KodebrgRakit1", "namabrgRakit1", "Nama Barang Rakit", false, 5, "HrgBeli_1", "Harga Beli")},
        {.nosat = 4,
         .label = "Barang Jadi",
         .codeField = "Kodebrgjadi",
         .nameField = "namabrgjadi",
         .itemQuery = {"select KODEBRGJADI as kodebrg,CEK,aktif from dbBARANGJADI", "where AKTIF<>1"},
         .markUpdate = "update dbbarangjadi set CEK=:0 where kodebrgjadi=:1",
         .title = "LAPORAN INFORMASI BARANG JADI",
         .countLabel = "Total Record Barang Jadi = ",
         .sellingPrices = "select KodeBrgJadi as kodebrg,HrgJual_1 from dbBarangJadi",
         .columns = kindColumns("Kodebrgjadi", "namabrgjadi", "Nama Barang Jadi", false, 5, "HrgJual_1", "Hrg. Jual (Rerata)")},
    };
    return kinds;
}

const StockKind &stockKind(int nosat)
{
    for (const StockKind &k : stockKinds()) {
        if (k.nosat == nosat) { return k; }
    }
    // An unknown nosat throws; no default kind is returned.
    throw DbError(QStringLiteral("Tipe barang %1 tidak dikenal").arg(nosat), QStringLiteral("Informasi Barang"));
}

// ---- data ------------------------------------------------------------------------------------

namespace {

// A second column of `sql`'s rows by the first, an item code (compared without regard to case).
std::map<QString, QVariant> byCode(Connection &c, const QString &sql, const QString &column)
{
    Query q(c);
    q.add(sql);
    q.open();
    std::map<QString, QVariant> out;
    // Every query passed here aliases its code as kodebrg. Keys are upper-cased, so codes
    // differing only in case share one entry, and the last row read wins.
    for (q.first(); !q.eof(); q.next()) { out[q.fieldByName(QStringLiteral("kodebrg")).asString().toUpper()] = q.fieldByName(column).value(); }
    return out;
}

}

// An item of the item query whose CEK was never set shows a clear mark.
std::map<QString, QVariant> StockInquiry::marks(const StockKind &kind)
{
    // The two parts of itemQuery are joined into one statement. Only items it returns get a key,
    // so any other item's mark stays null in load's rows.
    std::map<QString, QVariant> cek = byCode(m_connection, kind.itemQuery.join(u'\n'), QStringLiteral("CEK"));
    // Each CEK is stored as its integer value, so the map holds numbers whatever the column type
    // is.
    for (auto &[code, mark] : cek) { mark = Field(QString(), mark).asInteger(); }
    return cek;
}

std::map<QString, QVariant> StockInquiry::sellingPrices(const StockKind &kind)
{
    // Kinds without a selling-price query get an empty map; load adds no price column for them.
    if (kind.sellingPrices.isEmpty()) { return {}; }
    return byCode(m_connection, kind.sellingPrices, QStringLiteral("HrgJual_1"));
}

void StockInquiry::load(int nosat, int year, int month)
{
    const StockKind &kind = stockKind(nosat);
    StoredProc sp(m_connection, stockInfoSignature());
    sp.setParam(StockInfoParam::Tahun, year);
    sp.setParam(StockInfoParam::Bulan, month);
    sp.setParam(StockInfoParam::Nosat, nosat);
    // The procedure must be open before its field indexes are read below.
    sp.open();

    const std::map<QString, QVariant> cek = marks(kind);
    // Both maps are read from their tables on every load, so a reload after flipMark sees the new
    // CEK.
    const std::map<QString, QVariant> prices = sellingPrices(kind);
    const int code = sp.fieldIndex(kind.codeField);
    const int akhir = sp.fieldIndex(QStringLiteral("Akhir"));
    // These names must follow the order of the values the lambda appends: mark, non-zero flag,
    // then the price only for a kind with a price query.
    QStringList extraNames{MarkField, NonZeroField};
    if (!kind.sellingPrices.isEmpty()) { extraNames << SellingPriceField; }
    const auto valueOf = [](const std::map<QString, QVariant> &m, const QString &key) {
        const auto it = m.find(key);
        return it == m.end() ? QVariant() : it->second;
    };
    const report::RowSet loaded = withColumns(sp, extraNames, [&](const DataSet &s, int r) {
        const QString item = Field(QString(), s.value(r, code)).asString().toUpper();
        // The non-zero flag is "1" or empty, which is what the prefix filter in setNonZeroOnly
        // matches. For example, Akhir 0 gives empty and Akhir 3.5 gives "1".
        QVariantList extra{valueOf(cek, item), Decimal::fromVariant(s.value(r, akhir)).isZero() ? QString() : QStringLiteral("1")};
        if (!kind.sellingPrices.isEmpty()) { extra << valueOf(prices, item); }
        return extra;
    });

    // operator[] creates the kind's entry on its first load.
    KindData &data = m_kinds[nosat];
    // Totals are cleared and summed over every loaded row before any filter applies, so filtering
    // never changes them.
    data.totals = {};
    for (const QVariantList &row : loaded.allRows()) {
        const auto at = [&](const char *field) { return Decimal::fromVariant(row.at(loaded.fieldIndex(QLatin1String(field)))); };
        data.totals.value += at("AkhirBeli");
        data.totals.opening += at("Awal");
        data.totals.in += at("Masuk");
        data.totals.out += at("Keluar");
        data.totals.closing += at("Akhir");
    }
    // The data is replaced inside the existing RowSet, which keeps its filter and sort. first()
    // then makes the first visible row current.
    data.rows.assign(loaded.fieldNames(), loaded.allRows());
    data.rows.first();
    // The month is zero-padded to two digits; month 3 of year 2023 gives "03-2023".
    data.period = QStringLiteral("%1-%2").arg(month, 2, 10, QChar(u'0')).arg(year);
}

void StockInquiry::setNonZeroOnly(int nosat, bool on)
{
    report::RowSet &r = rows(nosat);
    // When on, only rows whose nonZero starts with "1" stay; off passes an empty prefix.
    r.filterBy(NonZeroField, on ? QStringLiteral("1") : QString(), DataSet::Match::StartsWith);
    r.first();
}

bool StockInquiry::flipMark(int nosat, int year, int month)
{
    const StockKind &kind = stockKind(nosat);
    report::RowSet &r = rows(nosat);
    // With no rows or no current record, there is nothing to flip.
    if (r.isEmpty() || r.recNo() < 0) { return false; }
    const Field mark = r.fieldByName(MarkField);
    // A null mark means the item was not returned by the item query, so no update is sent.
    if (mark.isNull()) { return false; }
    const QString code = r.fieldByName(kind.codeField).asString();
    Query update(m_connection);
    update.add(kind.markUpdate);
    // Writes the opposite mark: any nonzero mark becomes 0, and 0 becomes 1.
    update.setParam(0, mark.asInteger() != 0 ? 0 : 1);
    update.setParam(1, code);
    update.exec();
    // The reload rebuilds the rows. The code saved before the reload is what finds the same item
    // again afterwards.
    load(nosat, year, month);
    rows(nosat).locateExact(kind.codeField, code);
    return true;
}

// ---- printed list ----------------------------------------------------------------------------

report::Report stockInquiryLayout(const StockKind &kind, bool withPrices, const ReportTexts &texts, const DataSet &rows)
{
    report::Report r;
    // Without prices the list gets a 40 mm left margin; with prices it uses the default margins.
    r.page = {.paper = report::Paper::A4, .orientation = report::Orientation::Landscape,
              .margins = withPrices ? report::Margins{} : report::Margins{.left = 40, .top = 10, .right = 10, .bottom = 10}};
    r.data = &rows;
    const double width = r.page.printableWidth();

    QList<ListColumn> columns;
    QList<Kind> kinds;
    for (const InquiryColumn &c : kind.columns) {
        // Price and value columns are Amount columns, so leaving them out also removes the total.
        if (!withPrices && c.kind == Kind::Amount) { continue; }
        const bool number = c.kind == Kind::Quantity || c.kind == Kind::Amount;
        const bool name = c.field == kind.nameField;
        // The unit and the mark sit centred between the numbers around them; prices and values
        // need the room of their bold titles.
        const bool centred = c.kind == Kind::Mark || c.field == u"satuan";
        // Amounts are at least 28 mm wide. A 15-character price gives 23.25 mm and the
        // 18-character value gives 27.9 mm; both are raised to 28.
        const double mm = c.kind == Kind::Amount ? qMax(c.width * MmPerChar, 28.0) : c.width * MmPerChar;
        // The name column gets width 0, so placeColumns gives it whatever the page width leaves.
        columns << ListColumn{c.printTitle.isEmpty() ? c.title : c.printTitle, c.field, name ? 0 : mm,
                              number ? QStringLiteral(",0.") : QString(),
                              number ? report::Align::Right : centred ? report::Align::Center : report::Align::Left,
                              c.field.compare(QLatin1String("AkhirBeli"), Qt::CaseInsensitive) == 0 ? c.field : QString()};
        kinds << c.kind;
    }
    // placeColumns writes the name column's final width into columns, so every width below is read
    // from columns, not kind.columns.
    const QList<double> lefts = placeColumns(columns, width);

    addTitleLines(r.title, texts, width);
    r.pageHeader.height = 7;
    r.pageHeader.add(Element::box({0, 0.5, width, 6}, Silver));
    r.detail.height = 4.5;
    for (int i = 0; i < columns.size(); ++i) {
        const ListColumn &c = columns[i];
        r.pageHeader.add(Element::label(c.title, {lefts[i], 0.5, c.width, 6}).size(8).bold().align(c.align));
        if (kinds[i] == Kind::Mark) {
            // A 3 mm check box centred in the mark column instead of a text field.
            r.detail.add(Element::checkBox(c.field, {lefts[i] + c.width / 2 - 1.5, 0.75, 3, 3}));
        } else {
            r.detail.add(Element::field(c.field, {lefts[i], 0, c.width, 4.5}).size(8).format(c.format).align(c.align));
        }
    }
    if (withPrices) {
        // With the kinds shown, only the value column has a sumField, so the summary band is built
        // once. Its label spans from the left edge to that column.
        for (int i = 0; i < columns.size(); ++i) {
            if (columns[i].sumField.isEmpty()) { continue; }
            r.summary.height = 8;
            r.summary.add(Element::hLine(0, 1, width).penWidth(0.4));
            r.summary.add(Element::label(QStringLiteral("TOTAL KESELURUHAN "), {0, 2, lefts[i], 5}).size(9).bold().right());
            r.summary.add(Element::sum(columns[i].sumField, {lefts[i], 2, columns[i].width, 5}).size(9).bold().format(columns[i].format).right());
        }
    }
    addPrintedFooter(r.pageFooter, width);
    return r;
}

}
