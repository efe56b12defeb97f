/*
 * Hashes and verifies passwords in libsodium's Argon2id string format, initialising the library on
 * first use. refusal applies the emptiness and length rules before a password is hashed.
 * verifyAgainstNobody spends one verify's time on a fixed hash. A flag set by test programs lowers
 * the cost of hashes made afterwards.
 */
#include "data/Passwords.h"

#include <sodium.h>

#include <mutex>
#include <stdexcept>

namespace Passwords {
namespace {

void initSodium()
{
    static std::once_flag once;
    // std::call_once marks the flag done only when the lambda returns, so a failed sodium_init
    // throws now and is retried on the next call.
    std::call_once(once, [] {
        if (sodium_init() < 0)
            throw std::runtime_error("libsodium could not be initialised");
    });
}

bool g_minimalCost = false;

} // namespace

QString refusal(const QString &plain)
{
    if (plain.isEmpty()) { return QStringLiteral("Password Tidak Boleh Kosong !"); }
    // size() counts UTF-16 code units, so a five-letter password is refused with "Password minimal
    // 6 karakter !".
    if (plain.size() < MinimumLength) { return QStringLiteral("Password minimal %1 karakter !").arg(MinimumLength); }
    return {};
}

void verifyAgainstNobody(const QString &plain)
{
    // The static hash is made on the first call, so that first unknown-name login also pays for
    // one hash.
    static const QString nobody = hash(QStringLiteral("tidak ada pengguna dengan password ini"));
    verify(nobody, plain);
}

void useMinimalCostForTests()
{
    g_minimalCost = true;
}

QString hash(const QString &plain)
{
    initSodium();
    const QByteArray password = plain.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    // A nonzero result means the hash could not be made, which the message treats as lack of
    // memory.
    if (crypto_pwhash_str_alg(out, password.constData(), size_t(password.size()),
                              g_minimalCost ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              g_minimalCost ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE,
                              crypto_pwhash_ALG_ARGON2ID13)
        != 0)
        throw std::runtime_error("Out of memory while hashing a password");
    // The encoded hash is plain ASCII, so Latin-1 conversion keeps it exactly.
    return QString::fromLatin1(out);
}

bool verify(const QString &storedHash, const QString &plain)
{
    const QByteArray stored = storedHash.toLatin1();
    // crypto_pwhash_str_verify needs a terminated string shorter than its buffer.
    if (stored.isEmpty() || size_t(stored.size()) >= crypto_pwhash_STRBYTES)
        return false;
    initSodium();
    const QByteArray password = plain.toUtf8();
    return crypto_pwhash_str_verify(stored.constData(), password.constData(),
                                    size_t(password.size()))
           == 0;
}

}
