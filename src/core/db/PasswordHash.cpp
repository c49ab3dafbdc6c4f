#include "core/db/PasswordHash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <QByteArray>
#include <QStringList>

namespace {
constexpr int kIterations = 60000;
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;
const QString kPrefix = QStringLiteral("pbkdf2");

QByteArray derive(const QString& password, const QByteArray& salt, int iterations) {
  const QByteArray pw = password.toUtf8();
  QByteArray out(kHashBytes, '\0');
  PKCS5_PBKDF2_HMAC(pw.constData(), pw.size(),
                    reinterpret_cast<const unsigned char*>(salt.constData()), salt.size(),
                    iterations, EVP_sha256(), out.size(),
                    reinterpret_cast<unsigned char*>(out.data()));
  return out;
}
}  // namespace

namespace PasswordHash {

QString hash(const QString& password) {
  QByteArray salt(kSaltBytes, '\0');
  RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), salt.size());
  return QStringList{kPrefix, QString::number(kIterations), QString::fromLatin1(salt.toBase64()),
                     QString::fromLatin1(derive(password, salt, kIterations).toBase64())}
      .join(QLatin1Char('$'));
}

bool isHash(const QString& stored) {
  const QStringList parts = stored.split(QLatin1Char('$'));
  return parts.size() == 4 && parts[0] == kPrefix;
}

bool verify(const QString& password, const QString& stored) {
  if (!isHash(stored)) return false;
  const QStringList parts = stored.split(QLatin1Char('$'));
  bool ok = false;
  const int iterations = parts[1].toInt(&ok);
  if (!ok || iterations <= 0) return false;
  const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
  const QByteArray expected = QByteArray::fromBase64(parts[3].toLatin1());
  const QByteArray actual = derive(password, salt, iterations);
  return expected.size() == actual.size() &&
         CRYPTO_memcmp(expected.constData(), actual.constData(), actual.size()) == 0;
}

}  // namespace PasswordHash
