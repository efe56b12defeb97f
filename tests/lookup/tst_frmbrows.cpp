// The lookup dialog: every mode's list opens on both engines, the search box, title clicks,
// Refresh, keys, the latest-price modes, the document ranges and the modes without a list.
#include "data/MyGlobal.h"
#include "data/MyModul.h"
#include "lookup/FrmBrows.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "support/DialogScript.h"
#include "support/MessageRecorder.h"
#include "support/TestDb.h"
#include "support/TestSql.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

namespace {

using TestSql::exec;
using TestSql::dec;

// Every date falls in 2024, at midnight unless an hour is given. Later hours, such as 17:00 on 10
// March, test whether the last day of a range counts whole.
QDateTime day(int month, int d, int hour = 0) { return QDateTime(QDate(2024, month, d), QTime(hour, 0)); }

void addCustomer(const QString &code, const QString &name, const QString &alamat)
{
    // The values are bound, not pasted, so a name with a quote, such as TOKO D'JAYA, is stored as
    // written. Each customer gets Kota 'Solo'.
    exec("INSERT INTO dbCustomer (KodeCust,NamaCust,Alamat,Kota) VALUES (:0,:1,:2,'Solo')", {code, name, alamat});
}

// A small firm with a row for every list: partners, items of each kind, one document of each.
void addFirm()
{
    // Names in mixed case, and one holding a quote (C04), for the search-box tests.
    addCustomer("C01", "TOKO MAJU", "Pasar Baru 3");
    addCustomer("C02", "CV ABADI", "JL. ANGGREK 9");
    addCustomer("C03", "Toko Sentosa", "Jl. Mawar 1");
    addCustomer("C04", "TOKO D'JAYA", "Kampung Baru");
    exec("INSERT INTO dbSupplier (KodeSupp,NamaSupp,Alamat) VALUES ('S01','PT Besi','Jl. Baja')");
    exec("INSERT INTO dbController (KodeController,NamaController) VALUES ('K01','Budi')");
    exec("INSERT INTO dbGroup (KodeGrp,NamaGrp) VALUES ('G1','Logam')");
    exec("INSERT INTO dbSubGroup (KodeSubGrp,NamaSubGrp) VALUES ('S1','Baut')");
    exec("INSERT INTO dbGudang (KodeGdg) VALUES ('G01')");
    exec("INSERT INTO dbValas (KodeVls,Kurs) VALUES ('USD',:0)", {dec("15500")});
    exec("INSERT INTO dbBarang (KodeBrg,NamaBrg,Sat_1,Isi1,HrgAvg) VALUES ('B1','Baut M8','PCS',1,:0)", {dec("900")});
    // One item per assembled kind, in dbBarangJadi, dbBarangRakit1 and dbBarangRakit2. For "Jadi"
    // the code is "Jadi-1" and the name is "Meja Jadi".
    for (const char *kind : {"Jadi", "Rakit1", "Rakit2"}) {
        exec(QStringLiteral("INSERT INTO dbBarang%1 (KodeBrg%1,NamaBrg%1,Sat1,Aktif) VALUES ('%1-1','Meja %1','SET',0)").arg(kind));
    }
    // In the templates, %1 is the table and %2 is the partner or item column. Every header gets
    // Tipe 'K', PPn '+' and warehouse G01.
    const QString header = "INSERT INTO %1 (NoBukti,Tanggal,%2,Tipe,PPn,KodeGdg,NoSO) VALUES (:0,:1,:2,'K','+','G01',:3)";
    const QString line = "INSERT INTO %1 (NoBukti,Urut,%2,JenisBrg,Qnt,Satuan,Isi,Harga,DiscRp) VALUES (:0,1,:1,:2,:3,'PCS',1,:4,0)";
    exec(header.arg("dbSO", "KodeCust"), {"SO-1", day(3, 1), "C01", ""});
    exec("UPDATE dbSO SET KodeController='K01'");
    // SO-1 orders 10 of Jadi-1. PNJ-1 then sells 4 against it and RPJ-1 returns 1, which
    // openOrderLines counts on.
    exec(line.arg("dbSODet", "KodeBrgJadi"), {"SO-1", "Jadi-1", "Barang Jadi", dec("10"), dec("50000")});
    exec(header.arg("dbJual", "KodeCust"), {"PNJ-1", day(3, 2), "C01", "SO-1"});
    exec(line.arg("dbJualDet", "KodeBrgJadi"), {"PNJ-1", "Jadi-1", "Barang Jadi", dec("4"), dec("50000")});
    exec(header.arg("dbRJual", "KodeCust"), {"RPJ-1", day(3, 3), "C01", "SO-1"});
    exec(line.arg("dbRJualDet", "KodeBrgJadi"), {"RPJ-1", "Jadi-1", "Barang Jadi", dec("1"), dec("50000")});
    // Purchase PBL-1 from S01 of 100 B1 at 800. RBL-1 below has a header only.
    exec(header.arg("dbBeli", "KodeSupp"), {"PBL-1", day(3, 4), "S01", ""});
    exec(line.arg("dbBeliDet", "KodeBrg"), {"PBL-1", "B1", "Barang Dasar", dec("100"), dec("800")});
    exec(header.arg("dbRBeli", "KodeSupp"), {"RBL-1", day(3, 5), "S01", ""});
    // One document D-1, dated 6 March, in each of these production and correction tables.
    for (const char *t : {"dbprdbarangjadi", "dbprdBarangRakit1", "dbprdBarangRakit2", "dbKoreksi",
                          "dbKoreksiBarangJadi", "dbKoreksiBarangRakit1", "dbKoreksiBarangRakit2"}) {
        exec(QStringLiteral("INSERT INTO %1 (NoBukti,Tanggal,Keterangan,KodeGdg) VALUES ('D-1',:0,'x','G01')").arg(t), {day(3, 6)});
    }
}

// Shows the dialog as a caller would and waits until its list is there.
struct Lookup {
    // The dialog is owned here and destroyed with the Lookup, so cleanup finds no window left.
    std::unique_ptr<TFrBrows> dialog;
    explicit Lookup(int mode, const QString &cariText = QString())
    {
        // The global BrowsMode is set before the dialog is made, as a caller would set it.
        BrowsMode = mode;
        dialog = std::make_unique<TFrBrows>();
        // Set before show, and after show the search box is expected to hold this text.
        dialog->CariText = cariText;
    }
    TFrBrows *operator->() const { return dialog.get(); }
    void show() const
    {
        dialog->show();
        // Waits until the window is exposed, because the tests read the list straight after
        // showing it.
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    }
    // Reads the display text of column c for every row the grid's model holds. It reflects the
    // current filter and sort, and dates come out as "02/03/2024".
    QStringList column(int c) const
    {
        QStringList out;
        const QAbstractItemModel *m = dialog->GridBrows->table()->model();
        for (int r = 0; r < m->rowCount(); ++r) { out << m->index(r, c).data().toString(); }
        return out;
    }
    void clickTitle(int column) const
    {
        QHeaderView *header = dialog->GridBrows->table()->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 4, header->height() / 2));
    }
};

} // namespace

