#include "passwords.h"

#include <QByteArray>

#include <sodium.h>

#include <stdexcept>

namespace platform {

namespace {
void initSodium()
{
    // Safe to call more than once and from several threads; fails only without a random source.
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium kon niet worden gestart");
}
} // namespace

QString hashPassword(const QString &password)
{
    initSodium();
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_argon2id_str(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                                   crypto_pwhash_argon2id_OPSLIMIT_INTERACTIVE,
                                   crypto_pwhash_argon2id_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("Het wachtwoord kon niet worden versleuteld");
    return QString::fromLatin1(out);
}

bool verifyPassword(const QString &hash, const QString &typed)
{
    // The library reads the hash as a C string of at most crypto_pwhash_STRBYTES bytes.
    const QByteArray stored = hash.toLatin1();
    if (!isPasswordHash(hash) || stored.size() >= static_cast<int>(crypto_pwhash_STRBYTES))
        return false;
    initSodium();
    const QByteArray utf8 = typed.toUtf8();
    return crypto_pwhash_str_verify(stored.constData(), utf8.constData(),
                                    static_cast<unsigned long long>(utf8.size())) == 0;
}

bool isPasswordHash(const QString &stored)
{
    return stored.startsWith(QLatin1String("$argon2id$")) || stored.startsWith(QLatin1String("$argon2i$"));
}

} // namespace platform
