// The packing list without its window: the lines listed with their items' names whatever the
// kind, in line order; which new items it takes (a line of the sale, or a code of the chosen
// kind's master, in any case); the sale's quantity shown as the maximum; an edit keeps its item
// and the list finds the line again; what the panel shows of an item.
#include "SalesFixture.h"
#include "data/prints/PackingListSession.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace SalesFixture;

namespace {

const QString Sale = QStringLiteral("0000001/03/QZ/2024");
// A fixed entry time handed to every send.
const QDateTime Entered(QDate(2024, 3, 6), QTime(10, 0));

// The total is left empty: the listed totals are packs x content, 3 x 1.5 = 4.50 for the first
// line below, so the line's own total is not what is shown.
PackingLine line(const char *pack, const char *qnt, const char *isi)
{
    return {.pack = pack, .qnt = d(qnt), .isi = d(isi), .total = Decimal(), .harga = d("1000")};
}

// "urut code name pack total" of every listed line, in the list's order.
QStringList listed(const Query &lines)
{
    QStringList out;
    for (int row = 0; row < lines.recordCount(); ++row) {
        // Reads each row by position and field name rather than moving a cursor, with the total
        // printed to two places.
        const auto text = [&](const char *field) { return lines.value(row, lines.fieldIndex(QLatin1String(field))).toString(); };
        out << QStringLiteral("%1 %2 %3 %4 %5")
                   .arg(text("urut"), text("kodebrgjadi"), text("namabrgjadi"), text("pack"),
                        Decimal::fromVariant(lines.value(row, lines.fieldIndex(QStringLiteral("total")))).toString(2));
    }
    return out;
}

} // namespace

class TstPackingListSession : public QObject {
    Q_OBJECT

private slots:
    void initTestCase_data() { TestDb::addEngines(); }
    void init()
    {
        if (TestDb::fresh()) { storeMixedSale(Sale); }
    }
    void cleanupTestCase() { TestDb::release(); }

    void linesListItemsOfEveryKindInLineOrder();
    void newItems_data();
    void newItems();
    void soldQuantityIsTheMaximum_data();
    void soldQuantityIsTheMaximum();
    void editKeepsItemAndIsFoundAgain();
    void aSaleNotStoredTakesNoLine();
    void itemCaption_data();
    void itemCaption();
};

void TstPackingListSession::linesListItemsOfEveryKindInLineOrder()
{
    PackingListSession session(db(), Sale, QStringLiteral("SA"));
    session.send("I", 0, "R1", "Barang Rakit", line("Peti", "3", "1.5"), Entered);
    session.send("I", 0, "J1", "Barang Jadi", line("Karton", "2", "12"), Entered);
    session.send("I", 0, "B1", "Barang Dasar", line("Plastik", "1", "10"), Entered);
    session.reread();
    QCOMPARE(listed(session.Lines),
             QStringList({"1 R1 Barang R1 Peti 4.50", "2 J1 Barang J1 Karton 24.00", "3 B1 Barang B1 Plastik 10.00"}));
}

void TstPackingListSession::newItems_data()
{
    using Source = PackingListSession::Source;
    QTest::addColumn<Source>("source");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("accepted");
    // From the sale a code is taken whatever kind is chosen; from a master the code must belong to
    // the chosen kind's master, in any letter case; a kind with no master, an empty code or a code
    // only typed is refused.
    QTest::newRow("a line of the sale") << Source::Sale << "J1" << "Barang Dasar" << true;
    QTest::newRow("no code from the sale") << Source::Sale << "" << "Barang Jadi" << false;
    QTest::newRow("a basic item's code") << Source::Master << "B1" << "Barang Dasar" << true;
    QTest::newRow("an assembly's code in small letters") << Source::Master << "r1" << "Barang Rakit" << true;
    QTest::newRow("a basic item's code as a finished item") << Source::Master << "B1" << "Barang Jadi" << false;
    QTest::newRow("a code no master has") << Source::Master << "J9" << "Barang Jadi" << false;
    QTest::newRow("a kind without a master") << Source::Master << "J1" << "Barang Lain" << false;
    QTest::newRow("a code typed, not chosen") << Source::None << "J1" << "Barang Jadi" << false;
}

