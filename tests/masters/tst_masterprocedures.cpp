// The master procedures as the list windows call them: insert, update and delete by code, and
// the refusals that leave the table as it was.
#include "data/MyModul.h"
#include "data/procedures/MasterProcedures.h"
#include "masters/MasterKinds.h"
#include "platform/db/DbError.h"
#include "support/TestDb.h"
#include "support/TestSql.h"

#include <QtTest>


// Registers MasterId with the meta-type system, which QTest::addColumn<MasterId> and QFETCH need
// to carry it in data rows.
Q_DECLARE_METATYPE(MasterId)

namespace {

using TestSql::open;
using Values = QHash<SubField, QVariant>;

// One call as the window makes it, each dialog field in its parameter; 'D' sets only the choice
// and the code.
void call(const MasterKind &kind, const QString &choice, const QString &code, const Values &values = {})
{
    // The kind names the procedure. The choice goes in by parameter name and every other field by
    // the position listed in kind.saveParams.
    StoredProc sp(DM->MyStock, kind.procedure);
    sp.setParam(QStringLiteral("@Choice"), choice);
    for (const FieldParam &p : kind.saveParams) {
        // The code field gets the code for every choice. For 'I' and 'U', a field missing from
        // values is sent as an empty string, not left unset.
        if (p.field == SubField::Kode) {
            sp.setParam(p.position, code);
        } else if (choice != u"D") {
            sp.setParam(p.position, values.value(p.field, QString()));
        }
    }
    // Nothing is caught here, so a refusal by the procedure reaches the caller as the DbError that
    // refusalsChangeNothing expects.
    sp.execProc();
}

// Each kind's rows are read back from the table its dialog checks for existing codes.
QString table(const MasterKind &kind) { return kind.dialog.existTable; }

Query row(const MasterKind &kind, const QString &code)
{
    // The table and code column are spliced into the SQL text and only the code is bound, as :0.
    return open(QStringLiteral("SELECT * FROM %1 WHERE %2=:0").arg(table(kind), kind.list.codeField), {code});
}

int rowCount(const MasterKind &kind)
{
    // Counts every row of the table, so the counts in the tests hold only because init gives each
    // data row a fresh database.
    return open(QStringLiteral("SELECT count(*) FROM %1").arg(table(kind))).field(0).asInteger();
}

// A fixed midnight timestamp, bound as :1 wherever a reference row needs a date.
const QDateTime Day(QDate(2024, 3, 5), QTime(0, 0));

} // namespace

class TstMasterProcedures : public QObject {
    Q_OBJECT

private slots:
    // Global data: every test function runs once for each row that TestDb::addEngines adds.
    void initTestCase_data() { TestDb::addEngines(); }
    // Runs before each data row, so rows inserted by one case never reach the next.
    void init() { TestDb::fresh(); }
    void cleanupTestCase() { TestDb::release(); }

    void insertUpdateDelete_data();
    void insertUpdateDelete();
    void customerKeepsItsCreditFigures();
    void refusalsChangeNothing_data();
    void refusalsChangeNothing();
};

void TstMasterProcedures::insertUpdateDelete_data()
{
    QTest::addColumn<MasterId>("id");
    QTest::newRow("item group") << MasterId::Group;
    QTest::newRow("item sub-group") << MasterId::SubGroup;
    QTest::newRow("customer") << MasterId::Customer;
    QTest::newRow("supplier") << MasterId::Supplier;
    QTest::newRow("controller") << MasterId::Controller;
}

void TstMasterProcedures::insertUpdateDelete()
{
    QFETCH(MasterId, id);
    const MasterKind &kind = masterKind(id);
    // Only kinds whose dialog has a contact part are checked for the address columns Kota and
    // Alamat.
    const bool partner = kind.dialog.contact != SubMasterKind::Contact::None;
    // Two codes are inserted so the update and the delete can be shown to leave the neighbour K02
    // alone.
    call(kind, "I", "K01", {{SubField::Nama, "Toko Abadi"}, {SubField::Alamat, "Jl. Mawar 1"}, {SubField::Kota, "Solo"}});
    call(kind, "I", "K02", {{SubField::Nama, "Lain"}});
    Query r = row(kind, "k01");   // codes compare without regard to case
    QCOMPARE(r.recordCount(), 1);
    QCOMPARE(r.fieldByName(kind.list.nameField).asString(), QStringLiteral("Toko Abadi"));
    if (partner) { QCOMPARE(r.fieldByName("Kota").asString(), QStringLiteral("Solo")); }

    call(kind, "U", "K01", {{SubField::Nama, "Toko Abadi Jaya"}, {SubField::Alamat, "Jl. Melati 2"}, {SubField::Kota, "Klaten"}});
    r = row(kind, "K01");
    QCOMPARE(r.fieldByName(kind.list.nameField).asString(), QStringLiteral("Toko Abadi Jaya"));
    if (partner) { QCOMPARE(r.fieldByName("Alamat").asString(), QStringLiteral("Jl. Melati 2")); }
    QCOMPARE(row(kind, "K02").fieldByName(kind.list.nameField).asString(), QStringLiteral("Lain"));

    // A delete passes only the choice and the code, as call does for 'D'.
    call(kind, "D", "K01");
    QVERIFY(row(kind, "K01").isEmpty());
    // One row is left, K02, so the delete removed exactly the row it was given.
    QCOMPARE(rowCount(kind), 1);
}

