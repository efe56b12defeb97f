// The VAT rules window as a supervisor reaches it from the menu: a new rule, a change and a
// removal, each in the table afterwards; what it refuses; and a clerk without the command who
// cannot change the rules by other means either.
#include "data/MyModul.h"
#include "data/Seed.h"
#include "data/VatRuleSettings.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/NumEdit.h"
#include "shell/FrmAturanPPN.h"
#include "support/MenuDialog.h"
#include "support/MessageRecorder.h"
#include "support/TestDb.h"
#include "support/TestSql.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QtTest>

namespace {


// The stored rules as "dd/MM/yyyy rate num/den keterangan", oldest first.
QStringList storedRules()
{
    // Both `%1` and `%2` are filled in one `arg` call, then `%3`, `%4` and `%5` in turn. `trimmed`
    // removes the trailing space left when keterangan is empty.
    QStringList out;
    for (const VatRuleSettings::StoredRule &r : VatRuleSettings::read(DM->MyStock)) {
        out << QStringLiteral("%1 %2 %3/%4 %5")
                   .arg(r.rule.from.toString(QStringLiteral("dd/MM/yyyy")), r.rule.rate.toString())
                   .arg(r.rule.baseNum)
                   .arg(r.rule.baseDen)
                   .arg(r.keterangan)
                   .trimmed();
    }
    return out;
}

// Sets the form's editors the way a user would type into them; the rate is parsed from Latin-1
// text into a `Decimal`.
void fillRule(TFrAturanPPN &w, QDate from, const char *rate, int num, int den, const QString &keterangan)
{
    w.Mulai->setDate(from);
    w.Tarif->setValue(Decimal::fromString(QLatin1String(rate)));
    w.Pembilang->setValue(num);
    w.Penyebut->setValue(den);
    w.Keterangan->setText(keterangan);
}

} // namespace

class TestAturanPpn : public QObject {
    Q_OBJECT

private slots:
    // Each test function runs once per database engine that `TestDb::addEngines` lists, and `init`
    // gives every function a fresh database.
    void initTestCase_data() { TestDb::addEngines(); }
    void init() { TestDb::fresh(); }
    void cleanupTestCase() { TestDb::release(); }

    void supervisorAddsChangesAndRemovesARule();
    void refusals_data();
    void refusals();
    void clerkWithoutTheCommandChangesNothing();
};

void TestAturanPpn::supervisorAddsChangesAndRemovesARule()
{
    const QStringList statutory = storedRules();
    // A fresh database holds three seeded rules, the last one with a taxed share of 11/12.
    QCOMPARE(statutory.size(), 3);
    ProgramWindow program;
    QCOMPARE(playMenuDialog<TFrAturanPPN>(program, VatRuleSettings::Command,
                                          [&](TFrAturanPPN &w) {
                                              QCOMPARE(w.Daftar->rowCount(), 3);
                                              QCOMPARE(w.Daftar->item(2, 2)->text(), QStringLiteral("11/12"));
                                              w.BtBaru->click();
                                              fillRule(w, QDate(2027, 1, 1), "13", 1, 1, QStringLiteral("PPN 13 %"));
                                              w.BtSimpan->click();
                                              QCOMPARE(w.Daftar->rowCount(), 4);
                                              // Row 3 is the rule just saved; selecting it loads
                                              // it into the editors, and the test checks this
                                              // through the rate.
                                              w.Daftar->setCurrentCell(3, 0);
                                              QCOMPARE(w.Tarif->value(), Decimal(13));
                                              // Saving with the row selected changes that rule,
                                              // date included, rather than adding another, so only
                                              // the 01/07/2027 rule remains afterwards.
                                              fillRule(w, QDate(2027, 7, 1), "13", 11, 12, QStringLiteral("DPP nilai lain"));
                                              w.BtSimpan->click();
                                          }),
             1);
    QCOMPARE(storedRules(), statutory + QStringList{"01/07/2027 13 11/12 DPP nilai lain"});
    // The rule in force on a date is the latest one starting on or before it: 13 % from
    // 01/07/2027, and the seeded 12 % the day before.
    QCOMPARE(vatRuleOn(DM->MyStock, QDate(2027, 8, 1)).rate, Decimal(13));
    QCOMPARE(vatRuleOn(DM->MyStock, QDate(2027, 6, 30)).rate, Decimal(12));

    // This queues Yes for the confirmation that the removal asks.
    recorder().answer(Messages::Yes);
    QCOMPARE(playMenuDialog<TFrAturanPPN>(program, VatRuleSettings::Command,
                                          [&](TFrAturanPPN &w) {
                                              w.Daftar->setCurrentCell(3, 0);
                                              w.BtHapus->click();
                                          }),
             1);
    QCOMPARE(storedRules(), statutory);
    // Each change is on record: the new rule, its change, its removal.
    QCOMPARE(TestSql::count("select * from dbRiwayat where Tabel='dbAturanPPN' and Pemakai='SA'"), 3);
}

void TestAturanPpn::refusals_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<int>("num");
    QTest::addColumn<int>("den");
    QTest::addColumn<QString>("message");
    // 101 is above 100 %. The fraction 13/12 is above 1. 01/01/2025 is the start date of a seeded
    // rule, which the message names.
    QTest::newRow("a rate above 100 %") << QDate(2027, 1, 1) << "101" << 1 << 1 << "Tarif PPN harus antara 0 dan 100 %";
    QTest::newRow("a taxed share above the price") << QDate(2027, 1, 1) << "12" << 13 << 12
                                                   << "DPP nilai lain harus pecahan antara 0 dan 1 (misalnya 11/12)";
    QTest::newRow("a second rule of the same day") << QDate(2025, 1, 1) << "12" << 1 << 1
                                                   << "Sudah ada aturan PPN yang berlaku mulai 01/01/2025";
}

// A rule refused is told and leaves the table as it was.
void TestAturanPpn::refusals()
{
    QFETCH(QDate, from);
    QFETCH(QString, rate);
    QFETCH(int, num);
    QFETCH(int, den);
    QFETCH(QString, message);
    const QStringList before = storedRules();
    ProgramWindow program;
    playMenuDialog<TFrAturanPPN>(program, VatRuleSettings::Command, [&](TFrAturanPPN &w) {
        w.BtBaru->click();
        // Keterangan is left empty, since the refusals here concern only the date, the rate and
        // the taxed share.
        fillRule(w, from, rate.toLatin1().constData(), num, den, QString());
        w.BtSimpan->click();
    });
    // On failure, this prints the message actually shown.
    QVERIFY2(recorder().last().contains(message), qPrintable(recorder().last()));
    QCOMPARE(storedRules(), before);
}

void TestAturanPpn::clerkWithoutTheCommandChangesNothing()
{
    const QStringList before = storedRules();
    // BUDI gets a user row but no menu rows at all, so both the save and the removal under that
    // user must throw `DbError`.
    TestSql::exec("insert into dbFlpass (UserID, UID, Mode, Tingkat) values ('BUDI','','',0)");
    QVERIFY_THROWS_EXCEPTION(DbError, VatRuleSettings::save(DM->MyStock, QStringLiteral("BUDI"), QDate(),
                                                           {{QDate(2027, 1, 1), Decimal(13), 1, 1}, QString()}));
    QVERIFY_THROWS_EXCEPTION(DbError, VatRuleSettings::remove(DM->MyStock, QStringLiteral("BUDI"), QDate(2025, 1, 1)));
    QCOMPARE(storedRules(), before);
}

QTEST_MAIN(TestAturanPpn)
#include "tst_aturanppn.moc"