void TstPackingListSession::newItems()
{
    QFETCH(PackingListSession::Source, source);
    QFETCH(QString, code);
    QFETCH(QString, kind);
    QFETCH(bool, accepted);
    // acceptsNewItem is called on a const session, so checking an item changes nothing in it.
    const PackingListSession session(db(), Sale, QStringLiteral("SA"));
    QCOMPARE(session.acceptsNewItem(source, code, kind), accepted);
}

void TstPackingListSession::soldQuantityIsTheMaximum_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<Decimal>("sold");
    // R1 was sold as 2.5 part units and is shown so; an item absent from the sale gives an empty
    // Decimal.
    QTest::newRow("a finished item sold") << "J1" << d("3");
    QTest::newRow("an assembly sold in part units") << "R1" << d("2.5");
    QTest::newRow("an item the sale has not") << "B9" << Decimal();
}

void TstPackingListSession::soldQuantityIsTheMaximum()
{
    QFETCH(QString, code);
    QFETCH(Decimal, sold);
    QCOMPARE(PackingListSession(db(), Sale, QStringLiteral("SA")).soldQuantity(code), sold);
}

void TstPackingListSession::editKeepsItemAndIsFoundAgain()
{
    PackingListSession session(db(), Sale, QStringLiteral("SA"));
    session.send("I", 0, "J1", "Barang Jadi", line("Karton", "2", "12"), Entered);
    session.send("I", 0, "B1", "Barang Dasar", line("Plastik", "1", "10"), Entered);
    session.send("U", 2, "J1", "Barang Jadi", line("Karung", "4", "10"), Entered);
    session.reread();
    // The cursor starts on the first line, so locate has to move it to the second.
    session.Lines.first();
    QVERIFY(session.locate(2, "B1"));
    QCOMPARE(session.Lines.recNo(), 1);
    QCOMPARE(session.Lines.fieldByName("pack").asString(), QString("Karung"));
    QCOMPARE(session.Lines.fieldByName("total").asDecimal(), d("40"));
    QVERIFY(!session.locate(2, "J1"));
}

void TstPackingListSession::aSaleNotStoredTakesNoLine()
{
    PackingListSession session(db(), QStringLiteral("0000009/03/QZ/2024"), QStringLiteral("SA"));
    // Sending for a sale not stored throws DbError, and rereading finds no line stored under it.
    QVERIFY_THROWS_EXCEPTION(DbError, session.send("I", 0, "J1", "Barang Jadi", line("Karton", "1", "1"), Entered));
    session.reread();
    QVERIFY(session.Lines.isEmpty());
}

void TstPackingListSession::itemCaption_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<std::optional<Decimal>>("maximum");
    QTest::addColumn<QString>("caption");
    // Spaces around the name are dropped inside the brackets; with no maximum the caption has one
    // line.
    QTest::newRow("an item from a master") << " Meja Jati " << std::optional<Decimal>() << "[ Meja Jati ]";
    // A maximum adds a second line with a dot between thousands: 1200 prints as 1.200.
    QTest::newRow("an item of the sale, with its maximum") << "Meja" << std::optional<Decimal>(d("1200"))
                                                           << "[ Meja ]\n[Maksimum Quantity = 1.200 ]";
}

void TstPackingListSession::itemCaption()
{
    QFETCH(QString, name);
    QFETCH(std::optional<Decimal>, maximum);
    QFETCH(QString, caption);
    QCOMPARE(packingItemCaption(name, maximum), caption);
}

QTEST_GUILESS_MAIN(TstPackingListSession)
#include "tst_packinglistsession.moc"
