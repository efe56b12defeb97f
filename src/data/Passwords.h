#pragma once
// Passwords are kept only as Argon2id hashes (libsodium's crypto_pwhash_str).
#include <QString>

namespace Passwords {
QString hash(const QString &plain);
// False for an empty or malformed hash.
bool verify(const QString &storedHash, const QString &plain);
}
