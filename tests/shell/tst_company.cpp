// The company setup dialog: the one dbkoneksi row shown, typed over and stored; the running
// program keeps the identity it read at start-up.
#include "data/MyGlobal.h"
#include "data/MyModul.h"
#include "shell/FrmUtama.h"
#include "shell/frmSetupperusahaan.h"
#include "support/DialogScript.h"
#include "support/MessageRecorder.h"
#include "support/TestDb.h"
#include "support/TestSql.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

const QStringList Stored{"PT Maju Jaya", "Jl. Merdeka 1", "Bandung", "022-123456", "Budi Santoso"};

using TestSql::exec;

QList<QStringList> koneksiRows()
{
    Query q = TestSql::open(QStringLiteral("select koneksi1, koneksi2, koneksi3, koneksi4, koneksi5 from dbkoneksi"));
    QList<QStringList> rows;
    for (q.first(); !q.eof(); q.next()) {
        QStringList row;
        for (int f = 0; f < 5; ++f) { row << q.field(f).asString(); }
        rows << row;
    }
    return rows;
}

QStringList shown(const TfrSetUpPerusahaan &d)
{
    return {d.koneksi1->text(), d.koneksi2->text(), d.koneksi3->text(), d.koneksi4->text(),
            d.koneksi5->text()};
}

} // namespace

class TstCompany : public QObject {
    Q_OBJECT

private slots:
    void initTestCase_data() { TestDb::addEngines(); }
    void init()
    {
        if (!TestDb::fresh()) { return; }
        exec(QStringLiteral("update dbkoneksi set koneksi1=:0, koneksi2=:1, koneksi3=:2, koneksi4=:3, koneksi5=:4"),
             {Stored[0], Stored[1], Stored[2], Stored[3], Stored[4]});
        DM->LoadKoneksi();
    }
    void cleanup() { QVERIFY(noWindowLeft()); }
    void cleanupTestCase() { TestDb::release(); }

    void okStoresTheFiveFieldsForTheNextStart();
    void escapeStoresNothing();
    void anEmptyTableStaysEmpty();
};

void TstCompany::okStoresTheFiveFieldsForTheNextStart()
{
    TFrUtama main;
    QStringList before;
    DialogScript script([&](QDialog &dialog) {
        auto &d = dynamic_cast<TfrSetUpPerusahaan &>(dialog);
        before = shown(d);
        // Name and city typed over; Enter walks through the fields to "Ok".
        QTest::keyClick(d.focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(d.focusWidget(), QStringLiteral("CV Sinar Terang & Co"));
        QTest::keyClick(d.focusWidget(), Qt::Key_Return);
        QTest::keyClick(d.focusWidget(), Qt::Key_Return);
        QTest::keyClick(d.focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(d.focusWidget(), QStringLiteral("Surabaya"));
        for (int i = 0; i < 3; ++i) { QTest::keyClick(d.focusWidget(), Qt::Key_Return); }
        [&] { QCOMPARE(d.focusWidget(), d.OkBtn); }();
        QTest::keyClick(d.focusWidget(), Qt::Key_Return);
    });
    main.MyAppHandler(6);

    QCOMPARE(before, Stored);
    const QStringList saved{"CV Sinar Terang & Co", Stored[1], "Surabaya", Stored[3], Stored[4]};
    QCOMPARE(koneksiRows(), QList<QStringList>{saved});
    QCOMPARE(MyKoneksi.value(1), Stored[0]);   // the running program keeps its identity
    QCOMPARE(MyKoneksi.value(3), Stored[2]);
    DM->LoadKoneksi();                          // as the next start does
    QCOMPARE(MyKoneksi.value(1), saved[0]);
    QCOMPARE(MyKoneksi.value(3), saved[2]);
}

void TstCompany::escapeStoresNothing()
{
    TfrSetUpPerusahaan d;
    showActive(d);
    QCOMPARE(d.windowTitle(), QStringLiteral("Setup Perusahaan"));
    QTest::keyClicks(d.focusWidget(), QStringLiteral("xyz"));
    QTest::keyClick(d.focusWidget(), Qt::Key_Escape);
    QVERIFY(!d.isVisible());
    QCOMPARE(koneksiRows(), QList<QStringList>{Stored});
}

void TstCompany::anEmptyTableStaysEmpty()
{
    exec(QStringLiteral("delete from dbkoneksi"));
    TfrSetUpPerusahaan d;
    showActive(d);
    QCOMPARE(shown(d), QStringList(5, QString()));
    QTest::keyClicks(d.koneksi1, QStringLiteral("PT Baru"));
    QTest::mouseClick(d.OkBtn, Qt::LeftButton);
    QVERIFY(!d.isVisible());
    QVERIFY(koneksiRows().isEmpty());
    QVERIFY(recorder().texts().isEmpty());
}

QTEST_MAIN(TstCompany)
#include "tst_company.moc"
