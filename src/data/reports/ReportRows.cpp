/*
 * Derives the extra columns that printed reports read, before any layout happens. withColumns
 * copies each visible source row and appends computed values. beginsRun compares a row's key
 * values with those of the row before it. storedQuantity renders a quantity with only its
 * significant decimals. transactionRows combines these for transaction results. oncePerRun then
 * uses the precomputed first-of-run flag while the pages are printed.
 */
#include "data/reports/ReportRows.h"

#include "platform/core/Format.h"

namespace reports {

namespace {

const QStringList QuantityFields{QStringLiteral("QNT"), QStringLiteral("qntin"), QStringLiteral("qntout")};

int decimalsOf(const Decimal &value)
{
    int places = Decimal::Scale;
    // Drops trailing zero digits of the fixed-point raw value. If Scale were 4, then 2.5 held as
    // raw 25000 loses three zeros and keeps 1 place. A raw 0 keeps looping until places reaches 0.
    for (__int128 raw = value.raw(); places > 0 && raw % 10 == 0; raw /= 10) { --places; }
    return places;
}

} // namespace

QString storedQuantity(const Decimal &value)
{
    const int places = decimalsOf(value);
    // The pattern has exactly that many zero decimals, so 1500 gets "0" and 2.5 gets "0.0".
    return formatWith(places == 0 ? QStringLiteral("0") : QStringLiteral("0.") + QString(places, u'0'), value);
}

QString shownQuantityField(const QString &field) { return field + QStringLiteral("Shown"); }

report::RowSet withColumns(const DataSet &source, const QStringList &extraNames, const ExtraColumns &extra)
{
    std::vector<QVariantList> rows;
    rows.reserve(size_t(source.recordCount()));
    const int columns = source.fieldCount();
    for (int r = 0; r < source.recordCount(); ++r) {
        QVariantList row;
        row.reserve(columns + extraNames.size());
        for (int c = 0; c < columns; ++c) { row.append(source.value(r, c)); }
        row += extra(source, r);
        rows.push_back(std::move(row));
    }
    return report::RowSet(source.fieldNames() + extraNames, std::move(rows));
}

bool beginsRun(const DataSet &data, int row, const QList<int> &keyColumns)
{
    if (row == 0) { return true; }
    for (int c : keyColumns) {
        // Each key is compared in its Field string form, without regard to case. The first
        // differing key settles the answer.
        if (Field(QString(), data.value(row, c)).asString().compare(Field(QString(), data.value(row - 1, c)).asString(),
                                                                    Qt::CaseInsensitive) != 0) {
            return true;
        }
    }
    return false;
}

report::RowSet transactionRows(const DataSet &source)
{
    QList<int> quantities;
    QStringList names{DayField, FirstOfDocumentField};
    for (const QString &field : QuantityFields) {
        if (const int c = source.fieldIndex(field); c >= 0) {
            quantities << c;
            names << shownQuantityField(field);
        }
    }
    const int tanggal = source.fieldIndex(QStringLiteral("Tanggal"));
    const int noBukti = source.fieldIndex(QStringLiteral("NOBUKTI"));
    return withColumns(source, names, [&](const DataSet &s, int r) {
        // When the Tanggal or NOBUKTI column is missing, the extra values are still appended: a
        // null day, or true on every line. This keeps the appended values lined up with names.
        QVariantList extra{tanggal < 0 ? QVariant() : QVariant(Field(QString(), s.value(r, tanggal)).asDate()),
                           noBukti < 0 || beginsRun(s, r, {noBukti})};
        for (int c : quantities) { extra << storedQuantity(Decimal::fromVariant(s.value(r, c))); }
        return extra;
    });
}

report::BandHook oncePerRun(const QString &firstField, const QString &element)
{
    // lastPage lives in the mutable lambda, so each hook keeps its own copy. Because it starts at
    // -1, the very first line always shows.
    return [firstField, element, lastPage = -1](report::BandPrint &band) mutable {
        const bool show = band.value(firstField).toBool() || band.pageNumber() != lastPage;
        lastPage = band.pageNumber();
        band.setVisible(element, show);
    };
}

}