class TstFrmBrows : public QObject {
    Q_OBJECT

private slots:
    void initTestCase_data() { TestDb::addEngines(); }
    void init()
    {
        if (!TestDb::fresh()) { return; }
        // Month and year are set to March 2024, the month of every document in addFirm.
        MyBulan = QStringLiteral("03");
        MyTahun = QStringLiteral("2024");
        addFirm();
    }
    void cleanup() { QVERIFY(noWindowLeft()); }
    void cleanupTestCase() { TestDb::release(); }

    void everyModeOpens();
    void searchBoxFiltersTheSearchColumn_data();
    void searchBoxFiltersTheSearchColumn();
    void titleClickSortsAndSearchesThatColumn();
    void dateColumnIsNotSearched();
    void refreshReloadsWithoutSearch();
    void keys_data();
    void keys();
    void latestPricesListAtMostTheAskedNumber();
    void documentRangeByPrefixAndDates_data();
    void documentRangeByPrefixAndDates();
    void openOrderLines();
    void openOrdersInAnotherUnit_data();
    void openOrdersInAnotherUnit();
    void modesWithoutAListCloseWithoutOk_data();
    void modesWithoutAListCloseWithoutOk();
};

void TstFrmBrows::everyModeOpens()
{
    // Each mode runs once, except 502, which runs once for each of three item kinds.
    QList<std::pair<int, QString>> runs;
    for (int mode : TFrBrows::modes()) {
        if (mode != 502) { runs.append({mode, QString()}); }
    }
    for (const char *kind : {"Barang Dasar", "Barang Rakit", "Barang Jadi"}) { runs.append({502, QLatin1String(kind)}); }
    for (const auto &[mode, kind] : runs) {
        Lookup l(mode);
        l->JenisBrg = kind;
        // Gives each mode a parameter that addFirm inserted: C01 for 303 and 51, S01 for 52, PBL-1
        // for 38, SO-1 for 304, and PNJ-1 for the rest.
        l->Param1 = mode == 303 || mode == 51 ? "C01" : mode == 52 ? "S01" : mode == 38 ? "PBL-1" : mode == 304 ? "SO-1" : "PNJ-1";
        // Mode 671 gets the base item B1 and supplier S01. Every other mode gets Jadi-1 and C01.
        l->KodeBarang = mode == 671 ? "B1" : "Jadi-1";
        l->KodeRelasi = mode == 671 ? "S01" : "C01";
        l->JumlahData = "3";
        // A value of 2 lists every Tipe, as documentRangeByPrefixAndDates shows with its 'K' and
        // 'T' rows.
        l->PilihTipe = 2;
        l->PilihPPN = 2;
        l->TglAwal = QDate(2024, 3, 1);
        l->TglAkhir = QDate(2024, 3, 31);
        // LoadMode is called without showing the dialog, and any failure names the mode.
        QVERIFY2(l->LoadMode(), qPrintable(QString::number(mode)));
        QVERIFY2(l->QuBrows.isActive(), qPrintable(QString::number(mode)));
        QVERIFY2(!l->QuBrows.isEmpty(), qPrintable(QStringLiteral("mode %1 %2 lists nothing").arg(mode).arg(kind)));
        // The grid may show fewer columns than the query returns, but never more.
        QVERIFY(l->GridBrows->columns().size() <= l->QuBrows.fieldCount());
        QVERIFY(!l->CariField.isEmpty());
    }
    // No mode may record a message while loading.
    QVERIFY(recorder().texts().isEmpty());
}

