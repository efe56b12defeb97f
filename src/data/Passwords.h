#pragma once
// Passwords are kept only as Argon2id hashes (libsodium's crypto_pwhash_str).
#include <QString>

namespace Passwords {
QString hash(const QString &plain);
// False for an empty or malformed hash.
bool verify(const QString &storedHash, const QString &plain);
// Test programs only: hashes made afterwards use libsodium's minimal cost, so the many logins
// of a test run stay quick. A stored hash carries its own cost, so verify() is unaffected.
void useMinimalCostForTests();
}
