// Supervisor approval by name and password: only a supervisor other than the user who asks
// approves, with their own password; each refused try waits longer than the one before, until an
// approval is given.
#include "data/Approvals.h"
#include "data/MyModul.h"
#include "data/Passwords.h"
#include "support/TestDb.h"
#include "support/TestSql.h"

#include <QtTest>

namespace {

using TestSql::exec;

// Stores the hash of the password; tingkat 1 makes a supervisor, 0 a clerk.
void addUser(const QString &user, const QString &password, int tingkat)
{
    exec(QStringLiteral("insert into dbFlpass (UserID, UID, Mode, Tingkat) values (:0,:1,'',:2)"),
         {user, Passwords::hash(password), tingkat});
}

// Records the waits asked for instead of waiting; puts the test programs' wait back afterwards.
class RecordedWaits {
public:
    // setWait hands back the wait it replaces; that one is kept and put back in the destructor,
    // and in between each asked wait is only recorded in milliseconds.
    RecordedWaits() : m_previous(Approvals::setWait([this](int ms) { m_waits << ms; })) {}
    ~RecordedWaits() { Approvals::setWait(m_previous); }
    QList<int> waits() const { return m_waits; }

private:
    QList<int> m_waits;
    Approvals::Wait m_previous;
};

} // namespace

using Verdict = Approvals::Verdict;
Q_DECLARE_METATYPE(Approvals::Verdict)

class TestApprovals : public QObject {
    Q_OBJECT
private slots:
    void initTestCase_data() { TestDb::addEngines(); }
    void init()
    {
        // When TestDb::fresh reports false, the two users are not added.
        if (!TestDb::fresh()) { return; }
        addUser(QStringLiteral("SPV"), QStringLiteral("spv-pw"), 1);
        addUser(QStringLiteral("KASIR"), QStringLiteral("kasir-pw"), 0);
    }
    void cleanupTestCase() { TestDb::release(); }

    void onlyAnotherSupervisorApproves_data();
    void onlyAnotherSupervisorApproves();
    void eachRefusalWaitsLonger();
};

// The name is matched in any case ("spv", "Spv"); supervisor holds the approving user's stored
// name and stays empty on every answer that is no approval.
void TestApprovals::onlyAnotherSupervisorApproves_data()
{
    QTest::addColumn<QString>("requester");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<Verdict>("verdict");
    QTest::addColumn<QString>("supervisor");

    QTest::newRow("a supervisor approves with their own password")
        << "BUDI" << "spv" << "spv-pw" << Verdict::Approved << "SPV";
    QTest::newRow("SA is a supervisor too") << "BUDI" << "SA" << "sa-secret" << Verdict::Approved << "SA";
    // The requester's own name counts as OwnRequest even with the right password.
    QTest::newRow("the requesting supervisor cannot approve their own request")
        << "SPV" << "Spv" << "spv-pw" << Verdict::OwnRequest << "";
    QTest::newRow("another supervisor's password under this name")
        << "BUDI" << "SPV" << "sa-secret" << Verdict::Refused << "";
    QTest::newRow("a clerk's right password is no approval")
        << "BUDI" << "KASIR" << "kasir-pw" << Verdict::Refused << "";
    QTest::newRow("a wrong password") << "BUDI" << "SPV" << "spv-p" << Verdict::Refused << "";
    QTest::newRow("an unknown name") << "BUDI" << "TIDAKADA" << "spv-pw" << Verdict::Refused << "";
    QTest::newRow("nothing typed") << "BUDI" << "" << "" << Verdict::Refused << "";
}

void TestApprovals::onlyAnotherSupervisorApproves()
{
    QFETCH(QString, requester);
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(Verdict, verdict);
    QFETCH(QString, supervisor);
    const Approvals::Answer answer = Approvals::check(DM->MyStock, requester, name, password);
    QCOMPARE(answer.verdict, verdict);
    QCOMPARE(answer.supervisor, supervisor);
}

// The first approval clears any earlier count. Three refusals, an own request that adds no wait,
// then a fourth refusal give four waits, each longer than the one before.
void TestApprovals::eachRefusalWaitsLonger()
{
    Connection &c = DM->MyStock;
    const auto refuse = [&] { QCOMPARE(Approvals::check(c, "BUDI", "SPV", "salah").verdict, Verdict::Refused); };
    QCOMPARE(Approvals::check(c, "BUDI", "SPV", "spv-pw").verdict, Verdict::Approved);   // none refused before
    RecordedWaits recorded;

    refuse();
    refuse();
    refuse();
    QCOMPARE(Approvals::check(c, "SPV", "SPV", "salah").verdict, Verdict::OwnRequest);   // no guess: no wait
    refuse();
    QList<int> waits = recorded.waits();
    QCOMPARE(waits.size(), 4);
    QVERIFY(waits[0] > 0);
    for (int i = 1; i < waits.size(); ++i) { QVERIFY2(waits[i] > waits[i - 1], qPrintable(QString::number(i))); }
    QCOMPARE(Approvals::failures(), 4);

    // An approval is answered with no wait and sets the count back to 0, so the next refusal waits
    // exactly as long as the first did.
    QCOMPARE(Approvals::check(c, "BUDI", "SPV", "spv-pw").verdict, Verdict::Approved);
    QCOMPARE(recorded.waits().size(), 4);   // an approval answers at once
    QCOMPARE(Approvals::failures(), 0);
    refuse();
    QCOMPARE(recorded.waits().last(), waits.first());   // and the next refusal starts over
}

QTEST_GUILESS_MAIN(TestApprovals)
#include "tst_approvals.moc"
