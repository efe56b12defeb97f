// A code field: a typed code of its table is taken without the lookup (in any case); any other
// opens the lookup in the field's mode with the typed text, parameter and kind, and the picked
// row is taken; a cancel takes nothing; OK on an empty list is told apart from a cancel; codes the
// window finds itself are offered typed first, then picked.
#include "data/MyGlobal.h"
#include "lookup/CodeField.h"
#include "lookup/FrmBrows.h"
#include "support/DialogScript.h"
#include "support/TestDb.h"
#include "support/TestSql.h"

#include <QtTest>

namespace {

using TestSql::exec;

// The field most tests use. A typed text is checked against dbCustomer.KodeCust, and anything else
// opens the lookup in mode 4. Only theLookupGetsModeParameterAndKind builds a field of its own.
const CodeField Customers{.table = "dbCustomer", .column = "KodeCust", .mode = 4};

// What the lookup was asked for when it opened.
struct Opened {
    // Stays -1 until the script runs, so a test reading it can tell whether the lookup was ever
    // run.
    int mode = -1;
    QString cariText, param1, jenisBrg;
};

// Plays the lookup: loads its list, then OK (on the first row listed, if any) or Batal.
struct LookupScript {
    // Filled in by the script at the moment the dialog runs, and read by the test after the field
    // call returns.
    Opened opened;
    DialogScript script;
    // The lambda captures this, so a LookupScript must stay where it was built. Copying or moving
    // it would leave the script writing into the old object.
    explicit LookupScript(bool ok)
        : script(DialogScript::Unshown, [this, ok](QDialog &d) {
              // The cast assumes that any dialog run while this script lives is the lookup, a
              // TFrBrows.
              auto &lookup = static_cast<TFrBrows &>(d);
              // Recorded before LoadMode runs, so it holds the values exactly as the field set
              // them. BrowsMode is a global that is read at this moment.
              opened = {BrowsMode, lookup.CariText, lookup.Param1, lookup.JenisBrg};
              // Loads the list so that, on OK, the lookup has a first row to hand back. With an
              // empty list, OK takes nothing, as the test data show.
              lookup.LoadMode();
              return int(ok ? QDialog::Accepted : QDialog::Rejected);
          })
    {
    }
};

// The code taken through `take`, empty when nothing was taken.
struct Taken {
    QString code;
    // Returns a callback that stores the field's code for the row it is given. The callback
    // captures this, so the Taken must outlive every call to it.
    CodeField::TakeRow take(const CodeField &field)
    {
        return [this, field](const DataSet &row) { code = field.codeOf(row); };
    }
};

} // namespace

class TstCodeField : public QObject {
    Q_OBJECT

private slots:
    // Each test runs once for each data row TestDb::addEngines adds.
    void initTestCase_data() { TestDb::addEngines(); }
    void init()
    {
        // The rows are only inserted when TestDb::fresh() succeeds.
        if (!TestDb::fresh()) { return; }
        // Two customers. C01 comes first in the unfiltered list, and "abadi" or "maju" each match
        // one name.
        exec("INSERT INTO dbCustomer (KodeCust,NamaCust,Alamat) VALUES ('C01','TOKO MAJU','Pasar Baru 3')");
        exec("INSERT INTO dbCustomer (KodeCust,NamaCust,Alamat) VALUES ('C02','CV ABADI','Jl. Anggrek 9')");
        // The only item row, which the mode 502 test in theLookupGetsModeParameterAndKind picks.
        exec("INSERT INTO dbBarangJadi (KodeBrgJadi,NamaBrgJadi,Sat1,Aktif) VALUES ('J1','Meja','SET',0)");
    }
    // Each test must close every window it opened, lookups included.
    void cleanup() { QVERIFY(noWindowLeft()); }
    void cleanupTestCase() { TestDb::release(); }

    void typedCodeIsTakenWithoutTheLookup_data();
    void typedCodeIsTakenWithoutTheLookup();
    void otherTextOpensTheLookup_data();
    void otherTextOpensTheLookup();
    void theLookupGetsModeParameterAndKind();
    void pickCodeTellsCancelFromNoRow_data();
    void pickCodeTellsCancelFromNoRow();
    void windowFindsTypedThenPickedCode_data();
    void windowFindsTypedThenPickedCode();
};

void TstCodeField::typedCodeIsTakenWithoutTheLookup_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("the code as stored") << "C02";
    // Small letters still match the stored code. The code taken is the stored "C02", not the typed
    // text.
    QTest::newRow("the code in small letters") << "c02";
}

void TstCodeField::typedCodeIsTakenWithoutTheLookup()
{
    QFETCH(QString, typed);
    LookupScript lookup(true);
    Taken taken;
    QString name;
    // The callback also reads NamaCust, which shows it is handed the whole customer row, not just
    // the code.
    const bool took = Customers.enter(nullptr, typed, [&](const DataSet &row) {
        taken.take(Customers)(row);
        name = row.fieldByName("NamaCust").asString();
    });
    QVERIFY(took);
    QCOMPARE(taken.code, QString("C02"));
    QCOMPARE(name, QString("CV ABADI"));
    // No dialog shown means the match was made without the lookup.
    QCOMPARE(lookup.script.shown(), 0);
}

