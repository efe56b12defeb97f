#pragma once
// The stock inquiry of one month per item kind: the rows of Sp_info with each item's check mark
// (CEK of its item table) and, for finished items, the selling price; the kind's totals; the
// filter that keeps the items whose closing quantity is not zero; the flip of a check mark; and
// the printed list with or without prices.
#include "data/reports/ReportBands.h"
#include "platform/db/Decimal.h"
#include "platform/report/Report.h"
#include "platform/report/RowSet.h"

#include <map>

class Connection;

namespace reports {

// A column of the inquiry's grid and of its printed list.
struct InquiryColumn {
    enum class Kind { Text, Quantity, Amount, Mark };
    QString field;
    int width;                  // characters, in the grid
    QString title;              // in the grid
    Kind kind = Kind::Text;
    QString printTitle{};       // in the printed list, when it differs
};

// An item kind of the inquiry.
struct StockKind {
    int nosat;                  // Sp_info's @nosat: 1 basic, 2 assembly I, 4 finished items
    QString label;              // "Barang Dasar", in the kind list
    QString codeField;          // of the rows: Kodebrg
    QString nameField;
    QStringList itemQuery;      // the items that carry a check mark (not inactive), with CEK
    QString markUpdate;         // CEK of one item: :0 the mark, :1 the code
    QString title;              // of the printed list
    QString countLabel;         // footer of the name column, before the number of rows
    // Finished items: the code and selling price of each item, read into SellingPriceField, which
    // the price column shows in place of the average cost.
    QString sellingPrices{};
    QList<InquiryColumn> columns;
};

// The kinds in the order of the kind list.
const QList<StockKind> &stockKinds();
const StockKind &stockKind(int nosat);

// The figures summed over every row read, whatever the filter shows.
struct StockTotals {
    Decimal value, opening, in, out, closing;
};

// Computed column of the rows: "1" when the closing quantity is not zero.
inline const QString NonZeroField = QStringLiteral("nonZero");
inline const QString MarkField = QStringLiteral("Cek");
inline const QString SellingPriceField = QStringLiteral("HrgJual_1");

class StockInquiry {
public:
    explicit StockInquiry(Connection &connection) : m_connection(connection) {}

    // Reads the kind's rows of the month: Sp_info, the marks, the selling prices; sums the totals.
    // The rows keep the filter and sort they had.
    void load(int nosat, int year, int month);
    report::RowSet &rows(int nosat) { return m_kinds[nosat].rows; }
    const StockTotals &totals(int nosat) { return m_kinds[nosat].totals; }
    // "01-2024": the month and year last loaded for the kind.
    QString period(int nosat) { return m_kinds[nosat].period; }

    // Shows only the rows whose closing quantity is not zero, or every row again.
    void setNonZeroOnly(int nosat, bool on);

    // Flips the check mark of the kind's current row in its item table, reads the kind's rows of
    // `year` and `month` again and makes that item current again. An item without a mark (an
    // inactive one) changes nothing: answers false.
    bool flipMark(int nosat, int year, int month);

private:
    struct KindData {
        report::RowSet rows;
        StockTotals totals;
        QString period;
    };
    std::map<QString, QVariant> marks(const StockKind &kind);
    std::map<QString, QVariant> sellingPrices(const StockKind &kind);

    Connection &m_connection;
    std::map<int, KindData> m_kinds;
};

// The printed list of `rows` (in their order, under their filter): every column, or without the
// price and value columns and without the total.
report::Report stockInquiryLayout(const StockKind &kind, bool withPrices, const ReportTexts &texts, const DataSet &rows);

}