void TstFrmBrows::searchBoxFiltersTheSearchColumn_data()
{
    QTest::addColumn<QString>("cariText");
    QTest::addColumn<QStringList>("codes");

    // A case-insensitive match on names: "TOKO" finds TOKO MAJU, Toko Sentosa and TOKO D'JAYA, but
    // not CV ABADI.
    QTest::newRow("TOKO finds names in any case") << "TOKO" << QStringList{"C01", "C03", "C04"};
    // A quote in the text is matched as a character, so only TOKO D'JAYA is found, even with a
    // lone quote.
    QTest::newRow("a quote in the text") << "D'J" << QStringList{"C04"};
    QTest::newRow("a lone quote") << "'" << QStringList{"C04"};
    QTest::newRow("nothing typed lists all") << "" << QStringList{"C01", "C02", "C03", "C04"};
    QTest::newRow("no name has it") << "XYZ" << QStringList{};
}

void TstFrmBrows::searchBoxFiltersTheSearchColumn()
{
    QFETCH(QString, cariText);
    QFETCH(QStringList, codes);
    Lookup l(4, cariText);
    l.show();
    QCOMPARE(l->EditBrows->text(), cariText);
    // Rows come out in code order, C01 first.
    QCOMPARE(l.column(0), codes);
    QCOMPARE(l->Label1->text(), QStringLiteral("Cari Data Berdasarkan [ Kode ]"));
    QCOMPARE(l->focusWidget(), l->EditBrows);

    l->EditBrows->clear();   // emptying the box lists every row again, from the first
    QCOMPARE(l.column(0).size(), 4);
    // After clearing, the grid and the query both sit on the first row.
    QCOMPARE(l->GridBrows->currentRow(), 0);
    QCOMPARE(l->QuBrows.recNo(), 0);
}

void TstFrmBrows::titleClickSortsAndSearchesThatColumn()
{
    Lookup l(4);
    l.show();
    // Column 2 is Alamat. The click makes it the search column, sorts by it and returns focus to
    // the box.
    l.clickTitle(2);
    QCOMPARE(l->Label1->text(), QStringLiteral("Cari Data Berdasarkan [ Alamat ]"));
    QCOMPARE(l->focusWidget(), l->EditBrows);
    QCOMPARE(l.column(2), (QStringList{"JL. ANGGREK 9", "Jl. Mawar 1", "Kampung Baru", "Pasar Baru 3"}));
    // "JL" matches "JL. ANGGREK 9" and "Jl. Mawar 1", so the address search ignores case.
    QTest::keyClicks(l->EditBrows, "JL");
    QCOMPARE(l.column(0), (QStringList{"C02", "C03"}));
    // keyClicks appends, so the box now reads "JL. M".
    QTest::keyClicks(l->EditBrows, ". M");
    QCOMPARE(l.column(2), QStringList{"Jl. Mawar 1"});
}

