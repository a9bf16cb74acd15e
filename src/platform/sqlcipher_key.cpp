#include "platform/sqlcipher_key.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <QCryptographicHash>
#include <mutex>
#include <vector>

#include "platform/error.h"

namespace platform {

namespace {

// SQLCipher 3.x defaults: PBKDF2-HMAC-SHA1, 64000 rounds, a 256-bit key.
constexpr int kKdfIterations = 64000;
constexpr int kKeySize = 32;

struct CachedKey {
    // A digest of the password, so the cache never holds the password itself.
    QByteArray passwordDigest;
    QByteArray salt;
    QByteArray literal;
};

// Clears a copy of the password from memory on every way out of a scope.
struct WipeOnExit {
    QByteArray& bytes;
    ~WipeOnExit() { OPENSSL_cleanse(bytes.data(), size_t(bytes.size())); }
};

struct KeyCache {
    std::mutex mutex;
    std::vector<CachedKey> keys;
};

// Never destroyed, so that a connection opened while the process ends (on a report search's
// thread) never meets a cache that the end has already taken away.
KeyCache& Cache() {
    static auto* cache = new KeyCache;
    return *cache;
}

QByteArray DeriveLiteral(const QByteArray& password, const QByteArray& salt) {
    unsigned char key[kKeySize];
    if (PKCS5_PBKDF2_HMAC_SHA1(password.constData(), int(password.size()),
                               reinterpret_cast<const unsigned char*>(salt.constData()),
                               int(salt.size()), kKdfIterations, kKeySize, key) != 1) {
        throw Error(errnum::Database, QStringLiteral("The database key could not be derived."));
    }
    const QByteArray rawKey(reinterpret_cast<const char*>(key), kKeySize);
    OPENSSL_cleanse(key, sizeof key);
    return "x'" + rawKey.toHex() + salt.toHex() + "'";
}

}  // namespace

QByteArray RawKeyLiteral(const QString& password, const QByteArray& salt) {
    QByteArray utf8 = password.toUtf8();
    const WipeOnExit wipe{utf8};
    const QByteArray digest = QCryptographicHash::hash(utf8, QCryptographicHash::Sha256);
    KeyCache& cache = Cache();
    std::lock_guard lock(cache.mutex);
    for (const CachedKey& entry : cache.keys) {
        if (entry.salt == salt && entry.passwordDigest == digest) {
            return entry.literal;
        }
    }
    cache.keys.push_back({digest, salt, DeriveLiteral(utf8, salt)});
    return cache.keys.back().literal;
}

}  // namespace platform
