// Passwords kept as Argon2id hashes: a hash verifies only its own password, and a stored text
// that is no hash never lets anyone in.
#include "data/Passwords.h"

#include <QTest>

class TestPasswords : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { m_saHash = Passwords::hash("sa-secret"); }
    void hashVerifiesItsPassword_data();
    void hashVerifiesItsPassword();
    void otherPasswordsFail_data();
    void otherPasswordsFail();
    void storedTextThatIsNoHashFails_data();
    void storedTextThatIsNoHashFails();
    void samePasswordHashesDifferently();

private:
    QString m_saHash;   // of "sa-secret"; hashing is slow on purpose
};

void TestPasswords::hashVerifiesItsPassword_data()
{
    QTest::addColumn<QString>("password");
    QTest::newRow("plain") << "sa-secret";
    QTest::newRow("empty") << "";
    QTest::newRow("beyond Latin-1") << QStringLiteral("kata sandi \u00e9\u20ac\u4e2d");
}

void TestPasswords::hashVerifiesItsPassword()
{
    QFETCH(QString, password);
    const QString hash = Passwords::hash(password);
    QVERIFY(hash.startsWith(u"$argon2id$"));
    // Every string contains the empty string, so the empty password is excused from the check that
    // the hash does not hold the password in the clear.
    QVERIFY(!hash.contains(password) || password.isEmpty());
    QVERIFY(Passwords::verify(hash, password));
}

void TestPasswords::otherPasswordsFail_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("other case") << "SA-SECRET";
    QTest::newRow("one character more") << "sa-secret ";
    QTest::newRow("one character less") << "sa-secre";
    QTest::newRow("empty") << "";
}

void TestPasswords::otherPasswordsFail()
{
    QFETCH(QString, typed);
    QVERIFY(!Passwords::verify(m_saHash, typed));
}

void TestPasswords::storedTextThatIsNoHashFails_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::newRow("empty stored text, empty password") << "" << "";
    QTest::newRow("the password itself in the clear") << "sa-secret" << "sa-secret";
    // The hash starts with "$argon2id$", so its first 40 characters keep that prefix but lose the
    // rest, and verify must still refuse it.
    QTest::newRow("a cut-off hash") << m_saHash.left(40) << "sa-secret";
    // A text of 300 'x' characters, longer than the shared hash, must be refused rather than
    // accepted or crash.
    QTest::newRow("an overlong text") << QString(300, u'x') << "sa-secret";
}

void TestPasswords::storedTextThatIsNoHashFails()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QVERIFY(!Passwords::verify(stored, typed));
}

void TestPasswords::samePasswordHashesDifferently()
{
    // Hashing again gives a different text for the same password, yet both texts verify it.
    const QString again = Passwords::hash("sa-secret");
    QVERIFY(again != m_saHash);
    QVERIFY(Passwords::verify(again, "sa-secret"));
}

QTEST_GUILESS_MAIN(TestPasswords)
#include "tst_passwords.moc"