void TstMasterProcedures::customerKeepsItsCreditFigures()
{
    // The parameters are set here by PartnerParam position rather than through call's SubField
    // map.
    StoredProc sp(DM->MyStock, spCustomer());
    sp.setParam(PartnerParam::Choice, "I");
    sp.setParam(PartnerParam::KodeCust, "C1");
    sp.setParam(PartnerParam::NamaCust, "Budi");
    sp.setParam(PartnerParam::NPWP, "01.234");
    sp.setParam(PartnerParam::JatuhTempo, 30);
    // A fraction in the limit checks that it comes back as the exact Decimal 2500000.5.
    sp.setParam(PartnerParam::Plafond, TestSql::dec("2500000.5"));
    sp.execProc();
    Query r = row(masterKind(MasterId::Customer), "C1");
    QCOMPARE(r.fieldByName("NPWP").asString(), QStringLiteral("01.234"));
    QCOMPARE(r.fieldByName("JatuhTempo").asInteger(), 30);
    QCOMPARE(r.fieldByName("Plafond").asDecimal(), Decimal::fromString("2500000.5"));
}

void TstMasterProcedures::refusalsChangeNothing_data()
{
    QTest::addColumn<MasterId>("id");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("reference");   // SQL that makes the row used; :0 is the code

    // Kept in a variable so it can be reused; :1 takes the date and :0 the code.
    const QString sale = "INSERT INTO dbJual (NoBukti,Tanggal,KodeCust) VALUES ('PNJ-1',:1,:0)";
    // Lower-case "a1" must clash with the existing A1, since codes compare without regard to case.
    QTest::newRow("a code that exists, typed in lower case") << MasterId::Customer << "I" << "a1" << QString();
    QTest::newRow("a group code that exists") << MasterId::Group << "I" << "A1" << QString();
    // Updating or deleting a code that does not exist is refused with an error, not passed over.
    QTest::newRow("update of an unknown supplier") << MasterId::Supplier << "U" << "ZZ" << QString();
    QTest::newRow("delete of an unknown sub-group") << MasterId::SubGroup << "D" << "ZZ" << QString();
    QTest::newRow("customer with a sale") << MasterId::Customer << "D" << "A1" << sale;
    QTest::newRow("customer with a sales return") << MasterId::Customer << "D" << "A1"
        << "INSERT INTO dbRJual (NoBukti,Tanggal,KodeCust) VALUES ('RPJ-1',:1,:0)";
    QTest::newRow("customer with a sales order") << MasterId::Customer << "D" << "A1"
        << "INSERT INTO dbSO (NoBukti,Tanggal,KodeCust) VALUES ('SO-1',:1,:0)";
    QTest::newRow("customer with a payment") << MasterId::Customer << "D" << "A1"
        << "INSERT INTO dbjatuhtempodet (kodecust,tanggal,tanggalstamp) VALUES (:0,:1,:1)";
    QTest::newRow("controller on a sales order") << MasterId::Controller << "D" << "A1"
        << "INSERT INTO dbSO (NoBukti,Tanggal,KodeCust,KodeController) VALUES ('SO-1',:1,'X',:0)";
    QTest::newRow("supplier with a purchase") << MasterId::Supplier << "D" << "A1"
        << "INSERT INTO dbBeli (NoBukti,Tanggal,KodeSupp) VALUES ('PBL-1',:1,:0)";
    QTest::newRow("supplier with a purchase return") << MasterId::Supplier << "D" << "A1"
        << "INSERT INTO dbRBeli (NoBukti,Tanggal,KodeSupp) VALUES ('RBL-1',:1,:0)";
    QTest::newRow("group of an item") << MasterId::Group << "D" << "A1"
        << "INSERT INTO dbBarang (KodeBrg,NamaBrg,KodeGrp) VALUES ('B1','Baut',:0)";
    QTest::newRow("sub-group of an item, named in lower case") << MasterId::SubGroup << "D" << "A1"
        << "INSERT INTO dbBarang (KodeBrg,NamaBrg,KodeSubGrp) VALUES ('B1','Baut',lower(:0))";
}

void TstMasterProcedures::refusalsChangeNothing()
{
    QFETCH(MasterId, id);
    QFETCH(QString, choice);
    QFETCH(QString, code);
    QFETCH(QString, reference);
    const MasterKind &kind = masterKind(id);
    // Every case starts from the same row A1 named "Asli"; the cases with an empty reference test
    // the code checks alone.
    call(kind, "I", "A1", {{SubField::Nama, "Asli"}});
    if (!reference.isEmpty()) {
        // Binds :1 only when the statement uses it, so the value list matches the placeholders.
        TestSql::exec(reference, reference.contains(u":1") ? QVariantList{"A1", Day} : QVariantList{"A1"});
    }

    // The call must throw DbError itself; any other exception, or none, fails the row.
    QVERIFY_THROWS_EXCEPTION(DbError, call(kind, choice, code, {{SubField::Nama, "Ganti"}}));
    // Still one row, named "Asli": a refused insert added nothing and a refused update or delete
    // altered nothing.
    QCOMPARE(rowCount(kind), 1);
    QCOMPARE(row(kind, "A1").fieldByName(kind.list.nameField).asString(), QStringLiteral("Asli"));
}

QTEST_GUILESS_MAIN(TstMasterProcedures)
#include "tst_masterprocedures.moc"
