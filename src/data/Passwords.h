#pragma once
// Passwords are kept only as Argon2id hashes (libsodium's crypto_pwhash_str).
#include <QString>

namespace Passwords {
constexpr int MinimumLength = 6;
// Why `plain` cannot be a password, in the words the windows show; empty when it can.
QString refusal(const QString &plain);

QString hash(const QString &plain);
// False for an empty or malformed hash.
bool verify(const QString &storedHash, const QString &plain);
// Verifies `plain` against a hash of no user's password: a login by an unknown name takes as
// long as one with a wrong password, so the time does not tell which names exist.
void verifyAgainstNobody(const QString &plain);
// Test programs only: hashes made afterwards use libsodium's minimal cost, so the many logins
// of a test run stay quick. A stored hash carries its own cost, so verify() is unaffected.
void useMinimalCostForTests();
}
