#pragma once
#include <QString>

// Salted, slow password hashes (PBKDF2-HMAC-SHA256 from OpenSSL), stored as
// "pbkdf2$<iterations>$<salt base64>$<hash base64>".
namespace PasswordHash {
QString hash(const QString& password);
bool verify(const QString& password, const QString& stored);
bool isHash(const QString& stored);  // false for a legacy clear-text password
// Member passwords are compared without regard to case: they are hashed in upper case.
inline QString memberForm(const QString& typed) { return typed.toUpper(); }
}  // namespace PasswordHash