void TstFrmBrows::dateColumnIsNotSearched()
{
    // In mode 691 the only row is the sale PNJ-1.
    Lookup l(691);
    l.show();
    QCOMPARE(l.column(0).size(), 1);
    l.clickTitle(1);
    // Column 1 becomes the search field, Tanggal. It is compared in upper case, since only the
    // name matters here.
    QCOMPARE(l->CariField.toUpper(), QStringLiteral("TANGGAL"));
    // Text typed for the date column filters nothing, and the row still shows its date as
    // dd/MM/yyyy.
    QTest::keyClicks(l->EditBrows, "zz");
    QCOMPARE(l.column(0), QStringList{"PNJ-1"});
    QCOMPARE(l.column(1), QStringList{"02/03/2024"});
}

void TstFrmBrows::refreshReloadsWithoutSearch()
{
    Lookup l(4, "TOKO");
    l.show();
    // C05 is added after the list is already loaded.
    addCustomer("C05", "TOKO BARU", "x");
    QCOMPARE(l.column(0).size(), 3);   // a snapshot until refreshed
    // Refresh empties both the box and CariText, reloads all five customers, makes NamaCust the
    // search field again and puts focus back in the box.
    QTest::mouseClick(l->RefreshBtn, Qt::LeftButton);
    QCOMPARE(l->EditBrows->text(), QString());
    QVERIFY(l->CariText.isEmpty());
    QCOMPARE(l.column(0).size(), 5);
    QCOMPARE(l->CariField, QStringLiteral("NamaCust"));
    QCOMPARE(l->focusWidget(), l->EditBrows);
}

void TstFrmBrows::keys_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("chosen");

    // When the list opens, the first row is current.
    QTest::newRow("Enter takes the first row") << QList<int>{Qt::Key_Return} << int(QDialog::Accepted) << "C01";
    QTest::newRow("Down, Down, Enter takes the third") << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}
                                                       << int(QDialog::Accepted) << "C03";
    // With four rows, Page Down ends on C04 and Up moves back to C03. Key_Enter confirms just as
    // Key_Return does.
    QTest::newRow("Page Down then Up") << QList<int>{Qt::Key_PageDown, Qt::Key_Up, Qt::Key_Enter}
                                       << int(QDialog::Accepted) << "C03";
    // Escape rejects the dialog, but the query stays on the row Down moved to.
    QTest::newRow("Escape closes without OK") << QList<int>{Qt::Key_Down, Qt::Key_Escape} << int(QDialog::Rejected) << "C02";
}

void TstFrmBrows::keys()
{
    QFETCH(QList<int>, keys);
    QFETCH(int, result);
    QFETCH(QString, chosen);
    Lookup l(4);
    bool focusInBox = true;
    // Each key goes to the focused widget. The box must keep focus after every key until the
    // dialog closes, so moving through the list works from the box.
    DialogScript script([&](QDialog &d) {
        focusInBox = QApplication::activeWindow() == &d && d.focusWidget() == l->EditBrows;
        for (int key : keys) {
            QTest::keyClick(d.focusWidget(), Qt::Key(key));
            focusInBox = focusInBox && (!d.isVisible() || d.focusWidget() == l->EditBrows);
        }
    });
    // execModal runs the dialog while the script drives it, and returns its result.
    const int answer = execModal(*l.dialog);
    QCOMPARE(answer, result);
    QVERIFY(focusInBox);
    // After closing, the query's current record is the row that was chosen.
    QCOMPARE(l->QuBrows.fieldByName("KodeCust").asString(), chosen);
}