void TstCodeField::otherTextOpensTheLookup_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("expected");   // the code taken; empty: none
    // An empty text opens the lookup on every customer, and OK takes the first row, C01.
    QTest::newRow("nothing typed, OK on the first row") << "" << true << "C01";
    // "abadi" is not a code, yet the lookup lists the customer whose name holds it, CV ABADI.
    QTest::newRow("part of a name, OK on the row it finds") << "abadi" << true << "C02";
    QTest::newRow("unknown code, Batal") << "C09" << false << "";
    // OK on a list with no row takes nothing, and enter reports false, just as after Batal.
    QTest::newRow("unknown code that lists nothing, OK") << "C09" << true << "";
}

void TstCodeField::otherTextOpensTheLookup()
{
    QFETCH(QString, typed);
    QFETCH(bool, ok);
    QFETCH(QString, expected);
    LookupScript lookup(ok);
    Taken taken;
    // The result of enter is true exactly when a code was taken.
    QCOMPARE(Customers.enter(nullptr, typed, taken.take(Customers)), !expected.isEmpty());
    QCOMPARE(taken.code, expected);
    QCOMPARE(lookup.script.shown(), 1);
    // The typed text reaches the lookup unchanged, even when it is empty.
    QCOMPARE(lookup.opened.cariText, typed);
}

void TstCodeField::theLookupGetsModeParameterAndKind()
{
    // No table is set here, and the mode, parameter and kind are all passed on to the lookup.
    const CodeField items{.column = "KodeBrgJadi", .mode = 502, .param = "SO-1", .kind = "Barang Jadi"};
    LookupScript lookup(true);
    Taken taken;
    // pick opens the lookup with "me", and OK takes the only item row, J1.
    QVERIFY(items.pick(nullptr, "me", taken.take(items)));
    QCOMPARE(taken.code, QString("J1"));
    QCOMPARE(lookup.opened.mode, 502);
    QCOMPARE(lookup.opened.cariText, QString("me"));
    QCOMPARE(lookup.opened.param1, QString("SO-1"));
    QCOMPARE(lookup.opened.jenisBrg, QString("Barang Jadi"));
}

void TstCodeField::pickCodeTellsCancelFromNoRow_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("answered");
    QTest::addColumn<QString>("code");
    QTest::newRow("OK on a row: its code") << "maju" << true << true << "C01";
    // "zzz" lists nothing. OK still answers, with an engaged optional holding an empty code.
    QTest::newRow("OK on an empty list: an empty code") << "zzz" << true << true << "";
    // Batal gives an empty optional, so callers can tell it apart from an empty code.
    QTest::newRow("Batal: no answer") << "maju" << false << false << "";
}

void TstCodeField::pickCodeTellsCancelFromNoRow()
{
    QFETCH(QString, typed);
    QFETCH(bool, ok);
    QFETCH(bool, answered);
    QFETCH(QString, code);
    LookupScript lookup(ok);
    const std::optional<QString> picked = Customers.pickCode(nullptr, typed);
    QCOMPARE(picked.has_value(), answered);
    QCOMPARE(picked.value_or(QString()), code);
}

void TstCodeField::windowFindsTypedThenPickedCode_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("known");      // the codes the window's finder takes
    QTest::addColumn<bool>("took");
    QTest::addColumn<QStringList>("asked");      // the codes offered to the finder, in order
    QTest::addColumn<int>("lookups");
    // The finder accepts the typed code at once, so it is offered once and no lookup opens.
    QTest::newRow("a known typed code, no lookup") << "C02" << QStringList{"C02"} << true << QStringList{"C02"} << 0;
    // An empty text is never offered to the finder. The lookup opens and its first row, C01, is
    // offered.
    QTest::newRow("nothing typed: only the picked code") << "" << QStringList{"C01"} << true << QStringList{"C01"} << 1;
    // "maju" is refused, so the lookup opens with it and OK offers C01, which the finder accepts.
    QTest::newRow("typed refused, picked taken") << "maju" << QStringList{"C01"} << true << QStringList{"maju", "C01"} << 1;
    // Both offers are refused, enterFound reports false, and the lookup still opened only once.
    QTest::newRow("typed and picked refused") << "maju" << QStringList{} << false << QStringList{"maju", "C01"} << 1;
}

void TstCodeField::windowFindsTypedThenPickedCode()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, known);
    QFETCH(bool, took);
    QFETCH(QStringList, asked);
    QFETCH(int, lookups);
    LookupScript lookup(true);
    QStringList offered;
    // Records every code it is offered, in order, and accepts only those in known.
    const auto find = [&](const QString &code) {
        offered << code;
        return known.contains(code);
    };
    QCOMPARE(Customers.enterFound(nullptr, typed, find), took);
    QCOMPARE(offered, asked);
    QCOMPARE(lookup.script.shown(), lookups);
}

QTEST_MAIN(TstCodeField)
#include "tst_codefield.moc"
