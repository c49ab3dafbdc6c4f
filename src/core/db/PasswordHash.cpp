/*
 * Hashes passwords with Argon2id and verifies both Argon2id and older PBKDF2 hashes. The salt
 * comes from a random source that can be replaced, and the system's random source is used while it
 * is empty. Stored values are told apart by their text: the PBKDF2 form has four '$' parts, and
 * the Argon2id form must match its encoded pattern. needsRehash uses that same pattern to decide
 * when a hash should be replaced.
 */
#include "core/db/PasswordHash.h"

#include <argon2.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <QByteArray>
#include <QRegularExpression>
#include <QStringList>

#include "core/Refusal.h"

namespace {
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;
const QString kPbkdf2 = QStringLiteral("pbkdf2");
const QString kArgon2id = QStringLiteral("$argon2id$");

// Empty until setRandomSource gives it a function; an empty function means the system source is
// used.
PasswordHash::RandomSource& randomSource() {
  static PasswordHash::RandomSource source;
  return source;
}

bool systemRandom(unsigned char* buffer, int size) { return RAND_bytes(buffer, size) == 1; }

Refusal failure(const QString& reason) {
  return Refusal(
      QStringLiteral("Não foi possível proteger a senha (%1); nada foi gravado.").arg(reason));
}

// The earlier kind: PBKDF2-HMAC-SHA256; an empty result when the library fails.
QByteArray pbkdf2(const QString& password, const QByteArray& salt, int iterations) {
  const QByteArray pw = password.toUtf8();
  QByteArray out(kHashBytes, '\0');
  if (PKCS5_PBKDF2_HMAC(pw.constData(), pw.size(),
                        reinterpret_cast<const unsigned char*>(salt.constData()), salt.size(),
                        iterations, EVP_sha256(), out.size(),
                        reinterpret_cast<unsigned char*>(out.data())) != 1)
    return {};
  return out;
}

// Exactly four '$' parts with "pbkdf2" first. The text of the other parts is checked only by
// verifyPbkdf2.
bool isPbkdf2(const QString& stored) {
  const QStringList parts = stored.split(QLatin1Char('$'));
  return parts.size() == 4 && parts[0] == kPbkdf2;
}

bool verifyPbkdf2(const QString& password, const QString& stored) {
  const QStringList parts = stored.split(QLatin1Char('$'));
  bool ok = false;
  const int iterations = parts[1].toInt(&ok);
  // A non-numeric, zero or negative iteration count fails the check instead of calling the
  // library.
  if (!ok || iterations <= 0) return false;
  const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
  const QByteArray expected = QByteArray::fromBase64(parts[3].toLatin1());
  const QByteArray actual = pbkdf2(password, salt, iterations);
  // The comparison takes the same time wherever the bytes differ. A failed derivation or a hash of
  // the wrong length is a mismatch.
  return !actual.isEmpty() && expected.size() == actual.size() &&
         CRYPTO_memcmp(expected.constData(), actual.constData(), actual.size()) == 0;
}

// m, t and p of an encoded Argon2id hash; false when the text is not one.
bool argon2Parameters(const QString& stored, unsigned* m, unsigned* t, unsigned* p) {
  // Only the argon2id variant in its full encoded form matches. Salt and hash must be non-empty
  // base64 without padding.
  static const QRegularExpression form(QStringLiteral(
      "^\\$argon2id\\$v=(\\d+)\\$m=(\\d+),t=(\\d+),p=(\\d+)\\$[A-Za-z0-9+/]+\\$[A-Za-z0-9+/]+$"));
  const QRegularExpressionMatch match = form.match(stored);
  if (!match.hasMatch()) return false;
  *m = match.captured(2).toUInt();
  *t = match.captured(3).toUInt();
  *p = match.captured(4).toUInt();
  return true;
}
}  // namespace

namespace PasswordHash {

void setRandomSource(RandomSource source) { randomSource() = std::move(source); }

QString hash(const QString& password) {
  unsigned char salt[kSaltBytes];
  // A source that reports failure stops hashing. The salt is never left unfilled or replaced by
  // anything weaker.
  const bool random =
      randomSource() ? randomSource()(salt, kSaltBytes) : systemRandom(salt, kSaltBytes);
  if (!random) throw failure(QStringLiteral("a fonte de números aleatórios falhou"));
  const QByteArray pw = password.toUtf8();
  const size_t size = argon2_encodedlen(kArgon2Passes, kArgon2MemoryKiB, kArgon2Lanes, kSaltBytes,
                                        kHashBytes, Argon2_id);
  QByteArray encoded(int(size), '\0');
  const int result =
      argon2id_hash_encoded(kArgon2Passes, kArgon2MemoryKiB, kArgon2Lanes, pw.constData(),
                            size_t(pw.size()), salt, kSaltBytes, kHashBytes, encoded.data(), size);
  OPENSSL_cleanse(salt, sizeof salt);
  if (result != ARGON2_OK) throw failure(QString::fromLatin1(argon2_error_message(result)));
  // fromLatin1 of constData stops at the first zero byte, so any spare zero bytes of the buffer
  // are dropped.
  return QString::fromLatin1(encoded.constData());
}

bool isHash(const QString& stored) {
  unsigned m, t, p;
  return isPbkdf2(stored) || argon2Parameters(stored, &m, &t, &p);
}

bool needsRehash(const QString& stored) {
  unsigned m = 0, t = 0, p = 0;
  // Clear text and PBKDF2 hashes fail this parse, so they always need a rehash.
  if (!argon2Parameters(stored, &m, &t, &p)) return true;
  // For example, m=19456,t=2 needs nothing, while m=4096 or t=1 needs a rehash. A hash with more
  // memory or passes than the current ones is kept.
  return m < kArgon2MemoryKiB || t < kArgon2Passes;
}

bool verify(const QString& password, const QString& stored) {
  if (isPbkdf2(stored)) return verifyPbkdf2(password, stored);
  unsigned m, t, p;
  if (!argon2Parameters(stored, &m, &t, &p)) return false;
  // A damaged value must not make the check allocate the machine's memory.
  if (m > kArgon2MemoryKiB * 64 || t > kArgon2Passes * 64 || p > 64) return false;
  const QByteArray pw = password.toUtf8();
  const QByteArray encoded = stored.toLatin1();
  // The library reads the parameters and the salt from the encoded text itself.
  return argon2id_verify(encoded.constData(), pw.constData(), size_t(pw.size())) == ARGON2_OK;
}

}  // namespace PasswordHash