void TstFrmBrows::latestPricesListAtMostTheAskedNumber()
{
    // Seven sales to C02 of Jadi-1, on 3, 6, …, 21 January, priced 1001 to 1007.
    for (int i = 1; i <= 7; ++i) {
        const QString no = QStringLiteral("PNJ-H%1").arg(i);
        exec("INSERT INTO dbJual (NoBukti,Tanggal,KodeCust) VALUES (:0,:1,'C02')", {no, day(1, i * 3)});
        exec("INSERT INTO dbJualDet (NoBukti,Urut,KodeBrgJadi,JenisBrg,Qnt,Isi,Harga) VALUES (:0,1,'Jadi-1','Barang Jadi',1,1,:1)",
             {no, dec(QByteArray::number(1000 + i).constData())});
    }
    Lookup l(670);
    l->KodeBarang = "Jadi-1";
    l->KodeRelasi = "C02";
    // The count is passed as text, and it also appears in the window title.
    l->JumlahData = "5";
    l.show();
    QVERIFY(l->windowTitle().startsWith(QStringLiteral("5 ")));
    QCOMPARE(l->windowTitle(), QStringLiteral("5 Harga Barang Terakhir"));
    // Newest first, and only five of the seven: 21 January down to 9 January, so 6 and 3 January
    // are left out. Prices read like "1.007,00".
    QCOMPARE(l.column(2), (QStringList{"21/01/2024", "18/01/2024", "15/01/2024", "12/01/2024", "09/01/2024"}));
    QCOMPARE(l.column(3).first(), QStringLiteral("1.007,00"));
    QCOMPARE(l->Label1->text(), QStringLiteral("Cari Data Berdasarkan [ Kode Barang ]"));

    Lookup injected(670);   // the count reaches the database as a number, never as SQL text
    injected->KodeBarang = "Jadi-1";
    injected->KodeRelasi = "C02";
    // The count text carries extra words. LoadMode still succeeds, but the list is empty.
    injected->JumlahData = "5 a.kodebrgjadi";
    QVERIFY(injected->LoadMode());
    QCOMPARE(injected->QuBrows.recordCount(), 0);
}

void TstFrmBrows::documentRangeByPrefixAndDates_data()
{
    QTest::addColumn<QString>("cariText");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<int>("tipe");
    QTest::addColumn<QStringList>("numbers");

    // The rows are PNJ-1 (2 March, 'K'), PNJ-2 (10 March 17:00, 'K'), PNJ-3 (5 March, 'T'), QZ-4
    // (31 March 23:00, 'K') and PNJ-5 (1 April). PNJ-5 is never listed.
    QTest::newRow("the whole month") << "" << QDate(2024, 3, 1) << QDate(2024, 3, 31) << 2
                                     << QStringList{"PNJ-1", "PNJ-2", "PNJ-3", "QZ-4"};
    // A range of 2 to 10 March keeps PNJ-1 at midnight on the 2nd and PNJ-2 at 17:00 on the 10th,
    // and drops QZ-4.
    QTest::newRow("first and last day count whole") << "" << QDate(2024, 3, 2) << QDate(2024, 3, 10) << 2
                                                    << QStringList{"PNJ-1", "PNJ-2", "PNJ-3"};
    // The prefix drops QZ-4 but keeps every PNJ number in March.
    QTest::newRow("number prefix") << "PNJ" << QDate(2024, 3, 1) << QDate(2024, 3, 31) << 2
                                   << QStringList{"PNJ-1", "PNJ-2", "PNJ-3"};
    // Tipe 0 keeps only the 'T' sale. Tipe 1 keeps only the 'K' sales.
    QTest::newRow("cash sales only") << "" << QDate(2024, 3, 1) << QDate(2024, 3, 31) << 0 << QStringList{"PNJ-3"};
    QTest::newRow("credit sales only") << "" << QDate(2024, 3, 1) << QDate(2024, 3, 31) << 1
                                       << QStringList{"PNJ-1", "PNJ-2", "QZ-4"};
}

void TstFrmBrows::documentRangeByPrefixAndDates()
{
    QFETCH(QString, cariText);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(int, tipe);
    QFETCH(QStringList, numbers);
    exec("INSERT INTO dbJual (NoBukti,Tanggal,KodeCust,Tipe) VALUES ('PNJ-2',:0,'C02','K')", {day(3, 10, 17)});
    exec("INSERT INTO dbJual (NoBukti,Tanggal,KodeCust,Tipe) VALUES ('PNJ-3',:0,'C02','T')", {day(3, 5)});
    exec("INSERT INTO dbJual (NoBukti,Tanggal,KodeCust,Tipe) VALUES ('QZ-4',:0,'C02','K')", {day(3, 31, 23)});
    exec("INSERT INTO dbJual (NoBukti,Tanggal,KodeCust,Tipe) VALUES ('PNJ-5',:0,'C02','K')", {day(4, 1)});
    Lookup l(200, cariText);
    l->TglAwal = from;
    l->TglAkhir = to;
    // PilihTipe takes a quint8, so the int from the data row is narrowed.
    l->PilihTipe = quint8(tipe);
    l->PilihPPN = 2;
    l.show();
    QCOMPARE(l.column(0), numbers);
}

