#pragma once
#include <QString>
#include <functional>

// Salted, slow password hashes. New ones are Argon2id (libargon2) with OWASP's parameters
// (19 MiB, 2 passes, 1 lane) in the library's encoded form, which keeps the parameters and the
// salt with the hash: "$argon2id$v=19$m=19456,t=2,p=1$<salt>$<hash>". Hashes of earlier
// versions, "pbkdf2$<iterations>$<salt base64>$<hash base64>" (PBKDF2-HMAC-SHA256), are still
// verified; needsRehash tells the caller to replace them after a successful check.
namespace PasswordHash {
constexpr unsigned kArgon2MemoryKiB = 19 * 1024;
constexpr unsigned kArgon2Passes = 2;
constexpr unsigned kArgon2Lanes = 1;

// Throws Refusal when the random source or the hash function fails: nothing weaker is
// ever returned in its place.
QString hash(const QString& password);
bool verify(const QString& password, const QString& stored);
bool isHash(const QString& stored);  // false for a legacy clear-text password
// True for a hash of an earlier kind or of weaker parameters than the current ones (and for
// clear text): it should be replaced by hash() once the password has been verified.
bool needsRehash(const QString& stored);
// Member passwords are compared without regard to case: they are hashed in upper case.
inline QString memberForm(const QString& typed) { return typed.toUpper(); }

// The random source of the salts: fills the buffer, false on failure. Tests replace it to
// see a failure refused; an empty function restores the system's (OpenSSL's RAND_bytes).
using RandomSource = std::function<bool(unsigned char* buffer, int size)>;
void setRandomSource(RandomSource source);
}  // namespace PasswordHash