void TstFrmBrows::openOrderLines()
{
    Lookup l(304);
    l->Param1 = "SO-1";
    l.show();
    QCOMPARE(l.column(0), QStringList{"Jadi-1"});
    const int sisa = l->QuBrows.fieldIndex("sisa");
    QCOMPARE(Field({}, l->QuBrows.value(0, sisa)).asDecimal(), Decimal(7));   // 10 ordered, 4 sold, 1 returned
    // Terima is 3: 4 sold less 1 returned.
    QCOMPARE(Field({}, l->QuBrows.value(0, l->QuBrows.fieldIndex("Terima"))).asDecimal(), Decimal(3));
}

void TstFrmBrows::openOrdersInAnotherUnit_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("the customer's open orders") << 303;
    QTest::newRow("the lines of one order") << 304;
}

// An order taken by the dozen and delivered by the piece: what is left is counted in dozens with
// its fraction (whole amounts stored as integers once made this an integer division).
void TstFrmBrows::openOrdersInAnotherUnit()
{
    QFETCH(int, mode);
    exec("INSERT INTO dbSO (NoBukti,Tanggal,KodeCust,KodeController) VALUES ('SO-2',:0,'C01','K01')", {day(3, 7)});
    // SO-2 orders 10 LSN, each holding 12 (Isi 12).
    exec("INSERT INTO dbSODet (NoBukti,Urut,KodeBrgJadi,JenisBrg,Qnt,Satuan,Isi,Harga) VALUES ('SO-2',1,'Jadi-1','Barang Jadi',10,'LSN',12,1)");
    exec("INSERT INTO dbJual (NoBukti,Tanggal,KodeCust,NoSO) VALUES ('PNJ-2',:0,'C01','SO-2')", {day(3, 8)});
    // PNJ-2 delivers 7 PCS (Isi 1) against SO-2, which is 7/12 of a dozen.
    exec("INSERT INTO dbJualDet (NoBukti,Urut,KodeBrgJadi,JenisBrg,Qnt,Satuan,Isi,Harga) VALUES ('PNJ-2',1,'Jadi-1','Barang Jadi',7,'PCS',1,1)");
    Lookup l(mode);
    l->Param1 = mode == 303 ? "C01" : "SO-2";
    l.show();
    // Mode 303 lists the customer's orders, so the SO-2 row is located. Mode 304 lists only SO-2's
    // lines, so the first row is used.
    if (mode == 303) {
        QVERIFY(l->QuBrows.locate("NoBukti", "SO-2"));
    } else {
        l->QuBrows.first();
    }
    // 10 − 7/12 = 9.41666…, compared at four decimals as 9.4167.
    QCOMPARE(l->QuBrows.fieldByName("sisa").asDecimal(), Decimal::fromString("9.4167"));   // 10 - 7/12
}

void TstFrmBrows::modesWithoutAListCloseWithoutOk_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("jenis");
    // Mode 999 has no list.
    QTest::newRow("a mode no list has") << 999 << "";
    QTest::newRow("item kind unknown to mode 502") << 502 << "Barang Lain";
}

void TstFrmBrows::modesWithoutAListCloseWithoutOk()
{
    QFETCH(int, mode);
    QFETCH(QString, jenis);
    Lookup l(mode);
    l->JenisBrg = jenis;
    // No script runs, yet the dialog ends rejected and records exactly one message.
    QCOMPARE(execModal(*l.dialog), int(QDialog::Rejected));
    QCOMPARE(recorder().messages().size(), 1);
    const QString text = recorder().last();
    // The message names the mode number when no kind is given, and the kind otherwise.
    QVERIFY(text.contains(jenis.isEmpty() ? QString::number(mode) : jenis));
}

QTEST_MAIN(TstFrmBrows)
#include "tst_frmbrows.moc"
